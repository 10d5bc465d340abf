#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace Game::Navigation::Common {

// The show and hide motion of a popup: its canvas group fades while its content panel scales or
// slides. The owner calls Setup on every opening, awaits Show at the end of its show step and Hide
// in its hide step.
class PopupTweening : public platform::Component {
public:
    enum class Type : uint8_t { Scale = 0, Position = 1 };

    struct Style {
        Type type = Type::Scale;
        platform::Vector2 initValue{0.8f, 0.8f};  // only the show style's is read (by Setup)
        platform::Vector2 targetValue{1, 1};
        float duration = 0.2f;
        platform::Ease easeType = platform::Ease::OutBack;
        // The ease set's "Custom" member: the library's set has none, so it is its own flag.
        bool customEase = false;
        std::vector<platform::CurveKey> customCurve;
        bool IsEased() const noexcept { return customEase; }
    };

    struct Settings {
        platform::CanvasGroup* alphaGroup = nullptr;
        platform::RectTransform* rectContent = nullptr;
        Style showStyle;
        Style hideStyle{Type::Scale, {1, 1}, {0.8f, 0.8f}, 0.15f, platform::Ease::InQuad, false, {}};
    };
    Settings settings;

    // True only after a show ran to its end.
    bool IsShowing() const noexcept { return isShowing_; }
    void SetIsShowing(bool showing) noexcept { isShowing_ = showing; }

    // The hidden start state: transparent, not interactable, yet catching touches. Stops running
    // motions where they stand.
    void Setup();
    // Completes when the motion ends; a cancelled token ends it cancelled, with none of the flag
    // changes that follow the motion. A motion stopped by Setup ends without them too.
    platform::Task<> Show(platform::CancellationToken token = {});
    platform::Task<> Hide(platform::CancellationToken token = {});

    // The ease names a layout may give ("Linear", "InSine" ... "InOutBounce"); "Custom" is not one.
    static std::optional<platform::Ease> EaseByName(std::string_view name);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void ApplyEase(platform::Tween& tween, const Style& style) const;
    platform::SequencePtr BuildShow() const;
    platform::SequencePtr BuildHide() const;

    bool isShowing_ = false;
    uint32_t motion_ = 0;  // counts Setup, Show and Hide calls
};

}  // namespace Game::Navigation::Common
