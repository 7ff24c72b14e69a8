#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class AudioClip;
}

namespace Utilities::Components {

// One music source and a growable pool of sound-effect sources under the manager's object, with
// fades and muting. The sources are gathered when the manager is created, or at its first use
// if that comes earlier (a scene still being built). The switches are not stored: every run starts
// with both on.
//
// Music fades act only while the command that started them is the latest music command: a
// stop overtaken by a new play (or a fade-in overtaken by a stop) leaves the newer one alone,
// and its completion callback does not run.
class BaseAudioManager : public engine::Component {
public:
    static constexpr int kPoolSize = 16;
    // A one-shot from the unlimited source when the clip has no limit.
    static constexpr int kNoLimit = 0;

    bool EnabledSFX() const { return mEnabledSFX; }
    bool EnabledMusic() const { return mEnabledMusic; }
    float MusicVolume() const;
    bool StopPlaying() const { return mStopPlaying; }

    void EnableMusic(bool pValue);
    void EnableSFX(bool pValue);
    void SetMusicVolume(float pValue, float pFadeDuration = 0.0f,
                        std::function<void()> pOnComplete = {});
    // Sets the pool at once (the duration is not used) and calls back once per source.
    void SetSFXVolume(float pValue, float pFadeDuration = 0.0f,
                      std::function<void()> pOnComplete = {});

    // Any positive fade fades in over 3 s.
    void PlayMusic(const engine::AudioClip* pClip, bool pLoop, float pFadeDuration = 0.0f,
                   float pVolume = 1.0f);
    // Restarts the clip the music source holds.
    void PlayMusic(float pFadeDuration = 0.0f, float pVolume = 1.0f);
    // Any positive fade fades out over 1 s from full volume; the callback runs only after a fade.
    void StopMusic(float pFadeDuration = 0.0f, std::function<void()> pOnComplete = {});

    // A limit of kNoLimit or less sends a one-shot to the unlimited source; otherwise at most
    // limitNumber copies of the clip sound at once from the pool.
    void PlaySFX(const engine::AudioClip* pClip, int limitNumber, bool pLoop,
                 float pPitchRandomMultiplier = 1.0f);
    void StopSFX(const engine::AudioClip* pClip);
    void StopSFXs();

    engine::AudioSource* MusicSource() {
        CreateAudioSources();
        return mMusicSource.tryGet();
    }
    const std::vector<engine::Ref<engine::AudioSource>>& SFXSources() {
        CreateAudioSources();
        return mSFXSources;
    }
    // Configured per instance; never part of the pool.
    engine::Ref<engine::AudioSource> mSFXSourceUnlimited;

    void onCreate() override;

protected:
    // The first source found on the manager's object or below is the music; the rest start the
    // pool, topped up to kPoolSize when four or fewer were found.
    void CreateAudioSources();
    engine::AudioSource* CreateMoreSFXSource();
    engine::AudioSource* GetSFXSouce(const engine::AudioClip* pClip, int pLimitNumber, bool pLoop);
    engine::Routine IELerp(float pTime, std::function<void(float)> pOnUpdate,
                           std::function<void()> pOnFinished);

    bool mEnabledSFX = true;
    bool mEnabledMusic = true;
    bool mStopPlaying = false;
    std::vector<engine::Ref<engine::AudioSource>> mSFXSources;
    engine::Ref<engine::AudioSource> mMusicSource;

private:
    void StartMusicVolume(float pFadeDuration, float pVolume);
    // Runs a music fade that stands down once a later music command starts.
    void RunMusicFade(float pTime, std::function<void(float)> pOnUpdate,
                      std::function<void()> pOnFinished);

    bool sourcesBuilt_ = false;
    std::uint64_t musicCommand_ = 0;
};

}  // namespace Utilities::Components
