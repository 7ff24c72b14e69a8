#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/frame_hook.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector3.hpp"

namespace engine {
class Application;
class AudioClip;
class AudioSource;
class Scene;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace kit {

// How a sound is played by SoundManager::play.
struct SoundOptions {
    float pitch = 1.0f;
    float pan = 0.0f;
    float spatialBlend = 0.0f;  // 0 flat .. 1 fades out with distance to the listener
    float volume = 1.0f;        // multiplies the manager's sound-effect volume
    float maxDistance = 500.0f;
    bool loop = false;
};

// The one sound manager of the run: the first one created is kept across scene loads and later
// copies remove themselves. Sound effects play on pooled sources kept under it: a one-shot's
// source goes back to the pool once it ends; a loop keeps its source until it is stopped or
// the scene it was started in is left. The music, sound-effect and vibration switches are
// stored settings, so they survive restarts.
//
// With sound effects off every play returns an empty handle and plays nothing; callers must
// accept that. A handle to a one-shot means something only while it sounds: its source is
// reused afterwards.
class SoundManager : public engine::Component {
public:
    static constexpr std::string_view kMusicKey = "kit.music";
    static constexpr std::string_view kSfxKey = "kit.sfx";
    static constexpr std::string_view kVibrationKey = "kit.vibration";

    SoundManager() = default;
    SoundManager(const SoundManager& other);
    ~SoundManager() override;

    static void describe(engine::TypeBuilder<SoundManager>& t);
    // The kept manager, or null before one is created.
    static SoundManager* instance() { return instance_.tryGet(); }

    // Not spatialised: the position is only where the source sits.
    engine::Ref<engine::AudioSource> playSound(const engine::AudioClip* clip,
                                               engine::Vector3 position, bool loop = false);
    // Fully positional, silent beyond maxDistance from the listener.
    engine::Ref<engine::AudioSource> playSound3D(const engine::AudioClip* clip,
                                                 engine::Vector3 position, float maxDistance,
                                                 bool loop = false, float volume = 1.0f);
    engine::Ref<engine::AudioSource> play(const engine::AudioClip* clip, engine::Vector3 position,
                                          const SoundOptions& options);

    // Stops a loop started here and clears the handle; anything else is left alone.
    void stopLoopingSound(engine::Ref<engine::AudioSource>& source);
    void stopAllLoopingSounds();
    void stopAllSounds();

    // The music goes through the engine's one music stream; while music is off it plays muted,
    // so switching it back on resumes the same track.
    void playMusic(const engine::AudioClip* clip, double fadeSeconds = 0.0, bool loop = true);
    void stopMusic(double fadeSeconds = 0.0);

    bool musicOn() const { return musicOn_; }
    void setMusicOn(bool on);
    bool sfxOn() const { return sfxOn_; }
    // Off also stops every looping effect.
    void setSfxOn(bool on);
    bool vibrationOn() const { return vibrationOn_; }
    void setVibrationOn(bool on);
    // Runs the platform's haptics (set with setVibrationHandler) when vibration is on. Without a
    // handler nothing happens: desktop builds have no motor.
    void vibrate();
    void setVibrationHandler(std::function<void()> handler) { vibrate_ = std::move(handler); }

    // The clip named by the "buttonSound" field, by plain play at the manager.
    void playButtonSound();
    const std::string& buttonSoundName() const { return buttonSound_; }
    void setButtonSound(std::string clipName) { buttonSound_ = std::move(clipName); }

    float sfxVolume() const { return sfxVolume_; }
    void setSfxVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void setMusicVolume(float volume);

    int oneShotsPlaying() const;
    int loopsPlaying() const;
    // Sources made so far, in use or not.
    int poolSize() const { return static_cast<int>(slots_.size()); }
    int maxSources() const { return maxSources_; }
    void setMaxSources(int n) { maxSources_ = n < 1 ? 1 : n; }

    void onCreate() override;
    void onDestroy() override;
    void onUpdate() override;

private:
    struct Slot {
        engine::Ref<engine::AudioSource> source;
        bool busy = false;
        bool loop = false;
        const engine::Scene* scene = nullptr;  // where a loop was started
        std::uint64_t startedAt = 0;           // play count, to steal the oldest one-shot
    };

    // -1 when every source is busy with a loop and the pool is full.
    int freeSlot();
    void release(Slot& slot);
    void onSceneLoaded();
    void applyMusicSettings() const;
    void store(std::string_view key, bool value) const;

    static inline engine::Ref<SoundManager> instance_;

    bool musicOn_ = true;
    bool sfxOn_ = true;
    bool vibrationOn_ = true;
    std::string buttonSound_;
    float sfxVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    int maxSources_ = 32;

    std::vector<Slot> slots_;
    std::uint64_t plays_ = 0;
    std::function<void()> vibrate_;
    engine::Application* app_ = nullptr;
    engine::FrameHook sceneHook_;
};

}  // namespace kit
