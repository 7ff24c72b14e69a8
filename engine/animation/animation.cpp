/*
 * Plays named clips on one object, one after another. The play, queue and stop calls only change
 * state; advanceAnimation() does the work, moving the time, firing events, sampling the clip into
 * pose_ and writing it out. The playing clip and the queue are indices into clips_, which only
 * grows or has entries replaced, so they stay valid. generation_ rises with each control call,
 * which lets a step notice that an event handler changed something.
 */
#include "engine/animation/animation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/animation_updater.hpp"
#include "engine/animation/clip_sampler.hpp"
#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"

namespace engine {

// Clips are shared with the original, but samplers are left empty because each is built for one
// game object. Playback state and the queue are not copied, so the copy starts out stopped.
Animation::Animation(const Animation& other)
    : Component(other),
      Animated(other),
      clipFiles(other.clipFiles),
      defaultClip(other.defaultClip),
      playAutomatically(other.playAutomatically) {
    // The copy binds its clips to its own object.
    for (const Entry& e : other.clips_)
        clips_.push_back(Entry{e.name, e.clip, nullptr});
}

// play is overloaded, so the cast picks the version that takes a name.
void Animation::describe(TypeBuilder<Animation>& t) {
    t.fileField("clips", &Animation::clipFiles, "animation clip JSON files")
        .field("defaultClip", &Animation::defaultClip, "clip played on enable; empty: the first")
        .field("playAutomatically", &Animation::playAutomatically,
               "play the default clip on enable")
        .method("Play", static_cast<bool (Animation::*)(std::string_view)>(&Animation::play))
        .method("Queue", &Animation::queue)
        .method("Stop", &Animation::stop);
}

std::string Animation::owner() const {
    return fmt::format("Animation on '{}'", gameObject() ? gameObject()->name() : "?");
}

// warned_ keeps the texts already logged, so a failure that repeats every frame is logged once per
// component.
void Animation::warnOnce(const std::string& message) {
    if (warned_.insert(message).second)
        Log::warning("{}: {}", owner(), message);
}

void Animation::addClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip)
        return;
    if (name.empty())
        name = clip->name;
    ++generation_;
    // Replacing in place keeps the index, so a playing or queued clip carries on with the new
    // data. The empty sampler forces a fresh one for the new clip.
    if (const int i = find(name); i >= 0) {
        clips_[static_cast<std::size_t>(i)] = Entry{std::move(name), std::move(clip), nullptr};
        return;
    }
    clips_.push_back(Entry{std::move(name), std::move(clip), nullptr});
}

int Animation::find(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

const AnimationClip* Animation::clip(std::string_view name) const {
    const int i = find(name);
    return i < 0 ? nullptr : clips_[static_cast<std::size_t>(i)].clip.get();
}

std::vector<std::string> Animation::clipNames() const {
    std::vector<std::string> out;
    for (const Entry& e : clips_)
        out.push_back(e.name);
    return out;
}

bool Animation::play() {
    // A default clip that is set but missing makes this fail with a warning; it does not fall back
    // to the first clip.
    if (!defaultClip.empty())
        return play(defaultClip);
    if (clips_.empty()) {
        warnOnce("no clips to play");
        return false;
    }
    return play(clips_.front().name);
}

// Restarts the clip from 0 even if it is already playing, and drops the queue. An unknown name
// changes nothing, so the current clip goes on. The pose is first written by the next step.
bool Animation::play(std::string_view name) {
    const int i = find(name);
    if (i < 0) {
        warnOnce(fmt::format("no clip \"{}\"", name));
        return false;
    }
    ++generation_;
    queue_.clear();
    playing_ = i;
    time_ = 0.0;
    started_ = false;
    return true;
}

// Starts the clip at once when nothing is playing. The same clip may be queued more than once and
// then plays that many times.
bool Animation::queue(std::string_view name) {
    if (!isPlaying())
        return play(name);
    const int i = find(name);
    if (i < 0) {
        warnOnce(fmt::format("no clip \"{}\"", name));
        return false;
    }
    ++generation_;
    queue_.push_back(i);
    return true;
}

// Targets are not reset, so the object keeps the last pose written.
void Animation::stop() {
    ++generation_;
    playing_ = -1;
    queue_.clear();
    time_ = 0.0;
}

bool Animation::isPlaying(std::string_view name) const {
    return playing_ >= 0 && clips_[static_cast<std::size_t>(playing_)].name == name;
}

std::string Animation::playingClip() const {
    return playing_ >= 0 ? clips_[static_cast<std::size_t>(playing_)].name : std::string();
}

// Built on first use. Needs a game object, which advanceAnimation() checks before it gets here.
ClipSampler& Animation::sampler(Entry& e) {
    if (!e.sampler)
        e.sampler = std::make_shared<ClipSampler>(e.clip, *gameObject(), owner());
    return *e.sampler;
}

// The pose is cleared first, so the clip's values are taken whole and nothing from the previous
// clip is written again.
void Animation::apply(Entry& e, double time, bool loop) {
    pose_.clear();
    sampler(e).sample(time, loop, 1.0f, pose_);
    if (const std::string error = pose_.apply(); !error.empty())
        warnOnce(error);
}

void Animation::advanceAnimation(float dt) {
    if (dt <= 0.0f || !gameObject())
        return;
    double remaining = dt;
    // Each pass plays one clip up to its end or to the end of the step; a step rarely spans
    // more than two clips.
    for (std::size_t pass = 0; pass <= clips_.size() + queue_.size() && playing_ >= 0; ++pass) {
        Entry& e = clips_[static_cast<std::size_t>(playing_)];
        const double length = e.clip->length;
        const bool loop = e.clip->loop;
        // A loop with nothing queued has no end. With a clip waiting, it ends with the current
        // cycle: length 2 at time 5 gives (floor(2.5) + 1) * 2 = 6.
        double end = std::numeric_limits<double>::infinity();
        if (!loop)
            end = length;
        else if (!queue_.empty())
            end = (std::floor(time_ / length) + 1.0) * length;
        // A clip of length 1 at time 0.9 with a step of 0.25 has target 1.15. It stops at 1, and
        // the remaining 0.15 goes to the next queued clip.
        const double target = time_ + remaining;
        const double stopAt = std::min(target, end);
        const double from = time_;
        const bool first = !started_;
        // Stored before events fire, so a handler sees the new time and a play() it makes is not
        // overwritten afterwards.
        time_ = stopAt;
        started_ = true;
        const std::uint64_t generation = generation_;
        sampler(e);
        const std::shared_ptr<ClipSampler> held = e.sampler;  // e may move while events run
        held->fireEvents(from, stopAt, first, loop);
        // An event played, queued or stopped something, or took the object away.
        if (!alive() || generation != generation_)
            return;
        // Landing exactly on the end counts as finished. An early return after the events skips
        // this sampling, so a clip started by a handler gets its first pose on the next step.
        if (target < end) {
            apply(e, time_, loop);
            return;
        }
        // Looping is turned off to get the final pose: wrapped, 6 s into a loop of length 2 would
        // be its start again.
        apply(e, end, false);
        remaining = target - end;
        if (queue_.empty()) {
            // time_ stays at the end here, while stop() sets it back to 0.
            playing_ = -1;
            return;
        }
        playing_ = queue_.front();
        queue_.pop_front();
        time_ = 0.0;
        started_ = false;
    }
}

void Animation::onCreate() {
    // A file that fails to load is skipped, and a later clip with the same name replaces the
    // earlier one.
    for (const std::string& file : clipFiles) {
        if (auto c = AnimationClip::load(file))
            addClip(std::move(c));
    }
}

void Animation::onEnable() {
    AnimationUpdater::add(*this, *this);
    // Disabling only unregisters the component, so a clip that was under way resumes where it was
    // instead of restarting.
    if (playAutomatically && !isPlaying() && !clips_.empty())
        play();
}

void Animation::onDisable() {
    AnimationUpdater::remove(*this);
}

}  // namespace engine
