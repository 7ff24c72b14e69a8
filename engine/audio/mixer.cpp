/*
 * Mixes decoded clips into stereo float, or moves the same voices through time without output. A
 * voice lives in a slot, and its id joins slot and generation, so ids of finished voices stop
 * matching once the slot is reused. Public calls lock the mutex and then use the private helpers,
 * which expect it to be held. An active voice has a clip and a position inside it; ending one
 * clears active, drops the clip and frees the slot once.
 */
#include "engine/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMaxPitch = 16.0f;

Mixer::VoiceId makeId(std::size_t slot, std::uint32_t generation) {
    // The low half is slot + 1 so that no id is 0: slot 0 at generation 1 becomes 0x100000001.
    return (static_cast<std::uint64_t>(generation) << 32) | static_cast<std::uint64_t>(slot + 1);
}

// Keeps bad numbers out of the mix. A NaN or infinite gain turns silent, pan centres and pitch
// becomes normal speed. Gain has no upper limit, and pitch cannot be negative, so voices never run
// backwards.
VoiceSettings sanitized(VoiceSettings s) {
    s.gain = std::isfinite(s.gain) ? std::max(0.0f, s.gain) : 0.0f;
    s.pan = std::isfinite(s.pan) ? std::clamp(s.pan, -1.0f, 1.0f) : 0.0f;
    s.pitch = std::isfinite(s.pitch) ? std::clamp(s.pitch, 0.0f, kMaxPitch) : 1.0f;
    return s;
}

}  // namespace

Mixer::Mixer(int outputRate) : rate_(outputRate) {}

// Call with the mutex held, and don't keep the pointer after releasing it: start may grow voices_
// and move its elements.
Mixer::Voice* Mixer::find(VoiceId id) {
    if (id == 0)
        return nullptr;
    std::size_t slot = static_cast<std::size_t>(id & 0xFFFFFFFFu) - 1;
    auto generation = static_cast<std::uint32_t>(id >> 32);
    if (slot >= voices_.size())
        return nullptr;
    Voice& v = voices_[slot];
    return v.active && v.generation == generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

void Mixer::applyGains(Voice& v) {
    // Balance rather than constant power, so a centred sound plays at its full level.
    float g = v.settings.gain;
    float p = v.settings.pan;
    // Pan 0.5 gives left 0.5 * g and right g, as the near side is capped at 1 and only the far
    // side drops.
    v.gainL = g * std::min(1.0f, 1.0f - p);
    v.gainR = g * std::min(1.0f, 1.0f + p);
}

Mixer::VoiceId Mixer::start(std::shared_ptr<const PcmData> pcm, const VoiceSettings& settings,
                            double startSeconds, double lateBy) {
    // Returns 0, the id that matches no voice, so callers can pass the result on without checking
    // it.
    if (!pcm || pcm->frames() == 0)
        return 0;
    const VoiceSettings clean = sanitized(settings);
    const double frames = static_cast<double>(pcm->frames());
    double position = std::isfinite(startSeconds) ? startSeconds * pcm->sampleRate : 0.0;
    position = std::max(0.0, position);
    // A loop started past its end wraps: 2500 frames into a 1000-frame clip begins at 500. A
    // one-time sound has nothing left to play.
    if (position >= frames) {
        if (!clean.loop)
            return 0;
        position = std::fmod(position, frames);
    }
    std::lock_guard lock(mutex_);
    std::size_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = voices_.size();
        voices_.emplace_back();
    }
    Voice& v = voices_[slot];
    // Read before the slot is reset, because Voice{} would set the generation back to 0 and let
    // old ids match again.
    std::uint32_t generation = v.generation + 1;
    v = Voice{};
    v.generation = generation;
    v.pcm = std::move(pcm);
    v.settings = clean;
    v.position = position;
    v.active = true;
    v.lateBy = std::isfinite(lateBy) ? std::max(0.0, lateBy) : 0.0;
    applyGains(v);
    return makeId(slot, generation);
}

void Mixer::set(VoiceId id, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        v->settings = sanitized(settings);
        applyGains(*v);
    }
}

void Mixer::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) {
        // Dropping the clip here lets its samples be freed as soon as no one else holds them. An
        // id already over is not found, so a second stop cannot free the slot twice.
        v->active = false;
        v->pcm.reset();
        freeSlots_.push_back(static_cast<std::size_t>(id & 0xFFFFFFFFu) - 1);
    }
}

void Mixer::setPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id))
        v->paused = paused;
}

bool Mixer::playing(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

double Mixer::position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    // Dividing by the clip's own rate gives seconds of clip, not time heard: at pitch 2 it runs
    // twice as fast.
    return v ? v->position / v->pcm->sampleRate : 0.0;
}

void Mixer::seek(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    Voice* v = find(id);
    if (!v)
        return;
    const double frames = static_cast<double>(v->pcm->frames());
    double position = std::isfinite(seconds) ? std::max(0.0, seconds * v->pcm->sampleRate) : 0.0;
    if (position < frames) {
        v->position = position;
    } else if (v->settings.loop) {
        v->position = std::fmod(position, frames);
    } else {
        // Past the end of a one-time sound: it is over.
        v->active = false;
        v->pcm.reset();
        freeSlots_.push_back(static_cast<std::size_t>(id & 0xFFFFFFFFu) - 1);
    }
}

void Mixer::stopAll() {
    std::lock_guard lock(mutex_);
    // The list is rebuilt from nothing, since slots already free would otherwise appear twice and
    // be given to two voices. Filling it from the top down makes slot 0 the next one used.
    // Generations stay, so old ids remain dead.
    freeSlots_.clear();
    for (std::size_t i = voices_.size(); i-- > 0;) {
        voices_[i].active = false;
        voices_[i].pcm.reset();
        freeSlots_.push_back(i);
    }
}

void Mixer::setSuspended(bool suspended) {
    std::lock_guard lock(mutex_);
    suspended_ = suspended;
}

void Mixer::setMasterGain(float gain) {
    std::lock_guard lock(mutex_);
    master_ = std::isfinite(gain) ? std::max(0.0f, gain) : 1.0f;
}

float Mixer::masterGain() const {
    std::lock_guard lock(mutex_);
    return master_;
}

bool Mixer::step(Voice& v, double frames) {
    double length = static_cast<double>(v.pcm->frames());
    v.position += frames;
    if (v.position < length)
        return true;
    if (v.settings.loop) {
        // fmod handles a step longer than the whole clip: from 950, moving 2100 in a 1000-frame
        // loop gives 3050, which wraps to 50.
        v.position = std::fmod(v.position, length);
        return true;
    }
    v.position = length;
    return false;
}

void Mixer::advance(double seconds) {
    std::lock_guard lock(mutex_);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (suspended_ || !(seconds > 0.0))
        return;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.active)
            continue;
        // A sound started 0.010 s into a 0.016 s frame moves on by only 0.006 s. The allowance is
        // used up in this one call, even by a paused voice.
        double run = std::max(0.0, seconds - v.lateBy);
        v.lateBy = 0.0;
        if (v.paused || run <= 0.0)
            continue;
        if (!step(v, run * v.settings.pitch * v.pcm->sampleRate)) {
            v.active = false;
            v.pcm.reset();
            freeSlots_.push_back(i);
        }
    }
}

void Mixer::render(float* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    // Returns without touching `out`, and voices are added to what it holds, so the caller must
    // clear the buffer first.
    if (suspended_ || frames == 0)
        return;
    const float invFrames = 1.0f / static_cast<float>(frames);
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        Voice& v = voices_[i];
        if (!v.active || v.paused)
            continue;
        v.lateBy = 0.0;
        const PcmData& pcm = *v.pcm;
        const std::size_t length = pcm.frames();
        // Clip frames per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz output moves 0.5
        // each time.
        const double stepSize = static_cast<double>(v.settings.pitch) * pcm.sampleRate / rate_;
        const float targetL = v.gainL * master_, targetR = v.gainR * master_;
        // The first buffer starts at the target level, so a sound's opening is not softened by a
        // ramp up from 0.
        if (!v.rampStarted) {
            v.curL = targetL;
            v.curR = targetR;
            v.rampStarted = true;
        }
        // Gain changes glide over one buffer instead of clicking.
        const float dL = (targetL - v.curL) * invFrames, dR = (targetR - v.curR) * invFrames;
        bool ended = false;
        for (std::size_t f = 0; f < frames; ++f) {
            auto index = static_cast<std::size_t>(v.position);
            float frac = static_cast<float>(v.position - static_cast<double>(index));
            // The neighbour to blend with. At the last frame a loop blends into its first, which
            // hides the seam, and a one-time sound repeats its last instead of reading past the
            // end.
            std::size_t next = index + 1;
            if (next >= length)
                next = v.settings.loop ? 0 : index;
            float l, r;
            if (pcm.channels == 2) {
                float a0 = pcm.samples[2 * index], a1 = pcm.samples[2 * next];
                float b0 = pcm.samples[2 * index + 1], b1 = pcm.samples[2 * next + 1];
                // Stereo samples alternate left and right. Dividing by 32768 scales to float, so
                // 16384 becomes 0.5.
                l = (a0 + (a1 - a0) * frac) / 32768.0f;
                r = (b0 + (b1 - b0) * frac) / 32768.0f;
            } else {
                float a0 = pcm.samples[index], a1 = pcm.samples[next];
                l = r = (a0 + (a1 - a0) * frac) / 32768.0f;
            }
            v.curL += dL;
            v.curR += dR;
            out[2 * f] += l * v.curL;
            out[2 * f + 1] += r * v.curR;
            if (!step(v, stepSize)) {
                ended = true;
                break;
            }
        }
        if (ended) {
            v.active = false;
            v.pcm.reset();
            freeSlots_.push_back(i);
        } else {
            // Set exactly, so rounding from the many small additions does not build up over
            // buffers.
            v.curL = targetL;
            v.curR = targetR;
        }
    }
}

std::size_t Mixer::voiceSlots() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

std::size_t Mixer::activeVoices() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

}  // namespace engine
