#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class GameObject;
class UIEffect;
}  // namespace platform

namespace Game::Widgets {

enum class ToneEffectFeatureFlag : uint8_t { None = 0, GrayScale = 1, Darken = 2, All = 3 };

// The locked and unlocked look of an element: two sets of objects, and grey-scale and darkening
// on its own effect and on every effect registered with it.
class BaseLockElement : public platform::Component {
public:
    struct Settings {
        platform::UIEffect* toneEffect = nullptr;
        float grayScale = 1;
        float colorIntensity = 1;
        std::vector<platform::GameObject*> lockObjects;
        std::vector<platform::GameObject*> unlockObjects;
    };
    Settings settings;

    // Registered (again) with its flags; it takes the own effect's present intensities.
    void AddToneEffect(platform::UIEffect* effect, ToneEffectFeatureFlag featureFlag);
    // Unregistered; its look stays.
    void RemoveToneEffect(platform::UIEffect* effect);
    void SetGrayScale(bool on);
    void SetDarken(bool on);
    void ActiveObjects(bool isLocked);

    const std::map<platform::UIEffect*, ToneEffectFeatureFlag>& Effects() const noexcept { return _effects; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::map<platform::UIEffect*, ToneEffectFeatureFlag> _effects;
};

}  // namespace Game::Widgets
