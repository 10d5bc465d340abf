/*
 * Finds the shown choice that carries a given option index and clicks its centre, provided the
 * click would land on it. The search goes from the view to its choice container, the current row
 * and that row's elements, and gives up at the first stage that is not ready.
 */
#include "app/headless/choice_pointer_driver.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"
#include "run_ui/stage_event/container_choice.h"
#include "run_ui/stage_event/stage_event_view.h"

namespace Game::App::Headless {
namespace {

// The rect's centre on the screen (no rotation on the choice buttons).
platform::Vector2 ScreenCentre(const platform::RectTransform& rect) {
    // Corners 0 and 2 are diagonal opposites, so their average is the centre: (10, 20) and (30,
    // 60) give (20, 40).
    const auto corners = rect.GetWorldCorners();
    const platform::Vector3 world{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    const platform::Canvas* root = platform::RootCanvasOf(rect.gameObject());
    return root ? root->WorldToScreen(world) : platform::Vector2{world.x, world.y};
}

}  // namespace

ChoicePointerDriver::ChoicePointerDriver(IStageEventView& view) : view_(&view) {}

bool ChoicePointerDriver::TappablePoint(int32_t index, platform::Vector2& screenPoint) const {
    // The cast yields null for any other implementation of the interface, which then counts as not
    // tappable.
    auto* view = dynamic_cast<RunUI::StageEventView*>(view_);
    if (!view || !view->gameObject().activeInHierarchy()) return false;
    auto* choices = view->settings.containerChoice;
    if (!choices || !choices->Interactable()) return false;
    auto* row = choices->CurrentRow();
    if (!row) return false;
    for (auto* element : row->settings.elements) {
        // The index compared is the one in the element's state, not its place in the row, and
        // hidden elements are passed over. The first match settles the answer, whether or not it
        // can be tapped.
        if (!element || !element->gameObject().activeInHierarchy() || element->state().index != index)
            continue;
        auto* button = element->settings.btnOnClick;
        if (!button || !button->IsInteractable()) return false;
        const platform::RectTransform* rect = platform::AsRect(&button->gameObject());
        if (!rect) return false;
        screenPoint = ScreenCentre(*rect);
        // Only a tap that reaches the button: a popup or a banner over it takes it first.
        const auto hits = platform::UiSystem::Main().RaycastAll(screenPoint);
        if (hits.empty()) return false;
        for (const platform::GameObject* hit = hits.front().gameObject; hit; hit = hit->parent())
            if (hit == &button->gameObject()) return true;
        return false;
    }
    return false;
}

// Only a click that was really queued is counted.
bool ChoicePointerDriver::Tap(int32_t index) {
    platform::Vector2 at{};
    if (!TappablePoint(index, at)) return false;
    pointer_.Click(at);
    ++taps_;
    return true;
}

}  // namespace Game::App::Headless
