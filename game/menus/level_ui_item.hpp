#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Utilities::Components {
class SimpleTextButton;
}

namespace game {

// One level's button on the map: won (with the stars of its best time), the next to play, or
// locked.
class LevelUIItem : public engine::Component {
public:
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Image> imgBG;
    // 0: a won level's background; 1: the next level's.
    std::vector<std::shared_ptr<engine::Sprite>> imgButtons;
    // One per star, in order, under one shared parent.
    std::vector<engine::Ref<engine::GameObject>> imgStars;
    engine::Ref<Utilities::Components::SimpleTextButton> btnSelect;
    // Shown on a locked level only.
    engine::Ref<engine::GameObject> objLock;
    int level = 0;

    void Init(int pLevel);
    // Stars the stored best time earns against the level's star times.
    int CheckWinStar() const;
    void BtnSelect_Pressed();

    void onFirstFrame() override;
};

}  // namespace game
