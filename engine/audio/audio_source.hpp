#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/mixer.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector2.hpp"

namespace engine {

class AudioClip;
class Transform;
template <class T>
class TypeBuilder;

// Plays clips from an object: a main clip (play, loop) plus any number of overlapping one-shots.
// "Playing" means the main clip or any one-shot still sounds; stop ends them all, and volume,
// mute, pitch and pan reach one-shots already playing. With spatial blend above 0 the level
// falls off linearly with distance to the listener in the xy plane, from full at the listener
// to silence at maxDistance. Sounds run on real time, so they go on at time scale 0. Disabling
// the source or switching its object off stops it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    static void describe(TypeBuilder<AudioSource>& t);

    // The main clip. Loaded by name (the "clip" field) on first use when set from content.
    // Changing it stops the main clip (one-shots go on).
    const AudioClip* clip() const;
    void setClip(const AudioClip* clip);

    float volume() const { return volume_; }
    void setVolume(float volume);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float pitch);  // 0..16; 0 holds the sound where it is
    float pan() const { return pan_; }
    void setPan(float pan);  // -1 left .. 1 right
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    float spatialBlend() const { return spatialBlend_; }
    void setSpatialBlend(float blend);  // 0 flat .. 1 fully positional
    float maxDistance() const { return maxDistance_; }
    void setMaxDistance(float distance);
    bool playOnEnable() const { return playOnEnable_; }
    void setPlayOnEnable(bool on) { playOnEnable_ = on; }

    // While set and alive, the source's object moves to the target each frame, so a loop sounds
    // from a moving emitter; once the target is gone it stays where it last was.
    void setFollowTarget(Ref<Transform> target) { follow_ = std::move(target); }
    const Ref<Transform>& followTarget() const { return follow_; }

    // Main clip from the start.
    void play();
    // Plays `clip` once over whatever else this source plays; the main clip is not changed.
    void playOneShot(const AudioClip* clip, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();
    bool paused() const { return paused_; }

    bool isPlaying() const;
    int oneShotsPlaying() const;
    // Seconds into the main clip (0 when it is not playing); setTime seeks it.
    double time() const;
    void setTime(double seconds);

    // The level the mixer is given now: volume, mute and distance roll-off.
    float effectiveGain() const;
    // Where the sound comes from, in the xy plane.
    Vector2 soundPosition() const;

    void onEnable() override;
    void onDisable() override;

    // Once a frame from Audio: follow target, distance and finished one-shots.
    static void refreshAll();

private:
    struct OneShot {
        Mixer::VoiceId voice = 0;
        float scale = 1.0f;
    };

    Mixer* liveMixer() const;
    void refresh();
    void pushSettings();
    VoiceSettings settingsFor(float gain, float scale, bool loop) const;

    std::string clipName_;
    mutable std::string resolvedName_;
    mutable const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float pan_ = 0.0f;
    bool loop_ = false;
    bool mute_ = false;
    float spatialBlend_ = 0.0f;
    float maxDistance_ = 500.0f;
    bool playOnEnable_ = false;
    Ref<Transform> follow_;

    std::uint64_t session_ = 0;
    Mixer::VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    bool paused_ = false;
};

}  // namespace engine
