#pragma once

namespace platform {

// The frame-rate overlay of development builds: hidden at start, shown and hidden on demand; it
// averages the frame rate over the last second of unscaled time while shown. Release builds
// have none (Instance() is null).
class FrameRateMonitor {
public:
    static FrameRateMonitor* Instance();

    bool visible() const noexcept { return visible_; }
    void SetVisible(bool visible) noexcept { visible_ = visible; }
    void ToggleVisible() noexcept { visible_ = !visible_; }
    // One frame of `unscaledDelta` seconds.
    void Sample(double unscaledDelta) noexcept;
    // Frames per second over the last second sampled (0 before any sample).
    double FramesPerSecond() const noexcept { return fps_; }
    // Back to hidden with no samples (tests).
    void Reset() noexcept;

private:
    bool visible_ = false;
    double window_ = 0;
    int frames_ = 0;
    double fps_ = 0;
};

}  // namespace platform
