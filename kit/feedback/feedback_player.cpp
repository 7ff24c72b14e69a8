/*
 * Plays a list of feedback actions. Sounds and particles are only started here, while punches and
 * flashes become entries in running_ that onUpdate advances until their time is up. play() records
 * the target's scale and the sprite's colour before changing them, and finish() puts them back,
 * whether the time ran out or stop() cut the effect short. The action list itself is not used up,
 * so the same player can be played again.
 */
#include "kit/feedback/feedback_player.hpp"

#include <cmath>

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/time.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/types/type_builder.hpp"
#include "engine/util/log.hpp"
#include "kit/sound/sound_manager.hpp"

namespace kit {

void FeedbackPlayer::describe(engine::TypeBuilder<FeedbackPlayer>& t) {
    t.fileField("sounds", &FeedbackPlayer::sounds_, "clips played by plain play")
        .field("playParticles", &FeedbackPlayer::playParticles_,
               "play the particle system on this object or below")
        .field("punchAmount", &FeedbackPlayer::punchAmount_, "scale punch, 0 for none")
        .field("punchDuration", &FeedbackPlayer::punchDuration_)
        .field("flashDuration", &FeedbackPlayer::flashDuration_, "sprite flash, 0 for none")
        .field("flashColor", &FeedbackPlayer::flashColor_)
        .method("PlayFeedbacks", &FeedbackPlayer::play)
        .method("StopFeedbacks", &FeedbackPlayer::stop);
}

FeedbackAction FeedbackAction::sound(std::string clipName) {
    FeedbackAction a;
    a.kind = Kind::Sound;
    a.clip = std::move(clipName);
    return a;
}

FeedbackAction FeedbackAction::sound(const engine::AudioClip* clip) {
    FeedbackAction a;
    a.kind = Kind::Sound;
    a.clipAsset = clip;
    return a;
}

FeedbackAction FeedbackAction::playParticles(engine::ParticleSystem* system) {
    FeedbackAction a;
    a.kind = Kind::Particles;
    a.particles = system;
    return a;
}

FeedbackAction FeedbackAction::scalePunch(engine::GameObject* target, float amount, float seconds) {
    FeedbackAction a;
    a.kind = Kind::ScalePunch;
    a.target = target;
    a.amount = amount;
    a.duration = seconds;
    return a;
}

FeedbackAction FeedbackAction::flash(engine::GameObject* target, engine::Color color,
                                     float seconds) {
    FeedbackAction a;
    a.kind = Kind::Flash;
    a.target = target;
    a.color = color;
    a.duration = seconds;
    return a;
}

// Actions made from the content fields are appended to the list, after any that code added
// earlier. The null targets are resolved to this object at play time.
void FeedbackPlayer::onCreate() {
    for (const std::string& s : sounds_)
        add(FeedbackAction::sound(s));
    if (playParticles_)
        add(FeedbackAction::playParticles(
            gameObject()->getComponentInChildren<engine::ParticleSystem>()));
    if (punchAmount_ != 0.0f)
        add(FeedbackAction::scalePunch(nullptr, punchAmount_, punchDuration_));
    if (flashDuration_ > 0.0f)
        add(FeedbackAction::flash(nullptr, flashColor_, flashDuration_));
}

void FeedbackPlayer::play() {
    ++played_;
    for (const FeedbackAction& a : actions_) {
        switch (a.kind) {
            case FeedbackAction::Kind::Sound: {
                SoundManager* sm = SoundManager::instance();
                // Without a sound manager, or with neither a clip nor a name, the action is
                // skipped silently; only a name that fails to load is logged.
                if (!sm || (!a.clipAsset && a.clip.empty()))
                    break;
                const auto* clip = a.clipAsset;
                if (!clip)
                    clip = engine::Resources::load<engine::AudioClip>(a.clip);
                if (!clip) {
                    engine::Log::warning("FeedbackPlayer on '{}': sound '{}' not found",
                                         gameObject()->name(), a.clip);
                    break;
                }
                sm->playSound(clip, transform().position());
                break;
            }
            case FeedbackAction::Kind::Particles:
                // Empty when the system is gone or none was found at creation; the other actions
                // still play.
                if (auto* ps = a.particles.tryGet())
                    ps->play();
                break;
            case FeedbackAction::Kind::ScalePunch:
            case FeedbackAction::Kind::Flash: {
                engine::GameObject* target = a.target.tryGet();
                if (!target)
                    target = gameObject();
                // A new punch on the same target starts over from the true size.
                for (Running& r : running_) {
                    // Kind and target must both match, so a punch and a flash can run together on
                    // one object. The running entry keeps its recorded scale and colour: recording
                    // again at the peak of a 0.2 punch would take 1.2 times the size as the true
                    // one and leave the object there.
                    if (r.action.kind == a.kind && r.action.target.tryGet() == target) {
                        r.elapsed = 0.0f;
                        // Null now means that a running entry was restarted and no new one is
                        // needed.
                        target = nullptr;
                    }
                }
                if (!target)
                    break;
                Running r;
                r.action = a;
                r.action.target = target;
                r.baseScale = target->transform().localScale();
                if (a.kind == FeedbackAction::Kind::Flash) {
                    auto* sprite = target->getComponentInChildren<engine::SpriteRenderer>();
                    // Leaving before the push means that a target without a sprite gets no entry,
                    // and nothing to restore later.
                    if (!sprite)
                        break;
                    r.sprite = sprite;
                    r.baseColor = sprite->color();
                    // The colour is set once and holds until finish(), so it must come after the
                    // old one is recorded.
                    sprite->setColor(a.color);
                }
                running_.push_back(std::move(r));
                break;
            }
        }
    }
}

// Scale is restored for punches only. A flash begun in the middle of a punch has recorded the
// enlarged scale, and writing that back would upset the punch. The sprite is set for flashes only,
// so a punch leaves colour alone.
void FeedbackPlayer::finish(Running& r) {
    if (engine::GameObject* target = r.action.target.tryGet();
        target && r.action.kind == FeedbackAction::Kind::ScalePunch)
        target->transform().setLocalScale(r.baseScale);
    if (auto* sprite = r.sprite.tryGet())
        sprite->setColor(r.baseColor);
}

void FeedbackPlayer::stop() {
    for (Running& r : running_)
        finish(r);
    running_.clear();
}

void FeedbackPlayer::onUpdate() {
    const float dt = engine::Time::deltaTime();
    // The index moves on only when an entry stays, because erasing shifts the next entry into the
    // same slot.
    for (std::size_t i = 0; i < running_.size();) {
        Running& r = running_[i];
        r.elapsed += dt;
        engine::GameObject* target = r.action.target.tryGet();
        // The floor keeps the division below from dividing by zero when an action has no duration.
        const float d = std::max(r.action.duration, 1e-4f);
        if (!target || r.elapsed >= d) {
            finish(r);
            running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // With amount 0.2 and duration 0.2, k is about 1.14 at 0.05 s, 1.2 at 0.1 s and about 1.14
        // again at 0.15 s. Scaling from the recorded size, not the current one, keeps the frames
        // from compounding.
        if (r.action.kind == FeedbackAction::Kind::ScalePunch) {
            // Up and back down once over the duration.
            const float k = 1.0f + r.action.amount * std::sin(3.14159265f * r.elapsed / d);
            target->transform().setLocalScale(r.baseScale * k);
        }
        ++i;
    }
}

}  // namespace kit
