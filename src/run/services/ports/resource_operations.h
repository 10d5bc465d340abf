#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/values/resource.h"
#include "kit/ui/tooltip_element.h"
#include "kit/ui/tooltip_types.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::GameSystem {

// The economy tooltip's row: the resource and its texts (title, then an optional description).
class EconomyTooltipElementState : public Quendar::Core::Utils::TooltipElement::State {
public:
    EconomyTooltipElementState(Resource resource_, std::vector<std::string> contents)
        : State(std::move(contents)), resource(std::move(resource_)) {}
    Resource resource;
};

// Where the economy tooltip opens: the resource, the side of `position` (a world point) it opens
// on, an extra distance per axis, and whether the arrow shows. The anchor is a text anchor's
// index, upper-left 0 to lower-right 8.
class EconomyTooltipState : public Quendar::Core::Utils::ITooltipPopupState {
public:
    EconomyTooltipState(Resource resource_, int32_t anchor_, platform::Vector3 position_,
                        platform::Vector2 offset_, bool isShowArrow_)
        : resource(std::move(resource_)),
          anchor(anchor_),
          position(position_),
          offset(offset_),
          isShowArrow(isShowArrow_) {}
    Resource resource;
    int32_t anchor = 1;  // upper-centre
    platform::Vector3 position;
    platform::Vector2 offset;
    bool isShowArrow = true;
};

// The meta game's reward display (ResourceOperations).
class IResourceOperations {
public:
    static constexpr std::string_view kPortName = "ResourceOperations";
    virtual ~IResourceOperations() = default;

    // Merges equal resources and shows them in the rewards popup; grants nothing.
    virtual platform::Task<> ShowMergedRewardsAsync(std::vector<Resource> resources,
                                                    std::function<void()> onClose,
                                                    platform::CancellationToken token) = 0;
    // The tooltip row of a resource: its localised title and description.
    virtual EconomyTooltipElementState GetResourceTooltip(const Resource& resource) = 0;
};

}  // namespace Game::GameSystem
