#pragma once

#include <memory>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace platform {

// The material effect on a graphic: tone intensity blends it towards its luminance (1 is fully
// grey, from a cached grey copy), colour intensity each pixel towards the filter colour (black
// unless set), alpha kept; on a picture a filter other than black is its silhouette drawn over it.
class UIEffect : public Component {
public:
    struct Settings {
        float toneIntensity = 0;
        float colorIntensity = 0;
        Color filterColor = Color::black();
        bool enabled = true;
        // Kept for the screens that animate them; the renderer does not draw them.
        float samplingIntensity = 0;
        float detailIntensity = 0;
    };

    float toneIntensity() const noexcept { return settings_.toneIntensity; }
    void SetToneIntensity(float v) noexcept { settings_.toneIntensity = v; }
    float colorIntensity() const noexcept { return settings_.colorIntensity; }
    void SetColorIntensity(float v) noexcept { settings_.colorIntensity = v; }
    Color filterColor() const noexcept { return settings_.filterColor; }
    void SetFilterColor(Color c) noexcept { settings_.filterColor = c; }
    float samplingIntensity() const noexcept { return settings_.samplingIntensity; }
    void SetSamplingIntensity(float v) noexcept { settings_.samplingIntensity = v; }
    float detailIntensity() const noexcept { return settings_.detailIntensity; }
    void SetDetailIntensity(float v) noexcept { settings_.detailIntensity = v; }
    bool effectEnabled() const noexcept { return settings_.enabled; }
    void SetEffectEnabled(bool on) noexcept { settings_.enabled = on; }
    // Whether it changes how its graphic is drawn at all.
    bool Active() const noexcept {
        return settings_.enabled && enabled() &&
               (settings_.toneIntensity > 0 || settings_.colorIntensity > 0);
    }

    std::shared_ptr<Component> Clone() const override {
        auto c = std::make_shared<UIEffect>();
        c->settings_ = settings_;
        return c;
    }

private:
    Settings settings_;
};

}  // namespace platform
