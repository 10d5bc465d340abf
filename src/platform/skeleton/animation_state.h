#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/event.h"
#include "platform/skeleton/skeleton_data.h"

namespace platform {

// One animation on the track: its own time, whether it loops, and when it starts after the entry
// before it.
class TrackEntry {
public:
    const SkeletonAnimationData& animation() const noexcept { return *animation_; }
    const std::string& name() const noexcept { return animation_->name; }
    bool loop() const noexcept { return loop_; }
    void SetLoop(bool loop) noexcept { loop_ = loop; }
    // Seconds after the previous entry's start at which this one starts (queued entries).
    float delay() const noexcept { return delay_; }
    float duration() const noexcept { return animation_->duration; }
    // The animation's end, in its own time (the whole animation).
    float animationEnd() const noexcept { return animation_->duration; }
    // Seconds played since it started, growing past the end (a finished entry holds its last pose).
    float trackTime() const noexcept { return trackTime_ < 0 ? 0 : trackTime_; }
    // Completed loops so far (1 once a non-looping entry reached its end).
    int completedLoops() const noexcept { return completed_; }
    bool IsComplete() const noexcept { return completed_ > 0; }

private:
    friend class AnimationState;
    const SkeletonAnimationData* animation_ = nullptr;
    bool loop_ = false;
    float delay_ = 0;
    float trackTime_ = 0;  // below 0 while a first entry waits its delay
    bool fresh_ = true;    // nothing played yet: events at time 0 still fire
    int completed_ = 0;
};

// Track 0 of a skeleton, without mixing: setting an animation replaces the current entry; added
// ones wait in a queue. Events fire when the track time crosses them, a complete at each loop
// end (once for a non-looping entry), in time order.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    float timeScale = 1;

    // Unknown names raise an argument error naming them; only track 0 exists. Entries are shared:
    // one kept by a caller stays readable after the track has moved on.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animation, bool loop);
    // A delay above 0 counts from the previous entry's start; 0 or less from its end (for a
    // looping entry, the end of the loop playing now), moved by the delay.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animation, bool loop, float delay);
    void ClearTracks();
    void ClearTrack(int track);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    size_t QueuedCount() const noexcept { return queue_.size(); }

    // Advances by `dt` seconds (times the state's time scale).
    void Update(float dt);

    Event<TrackEntry&> start;
    Event<TrackEntry&, const SkeletonEventData&> event;
    Event<TrackEntry&> complete;

private:
    const SkeletonAnimationData& Find(std::string_view animation) const;
    static void CheckTrack(int track);
    // Moves `entry` to `to`, firing what it crosses.
    void Advance(TrackEntry& entry, float to);
    void Begin(std::shared_ptr<TrackEntry> entry);

    std::shared_ptr<const SkeletonData> data_;
    std::shared_ptr<TrackEntry> current_;
    std::deque<std::shared_ptr<TrackEntry>> queue_;
};

}  // namespace platform
