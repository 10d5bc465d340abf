#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "run/entities/event_context.h"

namespace Game {

// The events waiting for dispatch, first in first out. A vector with a read position: once its
// capacity has grown, queueing and taking events allocates nothing.
class EventQueue {
public:
    void Enqueue(const EventContext& event) { events_.push_back(event); }
    bool TryDequeue(EventContext& event) {
        if (head_ == events_.size()) return false;
        event = std::move(events_[head_]);
        events_[head_] = EventContext();  // let go of the entities it shared
        if (++head_ == events_.size()) Clear();
        return true;
    }
    size_t Count() const noexcept { return events_.size() - head_; }
    bool empty() const noexcept { return Count() == 0; }
    void Clear() noexcept {
        events_.clear();
        head_ = 0;
    }
    // The waiting events in order.
    const EventContext* begin() const noexcept { return events_.data() + head_; }
    const EventContext* end() const noexcept { return events_.data() + events_.size(); }

private:
    std::vector<EventContext> events_;
    size_t head_ = 0;
};

}  // namespace Game
