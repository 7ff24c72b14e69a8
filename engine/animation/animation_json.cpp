/*
 * Walks parsed JSON while building the path of the current spot, so an error can say where it
 * happened. Each index step returns a new view holding the file name, a pointer into the same
 * document and a longer place. The typed getters go through these steps, and their type and range
 * errors end in fail(), which throws JsonError.
 */
#include "engine/animation/animation_json.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/util/json_error.hpp"
#include "engine/util/json_excerpt.hpp"

namespace engine {

// Only the address of the value is kept, so the parsed document must outlive this view and those
// derived from it.
AnimationJson::AnimationJson(std::string file, const nlohmann::json& value, std::string place)
    : file_(std::move(file)), value_(&value), place_(std::move(place)) {}

void AnimationJson::fail(std::string_view message) const {
    if (place_.empty())
        throw JsonError(fmt::format("{}: {}", file_, message));
    throw JsonError(fmt::format("{}: {}: {}", file_, place_, message));
}

// False for a non-object too, so the getters with a fallback return it there instead of failing.
bool AnimationJson::has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

AnimationJson AnimationJson::operator[](std::string_view key) const {
    expectObject();
    const auto it = value_->find(key);
    const std::string place = place_.empty() ? std::string(key) : fmt::format("{}.{}", place_, key);
    // There is no value to point at, so the parent's stands in; only the place matters: "clip"
    // absent under "layers[0]" reads "layers[0].clip: missing".
    if (it == value_->end())
        AnimationJson(file_, *value_, place).fail("missing");
    return AnimationJson(file_, *it, place);
}

AnimationJson AnimationJson::operator[](std::size_t index) const {
    return AnimationJson(file_, value_->at(index), fmt::format("{}[{}]", place_, index));
}

void AnimationJson::expectObject() const {
    if (!value_->is_object())
        fail(fmt::format("expected an object, got {}", value_->type_name()));
}

void AnimationJson::expectArray() const {
    if (!value_->is_array())
        fail(fmt::format("expected a list, got {}", value_->type_name()));
}

std::string AnimationJson::string(std::string_view key, std::string fallback) const {
    if (!has(key))
        return fallback;
    return requiredString(key);
}

std::string AnimationJson::requiredString(std::string_view key) const {
    const AnimationJson v = (*this)[key];
    if (!v.value().is_string())
        v.fail(fmt::format("expected a string, got {}", v.value().type_name()));
    return v.value().get<std::string>();
}

float AnimationJson::asNumber() const {
    if (!value_->is_number())
        fail(fmt::format("expected a number, got {}", value_->type_name()));
    const double d = value_->get<double>();
    // Tested after narrowing: 1e39 is finite as a double but not as a float.
    if (!std::isfinite(static_cast<float>(d)))
        fail(fmt::format("{} is out of range", json::excerpt(*value_)));
    return static_cast<float>(d);
}

float AnimationJson::number(std::string_view key, float fallback) const {
    return optionalNumber(key).value_or(fallback);
}

std::optional<float> AnimationJson::optionalNumber(std::string_view key) const {
    // An explicit null counts as absent here, whereas string() and boolean() reject it.
    if (!has(key) || (*value_)[key].is_null())
        return std::nullopt;
    return (*this)[key].asNumber();
}

bool AnimationJson::boolean(std::string_view key, bool fallback) const {
    if (!has(key))
        return fallback;
    const AnimationJson v = (*this)[key];
    if (!v.value().is_boolean())
        v.fail(fmt::format("expected true or false, got {}", v.value().type_name()));
    return v.value().get<bool>();
}

}  // namespace engine
