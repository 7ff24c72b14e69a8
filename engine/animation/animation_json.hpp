#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A value inside an animation content file, with where it sits ("layers[0].states[2].clip"),
// so that every complaint names the file and the place. Failures throw JsonError.
class AnimationJson {
public:
    AnimationJson(std::string file, const nlohmann::json& value, std::string place = {});

    const nlohmann::json& value() const { return *value_; }
    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }

    bool has(std::string_view key) const;
    // A member that must be there.
    AnimationJson operator[](std::string_view key) const;
    AnimationJson operator[](std::size_t index) const;
    std::size_t size() const { return value_->size(); }

    void expectObject() const;
    void expectArray() const;
    // An absent member gives the fallback; a member of the wrong type is an error.
    std::string string(std::string_view key, std::string fallback) const;
    std::string requiredString(std::string_view key) const;
    float number(std::string_view key, float fallback) const;
    std::optional<float> optionalNumber(std::string_view key) const;
    bool boolean(std::string_view key, bool fallback) const;
    float asNumber() const;

    [[noreturn]] void fail(std::string_view message) const;

private:
    std::string file_;
    const nlohmann::json* value_;
    std::string place_;
};

}  // namespace engine
