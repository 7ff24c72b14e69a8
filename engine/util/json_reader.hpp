#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/util/json_error.hpp"

namespace engine::json {

// Arrays and objects nested deeper than this are refused before a value is built: walking,
// copying or printing a value recurses once per level, and a damaged file must not use up the
// stack.
inline constexpr std::size_t kMaxDepth = 256;

// Both throw JsonError as "<file>:<line>:<column>: <what went wrong>". Every JSON text the game
// reads goes through them, so the depth limit holds everywhere.
nlohmann::json parseFile(const std::filesystem::path& path);
nlohmann::json parseText(std::string_view text, std::string_view sourceName);

// One entry of a record's field table:
//   static constexpr auto jsonFields() {
//       return std::tuple{json::field("speed", &Enemy::speed), json::field("name", &Enemy::name)};
//   }
template <class C, class M>
struct Field {
    std::string_view name;
    M C::*member;
};

template <class C, class M>
constexpr Field<C, M> field(std::string_view name, M C::*member) {
    return {name, member};
}

template <class T>
concept Record = requires {
    T::jsonFields();
};

template <class T>
void readRecord(const nlohmann::json& j, T& out);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

// Truncates toward zero; out-of-range and NaN are settled here because the cast would be UB.
template <class I>
I toInteger(const nlohmann::json& j) {
    using Limits = std::numeric_limits<I>;
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(Limits::max()) ? Limits::max() : static_cast<I>(v);
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v > static_cast<std::int64_t>(Limits::max()))
            return Limits::max();
        if (v < static_cast<std::int64_t>(Limits::min()))
            return Limits::min();
        return static_cast<I>(v);
    }
    const double d = j.get<double>();
    if (std::isnan(d))
        return 0;
    // -2^N and 2^N are exact doubles, unlike max() for 64-bit types.
    constexpr double kLow = static_cast<double>(Limits::min());
    constexpr double kHigh = -kLow;
    if (d <= kLow)
        return Limits::min();
    if (d >= kHigh)
        return Limits::max();
    return static_cast<I>(d);
}

// Reads j into out when j has a fitting JSON type; returns false and leaves out as it was
// otherwise.
template <class M>
bool readValue(const nlohmann::json& j, M& out) {
    if constexpr (std::is_same_v<M, bool>) {
        if (!j.is_boolean())
            return false;
        out = j.get<bool>();
    } else if constexpr (std::is_same_v<M, int> || std::is_same_v<M, std::int64_t>) {
        if (!j.is_number())
            return false;
        out = toInteger<M>(j);
    } else if constexpr (std::is_same_v<M, float>) {
        if (!j.is_number())
            return false;
        const double d = j.get<double>();
        constexpr double kMax = std::numeric_limits<float>::max();
        out = d > kMax    ? std::numeric_limits<float>::max()
              : d < -kMax ? std::numeric_limits<float>::lowest()
                          : static_cast<float>(d);
    } else if constexpr (std::is_same_v<M, double>) {
        if (!j.is_number())
            return false;
        out = j.get<double>();
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!j.is_string())
            return false;
        out = j.get_ref<const std::string&>();
    } else if constexpr (IsVector<M>::value) {
        if (!j.is_array())
            return false;
        // Elements of the wrong type are dropped rather than kept as blanks.
        M result;
        result.reserve(j.size());
        for (const auto& element : j) {
            typename M::value_type item{};
            if (readValue(element, item))
                result.push_back(std::move(item));
        }
        out = std::move(result);
    } else if constexpr (Record<M>) {
        if (!j.is_object())
            return false;
        readRecord(j, out);
    } else {
        static_assert(!sizeof(M), "no JSON reading for this member type");
    }
    return true;
}

}  // namespace detail

// Fills the fields of out named in j. Absent fields and fields of the wrong JSON type keep
// their values, unknown names are ignored, and a j that is not an object changes nothing.
template <class T>
void readRecord(const nlohmann::json& j, T& out) {
    static_assert(Record<T>, "the type needs a static constexpr jsonFields()");
    if (!j.is_object())
        return;
    std::apply(
        [&](const auto&... fields) {
            (
                [&] {
                    const auto it = j.find(fields.name);
                    if (it != j.end())
                        detail::readValue(*it, out.*(fields.member));
                }(),
                ...);
        },
        T::jsonFields());
}

// The records in the array j[key]; empty when j is not an object or key is absent or not an
// array. Elements that are not objects are skipped.
template <class T>
std::vector<T> readList(const nlohmann::json& j, std::string_view key) {
    std::vector<T> result;
    if (!j.is_object())
        return result;
    const auto it = j.find(key);
    if (it == j.end())
        return result;
    detail::readValue(*it, result);
    return result;
}

}  // namespace engine::json
