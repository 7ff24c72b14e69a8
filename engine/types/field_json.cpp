/*
 * Holds the JSON forms of field values and the wording of their errors, shared by the field
 * codecs. The readers check the JSON kind, then the range, and assign their output only after both
 * pass; they return an empty string on success and an error text otherwise. mismatch() and
 * describe() phrase what was expected and what was found. The writers give the matching forms,
 * with floats passed through number() so they stay short.
 */
#include "engine/types/field_json.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/util/hex_color.hpp"
#include "engine/util/json_excerpt.hpp"

namespace engine::field_json {
namespace {

// Caps how much of a string value is quoted in an error, so a long text does not drown the
// message.
constexpr std::size_t kMaxShown = 40;

// Clamping first keeps the result within 0 to 255, which writeColor() needs for two hex digits per
// channel. 0.5 becomes 127.5 and rounds to 128.
unsigned toByte(float channel) {
    const float clamped = channel < 0.0f ? 0.0f : (channel > 1.0f ? 1.0f : channel);
    return static_cast<unsigned>(std::lround(clamped * 255.0f));
}

bool readFloat(const nlohmann::json& j, float& out) {
    if (!j.is_number())
        return false;
    const double d = j.get<double>();
    // The conversion to float below is undefined for values outside its range, so the test is made
    // on the double.
    if (d > std::numeric_limits<float>::max() || d < std::numeric_limits<float>::lowest())
        return false;
    out = static_cast<float>(d);
    return true;
}

// Reads numbers j[0..], or the named members of an object; `required` of them must be there.
template <std::size_t N>
bool readComponents(const nlohmann::json& j, const char* const (&names)[N], std::size_t required,
                    float (&out)[N]) {
    // Positions past the end of a shorter array keep what the caller put in out, which is how
    // defaults such as alpha 1 or z 0 work. A failure partway can leave out half filled, so
    // callers pass a local array and copy it only on success.
    if (j.is_array()) {
        if (j.size() < required || j.size() > N)
            return false;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!readFloat(j[i], out[i]))
                return false;
        }
        return true;
    }
    if (j.is_object()) {
        for (std::size_t i = 0; i < N; ++i) {
            const auto it = j.find(names[i]);
            // A missing optional member keeps its default, but one that is present must still be a
            // valid number. Members with other names are ignored.
            if (it == j.end()) {
                if (i < required)
                    return false;
                continue;
            }
            if (!readFloat(*it, out[i]))
                return false;
        }
        return true;
    }
    return false;
}

}  // namespace

// Goes through the shortest text that reads back as the same float, then parses that text as a
// double. 0.1f becomes "0.1" and so the double 0.1. The direct conversion in d remains only if
// parsing fails.
double number(float f) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, f).ptr;
    double d = f;
    std::from_chars(text, end, d);
    return d;
}

std::string describe(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return j.get<bool>() ? "boolean true" : "boolean false";
        case nlohmann::json::value_t::string:
            return "string " + json::excerpt(j, kMaxShown);
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "number " + json::excerpt(j);
        case nlohmann::json::value_t::array:
            return fmt::format("array of {}", j.size());
        case nlohmann::json::value_t::object:
            return "object";
        default:
            return "unreadable value";
    }
}

std::string mismatch(std::string_view expected, const nlohmann::json& got) {
    return fmt::format("expected {}, got {}", expected, describe(got));
}

std::string readWhole(const nlohmann::json& j, long long& out) {
    // Must come before the signed test: nlohmann::json also reports unsigned numbers as integers,
    // and a value above the signed maximum would then wrap to a negative one.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
            return fmt::format("{} is out of range for int", v);
        out = static_cast<long long>(v);
        return {};
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return {};
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // Whole numbers written as floats are accepted, so 3.0 reads as 3 while 3.5 is a mismatch.
        if (std::floor(d) != d)
            return mismatch("int", j);
        // -2^63 is exact as a double, 2^63 - 1 is not.
        constexpr double kLow = static_cast<double>(std::numeric_limits<long long>::min());
        // -kLow is exactly 2^63, the first value too large, hence >= on that side. Comparing with
        // the signed maximum would round it up to 2^63 and let that value through to an undefined
        // cast.
        if (d < kLow || d >= -kLow)
            return fmt::format("{} is out of range for int", json::excerpt(j));
        out = static_cast<long long>(d);
        return {};
    }
    return mismatch("int", j);
}

std::string readNumber(const nlohmann::json& j, double& out) {
    if (!j.is_number())
        return mismatch("float", j);
    out = j.get<double>();
    return {};
}

std::string readColor(const nlohmann::json& j, Color& out) {
    static constexpr const char* kExpected = R"(color as "#RRGGBB", "#AARRGGBB" or [r, g, b(, a)])";
    if (j.is_string()) {
        const std::optional<Color> c = parseHexColor(j.get_ref<const std::string&>());
        if (!c)
            return mismatch(kExpected, j);
        out = *c;
        return {};
    }
    static constexpr const char* kNames[] = {"r", "g", "b", "a"};
    // Alpha starts at 1, so [1, 0, 0] is opaque red. Only three components are required.
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Testing for an array first shuts out the object form that readComponents() would otherwise
    // accept; the names are there just to fill its parameter.
    if (!j.is_array() || !readComponents(j, kNames, 3, c))
        return mismatch(kExpected, j);
    out = Color(c[0], c[1], c[2], c[3]);
    return {};
}

nlohmann::json writeColor(const Color& c) {
    // Alpha comes first, matching the "#AARRGGBB" form, and is written even when opaque: solid red
    // gives "#ffff0000".
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", toByte(c.a), toByte(c.r), toByte(c.g),
                       toByte(c.b));
}

std::string readVector2(const nlohmann::json& j, Vector2& out) {
    static constexpr const char* kNames[] = {"x", "y"};
    float c[2] = {0.0f, 0.0f};
    if (!readComponents(j, kNames, 2, c))
        return mismatch(R"(vector2 as {"x": .., "y": ..} or [x, y])", j);
    out = Vector2(c[0], c[1]);
    return {};
}

nlohmann::json writeVector2(const Vector2& v) {
    // nlohmann::json turns a braced list of pairs that start with a string into an object, so this
    // is {"x": .., "y": ..} and not an array.
    return {{"x", number(v.x)}, {"y", number(v.y)}};
}

std::string readVector3(const nlohmann::json& j, Vector3& out) {
    static constexpr const char* kNames[] = {"x", "y", "z"};
    float c[3] = {0.0f, 0.0f, 0.0f};
    // Two components are enough; z then stays 0, so both [3, 4] and {"x": 3, "y": 4} read as (3,
    // 4, 0).
    if (!readComponents(j, kNames, 2, c))
        return mismatch(R"(vector3 as {"x": .., "y": .., "z": ..} or [x, y, z])", j);
    out = Vector3(c[0], c[1], c[2]);
    return {};
}

nlohmann::json writeVector3(const Vector3& v) {
    return {{"x", number(v.x)}, {"y", number(v.y)}, {"z", number(v.z)}};
}

// Accepts a name, matched exactly, or a number that is among the listed values. enumNames and
// enumValues are walked with one index, so they must have the same length.
std::string readEnum(const FieldInfo& field, const nlohmann::json& j, long long& out) {
    // Each value once, under its first name: later names are old spellings kept readable.
    const auto listed = [&] {
        std::string names;
        for (std::size_t i = 0; i < field.enumNames.size(); ++i) {
            const auto first = field.enumValues.begin() + static_cast<std::ptrdiff_t>(i);
            // Searches only the entries before i; a hit means the value was already shown. Names
            // A, B, C with values 0, 1, 1 are listed as "A, B".
            if (std::find(field.enumValues.begin(), first, field.enumValues[i]) != first)
                continue;
            names += (names.empty() ? "" : ", ") + field.enumNames[i];
        }
        return names;
    };
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < field.enumNames.size(); ++i) {
            if (field.enumNames[i] == text) {
                out = field.enumValues[i];
                return {};
            }
        }
        return fmt::format("unknown value {} (expected one of {})", json::excerpt(j), listed());
    }
    long long v = 0;
    // A fractional or oversized number fails readWhole() and drops to the mismatch at the end,
    // while 2.0 is treated as 2.
    if (j.is_number() && readWhole(j, v).empty()) {
        for (long long listedValue : field.enumValues) {
            if (listedValue == v) {
                out = v;
                return {};
            }
        }
        return fmt::format("unknown value {} (expected one of {})", v, listed());
    }
    return mismatch("one of " + listed(), j);
}

nlohmann::json writeEnum(const FieldInfo& field, long long value) {
    // Scans from the front, so a value with several names is written under the first. A value
    // without a name is written as its number.
    for (std::size_t i = 0; i < field.enumValues.size(); ++i) {
        if (field.enumValues[i] == value)
            return field.enumNames[i];
    }
    return value;
}

std::string readObject(const nlohmann::json& id, const RefResolver& resolve, GameObject*& out) {
    // null and the integer 0 both mean "no object" and succeed. They are handled before the
    // resolver is needed, so an empty reference can be read even without one.
    if (id.is_null() || (id.is_number_integer() && id.get<std::int64_t>() == 0)) {
        out = nullptr;
        return {};
    }
    if (!id.is_number() && !id.is_string())
        return mismatch("object id", id);
    if (!resolve)
        return fmt::format("object {} cannot be looked up here", json::excerpt(id));
    GameObject* found = resolve(id);
    // An id that finds nothing is an error and not an empty reference, so a mistyped id is
    // reported; out keeps its old value.
    if (!found)
        return fmt::format("no object with id {}", json::excerpt(id));
    out = found;
    return {};
}

nlohmann::json writeObject(const GameObject* object) {
    if (!object)
        return nullptr;
    return object->instanceId();
}

}  // namespace engine::field_json
