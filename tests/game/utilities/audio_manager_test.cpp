/*
 * Checks music and sound effects in stepped time: a command goes to the manager, Step or Seconds
 * moves time on, and the sources are read back for volume, clip and playing state. Music runs on
 * one source. Sound effects take a pool source when they loop or carry a copy limit, and otherwise
 * sound on a separate unlimited source. A second AudioManager removes itself while another is
 * registered, so the music cases destroy theirs before the next is made.
 */
#include "game/utilities/components/audio_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/util/random.hpp"
#include "game/utilities/components/audio_collection.hpp"
#include "game/utilities/components/audio_sfx.hpp"
#include "tests/game/utilities/audio_fixture.hpp"

namespace Utilities::testing {
namespace {

using Components::AudioCollection;
using Components::AudioManager;
using Components::AudioSFX;
using Components::BaseAudioManager;
using engine::AudioSource;
using engine::GameObject;

class AudioManagerTest : public GameAudioFixture {
protected:
    // The order in the two lists fixes the ids used below: "short" is sound effect 0 and "long" 1,
    // "song_a" is music 0 and "song_b" 1. The lengths matter too: 0.25 s can run out within a
    // test, while 30 s keeps a source busy throughout.
    AudioManagerTest() {
        Wav("short", 0.25);
        Wav("long", 30.0);
        Wav("song_a", 60.0);
        Wav("song_b", 60.0);
        Collection("AudioCollection",
                   R"({"sfxClips": ["short", "long"], "musicClips": ["song_a", "song_b"]})");
    }

    // The unlimited source is made after the manager component, so it isn't among the object's
    // sources while that component is being added.
    AudioManager* Make() {
        GameObject* o = GameObject::create("Audio");
        auto* m = o->addComponent<AudioManager>();
        GameObject* u = GameObject::create("Unlimited");
        u->transform().setParent(&o->transform(), false);
        m->mSFXSourceUnlimited = u->addComponent<AudioSource>();
        return m;
    }
    AudioSource& Music(AudioManager& m) { return *m.MusicSource(); }
};

TEST_F(AudioManagerTest, ABareManagerGetsAMusicSourceAndSixteenNamedPoolSources) {
    AudioManager* m = Make();
    ASSERT_NE(m->MusicSource(), nullptr);
    EXPECT_EQ(m->MusicSource()->gameObject()->name(), "Music");
    ASSERT_EQ(m->SFXSources().size(), 16u);
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(m->SFXSources()[i].tryGet()->gameObject()->name(), "SFX_" + std::to_string(i));
}

// The first authored source becomes the music source and the rest form the pool. One leaves none
// over, so sixteen are made; five leave four, topped up to sixteen; six leave five, which is
// enough to stand as it is.
TEST_F(AudioManagerTest, AuthoredSourcesAreTakenInOrderAndFewOfThemAreToppedUp) {
    struct Case {
        int authored;
        std::size_t pool;
        const char* first;  // counted on from the pool's size when topped up
    };
    for (const Case c :
         {Case{1, 16, "SFX_0"}, Case{5, 16, "SFX_1"}, Case{6, 5, "SFX_1"}, Case{9, 8, "SFX_1"}}) {
        SCOPED_TRACE(c.authored);
        GameObject* o = GameObject::create("Audio");
        for (int i = 0; i < c.authored; ++i) {
            GameObject* child = GameObject::create("authored");
            child->transform().setParent(&o->transform(), false);
            child->addComponent<AudioSource>();
        }
        auto* m = o->addComponent<BaseAudioManager>();
        EXPECT_EQ(m->MusicSource()->gameObject()->name(), "Music");
        EXPECT_EQ(m->SFXSources().size(), c.pool);
        EXPECT_EQ(m->SFXSources().front().tryGet()->gameObject()->name(), c.first);
        EXPECT_EQ(m->SFXSources().back().tryGet()->gameObject()->name(),
                  "SFX_" + std::to_string(c.authored > 5 ? c.authored - 1 : 15));
        GameObject::destroy(o);
    }
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheFirstStaysTheInstance) {
    AudioManager* first = Make();
    // A Ref reads as null once its object is destroyed, which lets the test look at it after the
    // Step that removes it.
    engine::Ref<GameObject> second(GameObject::create("Second"));
    second.tryGet()->addComponent<AudioManager>();
    Step();
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(second.tryGet(), nullptr);
}

// A music timeline: commands at times, then the volume and state at later times.
struct MusicCase {
    const char* name;
    // Times are in seconds and have to ascend, since the test walks the list once with a single
    // index. The int is the case's callback counter, which stop and volume commands raise when
    // their callback runs.
    std::vector<std::pair<double, std::function<void(AudioManager&, int&)>>> commands;
    // Ascending as well: time runs on from one check to the next. A command due after the last
    // check would never run.
    std::vector<std::tuple<double, float, bool>> expect;  // time, volume, playing
    int callbacks;
};

TEST_F(AudioManagerTest, MusicFadesOverTime) {
    auto play = [](const char* song, float fade, float volume = 1.0f) {
        return [=](AudioManager& m, int&) {
            m.PlayMusicById(std::string(song) == "song_a" ? 0 : 1, true, fade, volume);
        };
    };
    auto stop = [](float fade) {
        return [=](AudioManager& m, int& calls) { m.StopMusic(fade, [&calls] { ++calls; }); };
    };
    auto volume = [](float v, float fade) {
        return
            [=](AudioManager& m, int& calls) { m.SetMusicVolume(v, fade, [&calls] { ++calls; }); };
    };
    // Fades are linear. In the first case the volume at 1.5 s is 0.8 * 1.5 / 3 = 0.4. A stop fades
    // over one second from 1.0 even when asked for 5 s and playing at 0.5, so 0.9 s after the
    // command 0.1 is left. The volume change from 1.0 to 0.2 over 2 s is at 0.6 halfway. Once
    // stopped, the source goes back to 1.0.
    const std::vector<MusicCase> cases = {
        {"a fade of 2 s fades in over 3 s",
         {{0, play("song_a", 2, 0.8f)}},
         {{1.5, 0.4f, true}, {2.5, 0.667f, true}, {3.1, 0.8f, true}},
         0},
        {"no fade starts at its volume", {{0, play("song_a", 0, 0.6f)}}, {{0.02, 0.6f, true}}, 0},
        {"a stop fades from full volume and puts it back",
         {{0, play("song_a", 0, 0.5f)}, {1, stop(5)}},
         {{1.5, 0.5f, true}, {1.9, 0.1f, true}, {2.1, 1.0f, false}},
         1},
        {"a stop without a fade is at once and does not call back",
         {{0, play("song_a", 0)}, {1, stop(0)}},
         {{1.02, 1.0f, false}},
         0},
        {"a play during a stop fade keeps playing",
         {{0, play("song_a", 0)}, {1, stop(1)}, {1.5, play("song_b", 0)}},
         {{1.6, 1.0f, true}, {2.5, 1.0f, true}, {4, 1.0f, true}},
         0},
        {"a stop during a fade-in wins",
         {{0, play("song_a", 1)}, {1, stop(1)}},
         {{1.5, 0.5f, true}, {2.1, 1.0f, false}, {4, 1.0f, false}},
         1},
        {"stopping silent music neither stops nor calls back",
         {{0, stop(1)}},
         {{1.5, 1.0f, false}},
         0},
        {"a volume of duration 0 is set at once and reported",
         {{0, play("song_a", 0)}, {1, volume(0.3f, 0)}},
         {{1.02, 0.3f, true}},
         1},
        {"a volume with a duration ends exactly on its value",
         {{0, play("song_a", 0)}, {1, volume(0.2f, 2)}},
         {{2, 0.6f, true}, {3.1, 0.2f, true}},
         1},
        {"after a stop, volume changes wait for the next play",
         {{0, play("song_a", 0)}, {1, stop(1)}, {1.2, volume(0.3f, 0)}},
         {{2.5, 1.0f, false}},
         1},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioManager* m = Make();
        int calls = 0;
        double t = 0;
        std::size_t next = 0;
        for (const auto& [at, level, playing] : c.expect) {
            // The slack of 1e-9 absorbs the rounding that builds up in t from repeated additions,
            // which could otherwise cost or add a step.
            while (t < at - 1e-9) {
                // Commands due by now run before the step, so one at 0 acts ahead of the first
                // frame, and several due together run in list order.
                while (next < c.commands.size() && c.commands[next].first <= t + 1e-9)
                    c.commands[next++].second(*m, calls);
                Step();
                t += kStep;
            }
            SCOPED_TRACE(at);
            EXPECT_NEAR(Music(*m).volume(), level, 0.03f);
            EXPECT_EQ(Music(*m).isPlaying(), playing);
        }
        EXPECT_EQ(calls, c.callbacks);
        // The old manager must be gone before Make runs again, since a newcomer removes itself
        // while another is registered; the Step lets the destruction take effect.
        GameObject::destroy(m->gameObject());
        Step();
    }
}

TEST_F(AudioManagerTest, DisabledMusicWaitsForTheSwitchAndPlaysMuted) {
    AudioManager* m = Make();
    m->EnableMusic(false);
    EXPECT_TRUE(Music(*m).mute());
    // Playing while switched off loads the clip but does not start it, and the switch on below
    // starts it without another play.
    m->PlayMusic("song_b", true);
    EXPECT_EQ(Music(*m).clip(), Clip("song_b"));
    EXPECT_FALSE(Music(*m).isPlaying());
    m->EnableMusic(true);
    EXPECT_FALSE(Music(*m).mute());
    EXPECT_TRUE(Music(*m).isPlaying());

    // Switching off a stopped source starts it, muted, so switching on needs no play.
    m->StopMusic();
    m->EnableMusic(false);
    EXPECT_TRUE(Music(*m).isPlaying());
    EXPECT_TRUE(Music(*m).mute());
}

TEST_F(AudioManagerTest, ALimitCountsTheCopiesStillSounding) {
    AudioManager* m = Make();
    const auto* shortClip = Clip("short");
    // The second argument is the most copies of the clip that may sound together, so the second
    // call is refused.
    m->PlaySFX("short", 1);
    m->PlaySFX("short", 1);
    EXPECT_EQ(Sounding(m->SFXSources(), shortClip), 1);
    Seconds(0.4);
    EXPECT_EQ(Sounding(m->SFXSources(), shortClip), 0);
    m->PlaySFX("short", 1);
    EXPECT_EQ(Sounding(m->SFXSources(), shortClip), 1);
    // The finished source was freed and taken again: the pool did not grow.
    EXPECT_EQ(m->SFXSources().size(), 16u);

    // One copy still sounds from above, so two of these three start and the last is refused.
    m->PlaySFX("short", 3);
    m->PlaySFX("short", 3);
    m->PlaySFX("short", 3);
    EXPECT_EQ(Sounding(m->SFXSources(), shortClip), 3);
}

TEST_F(AudioManagerTest, AFullPoolGrowsForALimitedOneShotButNotForALoop) {
    AudioManager* m = Make();
    // Every source busy with a copy of the long clip.
    for (int i = 0; i < 16; ++i)
        m->PlaySFX("long", 100);
    ASSERT_EQ(m->SFXSources().size(), 16u);
    m->PlaySFX("short", 0, true);
    EXPECT_EQ(m->SFXSources().size(), 16u);
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("short")), 0) << "a loop finds nowhere to go";

    // A one-shot with a limit adds a source instead of being dropped, named after its index, 16.
    m->PlaySFX("short", 1);
    ASSERT_EQ(m->SFXSources().size(), 17u);
    EXPECT_EQ(m->SFXSources().back().tryGet()->gameObject()->name(), "SFX_16");
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("short")), 1);
}

TEST_F(AudioManagerTest, ALoopOfAClipAlreadyHeldRestartsOnThatSource) {
    AudioManager* m = Make();
    for (int i = 0; i < 15; ++i)
        m->PlaySFX("long", 100);
    m->PlaySFX("short", 0, true);  // the one source left
    AudioSource* held = nullptr;
    for (const auto& r : m->SFXSources())
        if (r.tryGet()->clip() == Clip("short"))
            held = r.tryGet();
    ASSERT_NE(held, nullptr);
    // Moves the playback position off zero but stays inside the 0.25 s clip, so a smaller time
    // right after the next call means a restart.
    Seconds(0.1);
    const double before = held->time();
    // The pool is full here, yet the call succeeds because the clip's own source is reused.
    m->PlaySFX("short", 0, true);
    EXPECT_LT(held->time(), before);
    EXPECT_TRUE(held->loop());
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("short")), 1);
}

TEST_F(AudioManagerTest, UnlimitedOneShotsGoToTheUnlimitedSourceOnly) {
    AudioManager* m = Make();
    // Limit 0 without a loop means no limit, and the five copies overlap on one source instead of
    // taking five from the pool.
    for (int i = 0; i < 5; ++i)
        m->PlaySFX("short", 0);
    EXPECT_EQ(m->mSFXSourceUnlimited.tryGet()->oneShotsPlaying(), 5);
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("short")), 0);

    // Without one configured, an unlimited one-shot plays nothing.
    m->mSFXSourceUnlimited.reset();
    m->PlaySFX("short", 0);
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("short")), 0);
}

TEST_F(AudioManagerTest, SfxVolumeCallsBackPerSourceAndTheNextPlayIsAtFullVolume) {
    AudioManager* m = Make();
    int calls = 0;
    // The change is immediate in spite of the 3 s asked for: no step runs before the checks, and
    // the callback comes once per pool source.
    m->SetSFXVolume(0.25f, 3.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 16);
    for (const auto& r : m->SFXSources())
        EXPECT_FLOAT_EQ(r.tryGet()->volume(), 0.25f);
    m->PlaySFX("short", 1);
    // Playing puts the source it takes back to 1.0, while the others keep 0.25, so exactly one
    // source matches.
    int full = 0;
    for (const auto& r : m->SFXSources())
        full += r.tryGet()->volume() == 1.0f ? 1 : 0;
    EXPECT_EQ(full, 1);
}

TEST_F(AudioManagerTest, SwitchedOffSoundEffectsMutesThePoolAndRefusesPlays) {
    AudioManager* m = Make();
    m->PlaySFX("long", 2);
    m->EnableSFX(false);
    for (const auto& r : m->SFXSources())
        EXPECT_TRUE(r.tryGet()->mute());
    EXPECT_FALSE(m->mSFXSourceUnlimited.tryGet()->mute());
    // Refused outright and not kept for later: after the switch on, one copy sounds, from the
    // second call.
    m->PlaySFX("short", 2);
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("short")), 0);
    m->EnableSFX(true);
    m->PlaySFX("short", 2);
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("short")), 1);
}

TEST_F(AudioManagerTest, StoppingByClipOrAllFreesTheSources) {
    AudioManager* m = Make();
    m->PlaySFX("long", 3);
    m->PlaySFX("long", 3);
    m->PlaySFX("short", 3, true);
    m->StopSFX(1);  // "long"
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("long")), 0);
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("short")), 1);
    m->StopSFXs();
    for (const auto& r : m->SFXSources()) {
        EXPECT_EQ(r.tryGet()->clip(), nullptr);
        EXPECT_FALSE(r.tryGet()->isPlaying());
    }
}

TEST_F(AudioManagerTest, APitchSpreadOfTwoDrawsHalfBelowAndHalfAbove) {
    AudioManager* m = Make();
    engine::Random::seed(7);
    int below = 0;
    constexpr int kDraws = 400;
    for (int i = 0; i < kDraws; ++i) {
        m->PlaySFX("short", 0, false, 2.0f);
        const float p = m->mSFXSourceUnlimited.tryGet()->pitch();
        ASSERT_GE(p, 0.5f);
        ASSERT_LE(p, 2.0f);
        below += p < 1.0f ? 1 : 0;
    }
    // A uniform draw between 0.5 and 2 would put about a third below 1, some 133 of 400, and fail.
    // With even odds the standard deviation is 10, so 40 leaves ample room.
    EXPECT_NEAR(below, kDraws / 2, 40);
}

TEST_F(AudioManagerTest, AudioSfxPlaysThroughTheManagerAndAMissingNameIsTheFirstClip) {
    AudioManager* m = Make();
    GameObject* o = GameObject::create("Button");
    auto* sfx = o->addComponent<AudioSFX>();
    // Both names are unknown and resolve to index 0, so whichever is picked plays "short".
    sfx->mClips = {"nope", "also missing"};
    sfx->mIsLoop = true;  // a loop goes to the pool, where it can be seen
    sfx->PlaySFX();
    EXPECT_EQ(sfx->Indexs(), (std::vector<int>{0, 0}));
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("short")), 1);
    sfx->StopSFX();
    EXPECT_EQ(Sounding(m->SFXSources(), Clip("short")), 0);

    auto* named = o->addComponent<AudioSFX>();
    named->mClips = {"long"};
    named->PlaySFX();
    EXPECT_EQ(named->Indexs(), std::vector<int>{1});
    EXPECT_EQ(m->mSFXSourceUnlimited.tryGet()->oneShotsPlaying(), 1);

    // Without a manager it does nothing.
    GameObject::destroy(m->gameObject());
    Step();
    named->PlaySFX();
}

TEST_F(AudioManagerTest, CollectionLookupsByNameAndIndex) {
    const AudioCollection* c = AudioCollection::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetSFXClip(1), Clip("long"));
    EXPECT_EQ(c->GetSFXClip(2), nullptr);
    EXPECT_EQ(c->GetSFXClip(-1), nullptr);
    EXPECT_EQ(c->GetSFXClip("Short"), nullptr) << "names are case-sensitive";
    int index = 9;
    EXPECT_EQ(c->GetMusicClip("song_b", index), Clip("song_b"));
    EXPECT_EQ(index, 1);
    c->GetMusicClip("none", index);
    EXPECT_EQ(index, 1) << "left alone when nothing matches";
}

TEST_F(AudioManagerTest, ABadCollectionIsRefusedNamingTheFileAndEntry) {
    struct Case {
        const char* json;
        // Text that the error message must contain besides the file name, so the faulty entry can
        // be found.
        const char* place;
    };
    for (const Case c :
         {Case{R"({"sfxClips": ["short", "ghost"]})", "sfxClips[1]"},
          Case{R"({"musicClips": [3]})", "musicClips[0]"},
          Case{R"({"sfxClips": "short"})", "\"sfxClips\""}, Case{R"([1, 2])", "one JSON object"},
          Case{R"({"sfxClips": [)", "Bad.json:1"}}) {
        SCOPED_TRACE(c.json);
        Collection("Bad", c.json);
        try {
            AudioCollection::LoadFile(dir.path() / "audio" / "Bad.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("Bad.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.place), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace Utilities::testing
