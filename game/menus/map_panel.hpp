#pragma once

#include <functional>

#include "engine/core/ref.hpp"
#include "game/menus/child_panel.hpp"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace Utilities::Components {
class SimpleTextButton;
}

namespace game {

class LevelUIItem;

// The level map: pages of COUNT_ITEM level buttons with their stars, page dots, previous and
// next, and a start button for the next level. Each Init rebuilds the page from scratch.
class MapPanel : public ChildPanel {
public:
    // Builds one level button (inactive) under the given parent; the map activates it.
    using ItemTemplate = std::function<LevelUIItem*(engine::GameObject* parent)>;
    // Builds one page dot (inactive) under the given parent.
    using NodeTemplate = std::function<engine::Image*(engine::GameObject* parent)>;

    int COUNT_ITEM = 15;
    engine::Ref<Utilities::Components::SimpleTextButton> btnBack;
    engine::Ref<Utilities::Components::SimpleTextButton> btnStart;
    engine::Ref<engine::Transform> groupLevelUI;
    ItemTemplate levelUIItemTemplate;
    engine::Ref<engine::Transform> groupNode;
    NodeTemplate imgNodeTemplate;
    engine::Ref<Utilities::Components::SimpleTextButton> btnPre;
    engine::Ref<Utilities::Components::SimpleTextButton> btnNext;
    int page = -1;

    // The page of the next level to play; with every level won and a full last page, the last
    // page rather than an empty one past it.
    void Init();
    void Init(int pPage);
    void BtnPre_Pressed();
    void BtnNext_Pressed();
    void BtnStart_Pressed();
    void BtnBack_Pressed();

    // The page Init() opens on for this many levels won out of `levels`.
    static int PageOf(int won, int levels, int perPage);
    int PageCount() const;

    void onFirstFrame() override;
};

}  // namespace game
