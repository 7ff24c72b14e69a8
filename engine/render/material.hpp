#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector2.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// How a renderer's geometry is coloured: a tint, named texture slots with an offset and scale
// each, and a look. Materials are shared by pointer: renderers that hold the same material see
// one offset, so scrolling it once scrolls them all.
class Material {
public:
    enum class Look { Default, Greyscale };
    static constexpr std::string_view kMainTex = "_MainTex";

    explicit Material(std::string name = "Default", Look look = Look::Default);
    static std::shared_ptr<Material> create(std::string name = "Default",
                                            Look look = Look::Default);
    // A fresh copy with the same slots, for renderers that must not share offsets.
    std::shared_ptr<Material> clone() const;

    // Shared materials by name: "Default" (sprites), "Greyscale" (disabled looks); an unknown
    // name is made on first use with the default look.
    static std::shared_ptr<Material> shared(std::string_view name);

    const std::string& name() const { return name_; }
    Look look() const { return look_; }
    void setLook(Look l) { look_ = l; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }

    // The texture of slot `property` (null when none).
    std::shared_ptr<Texture> texture(std::string_view property = kMainTex) const;
    void setTexture(std::string_view property, std::shared_ptr<Texture> texture);
    void setMainTexture(std::shared_ptr<Texture> texture) {
        setTexture(kMainTex, std::move(texture));
    }
    Vector2 textureOffset(std::string_view property = kMainTex) const;
    void setTextureOffset(std::string_view property, Vector2 offset);
    Vector2 textureScale(std::string_view property = kMainTex) const;
    void setTextureScale(std::string_view property, Vector2 scale);
    bool hasProperty(std::string_view property) const;

    // The texture as the look wants it drawn (its grey copy for Greyscale).
    const Texture* drawTexture(const Texture* base) const;

private:
    struct Slot {
        std::string name;
        std::shared_ptr<Texture> texture;
        Vector2 offset;
        Vector2 scale{1.0f, 1.0f};
    };
    Slot& slot(std::string_view property);
    const Slot* findSlot(std::string_view property) const;

    std::string name_;
    Look look_;
    Color color_ = Color::white();
    std::vector<Slot> slots_;
    mutable std::shared_ptr<Texture> greyHold_;
};

}  // namespace engine
