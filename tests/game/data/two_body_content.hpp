/*
 * Writes a small but complete content folder to the temporary directory and removes it when the
 * object goes out of scope. The constructor creates the folders, then the two bodies with their
 * controllers, then the tables that refer to them. A test may replace a file through Write before
 * loading from root(). The object must outlive whatever still reads from that folder.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace game::testing {

// A throw-away content folder with two bodies (skeleton and animator controller each) and the
// four tables, which tests overwrite as they need.
class TwoBodyContent {
public:
    // The folders have to exist before the first Write, because an output stream does not create
    // them and would fail without an exception.
    TwoBodyContent() {
        std::filesystem::create_directories(root_ / "skeletons");
        std::filesystem::create_directories(root_ / "animation");
        std::filesystem::create_directories(root_ / "tables");
        Write("skeletons/body_a.json", Body("body_a", "wave"));
        Write("skeletons/body_b.json", Body("body_b", "spin"));
        Write("animation/body_a.json", Controller("Wave"));
        Write("animation/body_b.json", Controller("Spin"));
        // The ids are out of order and id 3 is inactive, so code that relies on row order or
        // forgets the flag gives visibly different results. The animations must fit the body: rows
        // with bone 1 use "wave" from body_a, the one with bone 2 uses "spin" from body_b.
        Write("tables/skins.json", R"([
  {"id": 0, "type": 3, "bone": 1, "anims": ["wave"], "active": true},
  {"id": 2, "type": 1, "bone": 2, "level": 4, "anims": ["spin"], "active": true},
  {"id": 1, "type": 3, "bone": 1, "anims": ["wave"], "active": true},
  {"id": 3, "type": 1, "bone": 1, "anims": ["wave"], "active": false}
])");
        Write("tables/spin_items.json", R"([{"id": 0, "type": 1, "value": 100, "rate": 3},
                                            {"id": 1, "type": 3, "rate": 1}])");
        Write("tables/spin_milestones.json",
              R"([{"id": 5, "rewardTypes": [3, 1], "rewardValues": [1, 200]}])");
        // Level 2 stands before level 1, and the two have different numbers of star times. Within
        // a row, times and rewards are equally long.
        Write("tables/levels.json", R"([{"level": 2, "times": [0, 30], "rewards": [10, 20]},
                                        {"level": 1, "times": [0, 40, 20], "rewards": [5, 6, 7]}])");
    }
    ~TwoBodyContent() {
        std::error_code ec;
        // A destructor must not let an exception out, or the program ends; the error code overload
        // avoids that when a file cannot be removed.
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would share the folder, and the first of the two to be destroyed would delete it
    // under the other.
    TwoBodyContent(const TwoBodyContent&) = delete;
    TwoBodyContent& operator=(const TwoBodyContent&) = delete;

    const std::filesystem::path& root() const { return root_; }

    void Write(std::string_view name, std::string_view text) const {
        // Replaces an existing file completely and closes it at the end of the statement. Binary
        // mode keeps line breaks as given on every platform.
        std::ofstream(root_ / name, std::ios::binary) << text;
    }

private:
    // A head on a neck, in skins "0" to "3" of different colours; one animation.
    static std::string Body(std::string_view name, std::string_view animation) {
        std::string skins;
        const char* colours[] = {"#ffffff", "#ff0000", "#00ff00", "#0000ff"};
        for (int id = 0; id < 4; ++id) {
            // Each piece starts with a comma because it follows the "default" skin in the text.
            // For id 1 it is , "1": {"colors": {"head": "#ff0000"}}. These skins change only the
            // head's colour; the shapes come from "default".
            skins += ", \"" + std::to_string(id) + "\": {\"colors\": {\"head\": \"" + colours[id] +
                     "\"}}";
        }
        return std::string(R"({"name": ")") + std::string(name) + R"(",
  "bones": [{"name": "root"}, {"name": "neck", "parent": "root", "rotation": 90, "length": 1},
            {"name": "head", "parent": "neck", "x": 1}],
  "slots": [{"name": "neck", "bone": "neck", "attachment": "neck"},
            {"name": "head", "bone": "head", "attachment": "head"}],
  "skins": {"default": {"attachments": {"neck": {"neck": {"type": "line", "width": 0.1}},
                                        "head": {"head": {"type": "circle", "radius": 0.4}}}})" +
               skins + R"(},
  "animations": {")" +
               std::string(animation) + R"(": {"duration": 1}}})";
    }
    static std::string Controller(std::string_view state) {
        // The state name goes in as given. The constructor passes "Wave" here but "wave" to Body,
        // so states and animations differ in their first letter.
        return R"({"parameters": [{"name": "Speed", "type": "float"}],
  "layers": [{"name": "Base", "states": [{"name": ")" +
               std::string(state) + R"("}]}]})";
    }

    // The process id separates test programs, and the object's address separates objects alive at
    // the same time in one program. As a member initialiser it is ready before the constructor
    // body uses it.
    std::filesystem::path root_ = std::filesystem::temp_directory_path() /
                                  ("inkstride-tables-" + std::to_string(::getpid()) + "-" +
                                   std::to_string(reinterpret_cast<std::uintptr_t>(this)));
};

}  // namespace game::testing
