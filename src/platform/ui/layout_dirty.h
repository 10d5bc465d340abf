#pragma once

#include <cstdint>

namespace platform {

// One flag for the whole UI: any change that can move a layout group's result sets it, and the
// layout pass (once a frame, or on a forced rebuild) clears it. A plain flag rather than a
// service, so setters and destructors never reach for the frame loop.
struct LayoutDirty {
    static void Mark() noexcept { ++generation_; }
    static uint64_t Generation() noexcept { return generation_; }

private:
    static inline uint64_t generation_ = 1;
};

}  // namespace platform
