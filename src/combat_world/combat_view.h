#pragma once

#include "combat_world/item_queue_collection.h"
#include "combat_world/portal.h"
#include "combat_world/token_queue.h"
#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/rect_transform.h"
#include "run/combat_model/combat_state_data.h"

namespace Game {

struct BaseGameplayModeData;

// What the combat screen is handed when a round starts.
struct CombatViewState {
    BaseGameplayModeData* data = nullptr;
};

// The combat screen as the combat world and the clip playback drive it. Not a component itself:
// the screen is also a menu view, so it names the scene component that carries it, which the
// world activates and orders among the run screens.
class ICombatView {
public:
    virtual ~ICombatView() = default;
    // The scene component this screen lives on.
    virtual platform::Component& ViewComponent() = 0;
    // The screen's rectangle on its canvas (its component's rect); null when it has none.
    platform::RectTransform* ScreenRect() { return platform::AsRect(&ViewComponent().transform()); }
    virtual platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> SetupAsync(const CombatViewState& state, platform::CancellationToken token) = 0;
    virtual platform::Task<> ShowAsync(platform::CancellationToken token) = 0;
    virtual platform::Task<> HideAsync(platform::CancellationToken token) = 0;
    // The round and wave text.
    virtual void UpdateTurn(const CombatStateData& data) = 0;
    // Clears its item and token queues.
    virtual void DisposeCombat() = 0;
    // The inventory button.
    virtual void ActiveButton(bool active) = 0;

    virtual IItemQueueCollection& ItemQueueCollection() = 0;
    virtual ITokenQueue& TokenQueue() = 0;
    virtual IPortal& ItemPortal() = 0;
    virtual IPortal& TokenPortal() = 0;
};

}  // namespace Game
