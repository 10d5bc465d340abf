#pragma once

#include <memory>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace Game::Navigation::Common {

// A popup's backdrop: each time it becomes active it fades in and slides its tip up. Nothing
// waits for it.
class BlackBlankMotion : public platform::Component {
public:
    struct Settings {
        platform::CanvasGroup* alphaGroup = nullptr;
        platform::RectTransform* rectTransform = nullptr;
        float duration = 0.5f;
        float delay = 0;
    };
    Settings settings;

    static constexpr platform::Vector2 TipInitPosition{0, -62};
    static constexpr platform::Vector2 TipTargetPosition{0, 62};

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnEnable() override;
};

}  // namespace Game::Navigation::Common
