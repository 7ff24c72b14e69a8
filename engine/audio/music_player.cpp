/*
 * Plays one current music track and fades out those it replaces, all as voices of a shared mixer.
 * play and stop only start a fade: a replaced track moves to leaving_, and update, called with the
 * seconds passed, moves the levels, sends them to the mixer and drops tracks that are silent or
 * over. Volume and mute are applied in push, apart from the fade level, so changing them never
 * disturbs a fade.
 */
#include "engine/audio/music_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.hpp"

namespace engine {
namespace {

// Fades and tracks asked for part-way through a frame start counting from that frame.
double lateBy() {
    Audio* a = Audio::current();
    return a ? a->lateBy() : 0.0;
}

}  // namespace

void MusicPlayer::fadeTo(Track& t, float target, double seconds) {
    // Starts from the level now heard, so reversing a half-done fade doesn't jump. A negative
    // elapsed time cancels the part of the frame already gone: -0.010 plus a 0.016 s update gives
    // 0.006.
    t.from = t.level;
    t.to = target;
    t.fadeElapsed = -lateBy();
    t.fadeLength = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    if (t.fadeLength <= 0.0)
        t.level = target;
}

void MusicPlayer::push(const Track& t) const {
    VoiceSettings s;
    s.gain = muted_ ? 0.0f : t.level * volume_;
    s.loop = t.loop;
    mixer_->set(t.voice, s);
}

void MusicPlayer::play(const AudioClip* clip, double fadeSeconds, bool loop) {
    if (!clip) {
        stop(fadeSeconds);
        return;
    }
    // Asking for the track already playing doesn't restart it; it only updates the loop flag and
    // fades back to full.
    if (current_.clip == clip && mixer_->playing(current_.voice)) {
        current_.loop = loop;
        fadeTo(current_, 1.0f, fadeSeconds);
        push(current_);
        return;
    }
    // A track coming back while it is still fading out picks up where it is.
    auto back = std::find_if(leaving_.begin(), leaving_.end(), [&](const Track& t) {
        return t.clip == clip && mixer_->playing(t.voice);
    });
    Track next;
    if (back != leaving_.end()) {
        next = *back;
        // Taken out before stop below, which may append to leaving_ and so invalidate the
        // iterator.
        leaving_.erase(back);
    }
    stop(fadeSeconds);
    if (!next.voice) {
        next.clip = clip;
        // The voice must start silent when fading in, or its first buffer could sound at full
        // level.
        next.level = fadeSeconds > 0.0 ? 0.0f : 1.0f;
        VoiceSettings s;
        s.gain = muted_ ? 0.0f : next.level * volume_;
        s.loop = loop;
        next.voice = mixer_->start(clip->pcm(), s, 0.0, lateBy());
    }
    next.loop = loop;
    fadeTo(next, 1.0f, fadeSeconds);
    current_ = next;
    push(current_);
}

void MusicPlayer::stop(double fadeSeconds) {
    if (!current_.clip)
        return;
    Track t = current_;
    current_ = Track{};
    fadeTo(t, 0.0f, fadeSeconds);
    if (t.fadeLength <= 0.0) {
        mixer_->stop(t.voice);
        return;
    }
    leaving_.push_back(t);
}

bool MusicPlayer::isPlaying() const {
    if (mixer_->playing(current_.voice))
        return true;
    return std::any_of(leaving_.begin(), leaving_.end(),
                       [&](const Track& t) { return mixer_->playing(t.voice); });
}

double MusicPlayer::time() const {
    return mixer_->position(current_.voice);
}

void MusicPlayer::setVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : volume_;
    // With no current track the voice is 0, which the mixer ignores.
    push(current_);
    for (const Track& t : leaving_)
        push(t);
}

void MusicPlayer::setMuted(bool muted) {
    muted_ = muted;
    push(current_);
    for (const Track& t : leaving_)
        push(t);
}

void MusicPlayer::update(double seconds) {
    auto advance = [&](Track& t) {
        if (t.fadeLength > 0.0 && t.level != t.to) {
            t.fadeElapsed += seconds;
            // The clamp holds the level at its start while elapsed is still negative, and makes it
            // land exactly on the target.
            double k = std::clamp(t.fadeElapsed / t.fadeLength, 0.0, 1.0);
            t.level = t.from + (t.to - t.from) * static_cast<float>(k);
        }
        push(t);
    };
    if (current_.clip)
        advance(current_);
    for (Track& t : leaving_)
        advance(t);
    std::erase_if(leaving_, [&](const Track& t) {
        if (t.level > 0.0f && mixer_->playing(t.voice))
            return false;
        mixer_->stop(t.voice);
        return true;
    });
}

// Clears only this object's records; no voice is stopped in the mixer.
void MusicPlayer::forget() {
    current_ = Track{};
    leaving_.clear();
}

}  // namespace engine
