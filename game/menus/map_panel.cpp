/*
 * Draws a level map one page at a time and turns its pages. The Init without arguments picks a
 * page with PageOf, and the other Init does the drawing: it clears both groups, then fills them
 * through the two template functions and sets the arrow buttons. Previous and next go back through
 * that same Init, so the page field, the level buttons, the arrows and the dots change together.
 */
#include "game/menus/map_panel.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "game/data/config.hpp"
#include "game/menus/level_ui_item.hpp"
#include "game/menus/main_panel.hpp"
#include "game/utilities/components/simple_text_button.hpp"

namespace game {

namespace {

// Collects the children first and destroys them in a second loop, so the index walk does not
// depend on how the child list changes during destruction.
void DestroyChildren(engine::Transform* parent) {
    if (!parent)
        return;
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < parent->childCount(); ++i)
        children.push_back(parent->child(i)->gameObject());
    for (engine::GameObject* c : children)
        engine::GameObject::destroy(c);
}

}  // namespace

void MapPanel::onFirstFrame() {
    // The listeners hold a Ref, not a raw pointer, so a click after the panel is gone does
    // nothing.
    engine::Ref<MapPanel> self(this);
    auto bind = [&self](const engine::Ref<Utilities::Components::SimpleTextButton>& button,
                        void (MapPanel::*handler)()) {
        if (auto* b = button.tryGet()) {
            b->onClick().addListener([self, handler] {
                if (MapPanel* p = self.tryGet())
                    (p->*handler)();
            });
        }
    };
    bind(btnBack, &MapPanel::BtnBack_Pressed);
    bind(btnStart, &MapPanel::BtnStart_Pressed);
    bind(btnPre, &MapPanel::BtnPre_Pressed);
    bind(btnNext, &MapPanel::BtnNext_Pressed);
}

// Rounds the page count up and clamps the result. With 15 a page, 20 won of 40 gives page 1, while
// 30 won of 30 would give page 2 but is held at 1, as there are two pages.
int MapPanel::PageOf(int won, int levels, int perPage) {
    if (perPage <= 0)
        return 0;
    const int pages = (std::max(levels, 0) + perPage - 1) / perPage;
    return std::clamp(won / perPage, 0, std::max(pages - 1, 0));
}

int MapPanel::PageCount() const {
    const int total = MainPanel::LevelCount();
    return COUNT_ITEM > 0 ? (total + COUNT_ITEM - 1) / COUNT_ITEM : 0;
}

void MapPanel::Init() {
    Init(PageOf(Config::currentScene, MainPanel::LevelCount(), COUNT_ITEM));
}

void MapPanel::Init(int pPage) {
    page = pPage;
    DestroyChildren(groupLevelUI.tryGet());
    const int total = MainPanel::LevelCount();
    // A short last page gets what remains: with 40 levels and 15 a page, page 2 holds min(15, 40 -
    // 30) = 10 buttons.
    const int onPage = std::min(COUNT_ITEM, total - COUNT_ITEM * page);
    if (engine::Transform* parent = groupLevelUI.tryGet(); parent && levelUIItemTemplate) {
        for (int i = 0; i < onPage; ++i) {
            LevelUIItem* item = levelUIItemTemplate(parent->gameObject());
            // Level numbers start at 1, so page 2 begins at 15 * 2 + 0 + 1 = 31. The number is set
            // before the button is switched on.
            item->Init(COUNT_ITEM * page + i + 1);
            item->gameObject()->setActive(true);
        }
    }
    const int pages = PageCount();
    if (auto* b = btnPre.tryGet())
        b->SetEnable(page > 0);
    if (auto* b = btnNext.tryGet())
        b->SetEnable(page < pages - 1);
    DestroyChildren(groupNode.tryGet());
    if (engine::Transform* parent = groupNode.tryGet(); parent && imgNodeTemplate) {
        for (int i = 0; i < pages; ++i) {
            engine::Image* dot = imgNodeTemplate(parent->gameObject());
            dot->gameObject()->setActive(true);
            // The current page's dot turns green; the others keep their template's colour.
            if (i == page)
                dot->setColor({0.0f, 1.0f, 0.0f, 1.0f});
        }
    }
}

void MapPanel::BtnPre_Pressed() {
    if (closing() || page <= 0)
        return;
    Init(page - 1);
}

void MapPanel::BtnNext_Pressed() {
    // Repeats the limit the button state shows, so a direct call cannot run past the last page
    // either.
    if (closing() || page >= PageCount() - 1)
        return;
    Init(page + 1);
}

void MapPanel::BtnStart_Pressed() {
    if (closing())
        return;
    if (MainPanel* hub = MainPanel::Instance().tryGet())
        hub->GotoLevel();
}

void MapPanel::BtnBack_Pressed() {
    Close();
}

}  // namespace game
