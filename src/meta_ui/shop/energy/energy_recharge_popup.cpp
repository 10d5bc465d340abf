/*
 * Shows the owned energy, its two countdowns and the three packs. A state arrives through
 * SetupAsync or RefreshAsync, and both draw it with SetupUIAsync. In between, the subscription
 * made in SetupAsync reports each new amount to OnEnergyChanged, which updates the energy text and
 * the countdowns but not the packs; those change only with a new state. HideAsync ends the
 * subscription, so a hidden popup needs SetupAsync, not just RefreshAsync, to follow the energy
 * again.
 */
#include "meta_ui/shop/energy/energy_recharge_popup.h"

#include <utility>
#include <vector>

#include "config/types/meta_resource_kinds.h"
#include "kit/ui/ui_utils.h"
#include "meta/economy/inventories_api.h"
#include "meta/energy/stamina_api.h"
#include "meta/notification/noti_system.h"
#include "meta/rewards/resource_operations.h"
#include "meta/time/timer_countdown.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/selectable.h"
#include "widgets/base/ui_operations.h"
#include "widgets/currency_element.h"
#include "widgets/ui_utils.h"

namespace Game::MetaUI::Shop {
namespace {

using RetentionLayer::StaminaType;
using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using Noti = RetentionLayer::Notification::NotiSystem;

// Used for the state's amount and for later changes alike, so both give the same format. The
// capacity is read at each call and not kept.
std::string EnergyText(int32_t amount) {
    return ::Game::Widgets::UIUtils::FormattedStaminaNumberWithColor(
        static_cast<float>(amount), RetentionLayer::StaminaAPI::GetStaminaCapacity(StaminaType::Energy));
}

}  // namespace

platform::Task<Quendar::Core::Result<>> EnergyRechargePopup::InitializeAsync(
    platform::CancellationToken token) {
    if (settings.buttonHide)
        Quendar::Core::Utils::UIUtils::Inject(*settings.buttonHide, this, [this] { Close(); });
    std::vector<platform::Task<>> packs;
    // Packs that are unset or destroyed are passed over. DropResult turns the differing task type
    // into one that WhenAll takes, so a pack's error result does not reach the caller; the result
    // returned is that of the base popup, which is initialized last.
    for (auto* pack : {settings.energyPackAds, settings.energyPackCurrency, settings.energyPackFree})
        if (platform::IsAlive(pack))
            packs.push_back(::Game::Widgets::UIOperations::DropResult(pack->InitializeAsync(token)));
    co_await platform::WhenAll(std::move(packs));
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> EnergyRechargePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                 platform::CancellationToken token) {
    if (settings.popupTweening) settings.popupTweening->Setup();
    // Ends the earlier subscription before a new one is looked for, so a popup set up twice does
    // not get each change twice, and no old one lingers when no counter is found.
    _disposable.Dispose();
    // The counter calls back at once with the current amount; the member ends it with the popup.
    const auto& counters = Noti::Inventories::ObservableResources();
    const auto it =
        counters.find(RetentionLayer::Economy::Inventories::ObservableKey(ResourceType::Stamina, Id(0)));
    // Subscribing runs OnEnergyChanged before SetupUIAsync has stored the state, so on a first
    // setup _state is still null during that call. Without a counter the popup still shows the
    // state's amount but does not follow it.
    if (it != counters.end())
        _disposable = it->second->Subscribe([this](int32_t amount) { OnEnergyChanged(amount); });
    // The cast gives null for a state of another type, which SetupUIAsync answers with an
    // exception.
    co_await SetupUIAsync(std::dynamic_pointer_cast<const State>(state), token);
}

platform::Task<> EnergyRechargePopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                   platform::CancellationToken token) {
    co_await SetupUIAsync(std::dynamic_pointer_cast<const State>(state), token);
}

platform::Task<> EnergyRechargePopup::ShowAsync(platform::CancellationToken token) {
    if (settings.popupTweening) co_await settings.popupTweening->Show(token);
    co_await BasePopup::ShowAsync(token);
}

platform::Task<> EnergyRechargePopup::HideAsync(platform::CancellationToken token) {
    // Ended before the hiding animation is awaited, so no energy change redraws the popup or
    // restarts its countdowns while it closes.
    _disposable.Dispose();
    if (settings.popupTweening) co_await settings.popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

platform::Task<> EnergyRechargePopup::SetupUIAsync(std::shared_ptr<const State> state,
                                                   platform::CancellationToken token) {
    // Checked before the member is replaced, so a wrong state leaves the previous one in place.
    if (!state)
        platform::Throw(platform::ExceptionKind::InvalidCast,
                        "EnergyRechargePopup needs an EnergyRechargePopup::State");
    _state = std::move(state);
    SetupEnergyTimer(_state->energyResource.amount);
    std::vector<platform::Task<>> started;
    started.push_back(SetupEnergyAsync(token));
    // These point into _state, which a refresh may replace while the tasks run. That does no harm,
    // because SetupAsync takes its state by value and each element gets its own copy at the call.
    const std::pair<EnergyPackElement*, const EnergyPackElement::State*> packs[] = {
        {settings.energyPackAds, &_state->energyPackAds},
        {settings.energyPackCurrency, &_state->energyPackCurrency},
        {settings.energyPackFree, &_state->energyPackFree}};
    for (const auto& [element, packState] : packs)
        if (platform::IsAlive(element)) started.push_back(element->SetupAsync(*packState, token));
    co_await platform::WhenAll(std::move(started));
}

// Must work from the amount alone and not read _state, which may be null or hold an older amount
// here.
void EnergyRechargePopup::OnEnergyChanged(int32_t amount) {
    if (platform::IsAlive(settings.energyElement)) settings.energyElement->SetTextValue(EnergyText(amount));
    SetupEnergyTimer(amount);
}

void EnergyRechargePopup::SetupEnergyTimer(int32_t currentEnergy) {
    auto* next = settings.nextEnergyTimer;
    auto* full = settings.fullEnergyTimer;
    // Both are stopped first, so that a countdown started for an earlier amount does not run on
    // over the zero written for full energy.
    if (next) next->StopTime();
    if (full) full->StopTime();
    const float capacity = RetentionLayer::StaminaAPI::GetStaminaCapacity(StaminaType::Energy);
    // Energy may lie above the capacity: with a capacity of 30, both 30 and 35 show zero times,
    // while 29 starts the two countdowns.
    if (capacity <= static_cast<float>(currentEnergy)) {
        if (next) next->UpdateTime(Quendar::Core::TickSpan::zero());
        if (full) full->UpdateTime(Quendar::Core::TickSpan::zero());
        return;
    }
    // A countdown at zero stays there until the next change restarts it.
    if (next) next->StartTime(Operations::GetNextWithdrawnDuration(StaminaType::Energy));
    if (full) full->StartTime(Operations::GetFullWithdrawnDuration(StaminaType::Energy));
}

platform::Task<> EnergyRechargePopup::SetupEnergyAsync(platform::CancellationToken token) {
    if (!platform::IsAlive(settings.energyElement)) co_return;
    ::Game::Widgets::CurrencyElementState energy;
    energy.resource = _state->energyResource;
    energy.currencyState = GoodsState::CanBuy;
    co_await settings.energyElement->SetupAsync(std::move(energy), token);
    // Written after the widget's own setup has finished, so that the text with the capacity is the
    // one that remains.
    settings.energyElement->SetTextValue(EnergyText(_state->energyResource.amount));
}

std::shared_ptr<platform::Component> EnergyRechargePopup::Clone() const {
    auto copy = std::make_shared<EnergyRechargePopup>();
    // Neither the state nor the subscription is copied, so a clone shows and follows nothing until
    // its own SetupAsync.
    copy->settings = settings;
    return copy;
}

void EnergyRechargePopup::RemapReferences(const platform::CloneMap& map) {
    // The packs and timers must be mapped along with the rest, or a cloned popup would set up the
    // elements of its source.
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    settings.nextEnergyTimer = map.MapComponent(settings.nextEnergyTimer);
    settings.fullEnergyTimer = map.MapComponent(settings.fullEnergyTimer);
    settings.energyElement = map.MapComponent(settings.energyElement);
    settings.energyPackAds = map.MapComponent(settings.energyPackAds);
    settings.energyPackCurrency = map.MapComponent(settings.energyPackCurrency);
    settings.energyPackFree = map.MapComponent(settings.energyPackFree);
    settings.buttonHide = map.MapComponent(settings.buttonHide);
}

}  // namespace Game::MetaUI::Shop
