/*
 * Checks how sound effects and music are found, limited, stopped and switched off when they are
 * addressed by name, id or position. The fixture builds four clips, a JSON collection that
 * describes them, and a manager with a separate source for effects without a limit. The tests play
 * through the manager and count what sounds on its pooled sources, letting clips run out by moving
 * time on. The last test goes through a component that turns names into collection positions once
 * and then picks among them.
 */
#include "game/utilities/components/hybird_audio_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/util/random.hpp"
#include "game/utilities/components/hybird_audio_collection.hpp"
#include "game/utilities/components/hybird_audio_sfx.hpp"
#include "tests/game/utilities/audio_fixture.hpp"

namespace Utilities::testing {
namespace {

using Components::HybirdAudioCollection;
using Components::HybirdAudioManager;
using Components::HybirdAudioSFX;
using engine::AudioSource;
using engine::GameObject;

class HybirdAudioTest : public GameAudioFixture {
protected:
    HybirdAudioTest() {
        Wav("tap", 0.5);
        Wav("boom", 0.5);
        Wav("chime", 0.5);
        Wav("song", 60.0);
        // Tap and Boom share id 7 but differ in limit and clip, so a lookup by id shows which
        // record it took. Names differ in case from their clips, and chime names no clip at all,
        // which exercises the fallback to the file name.
        Collection("HybirdAudioCollection", R"({
            "SFXClips": [
                {"fileName": "Tap", "id": 7, "limitNumber": 2, "clip": "tap"},
                {"fileName": "Boom", "id": 7, "limitNumber": 1, "clip": "boom"},
                {"fileName": "chime", "id": 3, "limitNumber": 0}
            ],
            "musicClips": [{"fileName": "Theme", "id": 40, "clip": "song"}]
        })");
        GameObject* o = GameObject::create("Hybird");
        manager = o->addComponent<HybirdAudioManager>();
        GameObject* u = GameObject::create("Unlimited");
        u->transform().setParent(&o->transform(), false);
        // Effects with limit 0 play here as one-shots, so Pool does not see them and tests must
        // ask this source instead.
        manager->mSFXSourceUnlimited = u->addComponent<AudioSource>();
    }

    int Pool(const char* clip) const { return Sounding(manager->SFXSources(), Clip(clip)); }

    HybirdAudioManager* manager = nullptr;
};

TEST_F(HybirdAudioTest, LookupsByNameIdAndPosition) {
    const HybirdAudioCollection* c = HybirdAudioCollection::Instance();
    ASSERT_NE(c, nullptr);
    // Starts at a value no lookup returns, so the checks prove that a hit and a miss both write
    // it.
    int index = 99;
    ASSERT_NE(c->GetClip("tAP", false, index), nullptr);
    EXPECT_EQ(index, 0) << "names match whatever their case";
    EXPECT_EQ(c->GetClipById(7, false, index)->fileName, "Tap") << "the first of equal ids";
    EXPECT_EQ(c->GetClipById(8, false, index), nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(c->GetClip("Theme", false, index), nullptr) << "music is a list of its own";
    EXPECT_EQ(c->GetClip("theme", true, index)->id, 40);
    EXPECT_EQ(c->GetClipByIndex(-1, false), nullptr);
    EXPECT_EQ(c->GetClipByIndex(3, false), nullptr);
    EXPECT_EQ(c->GetClipByIndex(2, false)->clip, Clip("chime")) << "the clip defaults to the name";
}

TEST_F(HybirdAudioTest, EachRecordCarriesItsOwnLimit) {
    struct Case {
        const char* how;
        std::function<void()> play;
        const char* clip;
        int sounding;
    };
    // Each row asks for three plays: a limit of 2 leaves two copies sounding, a limit of 1 leaves
    // one.
    const std::vector<Case> cases = {
        {"by name, limit 2", [&] { manager->PlaySFX("TAP"); }, "tap", 2},
        {"by id, the first record of id 7", [&] { manager->PlaySFXById(7); }, "tap", 2},
        {"by position, limit 1", [&] { manager->PlaySFXByIndex(1); }, "boom", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        for (int i = 0; i < 3; ++i)
            c.play();
        EXPECT_EQ(Pool(c.clip), c.sounding);
        // The clips last 0.5 s, so after 0.6 s every copy has ended and the next play is the only
        // one.
        Seconds(0.6);
        c.play();
        EXPECT_EQ(Pool(c.clip), 1) << "a copy that ended frees its place";
        // Two rows use the same clip, so a copy left sounding would count against the next row's
        // limit.
        manager->StopSFXs();
    }
    // No limit: the unlimited source, as often as asked.
    for (int i = 0; i < 3; ++i)
        manager->PlaySFX("chime");
    EXPECT_EQ(manager->mSFXSourceUnlimited.tryGet()->oneShotsPlaying(), 3);
}

TEST_F(HybirdAudioTest, StopsAndMusicByIdAndPosition) {
    manager->PlaySFXById(7, true);
    manager->PlaySFXByIndex(1, true);
    // Boom has id 7 too but keeps playing: stopping by id reaches the first matching record, as
    // playing does.
    manager->StopSFXById(7);
    EXPECT_EQ(Pool("tap"), 0);
    EXPECT_EQ(Pool("boom"), 1);
    manager->StopSFXByIndex(1);
    EXPECT_EQ(Pool("boom"), 0);

    manager->PlayMusicById(40, true, 0, 0.5f);
    EXPECT_EQ(manager->MusicSource()->clip(), Clip("song"));
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 0.5f);
    manager->PlayMusicByIndex(5);  // nothing there: the music goes on
    EXPECT_TRUE(manager->MusicSource()->isPlaying());
    // Played without a volume, the music returns to 1 instead of keeping the earlier 0.5.
    manager->PlayMusic("THEME");
    EXPECT_FLOAT_EQ(manager->MusicVolume(), 1.0f);
}

TEST_F(HybirdAudioTest, SwitchedOffSoundEffectsPlayNothingWhateverTheAddress) {
    manager->EnableSFX(false);
    manager->PlaySFX("tap", true);
    manager->PlaySFXById(7, true);
    manager->PlaySFXByIndex(0, true);
    // Chime takes the unlimited path, so the switch has to hold there as well as for the pool.
    manager->PlaySFX("chime");
    EXPECT_EQ(Pool("tap"), 0);
    EXPECT_EQ(manager->mSFXSourceUnlimited.tryGet()->oneShotsPlaying(), 0);
}

TEST_F(HybirdAudioTest, AComponentWithAMissingNameLogsOnceAndPlaysTheOtherHalfTheTime) {
    GameObject* o = GameObject::create("Emitter");
    auto* sfx = o->addComponent<HybirdAudioSFX>();
    sfx->mIdStrings = {"tap", "Missing"};
    sfx->mIsLoop = true;
    Step();  // resolved on the first frame
    EXPECT_EQ(sfx->Indexs(), (std::vector<int>{0, -1}));
    EXPECT_EQ(logs.errors(), 1);
    EXPECT_EQ(logs.errors("Not found SFX id Missing"), 1);

    engine::Random::seed(3);
    int played = 0;
    constexpr int kTries = 200;
    // Stopping after every try keeps Pool at 0 or 1, so the sum counts the tries that picked the
    // name that exists.
    for (int i = 0; i < kTries; ++i) {
        sfx->PlaySFX();
        played += Pool("tap");
        sfx->StopSFX();
    }
    // With two names, about 100 of 200 tries should sound. The seed fixes the sequence, and the
    // band accepts 70 to 130.
    EXPECT_NEAR(played, kTries / 2, 30);
    EXPECT_EQ(logs.errors(), 1) << "resolved only once";
}

}  // namespace
}  // namespace Utilities::testing
