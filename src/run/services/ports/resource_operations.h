#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/values/resource.h"
#include "core/result.h"
#include "kit/ui/tooltip_element.h"
#include "kit/ui/tooltip_types.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::Widgets {
// The selection look of a tapped element; only handed through here, never used by the rules.
class IElementHighlight;
}  // namespace Game::Widgets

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

    // Opens the resource's information beside the processor's element (equipment: its preview).
    // The index and the highlight travel with the tap and are not read. Errs when the tooltip
    // controller refuses the processor (the information hidden first) or without a processor.
    virtual Quendar::Core::Result<> TryShowInfo(int32_t index, const Resource& resource,
                                                Quendar::Core::Utils::ITooltipProcessor* processor,
                                                Widgets::IElementHighlight* highlight) = 0;
    // TryShowInfo with its result dropped: the default tap of a resource on a grid.
    virtual void ShowInfo(int32_t index, const Resource& resource,
                          Quendar::Core::Utils::ITooltipProcessor* processor,
                          Widgets::IElementHighlight* highlight = nullptr) = 0;
    // Closes what ShowInfo opened.
    virtual void HideInfo() = 0;
};

}  // namespace Game::GameSystem
