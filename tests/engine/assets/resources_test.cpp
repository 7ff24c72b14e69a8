/*
 * Checks how Resources turns names into assets: a hit is kept and handed out again, a miss or a
 * name that leaves the root gives null, and loaders serve the type they were registered for. The
 * fixture fills a temporary directory, makes it the root and collects error messages through a log
 * sink, so tests can count what a failed load reports. It takes the sink and the files away again
 * after each test.
 */
#include "engine/assets/resources.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets/text_asset.hpp"
#include "engine/util/log.hpp"
#include "tests/engine/process_state_guard.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("inkstride-res-" + std::to_string(getpid()));
        fs::create_directories(root_ / "tables");
        // Each stream is a temporary, so its file is closed and fully written by the end of the
        // statement.
        std::ofstream(root_ / "tables" / "skins.json") << R"({"list": []})";
        std::ofstream(root_ / "notes.txt") << "hello";
        // This file exists beside the root, so a null for "../inkstride-outside.txt" cannot be put
        // down to a missing file.
        std::ofstream(fs::temp_directory_path() / "inkstride-outside.txt") << "secret";
        Resources::setRoot(root_);
        Log::setStderr(false);
        sink_ = Log::addSink([this](LogLevel l, std::string_view m) {
            if (l == LogLevel::Error)
                errors_.emplace_back(m);
        });
    }
    void TearDown() override {
        // The sink's lambda holds this fixture's address, so it must go before the fixture does.
        Log::removeSink(sink_);
        fs::remove_all(root_);
        fs::remove(fs::temp_directory_path() / "inkstride-outside.txt");
    }
    test::ProcessStateGuard processState_;
    fs::path root_;
    int sink_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(ResourcesTest, LoadsOnceAndReturnsTheSameObject) {
    auto* a = Resources::load<TextAsset>("tables/skins.json");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), R"({"list": []})");
    // Changing the file later does not change what the game already holds.
    std::ofstream(root_ / "tables" / "skins.json") << "changed";
    EXPECT_EQ(Resources::load<TextAsset>("tables/skins.json"), a);
    // Without an extension the usual ones are tried.
    EXPECT_EQ(Resources::load<TextAsset>("notes")->text(), "hello");
}

TEST_F(ResourcesTest, MissingOrEscapingNamesGiveNullAndOneError) {
    for (const char* name : {"nope.json", "../inkstride-outside.txt", "/etc/hostname", ""}) {
        errors_.clear();
        EXPECT_EQ(Resources::load<TextAsset>(name), nullptr) << name;
        // The second miss must add no error, so failures are remembered too.
        EXPECT_EQ(Resources::load<TextAsset>(name), nullptr) << name;
        EXPECT_EQ(errors_.size(), 1u) << name;
    }
}

struct Palette {
    int colours = 0;
};

TEST_F(ResourcesTest, CustomLoadersServeTheirType) {
    int calls = 0;
    Resources::setLoader<Palette>([&](const fs::path&, std::string_view name) {
        ++calls;
        auto p = std::make_unique<Palette>();
        // The name's length marks the palette as this loader's work: "warm" gives 4.
        p->colours = static_cast<int>(name.size());
        return p;
    });
    EXPECT_EQ(Resources::load<Palette>("warm")->colours, 4);
    EXPECT_EQ(Resources::load<Palette>("warm"), Resources::load<Palette>("warm"));
    EXPECT_EQ(calls, 1);
    // A type without a loader is an error, not a crash.
    EXPECT_EQ(Resources::load<int>("x"), nullptr);
}

}  // namespace
}  // namespace engine
