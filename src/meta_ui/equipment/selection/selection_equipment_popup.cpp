/*
 * Shows one equipment item in a popup and turns its buttons into calls on the controller that came
 * with the state. InitializeAsync wires the buttons and child widgets. SetupAsync then stores the
 * state in _popupState, which the layout, the taps and the tutorial read later, and fills the
 * header, stats, skills and cost. ShowAsync sizes the panel from the filled parts, plays the
 * opening motion and starts the equip tutorial. RefreshAsync runs set-up and show again with
 * _isMotion off, so new content appears without the motion. Set-up must come before show, because
 * the layout reads heights and visibility that set-up decides.
 */
#include "meta_ui/equipment/selection/selection_equipment_popup.h"

#include <algorithm>
#include <string>
#include <typeinfo>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/equipment_config.h"
#include "core/class_name.h"
#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/global_tooltip_controller.h"
#include "kit/ui/tooltip_system.h"
#include "kit/ui/ui_utils.h"
#include "meta/progression/tutorials_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/equipment/selection/equipment_info_header.h"
#include "meta_ui/equipment/selection/equipment_lists.h"
#include "navigation/common/popup_tweening.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "run/services/ports/resource_operations.h"
#include "run/services/ports/service_port.h"
#include "widgets/base/ui_operations.h"
#include "widgets/button_general.h"
#include "widgets/color_utils.h"
#include "widgets/currency_element.h"

namespace Game::Frontend::UI::Popup::SelectionEquipment {
namespace {

using Overlay = GameSystem::Port<GameSystem::ITutorialsController>;
using Tutorials = RetentionLayer::Tutorials::API;
using Quendar::Core::Utils::GlobalTooltipController;
using Quendar::Core::Utils::TooltipSystem;
using RetentionLayer::TutorialsType;

// A null rect counts as height 0, so an unassigned part simply adds nothing to the sums in
// SetupPosition.
float RectHeight(platform::RectTransform* rect) {
    return rect ? rect->rect().height : 0;
}
// Passes null through, so callers test the returned rect once instead of testing the component as
// well.
platform::RectTransform* PartRect(platform::Component* component) {
    return component ? platform::AsRect(&component->gameObject()) : nullptr;
}
template <class C>
void ShowPart(C* component, bool on) {
    if (component) component->gameObject().SetActive(on);
}
// The popup's own state, or an invalid-cast error naming the state given.
std::shared_ptr<const Meta::SelectionEquipmentPopup::State> OwnState(
    const std::shared_ptr<Navigation::Popup::IPopupState>& state) {
    using Own = Meta::SelectionEquipmentPopup::State;
    // A null state also fails this cast and goes on to the throw below, where it is reported as
    // "null".
    if (auto own = std::dynamic_pointer_cast<const Own>(state)) return own;
    std::string name = "null";
    if (state) {
        // typeid on a reference to a polymorphic object gives the dynamic type, so the message
        // names the concrete state and not the interface.
        const Navigation::Popup::IPopupState& given = *state;
        name = Quendar::Core::ClassName(typeid(given));
    }
    platform::Throw(platform::ExceptionKind::InvalidCast,
                    "The popup state " + name + " is not a " + Quendar::Core::ClassName<Own>());
}

// An action started from a tap: a cancellation by the popup's end is silent, a failure logged.
void Forget(platform::Task<> task) {
    platform::IgnoreCancellation(platform::LogFailures(std::move(task))).Forget();
}

// Colours the owned count only: colour "#FF0000", owned 3 and cost 10 give
// "<#FF0000>3</color>/10".
std::string Amount(const std::string& colour, int32_t owned, int32_t cost) {
    return "<" + colour + ">" + std::to_string(owned) + "</color>/" + std::to_string(cost);
}

}  // namespace

platform::Task<Quendar::Core::Result<>> SelectionEquipmentPopup::InitializeAsync(
    platform::CancellationToken token) {
    // Lets the first SetupAsync prepare the tween and the first ShowAsync play it.
    _isMotion = true;
    // Cancelled by the caller's token or by the popup's destruction, whichever comes first. The
    // source is a local of the coroutine, so it stays alive until the wait below has ended.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    using Quendar::Core::Utils::UIUtils;
    if (btnClose) UIUtils::Inject(*btnClose, this, [this] { Close(); });
    if (btnEquip) UIUtils::Inject(*btnEquip, this, [this] { OnclickEquip(); });
    if (btnUnequip) UIUtils::Inject(*btnUnequip, this, [this] { OnclickUnequip(); });
    if (btnUpgrade) btnUpgrade->SetAction(this, [this] { OnClickUpgrade(); });
    // The children and the base popup initialise as one batch. DropResult turns each Result task
    // into a plain one, so that a single WhenAll can take them all.
    std::vector<platform::Task<>> parts;
    if (containerEquipmentInfo)
        parts.push_back(::Game::Widgets::UIOperations::DropResult(
            containerEquipmentInfo->InitializeAsync(linked.Token())));
    if (materialCurrency)
        parts.push_back(
            ::Game::Widgets::UIOperations::DropResult(materialCurrency->InitializeAsync(linked.Token())));
    if (goldCurrency)
        parts.push_back(
            ::Game::Widgets::UIOperations::DropResult(goldCurrency->InitializeAsync(linked.Token())));
    parts.push_back(::Game::Widgets::UIOperations::DropResult(BasePopup::InitializeAsync(linked.Token())));
    co_await platform::WhenAll(std::move(parts));
    co_return Quendar::Core::Result<>::Ok();
}

// Fills every part from the given state. The state is stored first because SetupCostAsync
// dereferences _popupState without a check.
platform::Task<> SelectionEquipmentPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                     platform::CancellationToken token) {
    _popupState = OwnState(state);
    // Prepared only when ShowAsync will also play it. In a refresh _isMotion is false, so the
    // panel already on screen is not put back to the start of its motion.
    if (_isMotion && popupTweening) popupTweening->Setup();
    SetupButton();
    const Meta::EquipmentModel model = _popupState->equipmentModel;
    const auto table = Config::Loader::Equipments::EquipmentConfig();
    // An item with no row in the equipment table ends the set-up here with a logged error and no
    // exception. The buttons are already set by then; the header, lists, background and cost keep
    // what they had.
    if (!table || table->Get(model.configId).IsErr()) {
        platform::Console::Error("Record not found");
        co_return;
    }
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // A reference into _popupState, which another set-up may replace while this one is waiting.
    // Keep its uses before the co_await below.
    const auto& controller = _popupState->controller;
    std::vector<platform::Task<>> parts;
    parts.push_back(SetupBgContainerEquipment(model.rarity, linked.Token()));
    parts.push_back(SetupCostAsync());
    // The lock toggle follows the same rule as the other buttons: a preview offers no action on
    // the item.
    if (containerEquipmentInfo) containerEquipmentInfo->ActiveButtonLock(!Has(Functions::Preview));
    // Without a controller there is nobody to ask, so the item is shown as unlocked.
    const LockState lockState = controller ? controller->GetLockState(model.guid) : LockState::Unlocked;
    if (containerEquipmentInfo)
        parts.push_back(containerEquipmentInfo->SetupAsync(
            {model, lockState,
             platform::Delegate<int32_t>::Bind(this, &SelectionEquipmentPopup::OnClickToggle)},
            linked.Token()));
    if (containerBasicStat)
        parts.push_back(containerBasicStat->SetupAsync({model.GetEquipmentStats()}, linked.Token()));
    if (containerEquipmentSkills)
        parts.push_back(containerEquipmentSkills->SetupAsync({model}, linked.Token()));
    // All parts load side by side, and callers lay out only after this wait, when the lists hold
    // their final rows.
    co_await platform::WhenAll(std::move(parts));
}

// Replaces the content of an open popup. _isMotion stays false until HideAsync sets it again, so
// several refreshes in a row all skip the tween. ShowAsync is still needed, since new stats,
// skills or cost change the heights.
platform::Task<> SelectionEquipmentPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                       platform::CancellationToken token) {
    _isMotion = false;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await SetupAsync(std::move(state), linked.Token());
    co_await ShowAsync(linked.Token());
}

// The layout comes before the tween so that the panel moves at its final size. The tutorial comes
// after it, when the button it points at has stopped moving.
platform::Task<> SelectionEquipmentPopup::ShowAsync(platform::CancellationToken token) {
    SetupPosition();
    if (_isMotion && popupTweening) co_await popupTweening->Show(token);
    TriggerNotification();
}

platform::Task<> SelectionEquipmentPopup::HideAsync(platform::CancellationToken token) {
    // Undoes the false left by a refresh, so the next opening is animated again.
    _isMotion = true;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (popupTweening) co_await popupTweening->Hide(linked.Token());
    co_await BasePopup::HideAsync(token);
}

// Updates the header's lock alone; nothing else in the popup depends on it, so no set-up or layout
// is run.
void SelectionEquipmentPopup::UpdateLockState(LockState lockState) {
    if (containerEquipmentInfo) containerEquipmentInfo->UpdateLockState(lockState);
}

// Preview overrides every other flag. At the last level the upgrade button stays visible, and
// SetupCostAsync greys it.
void SelectionEquipmentPopup::SetupButton() {
    if (Has(Functions::Preview)) {
        ShowPart(btnEquip, false);
        ShowPart(btnUnequip, false);
        ShowPart(btnUpgrade, false);
        return;
    }
    ShowPart(btnEquip, Has(Functions::Equip));
    ShowPart(btnUnequip, Has(Functions::Unequip));
    ShowPart(btnUpgrade, Has(Functions::Upgrade) || Has(Functions::MaxLevel));
}

// Decides whether the cost row is shown and whether the upgrade button is grey. It takes no token:
// the currency set-ups it starts are bound to the popup's destruction alone.
platform::Task<> SelectionEquipmentPopup::SetupCostAsync() {
    // SetupPosition later reads this active flag to decide whether the cost row takes up height,
    // so each path out of this method sets it.
    const auto shownRow = [this](bool on) {
        if (rectContainerCost) rectContainerCost->gameObject().SetActive(on);
    };
    // Only an equipped item below its slot's last level has a cost.
    const int32_t mask = static_cast<int32_t>(Functions::Unequip) | static_cast<int32_t>(Functions::MaxLevel);
    // Masking drops the other flags and tests two bits at once. Unequip with Upgrade leaves
    // Unequip and goes on; Unequip with MaxLevel leaves both bits and stops here; Equip with
    // Upgrade leaves 0 and stops too.
    if ((_popupState->functions & mask) != static_cast<int32_t>(Functions::Unequip)) {
        if (btnUpgrade) btnUpgrade->SetGrayscale(true);
        shownRow(false);
        co_return;
    }
    const std::shared_ptr<Meta::ISelectionController> controller = _popupState->controller;
    if (!controller) {
        shownRow(false);
        co_return;
    }
    const int32_t slotIndex = _popupState->equipmentModel.GetSlotEquipment();
    auto costs = controller->GetCosts(slotIndex);
    if (costs.IsErr()) {
        // No pair to read: the row stays hidden and the upgrade grey; the controller answers a tap.
        platform::Console::Warning("SelectionEquipmentPopup: no upgrade cost for slot " +
                                   std::to_string(slotIndex) + ": " + costs.Message.value_or(""));
        if (btnUpgrade) btnUpgrade->SetGrayscale(true);
        shownRow(false);
        co_return;
    }
    shownRow(true);
    // The pair's order matters: gold first, material second.
    const Resource gold = costs.Value.first;
    const Resource material = costs.Value.second;
    const int32_t ownedMaterial = controller->GetCurrentAmountWithCost(material.type, material.id);
    const int32_t ownedGold = controller->GetCurrentAmountWithCost(gold.type, gold.id);
    // Owning exactly the cost is enough: 50 of 50 is not short, 49 of 50 is.
    const bool shortMaterial = ownedMaterial < material.amount;
    const bool shortGold = ownedGold < gold.amount;
    // One shortage is enough to grey the button. Passing false matters as well, as it clears the
    // grey left by an earlier set-up.
    if (btnUpgrade) btnUpgrade->SetGrayscale(shortMaterial || shortGold);
    const auto& colours = ::Game::Widgets::ColorUtils::HexColorByModifierType();
    // Uses the shared decrease and increase colours, and falls back to this popup's own constants
    // when the table has no entry for the type.
    const auto colourOf = [&colours](bool isShort) {
        const auto it = colours.find(isShort ? TokenModifierType::Decrease : TokenModifierType::Increase);
        return it != colours.end() ? it->second : std::string(isShort ? kShortColour : kEnoughColour);
    };
    std::vector<platform::Task<>> parts;
    using CurrencyState = ::Game::Widgets::CurrencyElementState;
    // Both tooltip handlers are passed without an object, so the currency widgets hold no pointer
    // to this popup through them.
    const auto stateOf = [](const Resource& resource) {
        return CurrencyState{resource, GoodsState::CanBuy,
                             CurrencyState::OnClickTooltip(&SelectionEquipmentPopup::OnClickTooltip),
                             platform::Delegate<>(&SelectionEquipmentPopup::OnHideTooltip)};
    };
    if (materialCurrency)
        parts.push_back(materialCurrency->SetupAsync(stateOf(material), GetDestroyCancellationToken()));
    if (goldCurrency) {
        // An upgrade that costs no gold hides the gold element. The flag is set both ways, so the
        // element comes back when a later set-up has a gold cost.
        const bool showGold = gold.amount >= 1;
        ShowPart(goldCurrency, showGold);
        if (showGold) parts.push_back(goldCurrency->SetupAsync(stateOf(gold), GetDestroyCancellationToken()));
    }
    co_await platform::WhenAll(std::move(parts));
    // Written after the currency set-ups have finished, so that the "owned/cost" text replaces
    // whatever amount they put there.
    if (materialCurrency)
        materialCurrency->SetTextValue(Amount(colourOf(shortMaterial), ownedMaterial, material.amount));
    if (goldCurrency) goldCurrency->SetTextValue(Amount(colourOf(shortGold), ownedGold, gold.amount));
}

// Stacks the stats and skills in the scroll content, then fits the panel around them up to
// kPanelMaxHeight. Run it after set-up, since it relies on the lists' rows and on the cost row's
// active flag.
void SelectionEquipmentPopup::SetupPosition() {
    float statsH = 0, skillsH = 0;
    if (containerBasicStat) {
        // RefreshSize places the rows and must come before Height, which only returns a stored
        // value.
        containerBasicStat->RefreshSize();
        statsH = containerBasicStat->Height();
    }
    if (containerEquipmentSkills) {
        containerEquipmentSkills->RefreshSize();
        skillsH = containerEquipmentSkills->Height();
    }
    // The 64 is 32 above the stats, 24 between the lists and 8 below the skills. With stats 240
    // and skills 330 the content is 634 high, and the skills start at -32 - (240 + 24) = -296.
    const float contentH = statsH + skillsH + 64;
    platform::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    if (content) content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, contentH);
    if (auto* rect = PartRect(containerBasicStat)) rect->SetAnchoredPosition({0, -32});
    if (auto* rect = PartRect(containerEquipmentSkills)) rect->SetAnchoredPosition({0, -32 - (statsH + 24)});
    const bool costShown = rectContainerCost && rectContainerCost->gameObject().activeSelf();
    const float costH = costShown ? RectHeight(rectContainerCost) + kCostMargin : 0;
    const bool preview = Has(Functions::Preview);
    if (rectContainerButton) rectContainerButton->gameObject().SetActive(!preview);
    // A preview hides the button row but keeps a fixed bottom margin in its place.
    const float buttonsH = preview ? kPreviewBottom : RectHeight(rectContainerButton);
    // The gaps here add up to 80, against 64 in the content. With stats 240 and skills 330, an
    // uncapped panel leaves a view of 650 for content of 634.
    const float panelH = std::min(
        EquipmentInfo::ContainerEquipmentInfo::Height + 32 + statsH + 24 + skillsH + 24 + costH + buttonsH,
        kPanelMaxHeight);
    if (rectContent) rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, panelH);
    const float viewH = panelH - EquipmentInfo::ContainerEquipmentInfo::Height - costH - buttonsH;
    if (auto* view = PartRect(scrollRect))
        view->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, viewH);
    if (scrollRect) {
        // Scrolling turns on only when the cap takes more than the 16 spare units. A view cut from
        // 650 to 610 scrolls content of 634; an uncapped one never does.
        scrollRect->settings().vertical = contentH > viewH;
        // Set after the content and view sizes, because a normalised position is relative to both.
        // Every layout, a refresh included, brings the list back to its top.
        scrollRect->SetVerticalNormalizedPosition(1);
    }
}

platform::Task<> SelectionEquipmentPopup::SetupBgContainerEquipment(RetentionLayer::EquipmentRarity rarity,
                                                                    platform::CancellationToken token) {
    co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
        imageBackground,
        ResourceUtils::GetContainerEquipmentDescriptionByRarityAddress(
            RetentionLayer::EquipmentRarityExtensions::ParseRarity(rarity)),
        token);
}

// Common path of the equip, unequip and upgrade taps. It takes a plain function pointer, so the
// lambdas passed in must capture nothing and get all they need as arguments. Without a state or
// controller the tap does nothing.
void SelectionEquipmentPopup::Fire(platform::Task<> (*action)(Meta::ISelectionController&, int32_t, int32_t,
                                                              platform::CancellationToken)) {
    if (!_popupState || !_popupState->controller) return;
    // Local copies, so the call keeps a valid controller and model even if it leads to a new
    // set-up that replaces _popupState.
    const std::shared_ptr<Meta::ISelectionController> controller = _popupState->controller;
    const Meta::EquipmentModel model = _popupState->equipmentModel;
    Forget(action(*controller, model.GetSlotEquipment(), model.guid, GetDestroyCancellationToken()));
}

// Reached from the button and also from the end of the equip tutorial.
void SelectionEquipmentPopup::OnclickEquip() {
    Fire([](Meta::ISelectionController& c, int32_t slot, int32_t guid, platform::CancellationToken token) {
        return c.EquipAsync(slot, guid, std::move(token));
    });
}

void SelectionEquipmentPopup::OnclickUnequip() {
    Fire([](Meta::ISelectionController& c, int32_t slot, int32_t guid, platform::CancellationToken token) {
        return c.UnequipAsync(slot, guid, std::move(token));
    });
}

void SelectionEquipmentPopup::OnClickUpgrade() {
    // Grey or not: the controller says why an upgrade cannot be made.
    Fire([](Meta::ISelectionController& c, int32_t slot, int32_t guid, platform::CancellationToken token) {
        return c.UpgradeAsync(slot, guid, std::move(token));
    });
}

// Bound as the header's lock callback in SetupAsync. It works on the guid the header passes and
// needs no slot, so it does not go through Fire.
void SelectionEquipmentPopup::OnClickToggle(int32_t guid) {
    if (!_popupState || !_popupState->controller) return;
    const std::shared_ptr<Meta::ISelectionController> controller = _popupState->controller;
    Forget(controller->ToggleLockAsync(guid, GetDestroyCancellationToken()));
}

// Shows the economy tooltip beside the tapped currency. The processor is registered first; if it
// is refused, the current tooltip is hidden and nothing new is shown.
void SelectionEquipmentPopup::OnClickTooltip(
    Resource resource, Quendar::Core::Utils::ITooltipProcessor* tooltipProcessor,
    Quendar::Core::Utils::ITooltipPointerProcessor* pointerProcessor) {
    if (GlobalTooltipController::SetTooltipProcessor(tooltipProcessor).IsErr()) {
        OnHideTooltip();
        return;
    }
    platform::RectTransform* rect = tooltipProcessor ? tooltipProcessor->RectTransform() : nullptr;
    const platform::Vector2 size =
        rect ? platform::Vector2{rect->rect().width, rect->rect().height} : platform::Vector2{0, 0};
    const platform::Vector2 pivot = rect ? rect->pivot() : platform::Vector2{0.5f, 0.5f};
    (void)GlobalTooltipController::SetTooltipPointerProcessor(pointerProcessor);
    auto* system = TooltipSystem::Instance();
    if (!system || !rect) return;
    // The offset is the pivot's share of the size plus 24 on each axis. A 120 by 80 element with a
    // central pivot gives 60 + 24 = 84 and 40 + 24 = 64.
    auto state = std::make_shared<const GameSystem::EconomyTooltipState>(
        std::move(resource),
        RetentionLayer::Economy::GResources::Operations::ResourceOperations::kUpperCentre, rect->position(),
        platform::Vector2{size.x * pivot.x + 24, size.y * pivot.y + 24}, true);
    platform::LogFailures(system->ShowEconomyAsync(std::move(state), {})).Forget();
}

// Also the way out when a processor is refused. The processor is cleared whether or not a tooltip
// system exists.
void SelectionEquipmentPopup::OnHideTooltip() {
    if (TooltipSystem::IsExist()) {
        if (auto* system = TooltipSystem::Instance()) system->HideEconomy();
    }
    GlobalTooltipController::ClearProcessor();
}

// ---- the equip tutorial ----

void SelectionEquipmentPopup::TriggerNotification() {
    // Not awaited, so ShowAsync completes while the tutorial waits or runs. This happens on each
    // show, refreshes included; the checks in TriggerTutorialAsync stop the repeats.
    Forget(TriggerTutorialAsync(GetDestroyCancellationToken()));
}

// Starts the equip tutorial only between two milestones: the silver chest tutorial is finished and
// the equip one is not.
platform::Task<> SelectionEquipmentPopup::TriggerTutorialAsync(platform::CancellationToken token) {
    if (!Tutorials::IsFinishTutorial(TutorialsType::OpenSilverChest)) co_return;
    if (Tutorials::IsFinishTutorial(TutorialsType::EquipEquipment)) co_return;
    // Only the equip button finishes the step; a preview or a worn item has none to point at.
    if (!Has(Functions::Equip) || Has(Functions::Preview)) co_return;
    // Must precede the Overlay::Get calls below, which need an installed port.
    if (!Overlay::IsInstalled()) co_return;
    if (Overlay::Get().IsRunning())
        co_await platform::WaitUntil([] { return Overlay::Get().IsFinish(); }, token);
    // A local of this coroutine, so it outlives the awaited TriggerAsync, which works through its
    // reference to the popup.
    TriggerTutorialEquip flow(*this);
    co_await flow.TriggerAsync(std::move(token));
}

std::vector<GameSystem::TutorialProvider> SelectionEquipmentPopup::GetTutorialProviders() {
    SelectionEquipmentPopup* popup = this;
    // The raw popup pointer does not keep the popup alive. The closure first locks this weak
    // pointer and checks IsAlive, and only then touches the popup; otherwise it returns an empty
    // focus target.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    // Read when the step runs, after the panel's motion.
    GameSystem::SharedFunction<GameSystem::FocusTarget()> focus = [popup, alive] {
        auto self = alive.lock();
        platform::RectTransform* rect = self && self->IsAlive() ? PartRect(popup->btnEquip) : nullptr;
        return rect ? GameSystem::FocusTarget::FromRectTransform(*rect) : GameSystem::FocusTarget{};
    };
    return {GameSystem::TutorialProvider::Normal(0, std::move(focus), GameSystem::CursorPreset::PressDown)};
}

platform::Task<> SelectionEquipmentPopup::TriggerTutorialEquip::TriggerAsync(
    platform::CancellationToken token) {
    GameSystem::ITutorialsController::State state;
    state.providers = _selectionPopup.GetTutorialProviders();
    SelectionEquipmentPopup* popup = &_selectionPopup;
    std::weak_ptr<platform::Component> alive = popup->weak_from_this();
    // Captures the popup and not this flow object, and builds a new flow when called, so the
    // callback does not depend on how long the first one lives. A popup that has ended by then is
    // left alone, and the tutorial is not marked finished.
    state.onFinish = [popup, alive] {
        if (auto self = alive.lock(); self && self->IsAlive()) TriggerTutorialEquip(*popup).OnFinish();
    };
    co_await Overlay::Get().RunAsync(std::move(state), std::move(token));
}

// Marks the tutorial finished before equipping. If the equip leads to a refresh, its ShowAsync
// then finds the tutorial done and does not start it again.
void SelectionEquipmentPopup::TriggerTutorialEquip::OnFinish() {
    Tutorials::FinishTutorial(TutorialsType::EquipEquipment);
    _selectionPopup.OnclickEquip();
}

// Copies the references only, and they still point at the original's parts until RemapReferences
// runs. The state and motion flag are not carried over, so a copy needs its own initialisation and
// set-up. A new reference field must be added both here and in RemapReferences.
std::shared_ptr<platform::Component> SelectionEquipmentPopup::Clone() const {
    auto copy = std::make_shared<SelectionEquipmentPopup>();
    copy->popupTweening = popupTweening;
    copy->rectContent = rectContent;
    copy->scrollRect = scrollRect;
    copy->imageBackground = imageBackground;
    copy->containerEquipmentInfo = containerEquipmentInfo;
    copy->containerBasicStat = containerBasicStat;
    copy->containerEquipmentSkills = containerEquipmentSkills;
    copy->rectContainerButton = rectContainerButton;
    copy->rectContainerCost = rectContainerCost;
    copy->materialCurrency = materialCurrency;
    copy->goldCurrency = goldCurrency;
    copy->btnClose = btnClose;
    copy->btnUnequip = btnUnequip;
    copy->btnEquip = btnEquip;
    copy->btnUpgrade = btnUpgrade;
    return copy;
}

void SelectionEquipmentPopup::RemapReferences(const platform::CloneMap& map) {
    // Takes the field by reference to rewrite it in place. A RectTransform is mapped through its
    // game object and looked up again there; a null one stays null.
    auto rect = [&](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    popupTweening = map.MapComponent(popupTweening);
    rect(rectContent);
    scrollRect = map.MapComponent(scrollRect);
    imageBackground = map.MapComponent(imageBackground);
    containerEquipmentInfo = map.MapComponent(containerEquipmentInfo);
    containerBasicStat = map.MapComponent(containerBasicStat);
    containerEquipmentSkills = map.MapComponent(containerEquipmentSkills);
    rect(rectContainerButton);
    rect(rectContainerCost);
    materialCurrency = map.MapComponent(materialCurrency);
    goldCurrency = map.MapComponent(goldCurrency);
    btnClose = map.MapComponent(btnClose);
    btnUnequip = map.MapComponent(btnUnequip);
    btnEquip = map.MapComponent(btnEquip);
    btnUpgrade = map.MapComponent(btnUpgrade);
}

}  // namespace Game::Frontend::UI::Popup::SelectionEquipment
