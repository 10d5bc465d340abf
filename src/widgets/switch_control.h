#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace platform

namespace Game::Widgets {

// An on/off switch whose knob slides across its track in 0.2 s; taps during the slide are
// ignored (the toggle is not interactable until the knob arrives).
class Switch : public platform::Component {
public:
    struct Settings {
        platform::RectTransform* rectIcon = nullptr;  // the knob
        platform::RectTransform* rectMove = nullptr;  // the track
        std::vector<platform::Image*> imageOns;
        platform::Text* textOn = nullptr;
        platform::Toggle* toggle = nullptr;
    };
    Settings settings;
    float movePosX = 0;

    static constexpr float kMoveDuration = 0.2f;

    // The toggle's listeners become `onChange`, then the slide.
    void Init(bool isSetOn, std::function<void(bool)> onChange);
    void UpdateToggleValue(bool isOn, bool isNotify);
    void DoMove(bool isActive);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Widgets
