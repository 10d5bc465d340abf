/*
 * Opens element tooltips after a delay in two ways, both ending in TooltipSystem's shared
 * container. OnShow returns at once, keeps its pending delay in _timer and reads the anchor when
 * the delay ends; ShowAsync is awaited and uses the position it was given. OnHide cancels the
 * pending timer and closes the container.
 */
#include "kit/ui/tooltip_trigger.h"

#include <memory>
#include <utility>

#include "core/screen/cam.h"
#include "core/screen/rect_utility.h"
#include "kit/ui/tooltip_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/rect_transform.h"

namespace Quendar::Core::Utils {

using platform::Vector2;
using platform::Vector3;

namespace {
// The enum's numeric value is the index, so the table must keep the enum's order; LowerLeft gives
// (0, 0) and UpperLeft (0, 1).
Vector2 PivotOf(platform::TextAnchor anchor) {
    return RectUtility::Anchors[static_cast<size_t>(anchor)];
}
}  // namespace

void TooltipTrigger::OnShow(std::vector<TooltipElement::State> states, float delay) {
    // Cancels a show still waiting, so of several calls within the delay only the last one opens.
    _timer.Dispose();
    auto source = std::make_shared<platform::CancellationTokenSource>();
    auto token = source->Token();
    _timer = platform::Subscription([source] { source->Cancel(); });
    // Captures nothing and takes what it needs as parameters: these live on in the coroutine
    // frame, while captures would die with the lambda when OnShow returns. self is read only after
    // the delay, and a cancelled delay never gets that far.
    auto fire = [](TooltipTrigger* self, std::vector<TooltipElement::State> rows, float seconds,
                   platform::CancellationToken cancel) -> platform::Task<> {
        co_await platform::Delay(seconds, cancel);
        // The anchor is read when the timer fires: it may have moved meanwhile.
        Vector3 anchor = self->settings.rectAnchor ? self->settings.rectAnchor->position() : Vector3{};
        Vector2 p = self->GetPosition(anchor);
        platform::LogFailures(TooltipSystem::Instance()->ShowElementTooltipAsync(
                                  std::move(rows), PivotOf(self->settings.textAnchor), {p.x, p.y, 0}, {}))
            .Forget();
    };
    platform::IgnoreCancellation(fire(this, std::move(states), delay, token)).Forget();
}

platform::Task<> TooltipTrigger::ShowAsync(TooltipElement* elementTemplate,
                                           std::vector<TooltipElement::State> states, Vector3 position,
                                           platform::TextAnchor textAnchor, float delay,
                                           platform::CancellationToken cancellation) {
    // The linked source lives in this frame, so it is released however the show ends.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellation, GetDestroyCancellationToken()});
    co_await platform::Delay(delay, linked.Token());
    co_await TooltipSystem::Instance()->ShowElementTooltipAsync(
        elementTemplate, std::move(states), PivotOf(textAnchor), {position.x, position.y, 0}, linked.Token());
}

void TooltipTrigger::OnHide() {
    // Comes before the hide, so that no pending timer opens the tooltip again afterwards.
    _timer.Dispose();
    TooltipSystem::Instance()->HideElementTooltip();
}

Vector2 TooltipTrigger::GetPosition(Vector3 worldPoint) const {
    if (settings.spaceType == SpaceType::ScreenSpace) return {worldPoint.x, worldPoint.y};
    platform::Camera* camera = Cam::Main();
    // Without a main camera the world x and y pass through unconverted.
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

std::shared_ptr<platform::Component> TooltipTrigger::Clone() const {
    // A pending timer isn't copied. The copied anchor still points at the source's object until
    // RemapReferences runs.
    auto t = std::make_shared<TooltipTrigger>();
    t->settings = settings;
    return t;
}

void TooltipTrigger::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectAnchor)
        settings.rectAnchor = platform::AsRect(map.Map(&settings.rectAnchor->gameObject()));
}

}  // namespace Quendar::Core::Utils
