/*
 * Passes the combat world's HUD calls on to the panels held in settings, and turns presses of the
 * settings and sign-in buttons into calls on the world and the popup controller. InitializeAsync
 * stores the world and starts one set-up per panel. After that, calls reach a needed panel through
 * Required, which throws when it is missing, while optional buttons are skipped after an IsAlive
 * check. Panel calls that are awaited here get a token linked to the HUD's destruction.
 * StartCombat and DisposeCombat switch the player panel and the spell bar between their battle and
 * stage looks.
 */
#include "combat_presentation/hud/ingame_ui_controller.h"

#include <exception>
#include <string>
#include <utility>

#include "combat_presentation/hud/button_game_speed.h"
#include "combat_presentation/hud/cast_spell_panel.h"
#include "combat_presentation/hud/chest_panel.h"
#include "combat_presentation/hud/container_day.h"
#include "combat_presentation/hud/player.h"
#include "combat_presentation/hud/recruit_phase_panel.h"
#include "combat_presentation/hud/spell_container.h"
#include "combat_presentation/hud/warning_enemy_panel.h"
#include "combat_world/combat_world.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/subscribe_sequential.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/selectable.h"
#include "run/services/ports/manage_account_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::Hud {

using platform::CancellationToken;
using platform::CancellationTokenSource;
using platform::Task;
using Quendar::Core::Result;

namespace {

// True when the two values share at least one bit, so a value of 0 has no feature at all.
bool Has(IIngameUIController::Features value, IIngameUIController::Features flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

void Show(platform::Button* button, bool visible) {
    if (platform::IsAlive(button)) button->gameObject().SetActive(visible);
}

template <class T>
T& Required(T* part, const char* name) {
    // The name is used only in the message, for example "The battle HUD has no chest panel."
    if (!platform::IsAlive(part))
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string("The battle HUD has no ") + name + ".");
    return *part;
}

// A set-up that throws before its task exists fails that set-up only.
template <class F>
Task<Result<>> Guarded(F&& start) {
    // Only a throw made while start() itself runs is caught here. A failure later in the set-up
    // already travels in the task it returned.
    try {
        return start();
    } catch (...) {
        // As a failed task the exception reaches WhenAll like any other failure, and the loop in
        // InitializeAsync still starts the remaining panels.
        return platform::FromException<Result<>>(std::current_exception());
    }
}

}  // namespace

Task<Result<>> IngameUIController::InitializeAsync(CombatWorld& world, CancellationToken token) {
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const CancellationToken t = linked.Token();
    // Borrowed, not owned: the world must stay alive for as long as the settings button can be
    // pressed.
    _combatWorld = &world;
    if (platform::IsAlive(settings.btnSetting)) {
        // Removing this HUD's listener first keeps a single one after a repeated initialisation.
        // Without it, one press would call OnClickSetting twice.
        settings.btnSetting->onClick.RemoveListener(this);
        settings.btnSetting->onClick.AddListener(this, [this] { OnClickSetting(); });
    }
    // Started in this order, awaited together; the answers are not read, a throw fails the whole.
    static constexpr Initialisation kOrder[] = {
        Initialisation::GameSpeed,         Initialisation::ChestPanel,     Initialisation::RecruitPhasePanel,
        Initialisation::PlayerInformation, Initialisation::ContainerDay,   Initialisation::WarningEnemyPanel,
        Initialisation::CastSpellPanel,    Initialisation::SpellContainer,
    };
    std::vector<Task<Result<>>> setups;
    // Guarded calls the lambda before push_back receives the task, so capturing the loop variable
    // by reference holds, and the set-ups start in the order of kOrder.
    for (Initialisation which : kOrder)
        setups.push_back(Guarded([&] { return StartInitialisation(which, world, t); }));
    co_await platform::WhenAll(std::move(setups));
    co_return Result<>::Ok();
}

// Finds the panel for one step and starts its set-up; the player panel is the one that also
// receives the world. This is a plain function, not a coroutine, so a missing panel throws out of
// the call itself, and Guarded in InitializeAsync turns that into a failed task.
Task<Result<>> IngameUIController::StartInitialisation(Initialisation which, CombatWorld& world,
                                                       CancellationToken t) {
    switch (which) {
        case Initialisation::GameSpeed:
            return Required(settings.btnGameSpeed, "game-speed button").InitializeAsync(t);
        case Initialisation::ChestPanel:
            return Required(settings.chestPanel, "chest panel").InitializeAsync(t);
        case Initialisation::RecruitPhasePanel:
            return Required(settings.recruitPhasePanel, "turn banner").InitializeAsync(t);
        case Initialisation::PlayerInformation:
            return Required(settings.playerInformation, "player panel").InitializeAsync(world, t);
        case Initialisation::ContainerDay:
            return Required(settings.containerDay, "day track").InitializeAsync(t);
        case Initialisation::WarningEnemyPanel:
            return Required(settings.warningEnemyPanel, "warning panel").InitializeAsync(t);
        case Initialisation::CastSpellPanel:
            return Required(settings.castSpellPanel, "cast-spell panel").InitializeAsync(t);
        case Initialisation::SpellContainer:
            return Required(settings.spellContainer, "spell bar").InitializeAsync(t);
    }
    // Each listed case returns, so this is reached only by a value outside the enum. A new
    // enumerator needs a case above and an entry in kOrder.
    platform::Throw(platform::ExceptionKind::InvalidOperation, "Unknown HUD initialisation.");
}

// Writes the visibility of all three buttons on each call, so a feature left out of the mask is
// hidden rather than left as it was. With SignIn alone, the settings and game-speed buttons
// disappear.
void IngameUIController::ToggleFeatures(Features features) {
    Show(settings.btnSetting, Has(features, Features::Settings));
    if (platform::IsAlive(settings.btnGameSpeed))
        settings.btnGameSpeed->gameObject().SetActive(Has(features, Features::GameSpeed));
    Show(settings.btnSignIn, Has(features, Features::SignIn));
}

Task<> IngameUIController::SetupPlayerInformationAsync(std::shared_ptr<PlayerEntity> player,
                                                       CancellationToken token) {
    // The linked source is a local of the coroutine, so it lives until the awaited set-up has
    // ended. The other methods that build one rely on the same lifetime.
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await Required(settings.playerInformation, "player panel")
        .SetupAsync(std::move(player), linked.Token());
}

Task<> IngameUIController::SetupSpellContainerAsync(ISpellBar::State state, CancellationToken token) {
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await Required(settings.spellContainer, "spell bar").SetupAsync(std::move(state), linked.Token());
}

// Shows the currency bar, waits for the amount to be updated and, for an auto-hiding update, holds
// the bar for kHoldSeconds before hiding it. The task therefore covers the hold too: a caller that
// awaits it waits at least one second longer when isAutoHide is true.
Task<> IngameUIController::UpdateCurrencyAsync(CurrencyType currencyType, int32_t quantity, bool isAutoHide,
                                               CancellationToken token) {
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const CancellationToken t = linked.Token();
    Player& player = Required(settings.playerInformation, "player panel");
    // The bar is shown before the update starts, because StartCombat may have hidden it.
    player.ActiveCurrency(true);
    co_await player.UpdateCurrencyAsync(currencyType, quantity, t);
    // Without auto-hide the bar stays visible until another call hides it, such as StartCombat.
    if (!isAutoHide) co_return;
    co_await platform::Delay(kHoldSeconds, t);
    player.ActiveCurrency(false);
}

Task<> IngameUIController::UpdateCurrentDay(std::vector<StageEventType> eventTypes, int32_t currentStage,
                                            int32_t goalStage, CancellationToken token) {
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await Required(settings.containerDay, "day track")
        .SetupAsync(std::move(eventTypes), currentStage, goalStage, linked.Token());
}

Task<> IngameUIController::ActiveNextDayUI(bool active, CancellationToken token) {
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await Required(settings.containerDay, "day track").ActiveNextDayUIAsync(active, linked.Token());
}

Task<> IngameUIController::ShowChestPanelAsync(bool isShow, CancellationToken token) {
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Looked up before the branch, so a missing chest panel is an error for hiding as well as for
    // showing.
    ChestPanel& chest = Required(settings.chestPanel, "chest panel");
    if (isShow)
        co_await chest.OnShowAsync(linked.Token());
    else
        co_await chest.OnHideAsync(linked.Token());
}

Task<> IngameUIController::WarningEnemyAsync(BattleDifficulty battleDifficulty, CancellationToken token) {
    // Returns before the panel is looked up, so a normal battle needs no warning panel in the HUD.
    if (battleDifficulty == BattleDifficulty::Normal) co_return;
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    WarningEnemyPanel& warning = Required(settings.warningEnemyPanel, "warning panel");
    // The hide starts only once the show has finished; the task ends with the warning gone, so a
    // caller can await the whole warning.
    co_await warning.OnShow(linked.Token());
    co_await warning.OnHide(linked.Token());
}

Task<> IngameUIController::ShowRecruitPhasePanelAsync(EntityType type, CancellationToken token) {
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const CancellationToken t = linked.Token();
    RecruitPhasePanel& banner = Required(settings.recruitPhasePanel, "turn banner");
    // Show, hold and hide run strictly one after another, and the caller's wait ends after the
    // hide.
    co_await banner.ShowAsync(type, t);
    co_await platform::Delay(kHoldSeconds, t);
    co_await banner.HideAsync(t);
}

// Not a coroutine: a missing panel throws directly at the caller instead of through the returned
// task. The callback is moved into the panel's state, which brings it together with the spell id
// it will be called with.
Task<> IngameUIController::ShowCastSpellPanelAsync(UsageScope usageScope, int32_t spellId, bool canActivate,
                                                   platform::Vector3 worldClickPosition,
                                                   std::function<void(int32_t)> onActivateAction,
                                                   CancellationToken token) {
    return Required(settings.castSpellPanel, "cast-spell panel")
        .SetupAsync({usageScope, spellId, canActivate, worldClickPosition, std::move(onActivateAction)},
                    std::move(token));
}

// Battle look: effects on, currency bar hidden, spell bar on the Battle scope. DisposeCombat
// undoes each of these, so a change made here needs its counterpart there.
void IngameUIController::StartCombat() {
    Player& player = Required(settings.playerInformation, "player panel");
    player.ActiveEffect(true);
    player.ActiveCurrency(false);
    Required(settings.spellContainer, "spell bar").Swap(UsageScope::Battle);
}

void IngameUIController::DisposeCombat() {
    Player& player = Required(settings.playerInformation, "player panel");
    player.ActiveCurrency(true);
    player.ActiveEffect(false);
    // Puts the bar back on the Stage scope that StartCombat replaced.
    Required(settings.spellContainer, "spell bar").Swap(UsageScope::Stage);
}

void IngameUIController::DisposeRun() {
    // A missing button is skipped instead of reported, so ending a run also works on a HUD without
    // one.
    if (platform::IsAlive(settings.btnGameSpeed)) settings.btnGameSpeed->Dispose();
}

void IngameUIController::OnClickSetting() {
    // The world is null until InitializeAsync has run; a call before that does nothing.
    if (_combatWorld) _combatWorld->OnClickSetting();
}

// Shows or hides the button and then adds a click listener with its own queue. Both are added on
// each call while the button is alive, whatever isShow says, so after two calls one press opens
// the popup twice, one after the other or together as each queue allows.
void IngameUIController::SetSignInButtonActive(bool isShow) {
    Show(settings.btnSignIn, isShow);
    if (!platform::IsAlive(settings.btnSignIn)) return;
    // The optional starts empty, which tells "no press yet" apart from any click number.
    auto clicks = std::make_shared<platform::ReactiveProperty<std::optional<int64_t>>>();
    signInClicks_.push_back(clicks);
    // signInClicks_ owns the property and the listener holds it weakly. Once OnDestroy has cleared
    // the list, lock() gives null and the listener returns without using this.
    settings.btnSignIn->onClick.AddListener([this, weak = std::weak_ptr(clicks)] {
        // The counter is shared by all listeners, so each value set is new: two presses with one
        // listener set 1 and 2, and a press after a second listener is added sets 3 on one
        // property and 4 on the other.
        if (auto c = weak.lock()) c->SetValue(++clickCount_);
    });
    // The handler takes one value at a time: a press made while the popup task is still running
    // waits for that task to end.
    signInSubscriptions_.push_back(platform::SubscribeSequential<std::optional<int64_t>>(
        *clicks,
        [this](std::optional<int64_t>, CancellationToken token) { return BtnSignIn_OnClickedAsync(token); }));
}

Task<> IngameUIController::BtnSignIn_OnClickedAsync(CancellationToken token) {
    using GameSystem::ManageAccountPopupState;
    // The first argument becomes the state's Type, the second its Features.
    auto state = std::make_shared<ManageAccountPopupState>(ManageAccountPopupState::ContentType::Login,
                                                           ManageAccountPopupState::ContentType::All);
    // Awaiting the popup is what holds back the next queued press; returning earlier would let a
    // second popup open over the first.
    co_await GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
        GameSystem::PopupIndex::ManageAccount, std::move(state), token);
}

IPlayerPanel& IngameUIController::PlayerInformation() {
    // The interface returns a reference, so an absent panel can only be reported by throwing.
    return Required(settings.playerInformation, "player panel");
}

ISpellBar& IngameUIController::SpellContainer() {
    return Required(settings.spellContainer, "spell bar");
}

void IngameUIController::OnDestroy() {
    // Subscriptions go first, while the properties they listen to still exist.
    signInSubscriptions_.clear();
    signInClicks_.clear();
}

std::shared_ptr<platform::Component> IngameUIController::Clone() const {
    // Only the settings are copied. The clone has no world, listeners or click queues of its own
    // until InitializeAsync and SetSignInButtonActive are called on it.
    auto copy = std::make_shared<IngameUIController>();
    copy->settings = settings;
    return copy;
}

// Swaps each copied pointer for its counterpart in the cloned hierarchy. A pointer added to
// Settings needs a line here, or the clone would go on driving the original's panel.
void IngameUIController::RemapReferences(const platform::CloneMap& map) {
    settings.btnSetting = map.MapComponent(settings.btnSetting);
    settings.btnSignIn = map.MapComponent(settings.btnSignIn);
    settings.btnGameSpeed = map.MapComponent(settings.btnGameSpeed);
    settings.playerInformation = map.MapComponent(settings.playerInformation);
    settings.spellContainer = map.MapComponent(settings.spellContainer);
    settings.containerDay = map.MapComponent(settings.containerDay);
    settings.warningEnemyPanel = map.MapComponent(settings.warningEnemyPanel);
    settings.recruitPhasePanel = map.MapComponent(settings.recruitPhasePanel);
    settings.chestPanel = map.MapComponent(settings.chestPanel);
    settings.castSpellPanel = map.MapComponent(settings.castSpellPanel);
}

}  // namespace Game::Hud
