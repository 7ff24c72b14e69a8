/*
 * Gives access to an icon and a label below one object, and can resize the icon whenever its
 * sprite is set. The image and label are searched for lazily and cached, and the sprite methods
 * all go through image(), so a missing icon gives a null sprite and makes setting one do nothing.
 */
#include "game/utilities/components/image_with_text.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "game/utilities/common/component_extension.hpp"

namespace Utilities::Components {

void ImageWithText::describe(engine::TypeBuilder<ImageWithText>& t) {
    t.field("mImg", &ImageWithText::mImg, "empty: the first image among the children")
        .field("mTxt", &ImageWithText::mTxt, "empty: the first text among the children")
        .field("mAutoReize", &ImageWithText::mAutoReize)
        .enumField("mAutoReizeType", &ImageWithText::mAutoReizeType,
                   {"None", "FixedWith", "FixedHeight"})
        .field("mFixedSize", &ImageWithText::mFixedSize);
}

namespace {

// Below the object only: its own graphic (a background, say) is not the icon.
template <class T>
T* InChildren(const engine::GameObject& o) {
    // Children are tried in order, and the first one that yields a match wins.
    for (const auto& child : o.children()) {
        if (T* found = child->getComponentInChildren<T>())
            return found;
    }
    return nullptr;
}

}  // namespace

engine::Image* ImageWithText::image() {
    // An assigned reference is kept as it is; the search runs only while it is empty, so a failed
    // search is repeated on the next call.
    if (!mImg)
        mImg = InChildren<engine::Image>(*gameObject());
    return mImg.tryGet();
}

engine::Text* ImageWithText::label() {
    if (!mTxt)
        mTxt = InChildren<engine::Text>(*gameObject());
    return mTxt.tryGet();
}

engine::RectTransform& ImageWithText::rectTransform() const {
    return engine::RectTransform::of(*gameObject());
}

std::shared_ptr<engine::Sprite> ImageWithText::sprite() {
    engine::Image* img = image();
    return img ? img->sprite() : nullptr;
}

void ImageWithText::setSprite(std::shared_ptr<engine::Sprite> pSprite) {
    // Setting the sprite already shown is skipped, along with its resize; SetSprite applies both
    // regardless.
    if (pSprite != sprite())
        SetSprite(std::move(pSprite));
}

void ImageWithText::SetSprite(std::shared_ptr<engine::Sprite> pSprite) {
    engine::Image* img = image();
    if (!img)
        return;
    img->setSprite(pSprite);
    // A null sprite still clears the image but leaves its size alone.
    if (!mAutoReize || !pSprite)
        return;
    const engine::RectTransform& r = img->rectTransform();
    if (mAutoReizeType == AutoResizeType::FixedWith) {
        // Captured before the resize, so later sprites keep this width: an image first 120 wide
        // stays at 120. Both modes share the field, so switching to fixed height afterwards would
        // use 120 as the height.
        if (mFixedSize == 0.0f)
            mFixedSize = r.width();
        Common::ComponentExtension::SketchByFixedWidth(img, mFixedSize);
    } else if (mAutoReizeType == AutoResizeType::FixedHeight) {
        if (mFixedSize == 0.0f)
            mFixedSize = r.height();
        Common::ComponentExtension::SketchByFixedHeight(img, mFixedSize);
    }
}

}  // namespace Utilities::Components
