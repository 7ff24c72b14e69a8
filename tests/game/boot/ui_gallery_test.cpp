#include "game/boot/ui_gallery_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/screen.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_script_player.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "game/boot/debug_scenes.hpp"
#include "game/boot/ui_gallery_pages.hpp"
#include "game/utilities/components/custom_toggle_slider.hpp"
#include "game/utilities/components/custom_toggle_tab.hpp"
#include "game/utilities/components/holed_layer_mask.hpp"
#include "game/utilities/components/horizontal_snap_scroll_view.hpp"
#include "game/utilities/components/joystick.hpp"
#include "game/utilities/components/left_snap_scroll_view.hpp"
#include "game/utilities/components/optimized_vertical_scroll_view.hpp"
#include "game/utilities/components/vertical_snap_scroll_view.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/game/game_process_state.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

class UiGalleryTest : public engine::test::EngineFixture {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    UiGalleryTest() : EngineFixture(&test::resetProcessState) {}

    void SetUp() override {
        DebugScenes::addIfNamed(app.scenes(), UiGalleryScene::kName, {});
        input.attach(app);
    }
    void load() {
        app.scenes().loadScene(UiGalleryScene::kName);
        frames(3, kStep);
    }
    void play(const std::string& script) {
        input.setScriptPlayer(std::make_unique<engine::InputScriptPlayer>(
            engine::InputScript::parse(script, "gallery.script")));
    }
    std::string status() { return text("Status"); }
    static std::string text(const char* object) {
        engine::GameObject* o = engine::GameObject::find(object);
        return o ? o->getComponent<engine::Text>()->text() : "(no " + std::string(object) + ")";
    }
    template <class T>
    static T* on(const char* object) {
        engine::GameObject* o = engine::GameObject::find(object);
        return o ? o->getComponent<T>() : nullptr;
    }
    static std::vector<int> shown(const Utilities::Components::OptimizedVerticalScrollView& v) {
        std::vector<int> out;
        for (auto* item : v.GetListItem())
            out.push_back(item->Index());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Script times count from the run's start; these follow the three frames of load().
    static constexpr const char* kListTab = "0.10 tap 1440 70\n";
    static constexpr const char* kCarouselsTab = "0.10 tap 1610 70\n";
    static constexpr const char* kBarsTab = "0.10 tap 1780 70\n";

    engine::Input input;
};

TEST_F(UiGalleryTest, ScriptedTapsPressTheNormalButtonOnly) {
    load();
    // Logical pixels, y down: Normal sits at (320, 780) from the bottom-left.
    play(
        "0.10 tap 320 300\n"
        "0.30 tap 320 300\n"
        "0.50 tap 320 560\n");  // the disabled button: nothing
    // Sixty frames of 1/60 s make one second, which is past the last tap at 0.50.
    frames(60, kStep);
    EXPECT_EQ(status(), "Taps: 2");
}

TEST_F(UiGalleryTest, TapsFlipTheSwitchAndTheTabsButNotTheLockedOne) {
    load();
    auto* sound = engine::GameObject::find("Sound")
                      ->getComponent<Utilities::Components::CustomToggleSlider>();
    auto* skins =
        engine::GameObject::find("Skins")->getComponent<Utilities::Components::CustomToggleTab>();
    auto* gifts =
        engine::GameObject::find("Gifts")->getComponent<Utilities::Components::CustomToggleTab>();
    // The switch must start off, or one tap could not show that it turns on.
    ASSERT_FALSE(sound->isOn());
    play(
        "0.10 tap 1030 390\n"    // Sound switch
        "0.30 tap 960 520\n"     // Skins tab
        "0.50 tap 1135 520\n");  // Gifts tab, locked
    frames(60, kStep);
    EXPECT_TRUE(sound->isOn());
    EXPECT_TRUE(skins->isOn());
    EXPECT_FALSE(gifts->isOn());
}

TEST_F(UiGalleryTest, TheTabsShowOnePageAtATime) {
    load();
    auto* pages = on<UiGalleryPages>("Canvas");
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->Current(), 0);
    play("0.10 tap 1440 70\n0.30 tap 1780 70\n0.50 tap 1270 70\n");
    frames(15, kStep);
    EXPECT_NE(engine::GameObject::find("List"), nullptr);
    EXPECT_EQ(engine::GameObject::find("Normal"), nullptr);
    frames(12, kStep);
    EXPECT_EQ(pages->Current(), 3);
    EXPECT_NE(engine::GameObject::find("FlexGrid"), nullptr);
    frames(12, kStep);
    EXPECT_EQ(pages->Current(), 0);
    EXPECT_NE(engine::GameObject::find("Normal"), nullptr);
}

TEST_F(UiGalleryTest, DragsScrollTheThousandEntryListThroughTwelveObjects) {
    load();
    // Flings up the list, then the grid; then back to the top and off to entry 500.
    play(std::string(kListTab) +
         "0.30 drag 480 800 480 300 0.15\n"
         "0.60 drag 480 800 480 300 0.15\n"
         "0.90 drag 480 800 480 300 0.15\n"
         "0.90 drag 1390 800 1390 300 0.15\n");
    frames(150, kStep);
    auto* list = on<Utilities::Components::OptimizedVerticalScrollView>("List");
    auto* grid = on<Utilities::Components::OptimizedVerticalScrollView>("Grid");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(list->PooledCount(), 12);
    EXPECT_EQ(grid->PooledCount(), 21);
    const std::vector<int> far = shown(*list);
    ASSERT_EQ(far.size(), 12u);
    EXPECT_GT(far.front(), 20);
    // The objects show a run of consecutive entries.
    EXPECT_EQ(far.back() - far.front(), 11);
    EXPECT_GT(shown(*grid).front(), 2);
    EXPECT_EQ(text("ListStatus"),
              "12 item objects for 1000 entries: " + std::to_string(far.front() + 1) + " to " +
                  std::to_string(far.back() + 1));

    play("2.7 tap 330 970\n");  // Top
    frames(20, kStep);
    EXPECT_EQ(shown(*list).front(), 0);
    // To 500: 31,936 units at 5,000 a second.
    play("3.0 tap 630 970\n");
    frames(60, kStep);
    const std::vector<int> onTheWay = shown(*list);
    EXPECT_FALSE(std::binary_search(onTheWay.begin(), onTheWay.end(), 499));
    frames(360, kStep);
    const std::vector<int> at500 = shown(*list);
    EXPECT_TRUE(std::binary_search(at500.begin(), at500.end(), 499));
    EXPECT_EQ(list->PooledCount(), 12);
}

TEST_F(UiGalleryTest, FlungCarouselsComeToRestOnAnItem) {
    load();
    play(std::string(kCarouselsTab) +
         "0.40 drag 700 380 420 380 0.10\n"    // the cards, to the left
         "0.40 drag 1420 560 1420 380 0.10\n"  // the column, upwards
         "0.40 drag 800 810 560 810 0.20\n");  // the tiles, to the left
    frames(240, kStep);
    auto* cards = on<Utilities::Components::HorizontalSnapScrollView>("Cards");
    auto* rows = on<Utilities::Components::VerticalSnapScrollView>("Rows");
    auto* tiles = on<Utilities::Components::LeftSnapScrollView>("Tiles");
    ASSERT_NE(cards, nullptr);
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(tiles, nullptr);
    EXPECT_GT(cards->CurrentIndex(), 0);
    EXPECT_EQ(text("CardStatus"), "Card " + std::to_string(cards->CurrentIndex() + 1));
    EXPECT_GT(rows->CurrentIndex(), 0);
    EXPECT_EQ(text("RowStatus"), "Row " + std::to_string(rows->CurrentIndex() + 1));
    // At rest, centred on the focused card: its centre is the view's.
    for (auto* snap : std::vector<Utilities::Components::AxisSnapScrollView*>{cards, rows}) {
        engine::ScrollRect* s = snap->m_ScrollView.tryGet();
        EXPECT_EQ(s->velocity(), engine::Vector2::zero());
        auto& item = *snap->m_Items[static_cast<std::size_t>(snap->CurrentIndex())];
        auto& view = engine::RectTransform::of(*s->gameObject());
        const engine::Vector2 off = view.worldToLocal(item.position());
        EXPECT_NEAR(off.x, 0.0f, 0.5f);
        EXPECT_NEAR(off.y, 0.0f, 0.5f);
    }
    // The tiles rest with one tile's left edge on the view's.
    ASSERT_TRUE(tiles->Measured());
    const float x = tiles->mScrollView->content()->anchoredPosition().x;
    EXPECT_LT(x, 0.0f);
    EXPECT_NEAR(std::fmod(-x, 220.0f), 0.0f, 0.5f);
}

TEST_F(UiGalleryTest, TapsMoveTheBarsAndEmptyAndRefillTheFlexibleGrid) {
    load();
    std::string script = kBarsTab;
    for (double t = 0.3; t < 0.6; t += 0.2)
        script += std::to_string(t) + " tap 650 660\n";  // +10 twice
    for (double t = 0.7; t < 1.7; t += 0.2)
        script += std::to_string(t) + " tap 1540 950\n";  // Remove, five times
    play(script);
    frames(110, kStep);
    EXPECT_EQ(text("Value"), "50/100");
    EXPECT_EQ(text("FlexStatus"), "No cells: nothing to place");
    play("2.0 tap 1260 950\n2.2 tap 1260 950\n2.4 tap 1260 950\n2.6 tap 390 660\n");
    frames(50, kStep);
    EXPECT_EQ(text("FlexStatus"), "3 cells in 2 rows of 2");
    EXPECT_EQ(text("Value"), "40/100");
}

// The toolkit pages, each driven by the script a player's taps and drags would make.
TEST_F(UiGalleryTest, LayoutButtonsSlideTheRowsAndTheTableAndEmptyTheTable) {
    load();
    play(
        "0.10 tap 100 70\n"  // Layouts
        "0.30 tap 400 830\n"
        "0.50 tap 400 830\n"  // rows: 7 -> 9 items
        "0.70 tap 890 830\n"
        "0.90 tap 890 830\n");  // table: 7 -> 5 items
    frames(90, kStep);
    EXPECT_EQ(text("RowStatus"), "9 items in rows of 4");
    EXPECT_EQ(text("TableStatus"), "5 items in 2 rows of 3");
    // The lone fifth item of the table's last row sits under its first column.
    engine::GameObject* table = engine::GameObject::find("Table");
    ASSERT_NE(table, nullptr);
    auto at = [&](int i) {
        return engine::RectTransform::of(*table->children()[i]).anchoredPosition();
    };
    EXPECT_NEAR(at(3).x, at(0).x, 0.01f);
    EXPECT_NEAR(at(4).x, at(1).x, 0.01f);
    std::string empty;
    for (int i = 0; i < 5; ++i)
        empty += std::to_string(1.7 + 0.15 * i) + " tap 890 830\n";
    play(empty);
    frames(80, kStep);
    EXPECT_EQ(text("TableStatus"), "No items: nothing to place");
}

TEST_F(UiGalleryTest, TheTutorialLetsOnlyTheHighlightedButtonThrough) {
    load();
    play(
        "0.10 tap 270 70\n"      // Tutorial
        "0.40 tap 1480 610\n"    // Gifts, under the mask: blocked
        "0.60 tap 960 300\n"     // empty space under the mask: blocked
        "0.80 tap 440 610\n"     // Shop, in the hole
        "1.00 tap 440 610\n"     // Shop again, now under the mask
        "1.20 tap 960 850\n"     // Play, the next hole
        "1.40 tap 1480 610\n");  // Gifts, the last
    frames(100, kStep);
    EXPECT_EQ(text("TutorialStatus"),
              "Locked: nothing gets through. Through the hole: 3, elsewhere: 0");
    auto* mask = on<Utilities::Components::HoledLayerMask>("TutorialMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetHoleTransform()->size().x, 0.0f);
    // Locked, every tap stops at the bands; the page's own restart button is above them.
    play("1.90 tap 440 610\n2.10 tap 1700 300\n");
    frames(40, kStep);
    EXPECT_EQ(text("TutorialStatus"), "Step 1 of 3: Shop. Through the hole: 3, elsewhere: 0");
}

TEST_F(UiGalleryTest, DragsLiftACopyAndSteerTheFloatingStick) {
    load();
    play(
        "0.10 tap 440 70\n"  // Drag
        "0.30 drag 630 450 1000 300 1.0\n"
        "0.30 drag 1300 600 1300 450 1.0\n");
    frames(50, kStep);  // 0.83 s: both fingers down and moving
    EXPECT_EQ(text("DragStatus").rfind("Dragging Heart (a copy) at", 0), 0u) << text("DragStatus");
    auto* stick = on<Utilities::Components::Joystick>("Stick");
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->gameObject()->activeSelf());
    EXPECT_GT(stick->position.y, 0.9f);
    frames(60, kStep);
    EXPECT_EQ(text("DragStatus"), "Put back: Heart");
    EXPECT_FALSE(stick->gameObject()->activeSelf());
    // The heart stays on its shelf; its copy went back and off.
    engine::GameObject* heart = engine::GameObject::find("Heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->transform().parent()->gameObject()->name(), "Shelf");
    engine::GameObject* copy = engine::GameObject::find("Heart (dragged)");
    EXPECT_EQ(copy, nullptr);  // switched off: not found among the active
    const std::string dot = text("StickStatus");
    EXPECT_EQ(dot.rfind("Stick (0.00, 0.00), dot at (0, ", 0), 0u) << dot;
    EXPECT_EQ(dot.find("dot at (0, 0)"), std::string::npos) << dot;
}

TEST_F(UiGalleryTest, EffectButtonsPlayAndEveryEffectFinishes) {
    load();
    play(
        "0.10 tap 610 70\n"  // Effects
        "0.30 tap 180 660\n"
        "0.35 tap 400 660\n"
        "0.40 tap 620 660\n"
        "0.45 tap 840 660\n"
        "0.50 tap 1060 660\n"
        "0.55 tap 1560 660\n");
    frames(42, kStep);  // 0.7 s
    EXPECT_EQ(text("EffectsStatus").rfind("Running: ", 0), 0u);
    EXPECT_NE(text("EffectsStatus").rfind("Running: 0", 0), 0u) << text("EffectsStatus");
    frames(60, kStep);
    EXPECT_EQ(text("EffectsStatus"),
              "Running: 0. Finished: Bubble, Shake, Highlight, Fade out, Fade in. Flash hidden 1 "
              "times");
    // A burst of sparks, then each one flown into the coin.
    play("1.80 tap 180 850\n2.30 tap 1060 850\n");
    frames(50, kStep);
    EXPECT_EQ(text("SparksStatus"), "12 sparks, 0 collected");
    frames(80, kStep);  // the last of 12 sets off 0.55 s after the first, 0.6 s a flight
    EXPECT_EQ(text("SparksStatus"), "12 sparks, 12 collected");
}

TEST_F(UiGalleryTest, TheCullingPageSwitchesCoinsByTheWalkingCamera) {
    load();
    play("0.10 tap 100 145\n");  // Culling
    frames(60, kStep);
    auto parse = [](const std::string& s) {
        int on = -1, total = -1, x = -1, tests = -1;
        std::sscanf(s.c_str(), "%d of %d coins on, camera at x %d, %d tests", &on, &total, &x,
                    &tests);
        return std::array<int, 4>{on, total, x, tests};
    };
    const auto walking = parse(text("CullingStatus"));
    EXPECT_EQ(walking[1], 300) << text("CullingStatus");
    // About the 18 coins in a 17.8-unit view.
    EXPECT_GE(walking[0], 16);
    EXPECT_LE(walking[0], 21);
    EXPECT_GT(walking[3], 30) << text("CullingStatus");
    // Stopped, the camera is still and nothing is tested.
    play("1.20 tap 1500 880\n");
    frames(20, kStep);
    const auto stopped = parse(text("CullingStatus"));
    frames(30, kStep);
    const auto later = parse(text("CullingStatus"));
    EXPECT_EQ(later[3], stopped[3]);
    EXPECT_EQ(later[2], stopped[2]);
    EXPECT_EQ(later[0], stopped[0]);
    // Leaving the page brings the paper background back.
    play("2.10 tap 1270 70\n");
    frames(20, kStep);
    engine::GameObject* background = engine::GameObject::find("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(background->activeSelf());
}

TEST_F(UiGalleryTest, RendersCrispAt1920x1080) {
    auto device = engine::SdlGraphicsDevice::createOffscreen(1920, 1080);
    engine::RenderSystem system(app, *device);
    load();
    frames(2, kStep);
    std::vector<engine::Color32> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(device->readPixels(pixels, w, h));
    ASSERT_EQ(w, 1920);
    ASSERT_EQ(h, 1080);
    const fs::path out = fs::temp_directory_path() / "inkstride_ui_gallery.png";
    engine::ImageFile::savePng(out, w, h, pixels);
    auto at = [&](int x, int yFromBottom) {
        // Rows are stored from the top, while callers count y from the bottom. With h = 1080, a y
        // of 1010 reads row 69.
        return pixels[static_cast<std::size_t>((h - 1 - yFromBottom) * w + x)];
    };
    // The normal button is blue, the disabled one grey, the page light.
    engine::Color32 normal = at(200, 780), disabled = at(200, 520), page = at(5, 5);
    // Colours are compared by channel with a margin, not exactly: blue clearly above red, or red
    // and blue nearly equal for grey.
    EXPECT_GT(normal.b, normal.r + 60);
    EXPECT_LT(std::abs(disabled.r - disabled.b), 12);
    EXPECT_GT(page.r, 220);
    // Text edges are sharp: the title has both near-black and near-page pixels next to each
    // other, not only blur.
    int dark = 0;
    // Walks 520 pixels along one row through the title and counts the dark ones. Blurred letters
    // would leave few pixels below 80.
    for (int x = 700; x < 1220; ++x) {
        engine::Color32 p = at(x, 1010);
        if (p.r < 80)
            ++dark;
    }
    EXPECT_GT(dark, 40);
}

}  // namespace
}  // namespace game
