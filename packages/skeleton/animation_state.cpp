/*
 * Plays animations on numbered tracks, with queues and cross-fades, and poses a skeleton from
 * them. Changing a track goes through begin, which makes the old entry the source of a fade;
 * update moves the clocks, hands over to queued entries and then calls the listeners; apply only
 * reads that state and writes the pose. An entry's trackTime runs on across loops, and below zero
 * it means the entry is still waiting to start. Tracks are applied in index order, so a later one
 * overrides what it keys.
 */
#include "packages/skeleton/animation_state.hpp"

#include <algorithm>
#include <cmath>

#include "engine/util/log.hpp"
#include "packages/skeleton/skeleton.hpp"

namespace skeleton {
namespace {

// Local values of every bone and slot, to blend two poses.
struct Pose {
    struct BoneValues {
        float x, y, rotation, scaleX, scaleY;
    };
    // Filled in the skeleton's own order, so index i here is bone or slot i there. Attachments are
    // not held: a switch made by the fading entry stays unless the newer entry keys that slot.
    std::vector<BoneValues> bones;
    std::vector<engine::Color> colors;

    void take(const Skeleton& s) {
        bones.clear();
        colors.clear();
        for (const Bone& b : s.bones())
            bones.push_back({b.x, b.y, b.rotation, b.scaleX, b.scaleY});
        for (const Slot& sl : s.slots())
            colors.push_back(sl.color);
    }
    // Expects a skeleton with at least as many bones and slots as the one the pose was taken from.
    void put(Skeleton& s) const {
        for (std::size_t i = 0; i < bones.size(); ++i) {
            Bone& b = s.bones()[i];
            b.x = bones[i].x;
            b.y = bones[i].y;
            b.rotation = bones[i].rotation;
            b.scaleX = bones[i].scaleX;
            b.scaleY = bones[i].scaleY;
        }
        for (std::size_t i = 0; i < colors.size(); ++i)
            s.slots()[i].color = colors[i];
    }
};

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The short way round, so a mix from 170 to -170 degrees turns 20, not 340.
float lerpAngle(float a, float b, float t) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    else if (d < -180.0f)
        d += 360.0f;
    // The result may leave the -180..180 range: 170 toward -170 ends at 190, which is the same
    // direction.
    return a + d * t;
}

// Blends the skeleton's pose (the newer entry's) with `from` by weight t of the newer one.
void blendFrom(Skeleton& s, const Pose& from, float t) {
    for (std::size_t i = 0; i < from.bones.size(); ++i) {
        Bone& b = s.bones()[i];
        const auto& f = from.bones[i];
        b.x = lerp(f.x, b.x, t);
        b.y = lerp(f.y, b.y, t);
        b.rotation = lerpAngle(f.rotation, b.rotation, t);
        b.scaleX = lerp(f.scaleX, b.scaleX, t);
        b.scaleY = lerp(f.scaleY, b.scaleY, t);
    }
    for (std::size_t i = 0; i < from.colors.size(); ++i)
        s.slots()[i].color = engine::Color::lerp(from.colors[i], s.slots()[i].color, t);
}

}  // namespace

float TrackEntry::mixAlpha() const {
    // Without a fade the newer entry counts in full. During one, 0.05 s into a mix of 0.2 s gives
    // 0.25.
    if (!mixingFrom || mixDuration <= 0.0f)
        return 1.0f;
    return std::clamp(mixTime / mixDuration, 0.0f, 1.0f);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)), defaultMix_(data_->defaultMix()) {}

void AnimationState::setMix(std::string_view from, std::string_view to, float seconds) {
    mixes_[{std::string(from), std::string(to)}] = seconds;
}

float AnimationState::mixFor(const Animation& from, const Animation& to) const {
    // A mix set at run time wins over one from the skeleton data, and the default comes last.
    // Pairs have a direction, so walk to run and run to walk are set separately.
    if (auto it = mixes_.find(std::make_pair(from.name, to.name)); it != mixes_.end())
        return it->second;
    if (const float* authored = data_->findMix(from.name, to.name))
        return *authored;
    return defaultMix_;
}

const Animation* AnimationState::lookUp(std::string_view name) const {
    const Animation* a = data_->findAnimation(name);
    if (!a)
        engine::Log::error("skeleton '{}': no animation named '{}'; the track is unchanged",
                           data_->name(), name);
    return a;
}

AnimationState::Track& AnimationState::track(int index) {
    // A negative index is taken as track 0, and missing tracks up to the index are created empty.
    const auto i = static_cast<std::size_t>(std::max(0, index));
    if (tracks_.size() <= i)
        tracks_.resize(i + 1);
    return tracks_[i];
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int trackIndex, const Animation& a,
                                                      bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation = &a;
    e->track = trackIndex;
    e->loop = loop;
    return e;
}

void AnimationState::begin(Track& t, std::shared_ptr<TrackEntry> next) {
    std::shared_ptr<TrackEntry> previous = std::move(t.current);
    // An entry still waiting out its delay has shown nothing yet, so there is no pose to fade
    // from.
    if (previous && previous->trackTime >= 0.0f) {
        // Only one level of cross-fade: an interrupted fade goes on from its newer entry.
        previous->mixingFrom.reset();
        // A negative mixDuration means that none was chosen. It has to be looked up here, while
        // both animations are known.
        if (next->mixDuration < 0.0f)
            next->mixDuration = mixFor(*previous->animation, *next->animation);
        // Kept even for a cut, so the caller may still set a mix on the entry it gets back.
        next->mixingFrom = std::move(previous);
    }
    next->mixTime = 0.0f;
    t.current = std::move(next);
}

TrackEntry* AnimationState::setAnimation(int trackIndex, std::string_view name, bool loop) {
    const Animation* a = lookUp(name);
    if (!a)
        return nullptr;
    Track& t = track(trackIndex);
    // Comes after the name check, so an unknown name leaves both the current entry and the queue
    // as they were.
    t.queue.clear();
    auto e = makeEntry(trackIndex, *a, loop);
    TrackEntry* raw = e.get();
    begin(t, std::move(e));
    return raw;
}

TrackEntry* AnimationState::addAnimation(int trackIndex, std::string_view name, bool loop,
                                         float delay) {
    const Animation* a = lookUp(name);
    if (!a)
        return nullptr;
    Track& t = track(trackIndex);
    auto e = makeEntry(trackIndex, *a, loop);
    // A negative delay becomes 0, so a queued entry cannot cut into the play-through before it.
    e->delay = std::max(0.0f, delay);
    TrackEntry* raw = e.get();
    if (!t.current) {
        // The delay is counted down in negative track time: a delay of 0.5 starts at -0.5, and the
        // entry shows from 0 on.
        e->trackTime = -e->delay;
        begin(t, std::move(e));
    } else {
        // Only the head of the queue is timed against the current entry. Those behind it get their
        // queuedAt in update, when they become the head.
        if (t.queue.empty())
            e->queuedAt = t.current->trackTime;
        t.queue.push_back(std::move(e));
    }
    return raw;
}

TrackEntry* AnimationState::current(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size()))
        return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)].current.get();
}

std::size_t AnimationState::queued(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size()))
        return 0;
    return tracks_[static_cast<std::size_t>(trackIndex)].queue.size();
}

void AnimationState::clearTracks() {
    tracks_.clear();
}

void AnimationState::clearTrack(int trackIndex) {
    // Replaced by an empty track and not erased, so the other tracks keep their indices.
    if (trackIndex >= 0 && trackIndex < static_cast<int>(tracks_.size()))
        tracks_[static_cast<std::size_t>(trackIndex)] = Track{};
}

float AnimationState::switchTime(const TrackEntry& current, const TrackEntry& next) const {
    // With no length to wait for, the delay alone decides.
    const float d = current.duration();
    if (d <= 0.0f)
        return next.delay;
    float cycles = 1.0f;
    // A loop finishes the round it was in when the entry was queued: with 2 s loops, queued at 3,
    // that is 2 rounds, so a delay of 0.5 switches at 4.5.
    if (current.loop)
        cycles = std::max(1.0f, std::ceil(next.queuedAt / d));
    return cycles * d + next.delay;
}

void AnimationState::advance(const std::shared_ptr<TrackEntry>& self, float from, float to,
                             std::vector<Pending>& out) {
    TrackEntry& e = *self;
    if (to < 0.0f)
        return;
    const bool first = !e.started;
    // The step that starts an entry counts from 0 even if it began in the delay: from -0.1 to 0.1
    // covers 0 to 0.1, including a key exactly at 0.
    if (first) {
        e.started = true;
        from = 0.0f;
        out.push_back({Pending::Kind::Start, self, nullptr});
    }
    std::vector<const EventKey*> keys;
    e.animation->collectEvents(from, to, e.loop, first, keys);
    for (const EventKey* k : keys)
        out.push_back({Pending::Kind::Event, self, k});
    const float d = e.duration();
    if (d > 0.0f) {
        // A loop completes when the count of whole rounds goes up, once per step even if several
        // rounds went by. A single play completes only in the step that crosses its end.
        const bool completes =
            e.loop ? std::floor(to / d) > std::floor(from / d) : from < d && to >= d;
        if (completes)
            out.push_back({Pending::Kind::Complete, self, nullptr});
    }
}

void AnimationState::update(float dt) {
    dt *= timeScale;
    // Listeners are called after the loop over the tracks, since one that calls setAnimation or
    // clearTracks would change the entries and queues that the loop is using.
    std::vector<Pending> pending;
    for (Track& t : tracks_) {
        if (!t.current)
            continue;
        TrackEntry& cur = *t.current;
        if (cur.mixingFrom) {
            TrackEntry& from = *cur.mixingFrom;
            // The fading entry keeps moving so that its pose does not freeze, but it is not passed
            // to advance, so its events no longer fire. The fade itself ignores the entries' own
            // time scales.
            from.trackTime += dt * from.timeScale;
            cur.mixTime += dt;
            if (cur.mixTime >= cur.mixDuration)
                cur.mixingFrom.reset();
        }
        const float before = cur.trackTime;
        cur.trackTime += dt * cur.timeScale;
        advance(t.current, before, cur.trackTime, pending);
        // Queued entries take over at their moment, carrying the time past it.
        while (!t.queue.empty() &&
               t.current->trackTime >= switchTime(*t.current, *t.queue.front())) {
            // With a switch at 4.5 and a track time of 4.6, the next entry starts 0.1 in, so no
            // time is lost. The loop lets several short entries pass in one update.
            const float over = t.current->trackTime - switchTime(*t.current, *t.queue.front());
            std::shared_ptr<TrackEntry> next = std::move(t.queue.front());
            t.queue.pop_front();
            // The new head will wait on an entry that is just starting, so it counts as queued at
            // 0 and waits for one full round if that entry loops.
            if (!t.queue.empty())
                t.queue.front()->queuedAt = 0.0f;
            next->trackTime = over;
            begin(t, next);
            // Run at once, so the new entry's start and early events are reported in this same
            // update.
            advance(next, 0.0f, over, pending);
        }
    }
    for (const Pending& p : pending) {
        switch (p.kind) {
            case Pending::Kind::Start:
                if (onStart)
                    onStart(*p.entry);
                break;
            case Pending::Kind::Complete:
                if (onComplete)
                    onComplete(*p.entry);
                break;
            case Pending::Kind::Event:
                if (onEvent)
                    onEvent(*p.entry, data_->events()[static_cast<std::size_t>(p.key->event)],
                            *p.key);
                break;
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) const {
    // Animations write only what they key, so without this a value from an earlier frame would
    // stay on bones that are no longer keyed.
    skeleton.setToSetupPose();
    Pose base, from;
    for (const Track& t : tracks_) {
        const TrackEntry* cur = t.current.get();
        if (!cur || cur->trackTime < 0.0f)
            continue;
        const TrackEntry* mix = cur->mixingFrom.get();
        // A mix of 0 is a cut: the old entry may still be attached until the next update, but it
        // must not show.
        if (mix && mix->trackTime >= 0.0f && cur->mixDuration > 0.0f) {
            base.take(skeleton);
            mix->animation->apply(skeleton, mix->trackTime, mix->loop);
            from.take(skeleton);
            // Both entries are posed on the same base, the result of the tracks before. A value
            // keyed only by the old entry thus fades back to the base: old 10 over base 0 is 7.5
            // at alpha 0.25.
            base.put(skeleton);
            cur->animation->apply(skeleton, cur->trackTime, cur->loop);
            blendFrom(skeleton, from, cur->mixAlpha());
        } else {
            cur->animation->apply(skeleton, cur->trackTime, cur->loop);
        }
    }
    // Comes last, once the local values of all tracks are final.
    skeleton.updateWorldTransform();
}

}  // namespace skeleton
