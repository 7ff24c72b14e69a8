// The figure gallery played as the game starts a level: a swap to the partner, then a walk
// right through the magnet pad, the hidden room, the crate, the pit and a puddle that drowns
// only the first figure, judged by the probed state.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/app/run_game.hpp"

namespace app {
namespace {

namespace fs = std::filesystem;

std::map<double, nlohmann::json> probes(const std::string& out) {
    std::map<double, nlohmann::json> found;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        const auto at = line.find("probe at ");
        const auto colon = line.find(": {", at);
        if (at == std::string::npos || colon == std::string::npos)
            continue;
        found[std::stod(line.substr(at + 9))] = nlohmann::json::parse(line.substr(colon + 2));
    }
    return found;
}

const nlohmann::json& figure(const nlohmann::json& probe, const std::string& name) {
    for (const nlohmann::json& f : probe["figures"]) {
        if (f.value("name", "") == name)
            return f;
    }
    static const nlohmann::json none;
    ADD_FAILURE() << "no figure " << name << " in " << probe.dump();
    return none;
}

TEST(FigureGalleryTest, TheSwapMagnetRoomCratePlankAndSoundAllActInThePlayedScene) {
    const fs::path data = fs::temp_directory_path() / "ink_figure_gallery_test";
    fs::remove_all(data);
    const std::string script =
        (fs::path(INK_SOURCE_CONTENT_DIR) / "debug" / "figure_gallery.input").string();
    const test::RunResult run =
        test::runGame("--headless --seed 1 --data-dir '" + data.string() +
                      "' --scene 'Figure Gallery' --input '" + script +
                      "' --seconds 12 --probe-at 0.4 --probe-at 0.7 --probe-at 3.5 --probe-at 5.0 "
                      "--probe-at 5.6 --probe-at 8.9 --probe-at 9.5 --probe-at 11.5");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const auto p = probes(run.out);
    ASSERT_EQ(p.size(), 8u) << run.out;

    // Before the swap the map's "Player" is the player's; the partner idles behind it.
    const nlohmann::json& before = p.at(0.4);
    EXPECT_EQ(figure(before, "Player")["tag"], "Player");
    EXPECT_EQ(figure(before, "Partner")["tag"], "Untagged");
    EXPECT_EQ(before["cameraTarget"], "Player");
    EXPECT_FALSE(before["session"].value("started", true)) << "the idle figure starts no timer";

    // The swap moves the tag, the control, the camera and the front place to the partner.
    const nlohmann::json& swapped = p.at(0.7);
    EXPECT_EQ(figure(swapped, "Partner")["tag"], "Player");
    EXPECT_TRUE(figure(swapped, "Partner").value("controlled", false));
    EXPECT_EQ(figure(swapped, "Player")["tag"], "Untagged");
    EXPECT_EQ(swapped["cameraTarget"], "Partner");
    EXPECT_LT(figure(swapped, "Partner").value("z", 0.0),
              figure(swapped, "Player").value("z", 0.0));
    EXPECT_TRUE(swapped["props"]["Hum"].value("playing", false));

    // In the room with the magnet on: the cover is fading, the type-0 coin flies to the
    // figure, the type-3 coin stays; the first figure follows on its brain.
    const nlohmann::json& room = p.at(3.5);
    const double alpha = room["props"]["Hidden Room"].value("alpha", 1.0);
    EXPECT_GT(alpha, 0.0);
    EXPECT_LT(alpha, 0.9);
    EXPECT_TRUE(figure(room, "Partner").value("magnet", false));
    EXPECT_TRUE(room["props"]["Coin"].value("following", false));
    EXPECT_FALSE(room["props"]["Coin Type 3"].value("following", true));
    EXPECT_NEAR(room["props"]["Coin Type 3"].value("x", 0.0), 16.0, 1e-3);
    EXPECT_GT(figure(room, "Player").value("x", 0.0), 15.0) << "the idle figure followed";

    // Out of the room the cover comes back; the plank went at 4 s; the crate is being pushed.
    const nlohmann::json& crate = p.at(5.6);
    EXPECT_GT(crate["props"]["Hidden Room"].value("alpha", 0.0), alpha);
    EXPECT_FALSE(crate["props"].contains("Plank"));
    EXPECT_TRUE(p.at(3.5)["props"].contains("Plank"));
    EXPECT_TRUE(crate["props"]["Crate"].value("sound", false)) << "it scrapes while pushed";
    EXPECT_GT(crate["props"]["Crate"].value("x", 0.0), 33.5);

    // After the walk: the crate rests further right, silent, and the magnet's time is over.
    const nlohmann::json& end = p.at(8.9);
    EXPECT_GT(end["props"]["Crate"].value("x", 0.0), 37.0);
    EXPECT_FALSE(end["props"]["Crate"].value("sound", true));
    EXPECT_FALSE(figure(end, "Partner").value("magnet", true));
    EXPECT_EQ(end["props"]["Hidden Room"].value("alpha", 0.0), 1.0);

    // The follower jumped the pit on its brain, then drowned in water for order 0 alone; it
    // comes back at the start for no life while the partner plays on.
    const nlohmann::json& drowned = p.at(9.5);
    EXPECT_TRUE(figure(drowned, "Player").value("dead", false)) << drowned.dump();
    EXPECT_GT(figure(drowned, "Player").value("x", 0.0), 49.0) << "past the pit";
    EXPECT_FALSE(figure(drowned, "Partner").value("dead", true));
    EXPECT_EQ(drowned["cameraTarget"], "Partner");
    const nlohmann::json& back = p.at(11.5);
    EXPECT_FALSE(figure(back, "Player").value("dead", true));
    EXPECT_LT(figure(back, "Player").value("x", 99.0), 10.0) << "back from the start";
    EXPECT_EQ(back["session"].value("lives", -1), p.at(0.4)["session"].value("lives", -2));
    EXPECT_EQ(run.out.find("StickmanSkin"), std::string::npos) << run.out;
    fs::remove_all(data);
}

}  // namespace
}  // namespace app
