#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace platform {
class Button;
class Text;
class UIEffect;
struct FontMaterial;
}  // namespace platform

namespace Game::Widgets {

// A labelled button with a grey look. The look never changes whether it can be pressed.
class ButtonGeneral : public platform::Component {
public:
    struct Settings {
        platform::Button* btn = nullptr;
        platform::Text* textTitle = nullptr;  // may be absent
        platform::UIEffect* btnImage = nullptr;
        std::shared_ptr<const platform::FontMaterial> outlineActive;
        std::shared_ptr<const platform::FontMaterial> outlineInactive;
    };
    Settings settings;

    static constexpr platform::Color OffColorWithGrayScale{224.0f / 255, 224.0f / 255, 224.0f / 255, 1};

    ButtonGeneral& SetTitle(const std::string& title);
    // Bound once per key.
    ButtonGeneral& SetAction(const void* key, std::function<void()> action);
    ButtonGeneral& RemoveAction(const void* key);
    ButtonGeneral& SetGrayscale(bool active);
    ButtonGeneral& SetInteractable(bool interactable);
    platform::Button* Btn() const noexcept { return settings.btn; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Widgets
