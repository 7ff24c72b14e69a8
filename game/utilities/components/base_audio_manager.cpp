/*
 * Plays music on one source and sound effects on a pool of others. The calls that play, stop, mute
 * or set volume first run CreateAudioSources, so they also work before onCreate. Music commands
 * share musicCommand_: each one raises it, and a fade acts only while the number it started with
 * is still current, so the newest command wins. Effects go through GetSFXSouce, which treats a
 * source's clip as the mark of what it is playing and an empty clip as free.
 */
#include "game/utilities/components/base_audio_manager.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/utilities/common/component_extension.hpp"

namespace Utilities::Components {

namespace {

// For PlayMusic and StopMusic a positive fade argument only chooses fading; the length comes from
// these constants. A request for 0.5 seconds still fades in over 3. SetMusicVolume uses its own
// duration.
constexpr float kPlayFadeSeconds = 3.0f;
constexpr float kStopFadeSeconds = 1.0f;

}  // namespace

void BaseAudioManager::onCreate() {
    CreateAudioSources();
}

float BaseAudioManager::MusicVolume() const {
    const engine::AudioSource* s = mMusicSource.tryGet();
    return s ? s->volume() : 0.0f;
}

void BaseAudioManager::CreateAudioSources() {
    if (sourcesBuilt_)
        return;
    // Set before the work below, so the sources are built once however many calls arrive.
    sourcesBuilt_ = true;
    const auto found =
        Common::ComponentExtension::FindComponentsInChildren<engine::AudioSource>(*gameObject());
    std::vector<engine::Ref<engine::AudioSource>> pool;
    // The first source found becomes the music source, and the rest form the effect pool in the
    // order found. Reordering the child objects can therefore change which one plays music.
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (k == 0) {
            mMusicSource = found[0];
            found[0]->gameObject()->setName("Music");
        } else {
            pool.emplace_back(found[k]);
            found[k]->gameObject()->setName("SFX_" + std::to_string(k));
        }
    }
    if (!mMusicSource) {
        // A bare manager still has music: the source it would have been given.
        engine::GameObject* music = engine::GameObject::create("Music", gameObject()->scene());
        music->transform().setParent(&gameObject()->transform(), false);
        mMusicSource = music->addComponent<engine::AudioSource>();
    }
    mSFXSources = std::move(pool);
    // A pool of four or fewer is filled up to kPoolSize, while five or more found sources are
    // taken as they are. CreateMoreSFXSource appends to mSFXSources itself, so the loop only
    // counts.
    if (mSFXSources.size() <= 4) {
        for (auto i = mSFXSources.size(); i < static_cast<std::size_t>(kPoolSize); ++i)
            CreateMoreSFXSource();
    }
}

engine::AudioSource* BaseAudioManager::CreateMoreSFXSource() {
    engine::GameObject* o = engine::GameObject::create("SFX_" + std::to_string(mSFXSources.size()),
                                                       gameObject()->scene());
    o->transform().setParent(&gameObject()->transform(), false);
    auto* source = o->addComponent<engine::AudioSource>();
    // The pool can grow while effects are switched off, and a new source has to match the others.
    source->setMute(!mEnabledSFX);
    mSFXSources.emplace_back(source);
    return source;
}

// Switching music off mutes the source and does not stop it. A clip that PlayMusic assigned while
// music was off is started here.
void BaseAudioManager::EnableMusic(bool pValue) {
    CreateAudioSources();
    mEnabledMusic = pValue;
    engine::AudioSource* music = mMusicSource.tryGet();
    if (!music)
        return;
    music->setMute(!pValue);
    if (!music->isPlaying())
        music->play();
}

void BaseAudioManager::EnableSFX(bool pValue) {
    CreateAudioSources();
    mEnabledSFX = pValue;
    for (auto& ref : mSFXSources) {
        if (engine::AudioSource* s = ref.tryGet())
            s->setMute(!pValue);
    }
}

void BaseAudioManager::SetMusicVolume(float pValue, float pFadeDuration,
                                      std::function<void()> pOnComplete) {
    CreateAudioSources();
    // After StopMusic, volume changes are ignored until music is played again, and pOnComplete is
    // not called. A change let through would raise musicCommand_ and cancel the stop fade, leaving
    // the music playing.
    if (mStopPlaying)
        return;
    ++musicCommand_;
    engine::AudioSource* music = mMusicSource.tryGet();
    if (pFadeDuration <= 0.0f) {
        // No fade: at once, then report it done.
        if (music)
            music->setVolume(pValue);
        if (pOnComplete)
            pOnComplete();
        return;
    }
    // The fade starts from the present volume, so replacing a running fade makes no jump. From 0.8
    // to 0.2, the halfway step gives 0.8 + (0.2 - 0.8) * 0.5 = 0.5.
    const float start = music ? music->volume() : 0.0f;
    RunMusicFade(
        pFadeDuration,
        [this, start, pValue](float t) {
            if (engine::AudioSource* s = mMusicSource.tryGet())
                s->setVolume(start + (pValue - start) * t);
        },
        [this, pValue, done = std::move(pOnComplete)] {
            if (engine::AudioSource* s = mMusicSource.tryGet())
                s->setVolume(pValue);
            if (done)
                done();
        });
}

void BaseAudioManager::SetSFXVolume(float pValue, float /*pFadeDuration*/,
                                    std::function<void()> pOnComplete) {
    CreateAudioSources();
    if (mStopPlaying)
        return;
    for (auto& ref : mSFXSources) {
        if (engine::AudioSource* s = ref.tryGet())
            s->setVolume(pValue);
        if (pOnComplete)
            pOnComplete();
    }
}

void BaseAudioManager::PlayMusic(const engine::AudioClip* pClip, bool pLoop, float pFadeDuration,
                                 float pVolume) {
    CreateAudioSources();
    mStopPlaying = false;
    // Raised before the null test, so even a call without a clip ends a running fade.
    ++musicCommand_;
    engine::AudioSource* music = mMusicSource.tryGet();
    if (!pClip || !music)
        return;
    music->setClip(pClip);
    music->setLoop(pLoop);
    if (!mEnabledMusic)
        return;  // waits for EnableMusic(true)
    music->play();
    engine::Log::info("{}: music '{}' starts{}", gameObject()->name(), pClip->name(),
                      pFadeDuration > 0.0f ? ", fading in" : "");
    StartMusicVolume(pFadeDuration, pVolume);
}

// Starts the clip already on the source. The command number must rise before StartMusicVolume,
// because the fade begun there remembers the number it finds.
void BaseAudioManager::PlayMusic(float pFadeDuration, float pVolume) {
    CreateAudioSources();
    engine::AudioSource* music = mMusicSource.tryGet();
    if (!music)
        return;
    music->play();
    mStopPlaying = false;
    ++musicCommand_;
    StartMusicVolume(pFadeDuration, pVolume);
}

// Uses the music source unchecked, so callers must have found it alive first.
void BaseAudioManager::StartMusicVolume(float pFadeDuration, float pVolume) {
    engine::AudioSource* music = mMusicSource.tryGet();
    if (pFadeDuration <= 0.0f) {
        music->setVolume(pVolume);
        return;
    }
    // Silenced at once because the first fade step comes from a routine; the old volume could
    // otherwise be heard at the start.
    music->setVolume(0.0f);
    RunMusicFade(
        kPlayFadeSeconds,
        [this, pVolume](float t) {
            if (engine::AudioSource* s = mMusicSource.tryGet())
                s->setVolume(pVolume * t);
        },
        [this, pVolume] {
            if (engine::AudioSource* s = mMusicSource.tryGet())
                s->setVolume(pVolume);
        });
}

void BaseAudioManager::StopMusic(float pFadeDuration, std::function<void()> pOnComplete) {
    CreateAudioSources();
    engine::AudioSource* music = mMusicSource.tryGet();
    if (!music || !music->isPlaying())
        return;
    mStopPlaying = true;
    ++musicCommand_;
    engine::Log::info("{}: music stops{}", gameObject()->name(),
                      pFadeDuration > 0.0f ? ", fading out" : "");
    if (pFadeDuration <= 0.0f) {
        music->stop();
        return;
    }
    RunMusicFade(
        kStopFadeSeconds,
        [this](float t) {
            if (engine::AudioSource* s = mMusicSource.tryGet())
                s->setVolume(1.0f - t);
        },
        [this, done = std::move(pOnComplete)] {
            if (engine::AudioSource* s = mMusicSource.tryGet()) {
                // Back to full volume for the next play, since the fade has brought the source
                // down to almost nothing.
                s->setVolume(1.0f);
                s->stop();
            }
            if (done)
                done();
        });
}

// A replaced fade is not stopped: its routine runs to the end, but both callbacks do nothing. A
// fade begun as command 5 goes quiet once StopMusic makes the number 6, and its completion
// callback is never called.
void BaseAudioManager::RunMusicFade(float pTime, std::function<void(float)> pOnUpdate,
                                    std::function<void()> pOnFinished) {
    const std::uint64_t command = musicCommand_;
    auto current = [this, command] { return command == musicCommand_; };
    startRoutine(IELerp(
        pTime,
        [current, update = std::move(pOnUpdate)](float t) {
            if (current())
                update(t);
        },
        [current, finish = std::move(pOnFinished)] {
            if (current())
                finish();
        }));
}

// The callbacks are taken by value so that they live in the coroutine after the caller has
// returned.
engine::Routine BaseAudioManager::IELerp(float pTime, std::function<void(float)> pOnUpdate,
                                         std::function<void()> pOnFinished) {
    float elapsed = 0.0f;
    for (;;) {
        // Time is added before the test, so with pTime 1 and frames of 0.4 the updates get 0.4 and
        // 0.8, and the third pass finishes. pOnUpdate never receives 1, so pOnFinished must set
        // the final value. A pTime of 0 finishes at once without dividing.
        elapsed += engine::Time::deltaTime();
        if (elapsed < pTime) {
            if (pOnUpdate)
                pOnUpdate(elapsed / pTime);
            co_await engine::nextFrame();
        } else {
            if (pOnFinished)
                pOnFinished();
            co_return;
        }
    }
}

// Chooses a source for a clip, or null when the sound should be dropped. Loops ignore the limit
// and never grow the pool; limited one-shots add a source when none is free.
engine::AudioSource* BaseAudioManager::GetSFXSouce(const engine::AudioClip* pClip, int pLimitNumber,
                                                   bool pLoop) {
    try {
        if (!pLoop && pLimitNumber <= 0)
            return mSFXSourceUnlimited.tryGet();
        if (!pLoop) {
            // This pass also frees idle sources by clearing their clips, which the second pass
            // relies on. With a limit of 2 and the clip already playing on two sources, the count
            // reaches 2 and the request is dropped.
            int count = 0;
            for (auto it = mSFXSources.rbegin(); it != mSFXSources.rend(); ++it) {
                engine::AudioSource* s = it->tryGet();
                if (!s)
                    continue;
                if (!s->isPlaying())
                    s->setClip(nullptr);
                else if (s->clip() == pClip)
                    ++count;
            }
            if (count >= pLimitNumber)
                return nullptr;
            for (auto it = mSFXSources.rbegin(); it != mSFXSources.rend(); ++it) {
                engine::AudioSource* s = it->tryGet();
                if (s && !s->clip())
                    return s;
            }
            return CreateMoreSFXSource();
        }
        for (auto it = mSFXSources.rbegin(); it != mSFXSources.rend(); ++it) {
            engine::AudioSource* s = it->tryGet();
            // A source already holding this clip qualifies too, so a repeated loop request can
            // restart it. If all live sources are busy with other clips, the result is null.
            if (s && (!s->clip() || !s->isPlaying() || s->clip() == pClip))
                return s;
        }
        return nullptr;
    } catch (const std::exception& e) {
        engine::Log::error("{}: choosing a sound-effect source failed: {}", gameObject()->name(),
                           e.what());
        return nullptr;
    }
}

void BaseAudioManager::PlaySFX(const engine::AudioClip* pClip, int limitNumber, bool pLoop,
                               float pPitchRandomMultiplier) {
    CreateAudioSources();
    if (!pClip)
        return;
    engine::AudioSource* source = GetSFXSouce(pClip, limitNumber, pLoop);
    if (!source)
        return;
    // Pooled sources keep the settings of their last sound, so volume, loop, clip and pitch are
    // all set again for each play.
    source->setVolume(1.0f);
    source->setLoop(pLoop);
    // Needed for one-shots too, although playOneShot is given the clip itself: the limit count and
    // StopSFX recognise a sound by the source's clip.
    source->setClip(pClip);
    float pitch = 1.0f;
    if (pPitchRandomMultiplier != 1.0f && pPitchRandomMultiplier > 0.0f) {
        // Half the draws below the clip's pitch, half above, for a spread either way round.
        const float a = 1.0f / pPitchRandomMultiplier;
        const float b = pPitchRandomMultiplier;
        const float lo = std::min(a, b), hi = std::max(a, b);
        pitch *= engine::Random::value() < 0.5f ? engine::Random::range(lo, 1.0f)
                                                : engine::Random::range(1.0f, hi);
    }
    source->setPitch(pitch);
    engine::Log::debug("{}: sound '{}' on {}", gameObject()->name(), pClip->name(),
                       source->gameObject()->name());
    if (pLoop)
        source->play();
    else
        source->playOneShot(pClip);
}

void BaseAudioManager::StopSFX(const engine::AudioClip* pClip) {
    // Free sources have a null clip, so a null argument would match all of them below.
    if (!pClip)
        return;
    CreateAudioSources();
    for (auto& ref : mSFXSources) {
        engine::AudioSource* s = ref.tryGet();
        if (s && s->clip() == pClip) {
            s->stop();
            // Clearing the clip returns the source to the pool at once for the next GetSFXSouce
            // call.
            s->setClip(nullptr);
        }
    }
}

void BaseAudioManager::StopSFXs() {
    CreateAudioSources();
    for (auto& ref : mSFXSources) {
        if (engine::AudioSource* s = ref.tryGet()) {
            s->stop();
            s->setClip(nullptr);
        }
    }
}

}  // namespace Utilities::Components
