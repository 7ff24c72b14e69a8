/*
 * Checks how SoundManager plays clips through a limited pool of sources, and how its music, sound
 * and vibration switches act and persist. Play calls return a Ref to the source in use, or an
 * empty one when nothing was played. One-shots give their source back when the clip ends, while
 * loops hold theirs until they are stopped, sounds are switched off or their scene goes away. One
 * manager is kept across scene loads and reached through instance(), so a test that wants a fresh
 * one has to destroy the current one first. The switches are stored in Settings and read back by
 * the next manager.
 */
#include "kit/sound/sound_manager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/settings/settings.hpp"
#include "tests/engine/audio/audio_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

using engine::AudioSource;
using engine::GameObject;
using engine::Ref;

class SoundManagerTest : public engine::test::AudioFixture {
protected:
    // Scene A is loaded before the test body runs, so loops started there belong to a scene that a
    // later load can replace.
    SoundManagerTest() : AudioFixture(&test::resetProcessState) {
        app.scenes().addScene("A", {});
        app.scenes().addScene("B", {});
        app.scenes().loadImmediately("A");
    }

    SoundManager* makeManager() {
        return GameObject::create("Sound manager")->addComponent<SoundManager>();
    }

    // The short clip ends within a few test frames; the long one outlasts the frames any test here
    // steps.
    std::unique_ptr<engine::AudioClip> shortClip = seconds("short", 0.2);
    std::unique_ptr<engine::AudioClip> longClip = seconds("long", 5.0);
};

TEST_F(SoundManagerTest, SwitchesPersistUnderTheKitsKeys) {
    // Pairs a settings key with the setter and getter of its switch, so the three switches go
    // through the same steps.
    struct Case {
        std::string_view key;
        std::function<void(SoundManager&, bool)> set;
        std::function<bool(const SoundManager&)> get;
    };
    const Case cases[] = {
        {SoundManager::kMusicKey, &SoundManager::setMusicOn, &SoundManager::musicOn},
        {SoundManager::kSfxKey, &SoundManager::setSfxOn, &SoundManager::sfxOn},
        {SoundManager::kVibrationKey, &SoundManager::setVibrationOn, &SoundManager::vibrationOn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key));
        // A stored value from elsewhere would hide the default, so the key is removed before the
        // first manager is made.
        engine::Settings::deleteKey(c.key);
        SoundManager* m = makeManager();
        EXPECT_TRUE(c.get(*m)) << "on until switched off";
        c.set(*m, false);
        // The fallback of -1 is neither on nor off, so a 0 here proves that the setter wrote the
        // key.
        EXPECT_EQ(engine::Settings::getInt(c.key, -1), 0);
        // While a manager exists a further one destroys itself, so the old one must go before the
        // next is made.
        GameObject::destroy(m->gameObject());

        // The next run's manager starts from the stored value.
        m = makeManager();
        EXPECT_FALSE(c.get(*m));
        c.set(*m, true);
        EXPECT_EQ(engine::Settings::getInt(c.key, -1), 1);
        GameObject::destroy(m->gameObject());
        EXPECT_TRUE(c.get(*makeManager()));
        // The manager made inside the expectation above has no local pointer, so it is reached
        // through instance() for removal.
        GameObject::destroy(SoundManager::instance()->gameObject());
    }
}

TEST_F(SoundManagerTest, SfxOffPlaysNothingAndStopsLoops) {
    SoundManager* m = makeManager();
    Ref<AudioSource> loop = m->playSound(longClip.get(), {}, true);
    Ref<AudioSource> once = m->playSound(longClip.get(), {});
    ASSERT_TRUE(loop);
    EXPECT_EQ(m->loopsPlaying(), 1);
    m->setSfxOn(false);
    EXPECT_EQ(m->loopsPlaying(), 0);
    // Switching sounds off stops the loop but leaves the caller's handle set, unlike
    // stopLoopingSound, which also empties it.
    EXPECT_FALSE(loop->isPlaying());
    EXPECT_TRUE(once->isPlaying()) << "one-shots end by themselves";
    EXPECT_FALSE(m->playSound(shortClip.get(), {}));
    EXPECT_FALSE(m->playSound3D(shortClip.get(), {}, 15.0f, true));
    EXPECT_FALSE(m->play(shortClip.get(), {}, SoundOptions{}));
    m->setSfxOn(true);
    // Switching back on only allows new sounds; it is a fresh call that plays here.
    EXPECT_TRUE(m->playSound(shortClip.get(), {}));
}

TEST_F(SoundManagerTest, PlaysSetUpTheirSource) {
    SoundManager* m = makeManager();
    m->setSfxVolume(0.8f);
    Ref<AudioSource> flat = m->playSound(shortClip.get(), {3.0f, 4.0f, 0.0f});
    EXPECT_FLOAT_EQ(flat->spatialBlend(), 0.0f);
    EXPECT_FLOAT_EQ(flat->transform().position().x, 3.0f);
    EXPECT_FALSE(flat->loop());

    Ref<AudioSource> near = m->playSound3D(shortClip.get(), {}, 15.0f, true, 0.5f);
    EXPECT_FLOAT_EQ(near->spatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(near->maxDistance(), 15.0f);
    EXPECT_TRUE(near->loop());
    // The source's volume is the call's volume times the manager's effects volume: 0.5 * 0.8 =
    // 0.4. The play call with SoundOptions below scales the same way.
    EXPECT_FLOAT_EQ(near->volume(), 0.4f);

    SoundOptions o;
    o.pitch = 1.5f;
    o.pan = -0.5f;
    o.spatialBlend = 0.25f;
    o.volume = 0.5f;
    Ref<AudioSource> full = m->play(shortClip.get(), {}, o);
    EXPECT_FLOAT_EQ(full->pitch(), 1.5f);
    EXPECT_FLOAT_EQ(full->pan(), -0.5f);
    EXPECT_FLOAT_EQ(full->spatialBlend(), 0.25f);
    EXPECT_FLOAT_EQ(full->volume(), 0.4f);
    EXPECT_FALSE(m->playSound(nullptr, {})) << "no clip, no sound";
}

TEST_F(SoundManagerTest, OneShotSourcesGoBackToThePool) {
    SoundManager* m = makeManager();
    for (int i = 0; i < 3; ++i)
        m->playSound(shortClip.get(), {});
    EXPECT_EQ(m->oneShotsPlaying(), 3);
    // Four frames of 0.1 s take 0.4 s, past the 0.2 s clip, so all three sources have ended.
    frames(4, 0.1);
    EXPECT_EQ(m->oneShotsPlaying(), 0);
    m->playSound(shortClip.get(), {});
    m->playSound(shortClip.get(), {});
    // Two plays fit into the three ended sources. A pool that grew on each play would hold five.
    EXPECT_EQ(m->poolSize(), 3) << "ended sources are reused";
}

TEST_F(SoundManagerTest, AFullPoolCutsTheOldestOneShotButNeverALoop) {
    SoundManager* m = makeManager();
    // With room for two, the loop and the first one-shot fill the pool. The next one-shot has to
    // take over the source of the one before it, which leaves one loop and one one-shot.
    m->setMaxSources(2);
    Ref<AudioSource> loop = m->playSound(longClip.get(), {}, true);
    m->playSound(longClip.get(), {});
    EXPECT_TRUE(m->playSound(longClip.get(), {}));
    EXPECT_EQ(m->poolSize(), 2);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_EQ(m->oneShotsPlaying(), 1);

    // A new loop may also cut a one-shot. After it both sources hold loops, nothing can be cut,
    // and a further play returns an empty handle.
    Ref<AudioSource> second = m->playSound(longClip.get(), {}, true);
    EXPECT_TRUE(second);
    EXPECT_FALSE(m->playSound(longClip.get(), {})) << "every source holds a loop";
    EXPECT_EQ(m->loopsPlaying(), 2);
}

TEST_F(SoundManagerTest, StoppingALoopFreesItAndClearsTheHandle) {
    SoundManager* m = makeManager();
    Ref<AudioSource> loop = m->playSound3D(longClip.get(), {}, 20.0f, true);
    // stopLoopingSound empties the handle it is given, so the plain pointer is kept to see that
    // the source itself has stopped.
    AudioSource* raw = loop.get();
    m->stopLoopingSound(loop);
    EXPECT_FALSE(loop);
    EXPECT_FALSE(raw->isPlaying());
    m->stopLoopingSound(loop);  // an empty handle is fine
    EXPECT_EQ(m->loopsPlaying(), 0);
}

// Plays a loop from the first callback of the scene it belongs to.
struct LoopOnCreate : engine::Component {
    explicit LoopOnCreate(const engine::AudioClip* c) : clip(c) {}
    // Needs a manager to exist already, since instance() is used without a check.
    void onCreate() override { source = SoundManager::instance()->playSound(clip, {}, true); }
    const engine::AudioClip* clip;
    Ref<AudioSource> source;
};

TEST_F(SoundManagerTest, ASceneChangeStopsThatScenesLoops) {
    SoundManager* m = makeManager();
    Ref<AudioSource> inA = m->playSound(longClip.get(), {}, true);
    Ref<AudioSource> onceInA = m->playSound(longClip.get(), {});
    Ref<LoopOnCreate> fromB;
    // The looper is put into the scene being built, so its loop starts during the load. A manager
    // that stopped every loop after a load would silence it, so loops have to be told apart by
    // scene.
    app.scenes().addScene("C", [&](engine::Scene& s) {
        fromB = GameObject::create("Looper", &s)->addComponent<LoopOnCreate>(longClip.get());
    });
    app.scenes().loadImmediately("C");

    EXPECT_EQ(SoundManager::instance(), m) << "the manager is kept";
    EXPECT_FALSE(inA->isPlaying());
    EXPECT_TRUE(onceInA->isPlaying());
    ASSERT_TRUE(fromB);
    EXPECT_TRUE(fromB->source->isPlaying()) << "loops of the new scene stay";

    // B is empty, so leaving C ends the last loop.
    app.scenes().loadImmediately("B");
    EXPECT_EQ(m->loopsPlaying(), 0);
}

TEST_F(SoundManagerTest, TheFirstManagerIsTheOneKept) {
    SoundManager* first = makeManager();
    // The object is kept rather than the component, because the test asks whether the whole object
    // was destroyed.
    auto* second = GameObject::create("Copy");
    second->addComponent<SoundManager>();
    EXPECT_TRUE(second->destroyed());
    EXPECT_EQ(SoundManager::instance(), first);
}

TEST_F(SoundManagerTest, MusicOffMutesTheTrackAndOnResumesIt) {
    SoundManager* m = makeManager();
    m->setMusicOn(false);
    // A track asked for while music is off is still set, only muted, so switching on later needs
    // no second playMusic call.
    m->playMusic(longClip.get());
    auto& music = engine::Audio::current()->music();
    EXPECT_EQ(music.clip(), longClip.get());
    EXPECT_TRUE(music.muted());
    m->setMusicOn(true);
    EXPECT_FALSE(music.muted());
    EXPECT_EQ(music.clip(), longClip.get());
    m->stopMusic();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(SoundManagerTest, ButtonSoundAndVibrationFollowTheirSwitches) {
    SoundManager* m = makeManager();
    m->setButtonSound("sfx_click");
    m->playButtonSound();
    EXPECT_EQ(m->oneShotsPlaying(), 1);
    m->setSfxOn(false);
    m->playButtonSound();
    // No frame has passed, so the first click still holds its source. A second click would have
    // needed another one and made the pool grow to 2.
    EXPECT_EQ(m->poolSize(), 1);

    int buzzes = 0;
    m->setVibrationHandler([&] { ++buzzes; });
    m->vibrate();
    m->setVibrationOn(false);
    m->vibrate();
    // Only the call made while vibration was on reaches the handler.
    EXPECT_EQ(buzzes, 1);
}

}  // namespace
}  // namespace kit
