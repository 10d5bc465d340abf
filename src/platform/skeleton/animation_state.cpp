/*
 * Plays skeleton animations on one track: SetAnimation and AddAnimation build entries, Update
 * carries the current one forward and brings in the queue's front when it is due, and Advance
 * fires what is crossed on the way. Handlers run inside these calls and may change the track, so
 * the code compares current_ with the entry it is working on before firing more.
 */
#include "platform/skeleton/animation_state.h"

#include <algorithm>
#include <cmath>

#include "platform/exception.h"

namespace platform {

// The result points into data_'s animations and entries keep it as a plain pointer, so that list
// must not change while they are in use.
const SkeletonAnimationData& AnimationState::Find(std::string_view animation) const {
    const SkeletonAnimationData* a = data_ ? data_->FindAnimation(animation) : nullptr;
    if (!a)
        Throw(ExceptionKind::Argument, "Animation not found: " + std::string(animation) +
                                           (data_ ? " (skeleton " + data_->name + ")" : std::string()));
    return *a;
}

void AnimationState::CheckTrack(int track) {
    if (track != 0) Throw(ExceptionKind::ArgumentOutOfRange, "Only track 0 plays: " + std::to_string(track));
}

void AnimationState::Begin(std::shared_ptr<TrackEntry> entry) {
    // Made current before the event, so a start handler already sees the new entry through
    // GetCurrent.
    current_ = std::move(entry);
    start.Invoke(*current_);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
    CheckTrack(track);
    auto entry = std::make_shared<TrackEntry>();
    // Looked up before the queue is cleared: an unknown name throws and leaves the playing track
    // as it was.
    entry->animation_ = &Find(animation);
    entry->loop_ = loop;
    queue_.clear();
    Begin(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view animation, bool loop,
                                                         float delay) {
    CheckTrack(track);
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = &Find(animation);
    entry->loop_ = loop;
    TrackEntry* previous = queue_.empty() ? current_.get() : queue_.back().get();
    if (!previous) {
        // Nothing plays: it starts now, after a positive delay.
        entry->delay_ = 0;
        // A negative track time is the wait: with a delay of 0.5 the entry starts at -0.5 and
        // fires nothing until it reaches 0.
        entry->trackTime_ = delay > 0 ? -delay : 0;
        Begin(entry);
        return entry;
    }
    if (delay <= 0) {
        const float d = previous->duration();
        float end = d;
        // A loop of 2 seconds at track time 4.5 is in its third round, so it ends at 6; a delay of
        // -0.5 then gives 5.5. An entry still queued has time 0 and counts one duration.
        if (previous->loop_ && d > 0 && previous->trackTime_ > 0)
            end = d * (std::floor(previous->trackTime_ / d) + 1);
        delay = std::max(0.0f, end + delay);
    }
    entry->delay_ = delay;
    queue_.push_back(entry);
    return entry;
}

void AnimationState::ClearTracks() {
    ClearTrack(0);
}

void AnimationState::ClearTrack(int track) {
    CheckTrack(track);
    queue_.clear();
    current_.reset();
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    return track == 0 ? current_ : nullptr;
}

void AnimationState::Advance(TrackEntry& entry, float to) {
    const float from = entry.trackTime_;
    if (to <= from) return;
    entry.trackTime_ = to;
    const bool fresh = entry.fresh_ && to >= 0;
    if (fresh) entry.fresh_ = false;
    // The step covers times after `from` up to and including `to`, so an event on the border of
    // two steps fires once. The first step to reach 0 also includes its own start, or events at
    // time 0 would be lost.
    auto crossed = [&](float t) { return (fresh ? t >= from : t > from) && t <= to; };
    const float d = entry.duration();
    const auto& events = entry.animation().events;
    // A loop of no length is played once here, as the code below divides by the duration.
    if (!entry.loop_ || d <= 0) {
        for (const auto& e : events)
            if (crossed(e.time) && current_.get() == &entry) event.Invoke(entry, e);
        if (entry.completed_ == 0 && crossed(d)) {
            entry.completed_ = 1;
            if (current_.get() == &entry) complete.Invoke(entry);
        }
        return;
    }
    // Walks every round the step touches: from 1.5 to 4.2 with a duration of 2, rounds 0, 1 and 2
    // are visited and the ends at 2 and 4 each complete.
    for (int k = std::max(0, static_cast<int>(std::floor(from / d))); static_cast<float>(k) * d <= to; ++k) {
        const float base = static_cast<float>(k) * d;
        for (const auto& e : events) {
            const float t = base + e.time;
            if (crossed(t) && current_.get() == &entry) event.Invoke(entry, e);
        }
        const float end = base + d;
        if (end > from && end <= to) {
            // Counted even when a handler has replaced the entry; just the event is withheld.
            ++entry.completed_;
            if (current_.get() == &entry) complete.Invoke(entry);
        }
    }
}

void AnimationState::Update(float dt) {
    dt *= timeScale;
    // Time never runs backwards: a negative time scale holds the track still.
    if (dt < 0) dt = 0;
    while (current_) {
        // Held here, so a handler that replaces the entry cannot free it under us.
        const std::shared_ptr<TrackEntry> held = current_;
        TrackEntry* entry = held.get();
        const float now = entry->trackTime_;
        const float target = now + dt;
        if (!queue_.empty() && target >= queue_.front()->delay_) {
            // At 1.8 with a step of 0.5 and a switch due at 2, the old entry plays to 2 and the
            // next gets the remaining 0.3. A switch already overdue happens at the present time.
            const float switchAt = std::max(queue_.front()->delay_, now);
            Advance(*entry, switchAt);
            if (current_.get() != entry || queue_.empty()) continue;  // a handler changed the track
            dt = target - switchAt;
            auto next = std::move(queue_.front());
            // Removed before Begin, so a start handler finds a queue without the entry that is
            // starting.
            queue_.pop_front();
            // The queued entries' delays count from the new entry's start.
            Begin(std::move(next));
            continue;
        }
        Advance(*entry, target);
        break;
    }
}

}  // namespace platform
