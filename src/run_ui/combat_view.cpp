/*
 * Puts the combat screen's parts behind the ICombatView calls that the combat world makes. Both
 * SetupAsync forms end in Apply, which keeps the state and writes the round and wave header;
 * UpdateTurn rewrites that header later without touching the state. The queue and portal getters
 * hand out the parts bound in settings and throw if one is missing, while the header, the button
 * and DisposeCombat skip a missing part.
 */
#include "run_ui/combat_view.h"

#include <utility>

#include <fmt/format.h>

#include "claw_machine/machine/portal.h"
#include "platform/exception.h"
#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/base_gameplay_mode.h"
#include "widgets/item_queue_collection.h"

namespace Game::RunUI {

namespace {

constexpr const char* kInventoryAction = "Inventory";

// Turns an unbound part into a NullReference error that names it, since the getters return
// references and have no way to say "none".
template <class T>
T& Required(T* part, const char* name) {
    if (!part)
        platform::Throw(platform::ExceptionKind::NullReference,
                        std::string("CombatView has no ") + name + ".");
    return *part;
}

}  // namespace

platform::Task<Quendar::Core::Result<>> CombatView::InitializeAsync(platform::CancellationToken token) {
    // A tap on Bag is the "Inventory" action, as its key is: the combat world opens the bag on the
    // action's start. Bound once, however often the screen is initialised.
    if (platform::IsAlive(settings.btnInventory)) {
        // The listener is keyed by this view, so removing it first keeps a second initialisation
        // from making one tap fire the action twice.
        settings.btnInventory->onClick.RemoveListener(this);
        // The action is looked up at the tap, not at binding; if it is absent or disabled the tap
        // does nothing.
        settings.btnInventory->onClick.AddListener(this, [] {
            if (platform::InputAction* action = platform::InputSystem::Main().FindAction(kInventoryAction))
                if (action->enabled()) action->started.Invoke(*action);
        });
    }
    return BaseView::InitializeAsync(std::move(token));
}

platform::Task<> CombatView::SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                        platform::CancellationToken) {
    // A null pointer fails this cast just as a foreign state type does. This is a coroutine, so
    // the throw comes back as a faulted task, and Apply has not run by then.
    auto state = std::dynamic_pointer_cast<const State>(viewState);
    if (!state)
        platform::Throw(platform::ExceptionKind::InvalidCast,
                        "CombatView is set up with a CombatView.State, not another view state.");
    Apply(std::move(state));
    co_return;
}

platform::Task<> CombatView::SetupAsync(const CombatViewState& state, platform::CancellationToken) {
    Apply(std::make_shared<const State>(state.data));
    co_return;
}

// Without a run model or a battle in it the state is still stored, but the header keeps its former
// text.
void CombatView::Apply(std::shared_ptr<const State> state) {
    state_ = std::move(state);
    if (state_->data && state_->data->combatData) UpdateTurn(*state_->data->combatData);
}

platform::Task<> CombatView::ShowAsync(platform::CancellationToken token) {
    return BaseView::ShowAsync(std::move(token));
}

platform::Task<> CombatView::HideAsync(platform::CancellationToken) {
    // Done at once and without the token, so a cancelled caller still gets the screen hidden.
    gameObject().SetActive(false);
    co_return;
}

std::string CombatView::HeaderText(const CombatStateData& data) {
    // The wave index counts from 0 and is shown from 1: turn count 4, index 1 and two waves give
    // "4" and "2/2".
    return fmt::format(kHeaderFormat, data.playerTurnCount, data.waveIndex + 1, data.waves.size());
}

void CombatView::UpdateTurn(const CombatStateData& data) {
    if (platform::IsAlive(settings.runProgressText)) settings.runProgressText->SetText(HeaderText(data));
}

void CombatView::DisposeCombat() {
    if (platform::IsAlive(settings.itemQueueCollection)) settings.itemQueueCollection->DisposeCombat();
    if (platform::IsAlive(settings.tokenQueue)) settings.tokenQueue->Clear();
}

void CombatView::ActiveButton(bool active) {
    if (platform::IsAlive(settings.btnInventory)) settings.btnInventory->SetInteractable(active);
}

IItemQueueCollection& CombatView::ItemQueueCollection() {
    return Required(settings.itemQueueCollection, "item queue");
}
ITokenQueue& CombatView::TokenQueue() {
    return Required(settings.tokenQueue, "token queue");
}
IPortal& CombatView::ItemPortal() {
    return Required(settings.itemPortal, "item portal");
}
IPortal& CombatView::TokenPortal() {
    return Required(settings.tokenPortal, "token portal");
}

std::shared_ptr<platform::Component> CombatView::Clone() const {
    auto copy = std::make_shared<CombatView>();
    // These are still the original's parts; RemapReferences swaps them for the copy's own. The
    // set-up state is not carried over, so a copy has none until its own SetupAsync.
    copy->settings = settings;
    copy->renderMode = renderMode;
    copy->canTransitionToSelf = canTransitionToSelf;
    copy->canvasGroup = canvasGroup;
    return copy;
}

void CombatView::RemapReferences(const platform::CloneMap& map) {
    // A part added to Settings needs a line here too, or a cloned screen would go on driving the
    // original's part.
    settings.runProgressText = map.MapComponent(settings.runProgressText);
    settings.btnInventory = map.MapComponent(settings.btnInventory);
    settings.tokenQueue = map.MapComponent(settings.tokenQueue);
    settings.tokenPortal = map.MapComponent(settings.tokenPortal);
    settings.itemQueueCollection = map.MapComponent(settings.itemQueueCollection);
    settings.itemPortal = map.MapComponent(settings.itemPortal);
    canvasGroup = map.MapComponent(canvasGroup);
}

std::shared_ptr<platform::Component> EmptyView::Clone() const {
    auto copy = std::make_shared<EmptyView>();
    copy->renderMode = renderMode;
    copy->canTransitionToSelf = canTransitionToSelf;
    copy->canvasGroup = canvasGroup;
    return copy;
}

}  // namespace Game::RunUI
