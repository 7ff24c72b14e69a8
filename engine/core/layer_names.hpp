#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;

// A field that names layers. Content keeps layers by name and masks are resolved when used, so
// they follow whatever numbers the game gave its layers at start-up. Content that names a
// layer the table does not have is refused when it is read; a name that gets in another way
// (a default, code) is left out of the mask with one warning per owner.
class LayerNames {
public:
    LayerNames() = default;
    LayerNames(std::initializer_list<std::string> names) : names_(names) {}
    explicit LayerNames(std::vector<std::string> names) : names_(std::move(names)) {}
    // A copy belongs to another owner, which is warned about on its own.
    LayerNames(const LayerNames& other) : names_(other.names_) {}
    LayerNames& operator=(const LayerNames& other);
    LayerNames(LayerNames&&) = default;
    LayerNames& operator=(LayerNames&&) = default;

    const std::vector<std::string>& names() const { return names_; }
    bool empty() const { return names_.empty(); }
    // `owner` and `field` name the place in the warning about an unknown name.
    std::uint32_t mask(const Component& owner, std::string_view field) const;

    bool operator==(const LayerNames& other) const { return names_ == other.names_; }

private:
    std::vector<std::string> names_;
    mutable std::vector<std::string> warned_;
};

// The field form: a list of names, each naming a defined layer.
std::string readFieldJson(const nlohmann::json& j, LayerNames& out);
nlohmann::json writeFieldJson(const LayerNames& names);

}  // namespace engine
