/*
 * Checks the level map: the page it opens on, the state and stars of its level buttons, turning
 * pages, replaying a won level and going back to the hub. Every scene test stores the number of
 * levels won and opens the map through the hub's start button, then reads the buttons and page
 * dots from the map's child objects. Turning a page makes new buttons, so they are collected again
 * afterwards and need a frame before they respond. PageOf is also checked on its own as plain
 * arithmetic.
 */
#include "game/menus/map_panel.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/level_ui_item.hpp"
#include "tests/game/menus/hub_fixture.hpp"

namespace game {
namespace {

class MapPanelTest : public testing::HubFixture {
protected:
    // 30 levels fill exactly two pages of 15, so there is a page to turn to and a last one to stop
    // at.
    MapPanelTest() : HubFixture(30) {}

    // The progress must be stored before the hub opens. With no end-of-level record the start
    // button leads to the map, and half a second lets it fade in.
    MapPanel* OpenMap(int won) {
        Config::currentScene = won;
        MainPanel* hub = Open();
        Press(hub->btnStart);  // no end-of-level screen: the map
        Run(0.5, kStep);
        return hub->mapPanel.tryGet();
    }

    // The list follows child order, so on the first page index i is the button of level i + 1. Do
    // not keep the pointers past a page turn.
    static std::vector<LevelUIItem*> Items(const MapPanel& map) {
        std::vector<LevelUIItem*> out;
        const engine::Transform* g = map.groupLevelUI.tryGet();
        for (int i = 0; i < g->childCount(); ++i)
            out.push_back(g->child(i)->gameObject()->getComponent<LevelUIItem>());
        return out;
    }

    // Returns the index of the dot that is exactly pure green, or -1 if there is none, so a
    // missing highlight fails against any page number.
    static int GreenDot(const MapPanel& map) {
        const engine::Transform* g = map.groupNode.tryGet();
        int green = -1;
        for (int i = 0; i < g->childCount(); ++i) {
            const auto* img = g->child(i)->gameObject()->getComponent<engine::Image>();
            if (img->color() == engine::Color{0, 1, 0, 1})
                green = i;
        }
        return green;
    }
};

TEST_F(MapPanelTest, OpensOnThePageOfTheNextLevel) {
    struct Case {
        int won;
        int page, first, count;
        bool pre, next;
    };
    // 30 levels: two pages; every level won shows the last page, not an empty one past it.
    const Case cases[] = {{0, 0, 1, 15, false, true},
                          {1, 0, 1, 15, false, true},
                          {15, 1, 16, 15, true, false},
                          {16, 1, 16, 15, true, false},
                          {30, 1, 16, 15, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won);
        MapPanel* map = OpenMap(c.won);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->page, c.page);
        const auto items = Items(*map);
        ASSERT_EQ(static_cast<int>(items.size()), c.count);
        EXPECT_EQ(items.front()->level, c.first);
        EXPECT_EQ(items.front()->txtLevel->text(), std::to_string(c.first));
        EXPECT_EQ(map->btnPre->Enabled(), c.pre);
        EXPECT_EQ(map->btnNext->Enabled(), c.next);
        EXPECT_EQ(map->groupNode->childCount(), 2);
        EXPECT_EQ(GreenDot(*map), c.page);
    }
}

TEST_F(MapPanelTest, PageOfForFewAndForFullPages) {
    struct Case {
        int won, levels, page;
    };
    // The divisions are 14 / 15 = 0 and 29 / 15 = 1, while 45 / 15 = 3 is cut to the last page, 2.
    // With no levels at all the page is 0, not -1.
    for (const Case& c : {Case{0, 6, 0}, Case{6, 6, 0}, Case{14, 30, 0}, Case{29, 30, 1},
                          Case{45, 45, 2}, Case{0, 0, 0}}) {
        EXPECT_EQ(MapPanel::PageOf(c.won, c.levels, 15), c.page) << c.won << " of " << c.levels;
    }
}

TEST_F(MapPanelTest, WonNextAndLockedButtonsWithStarsFromStoredTimes) {
    // Level 1's star times are 0, 46 and 30 s.
    Config::SetLevelTime(1, 29.0f);
    Config::SetLevelTime(2, 50.0f);  // level 2: 0, 52, 34 -> two stars
    // With two levels won, items 0 and 1 are won, item 2 is next and item 3 is the first locked
    // one.
    MapPanel* map = OpenMap(2);
    const auto items = Items(*map);
    auto stars = [](const LevelUIItem* i) {
        int n = 0;
        for (const auto& s : i->imgStars)
            n += s->activeInHierarchy() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(items[0]->CheckWinStar(), 3);
    EXPECT_EQ(stars(items[0]), 3);
    EXPECT_EQ(stars(items[1]), 2);
    EXPECT_EQ(items[1]->imgBG->sprite(), items[1]->imgButtons[0]) << "won";
    EXPECT_EQ(items[2]->imgBG->sprite(), items[2]->imgButtons[1]) << "next";
    EXPECT_TRUE(items[2]->btnSelect->Enabled());
    EXPECT_EQ(stars(items[2]), 0);
    EXPECT_FALSE(items[3]->btnSelect->Enabled()) << "locked";
    // A locked button hides the parent of its stars, so the whole row goes at once.
    EXPECT_FALSE(items[3]->imgStars[0]->transform().parent()->gameObject()->activeSelf());
    EXPECT_TRUE(items[3]->objLock->activeSelf());
    EXPECT_FALSE(items[1]->objLock->activeSelf());
}

TEST_F(MapPanelTest, PagesTurnAndAWonLevelPlaysAgain) {
    MapPanel* map = OpenMap(3);
    Press(map->btnNext);
    EXPECT_EQ(map->page, 1);
    EXPECT_EQ(Items(*map).front()->level, 16);
    EXPECT_EQ(GreenDot(*map), 1);
    Press(map->btnNext);  // the last page: no further
    EXPECT_EQ(map->page, 1);
    Press(map->btnPre);
    EXPECT_EQ(map->page, 0);
    Run(kStep, kStep);  // the new buttons' first frame binds them

    // Index 1 is level 2, already won since three levels are. It must load itself and not the next
    // unwon level.
    Items(*map)[1]->btnSelect->onClick().invoke();
    Run(1.2, kStep);
    EXPECT_EQ(ActiveScene(), "Level 2");
}

TEST_F(MapPanelTest, BackFadesTheMapOutAndTheHubIn) {
    MapPanel* map = OpenMap(0);
    MainPanel* hub = MainPanel::Instance().tryGet();
    EXPECT_FLOAT_EQ(hub->canvasGroup->alpha(), 0.0f);
    Press(map->btnBack);
    // Partway through the fade the map has to stay active, or it would vanish instead of fading;
    // after 0.45 s in all it is off and the hub is fully visible.
    Run(0.15, kStep);
    EXPECT_TRUE(Shown(hub->mapPanel)) << "fading";
    Run(0.3, kStep);
    EXPECT_FALSE(Shown(hub->mapPanel));
    EXPECT_FLOAT_EQ(hub->canvasGroup->alpha(), 1.0f);
}

}  // namespace
}  // namespace game
