#pragma once

#include <memory>
#include <string>

#include "engine/math/color.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// One line of text in the world, `fontSize` world units tall, anchored at the transform by its
// alignment (left, centre or right, vertically centred). An outline of outlineWidth world units
// is drawn behind the fill when its colour is not clear.
class TextRenderer : public Renderer {
public:
    enum class Alignment { Left, Center, Right };

    TextRenderer() = default;
    TextRenderer(const TextRenderer& o);
    static void describe(TypeBuilder<TextRenderer>& t);

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    bool bold() const { return bold_; }
    void setBold(bool b) { bold_ = b; }
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; }
    void setOutline(Color c, float width) {
        outlineColor_ = c;
        outlineWidth_ = width;
    }

    Bounds worldBounds() const override;
    void draw(DrawList& list) override;

private:
    std::string text_;
    float fontSize_ = 0.5f;
    bool bold_ = false;
    Color color_ = Color::white();
    Alignment alignment_ = Alignment::Center;
    Color outlineColor_ = Color::clear();
    float outlineWidth_ = 0.0f;
    // The last drawn pictures: drawing needs them alive until the frame is submitted.
    std::shared_ptr<Texture> fill_;
    std::shared_ptr<Texture> outline_;
    Vector2 lastSize_;
};

}  // namespace engine
