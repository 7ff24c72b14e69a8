// Only components that override a per-frame callback are in that callback's list, and the
// lists stay right through heavy switching.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/engine/core/late_follower.hpp"
#include "tests/engine/core/linker.hpp"
#include "tests/engine/core/recorder.hpp"
#include "tests/engine/core/tagged_recorder.hpp"

namespace engine {
namespace {

using test::LateFollower;
using test::Linker;
using test::Recorder;
using test::TaggedRecorder;

class PerFrameListTest : public test::EngineFixture {
public:
    struct Sizes {
        std::size_t update, late, physics;
        bool operator==(const Sizes&) const = default;
    };
    Sizes sizes() {
        return {app.updates().size(), app.lateUpdates().size(), app.physicsSteps().size()};
    }
};

TEST_F(PerFrameListTest, MembershipFollowsWhatTheTypeOverrides) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, std::vector<std::string>*)> add;
        Sizes expected;
    };
    const Case cases[] = {
        {"no per-frame callback",
         [](GameObject& o, auto*) { o.addComponent<Linker>(); },
         {0, 0, 0}},
        {"late only", [](GameObject& o, auto*) { o.addComponent<LateFollower>(); }, {0, 1, 0}},
        {"all three", [](GameObject& o, auto* t) { o.addComponent<Recorder>(t); }, {1, 1, 1}},
        {"inherited overrides",
         [](GameObject& o, auto* t) { o.addComponent<TaggedRecorder>(t); },
         {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::create("O");
        c.add(*o, &trace);
        EXPECT_EQ(sizes(), (Sizes{0, 0, 0})) << "nothing before the first frame";
        frame();
        EXPECT_EQ(sizes(), c.expected);
        o->setActive(false);
        EXPECT_EQ(sizes(), (Sizes{0, 0, 0}));
        o->setActive(true);
        EXPECT_EQ(sizes(), c.expected);
        GameObject::destroy(o);
        EXPECT_EQ(sizes(), (Sizes{0, 0, 0}));
        frame();
    }
}

TEST_F(PerFrameListTest, ManySwitchesStillGiveEachEnabledComponentOneUpdate) {
    // Enough switching to close the holes in the lists, both between and during passes.
    std::vector<int> updates(200, 0);
    std::vector<Recorder*> all;
    for (int i = 0; i < 200; ++i) {
        auto* r = GameObject::create("R" + std::to_string(i))->addComponent<Recorder>(&trace);
        r->logFrames = false;
        r->on("onUpdate", [&updates, i](Recorder&) { ++updates[static_cast<std::size_t>(i)]; });
        all.push_back(r);
    }
    // R0 switches a band of later ones off and back on during every pass: each still gets
    // exactly one call, since its old slot is emptied and the new one is past the pass.
    all[0]->on("onUpdate", [&](Recorder&) {
        ++updates[0];
        for (int i = 100; i < 180; ++i) {
            all[static_cast<std::size_t>(i)]->setEnabled(false);
            all[static_cast<std::size_t>(i)]->setEnabled(i % 2 == 0);
        }
    });
    // The last one does the same to a band that has already had its turn: no second call.
    all[199]->on("onUpdate", [&](Recorder&) {
        ++updates[199];
        for (int i = 20; i < 40; ++i) {
            const bool on = all[static_cast<std::size_t>(i)]->enabled();
            all[static_cast<std::size_t>(i)]->setEnabled(false);
            all[static_cast<std::size_t>(i)]->setEnabled(on);
        }
    });
    frame();
    for (int round = 0; round < 6; ++round) {
        for (int i = 1; i < 100; ++i) {
            all[static_cast<std::size_t>(i)]->setEnabled((i + round) % 3 != 0);
        }
        std::fill(updates.begin(), updates.end(), 0);
        frame();
        for (int i = 0; i < 200; ++i) {
            SCOPED_TRACE(i);
            const bool on = all[static_cast<std::size_t>(i)]->enabled();
            EXPECT_EQ(updates[static_cast<std::size_t>(i)], on ? 1 : 0);
        }
        const std::size_t enabled = static_cast<std::size_t>(
            std::count_if(all.begin(), all.end(), [](Recorder* r) { return r->enabled(); }));
        EXPECT_EQ(app.updates().size(), enabled);
    }
}

TEST_F(PerFrameListTest, AThrowingCallbackIsLoggedWithItsNames) {
    auto* r = GameObject::create("Thrower")->addComponent<Recorder>(&trace);
    r->on("onUpdate", [](Recorder&) { throw std::runtime_error("update broke"); });
    frame();
    frame();
    EXPECT_EQ(logs.errors("update broke"), 2);
    EXPECT_EQ(logs.errors("Thrower"), 2);
    EXPECT_EQ(logs.errors("Recorder"), 2);
}

}  // namespace
}  // namespace engine
