#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace engine {
class Sprite;
}

namespace skeleton {
class SkeletonData;
}

namespace game {

// Skin icons for the menus: the head of a body in a skin, with its hat, hair and mask, painted
// from the skeleton's own vector shapes into a square sprite, so every look the skeleton file
// gains has an icon without anyone drawing one.
class SkinIconPainter {
public:
    static constexpr int kSize = 128;

    // Null when the data lack that skin. A body without a bone named "head" is painted whole.
    static std::shared_ptr<engine::Sprite> Paint(
        const std::shared_ptr<const skeleton::SkeletonData>& pData, std::string_view pSkinName,
        int pSize = kSize);
    // The same icon, painted the first time it is drawn or read, from the data `body` gives
    // then (so the body need not be loaded before a menu shows the icon). Data lacking the
    // skin leave it clear, with one logged error.
    static std::shared_ptr<engine::Sprite> PaintLater(
        std::function<std::shared_ptr<const skeleton::SkeletonData>()> body,
        std::string_view pSkinName, int pSize = kSize);
};

}  // namespace game
