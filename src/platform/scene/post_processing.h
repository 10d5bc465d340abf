#pragma once

#include <memory>
#include <optional>

#include "platform/draw/draw_list.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace platform {

// A darkening of the screen's edges in a colour; at intensity 0 it shows nothing.
struct Vignette {
    Color color = Color::black();
    float intensity = 0;
};

// The effects a volume applies; each one may be absent.
struct VolumeProfile {
    std::optional<Vignette> vignette;

    // The vignette, or null when the profile has none.
    Vignette* TryGetVignette() noexcept { return vignette ? &*vignette : nullptr; }
};

// A post-processing volume: its profile's effects are drawn over the whole screen (the vignette
// as a full-screen overlay). Profiles are shared: volumes copied from one template share one.
class PostProcessVolume : public Component {
public:
    struct Settings {
        std::shared_ptr<VolumeProfile> profile;
    };

    PostProcessVolume() = default;
    explicit PostProcessVolume(Settings settings) : settings_(std::move(settings)) {}
    // A scene torn down without disabling its objects (a reset loop) still leaves no dangling entry.
    ~PostProcessVolume() override;

    VolumeProfile* Profile() const noexcept { return settings_.profile.get(); }
    const std::shared_ptr<VolumeProfile>& SharedProfile() const noexcept { return settings_.profile; }
    void SetProfile(std::shared_ptr<VolumeProfile> profile) { settings_.profile = std::move(profile); }

    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<PostProcessVolume>(settings_);
    }

    // Adds the vignettes of the enabled volumes over a screen of that size: four edge bands in the
    // vignette's colour, at its intensity on the outer edge and clear a fifth of the way in.
    static void AppendDrawList(DrawList& list, Vector2 screenSize);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Settings settings_;
};

}  // namespace platform
