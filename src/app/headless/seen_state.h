#pragma once

#include <memory>

namespace Game::App::Headless {

// A popup state met before, held by ownership rather than by address: once the old state is freed
// the allocator may place the next one (the next merchant's store, say) at the very same address,
// and an address kept from before would take that new appearance for one already dealt with.
class SeenState {
public:
    bool Is(const std::shared_ptr<const void>& state) const {
        const auto seen = seen_.lock();
        return seen && state && !seen.owner_before(state) && !state.owner_before(seen);
    }
    void Set(const std::shared_ptr<const void>& state) { seen_ = state; }

private:
    std::weak_ptr<const void> seen_;
};

}  // namespace Game::App::Headless
