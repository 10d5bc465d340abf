#pragma once

#include <vector>

#include "kit/ui/tooltip_element.h"
#include "kit/ui/tooltip_types.h"
#include "platform/event.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/text.h"

namespace platform {
class RectTransform;
}

namespace Quendar::Core::Utils {

// Shows element tooltip rows at its anchor after a delay, and hides them.
class TooltipTrigger : public platform::Component {
public:
    struct Settings {
        platform::RectTransform* rectAnchor = nullptr;
        SpaceType spaceType = SpaceType::ScreenSpace;
        platform::TextAnchor textAnchor = platform::TextAnchor::UpperLeft;
    };
    Settings settings;

    // After `delay` seconds of scaled time, shows the rows at the anchor as it is then.
    void OnShow(std::vector<TooltipElement::State> states, float delay);
    platform::Task<> ShowAsync(TooltipElement* elementTemplate, std::vector<TooltipElement::State> states,
                               platform::Vector3 position, platform::TextAnchor textAnchor, float delay,
                               platform::CancellationToken cancellation);
    void OnHide();
    platform::Vector2 GetPosition(platform::Vector3 worldPoint) const;
    bool hasPendingShow() const noexcept { return static_cast<bool>(_timer); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override { _timer.Dispose(); }

private:
    platform::Subscription _timer;
};

}  // namespace Quendar::Core::Utils
