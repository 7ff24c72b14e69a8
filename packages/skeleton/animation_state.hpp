#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "packages/skeleton/animation.hpp"
#include "packages/skeleton/skeleton_data.hpp"

namespace skeleton {

class Skeleton;

// One animation playing (or waiting) on a track.
struct TrackEntry {
    const Animation* animation = nullptr;
    int track = 0;
    bool loop = false;
    // Queued entries: seconds to wait after the entry before them ends.
    float delay = 0.0f;
    float timeScale = 1.0f;
    // Seconds played; negative while an entry on an empty track waits out its delay.
    float trackTime = 0.0f;
    // Cross-fade from the entry it replaced; negative takes the data's mix for the pair.
    float mixDuration = -1.0f;
    float mixTime = 0.0f;
    std::shared_ptr<TrackEntry> mixingFrom;

    float duration() const { return animation ? animation->duration : 0.0f; }
    // Non-looping and played to its end (it then holds its last frame).
    bool isComplete() const { return !loop && trackTime >= duration(); }
    // Weight of this entry against mixingFrom, 0..1.
    float mixAlpha() const;

private:
    friend class AnimationState;
    bool started = false;
    float queuedAt = 0.0f;  // the track time of the entry before, when this one got next in line
};

// Plays animations of one skeleton data on numbered tracks: each track has a current entry
// and a queue. Later tracks pose over earlier ones. Entries that end without a successor hold
// their last frame; switching cross-fades over the mix duration.
class AnimationState {
public:
    using EventListener = std::function<void(const TrackEntry&, const EventData&, const EventKey&)>;
    using EntryListener = std::function<void(const TrackEntry&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }

    float timeScale = 1.0f;

    // Cross-fades: the default for any pair, and per pair (both override the data's).
    void setDefaultMix(float seconds) { defaultMix_ = seconds; }
    float defaultMix() const { return defaultMix_; }
    void setMix(std::string_view from, std::string_view to, float seconds);
    float mixFor(const Animation& from, const Animation& to) const;

    // Replaces the track's entry at once (mixing from it) and drops its queue. An unknown
    // name is logged and changes nothing: the result is null then.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    // Queues after the track's last entry; it starts `delay` seconds after that one ends (a
    // looping one at the end of the loop it is in). On an empty track it starts after
    // `delay`.
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);

    TrackEntry* current(int track) const;
    std::size_t queued(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }
    // Empties every track (the skeleton returns to its setup pose at the next apply).
    void clearTracks();
    void clearTrack(int track);

    // Moves time on; starts queued entries, fires start, event and complete callbacks (after
    // the step, so listeners may change the tracks).
    void update(float dt);
    // Setup pose, then every track in order.
    void apply(Skeleton& skeleton) const;

    EntryListener onStart;
    EntryListener onComplete;
    EventListener onEvent;

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    struct Pending {
        enum class Kind { Start, Event, Complete } kind;
        std::shared_ptr<TrackEntry> entry;
        const EventKey* key = nullptr;
    };

    const Animation* lookUp(std::string_view name) const;
    Track& track(int index);
    std::shared_ptr<TrackEntry> makeEntry(int track, const Animation& a, bool loop);
    void begin(Track& t, std::shared_ptr<TrackEntry> next);
    void advance(const std::shared_ptr<TrackEntry>& self, float from, float to,
                 std::vector<Pending>& out);
    float switchTime(const TrackEntry& current, const TrackEntry& next) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::map<std::pair<std::string, std::string>, float, std::less<>> mixes_;
    float defaultMix_;
};

}  // namespace skeleton
