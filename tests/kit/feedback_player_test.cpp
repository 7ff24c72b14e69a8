/*
 * Checks that FeedbackPlayer puts back the scale and colour it changed, whether it runs to its
 * end, is started again midway or is stopped. The visual effects run on one object in steps of
 * kTick seconds, while sounds are counted at a SoundManager, whose switch can keep them from
 * starting.
 */
#include "kit/feedback/feedback_player.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "kit/sound/sound_manager.hpp"
#include "tests/engine/audio/audio_fixture.hpp"
#include "tests/engine/core/engine_fixture.hpp"
#include "tests/kit/kit_process_state.hpp"

namespace kit {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

class FeedbackPlayerTest : public engine::test::EngineFixture {
protected:
    FeedbackPlayerTest() : EngineFixture(&test::resetProcessState) {}

    // With this step 4 frames make 0.2 s, which is the whole flash and half of the 0.4 s punch.
    static constexpr double kTick = 0.05;
};

TEST_F(FeedbackPlayerTest, PunchesAndFlashesComeBackToHowTheyWere) {
    auto* o = GameObject::create("Coin");
    // Not 1, so that returning to the true scale can be told from a reset to 1. A punch of 0.5
    // peaks at 2 * 1.5 = 3.
    o->transform().setLocalScale({2, 2, 1});
    auto* sprite = o->addComponent<engine::SpriteRenderer>();
    sprite->setColor(Color::red());
    auto* particles = o->addComponent<engine::ParticleSystem>();
    particles->stop();
    auto* f = o->addComponent<FeedbackPlayer>();
    // With a null target the action works on the player's own object, which is why the checks read
    // o and its sprite.
    f->add(FeedbackAction::scalePunch(nullptr, 0.5f, 0.4f));
    f->add(FeedbackAction::flash(nullptr, Color::white(), 0.2f));
    f->add(FeedbackAction::playParticles(particles));
    // No sound manager here: the sound is skipped quietly.
    f->add(FeedbackAction::sound("coin"));

    f->play();
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(sprite->color(), Color::white());
    frames(4, kTick);
    // At the middle of the punch: the full half again.
    EXPECT_NEAR(o->transform().localScale().x, 3.0f, 0.05f);
    EXPECT_EQ(sprite->color(), Color::red());
    // Played again mid-punch it starts over from the true size, never compounding.
    f->play();
    // 12 frames are 0.6 s, longer than the 0.4 s punch, so the restarted run is over.
    frames(12, kTick);
    EXPECT_FALSE(f->playing());
    EXPECT_EQ(o->transform().localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(f->timesPlayed(), 2);

    // Stopping puts everything back at once.
    f->play();
    // Only 0.1 s in, so both the punch and the flash are still running when stop is called.
    frames(2, kTick);
    f->stop();
    EXPECT_EQ(o->transform().localScale(), Vector3(2, 2, 1));
    EXPECT_EQ(sprite->color(), Color::red());
}

class FeedbackSoundTest : public engine::test::AudioFixture {
protected:
    FeedbackSoundTest() : AudioFixture(&test::resetProcessState) {}
};

TEST_F(FeedbackSoundTest, SoundsGoThroughTheSoundManagerAndItsSwitch) {
    auto* manager = GameObject::create("Sound manager")->addComponent<SoundManager>();
    manager->setSfxOn(true);
    const auto clip = seconds("pick", 1.0);
    auto* f = GameObject::create("Coin")->addComponent<FeedbackPlayer>();
    f->add(FeedbackAction::sound(clip.get()));
    f->play();
    EXPECT_EQ(manager->oneShotsPlaying(), 1);
    manager->setSfxOn(false);
    f->play();
    // Still the sound of the first play: the second added none, and switching off did not end the
    // running one.
    EXPECT_EQ(manager->oneShotsPlaying(), 1);
    manager->setSfxOn(true);
}

TEST_F(FeedbackPlayerTest, AnEmptyPlayerIsFineToPlay) {
    auto* f = GameObject::create("Nothing")->addComponent<FeedbackPlayer>();
    f->play();
    frame();
    EXPECT_FALSE(f->playing());
    EXPECT_EQ(f->timesPlayed(), 1);
}

}  // namespace
}  // namespace kit
