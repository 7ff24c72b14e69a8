#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/utilities/components/auto_resize_type.hpp"

namespace Utilities::Components {

// An icon with a label under one object; the icon can size itself to its sprite's shape at a
// fixed width or height.
class ImageWithText : public engine::Component {
public:
    ImageWithText() = default;
    ImageWithText(const ImageWithText&) = default;
    static void describe(engine::TypeBuilder<ImageWithText>& t);

    bool mAutoReize = false;
    AutoResizeType mAutoReizeType = AutoResizeType::None;
    // 0: the image's width (or height) when first sized, then kept.
    float mFixedSize = 0.0f;

    // Found among the children on first use and kept.
    engine::Image* image();
    engine::Text* label();
    engine::RectTransform& rectTransform() const;
    std::shared_ptr<engine::Sprite> sprite();
    void setSprite(std::shared_ptr<engine::Sprite> pSprite);
    void SetSprite(std::shared_ptr<engine::Sprite> pSprite);

private:
    engine::Ref<engine::Image> mImg;
    engine::Ref<engine::Text> mTxt;
};

}  // namespace Utilities::Components
