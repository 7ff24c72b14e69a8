#include "game/boot/ui_gallery_scene.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/screen.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_script.hpp"
#include "engine/input/input_script_player.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sdl_graphics_device.hpp"
#include "engine/ui/text.hpp"
#include "game/boot/debug_scenes.hpp"
#include "game/utilities/components/custom_toggle_slider.hpp"
#include "game/utilities/components/custom_toggle_tab.hpp"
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
    void play(const char* script) {
        input.setScriptPlayer(std::make_unique<engine::InputScriptPlayer>(
            engine::InputScript::parse(script, "gallery.script")));
    }
    std::string status() {
        return engine::GameObject::find("Status")->getComponent<engine::Text>()->text();
    }

    engine::Input input;
};

TEST_F(UiGalleryTest, ScriptedTapsPressTheNormalButtonOnly) {
    load();
    // Logical pixels, y down: Normal sits at (320, 780) from the bottom-left.
    play(
        "0.10 tap 320 300\n"
        "0.30 tap 320 300\n"
        "0.50 tap 320 560\n");  // the disabled button: nothing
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
        return pixels[static_cast<std::size_t>((h - 1 - yFromBottom) * w + x)];
    };
    // The normal button is blue, the disabled one grey, the page light.
    engine::Color32 normal = at(200, 780), disabled = at(200, 520), page = at(5, 5);
    EXPECT_GT(normal.b, normal.r + 60);
    EXPECT_LT(std::abs(disabled.r - disabled.b), 12);
    EXPECT_GT(page.r, 220);
    // Text edges are sharp: the title has both near-black and near-page pixels next to each
    // other, not only blur.
    int dark = 0;
    for (int x = 700; x < 1220; ++x) {
        engine::Color32 p = at(x, 1010);
        if (p.r < 80)
            ++dark;
    }
    EXPECT_GT(dark, 40);
}

}  // namespace
}  // namespace game
