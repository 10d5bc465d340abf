/*
 * Shows the record of a run in two tabs filled from one record controller. SetupAsync must come
 * first: it checks and keeps the state, blocks input and fills the containers; ShowAsync then
 * selects the bag tab, plays the fades and gives input back. A tab tap takes two steps, one that
 * switches and refills the containers and one that moves the highlight and scales the icons.
 * Refills ask the controller again, so they show the record as it stands at the tap. They run
 * detached and carry the component's destroy token.
 */
#include "meta_ui/profile/player_profile_popup.h"

#include <map>
#include <utility>
#include <vector>

#include "combat_world/item_information_utils.h"
#include "kit/ui/ui_utils.h"
#include "meta_ui/profile/container_curses.h"
#include "meta_ui/profile/container_equipments.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/player_record_controller.h"
#include "widgets/container_game_currency.h"
#include "widgets/container_item.h"
#include "widgets/container_perk.h"

namespace Game::MetaUI::Profile {
namespace {

// Takes the task by value, so it lives in this coroutine's frame until it has finished. The Result
// it gives is thrown away, which leaves only exceptions for LogFailures.
template <class T>
platform::Task<> IgnoreResult(platform::Task<Quendar::Core::Result<T>> task) {
    (void)co_await std::move(task);
}

void Show(platform::Component* component, bool on) {
    if (platform::IsAlive(component)) component->gameObject().SetActive(on);
}

void Interactable(platform::Button* button, bool on) {
    if (platform::IsAlive(button)) button->SetInteractable(on);
}

// Wraps the record's plain ids in Id, the form the perk state takes, and keeps the order and the
// stack counts.
std::vector<std::pair<Id, int32_t>> PerkIds(const std::vector<IRecordController::PassivePair>& pairs) {
    std::vector<std::pair<Id, int32_t>> out;
    out.reserve(pairs.size());
    for (const auto& [id, stacks] : pairs) out.emplace_back(Id(id), stacks);
    return out;
}

}  // namespace

// One value for the whole program, created on the first call at (120, 0), the equipment side;
// SetupFillWithTab overwrites it on every switch.
platform::Vector2& PlayerProfilePopup::PositionFillTab() {
    static platform::Vector2 position{kFillX, 0};
    return position;
}

platform::Task<Quendar::Core::Result<>> PlayerProfilePopup::InitializeAsync(
    platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The four containers are started and not waited for, so this method can finish before they
    // do, and a failure in one of them does not change the result returned below.
    if (platform::IsAlive(containerEquipments))
        platform::LogFailures(IgnoreResult(containerEquipments->InitializeAsync(linked.Token()))).Forget();
    if (platform::IsAlive(containerPerk))
        platform::LogFailures(IgnoreResult(containerPerk->InitializeAsync(linked.Token()))).Forget();
    if (platform::IsAlive(containerItem))
        platform::LogFailures(IgnoreResult(containerItem->InitializeAsync(linked.Token()))).Forget();
    if (platform::IsAlive(containerCurses))
        platform::LogFailures(IgnoreResult(containerCurses->InitializeAsync(linked.Token()))).Forget();
    // The three buttons have to be set by now, since they are dereferenced here.
    UIUtils::Inject(*btnClose, this, [this] { Close(); });
    UIUtils::Inject(*btnTabBag, this, [this] { OnClickTabBag(); });
    UIUtils::Inject(*btnTabEquipment, this, [this] { OnClickTabEquipment(); });
    // The base class's result is the one the caller gets.
    co_return co_await BasePopup::InitializeAsync(linked.Token());
}

platform::Task<> PlayerProfilePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Comes before the check so that taps stay blocked while the containers are being filled. It
    // also stays off when the check below throws, as only ShowAsync turns it on again.
    alphaPopup->SetInteractable(false);
    // The cast gives null for a null state and for one of another type, so both end in the same
    // exception. The state kept from an earlier set-up is then still in place.
    auto profile = std::dynamic_pointer_cast<State>(state);
    if (!profile || !profile->RecordController)
        platform::Throw(platform::ExceptionKind::Argument,
                        "PlayerProfilePopup needs a PlayerProfilePopupState with a record controller");
    // Has to be kept before the set-ups below, as they read the record through it.
    _popupState = std::move(profile);
    // Only the run's three currencies (coins, craft gems, perk gems).
    std::map<CurrencyType, int32_t> currencies;
    // The test goes by the enum's number: 0, 1 and 2 pass, 3 does not. Renumbering CurrencyType
    // would change what is shown.
    for (const auto& [type, amount] : _popupState->RecordController->Currencies())
        if (static_cast<uint8_t>(type) < 3) currencies.emplace(type, amount);
    std::vector<platform::Task<>> setups;
    setups.push_back(SetupEquipmentsAsync(linked.Token()));
    setups.push_back(SetupPerksAsync(linked.Token()));
    setups.push_back(SetupItemsAsync(linked.Token()));
    setups.push_back(SetupCursesAsync(linked.Token()));
    if (platform::IsAlive(containerCurrencies)) {
        Game::Widgets::ContainerGameCurrency::State owned{std::move(currencies)};
        setups.push_back(containerCurrencies->SetupAsync(std::move(owned), linked.Token()));
    }
    // The equipment tab is filled and waited for as well, although ShowAsync hides it at first.
    co_await platform::WhenAll(std::move(setups));
}

platform::Task<> PlayerProfilePopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // OnClickTabBag makes the same four switches, but only when a state is kept; here they hold
    // without one. It also starts a new fill of the three bag containers, which ShowAsync does not
    // wait for.
    Show(containerItem, true);
    Show(containerPerk, true);
    Show(containerCurses, true);
    Show(containerEquipments, false);
    // Every opening starts on the bag tab, whatever was chosen before.
    OnClickTabBag();
    // Ending a running fade before the reset keeps it from writing over the 0 set next.
    platform::Tweens::Kill(alphaBtnChangeTab);
    alphaBtnChangeTab->SetAlpha(0);
    platform::Tweens::Kill(rectButtonTab);
    // The tab bar starts at y = 50 and moves to 140. This 0.45 s slide is not awaited, so input
    // comes back after the 0.15 s fades while the bar is still moving.
    rectButtonTab->SetAnchoredPosition({0, 50});
    platform::Tweens::AnchorPosY(rectButtonTab, 140, 0.45f)->SetEase(platform::Ease::OutBack);
    co_await platform::WhenAll(
        platform::Tweens::Fade(alphaBtnChangeTab, 1, 0.15f)->AwaitCompletion(linked.Token()),
        platform::Tweens::Fade(alphaPopup, 1, 0.15f)->AwaitCompletion(linked.Token()));
    alphaPopup->SetInteractable(true);
}

platform::Task<> PlayerProfilePopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The fade is awaited first, so the base class's hide starts only once the popup is
    // transparent.
    co_await platform::Tweens::Fade(alphaPopup, 0, 0.15f)->AwaitCompletion(linked.Token());
    co_await BasePopup::HideAsync(linked.Token());
}

// The open tab's button is switched off and the other one on, so the open tab cannot be tapped
// again and refilled.
void PlayerProfilePopup::OnClickTabBag() {
    Interactable(btnTabBag, false);
    Interactable(btnTabEquipment, true);
    SetupContainerWithTab(TabType::Inventory);
    SetupFillWithTab(TabType::Inventory);
}

void PlayerProfilePopup::OnClickTabEquipment() {
    Interactable(btnTabBag, true);
    Interactable(btnTabEquipment, false);
    SetupContainerWithTab(TabType::Equipment);
    SetupFillWithTab(TabType::Equipment);
}

void PlayerProfilePopup::SetupContainerWithTab(TabType tab) {
    // The Setup methods below dereference _popupState, so a tab chosen before the first set-up has
    // to stop here.
    if (!_popupState) return;
    // A tap has no caller whose token could be passed on, so the work is tied to the component's
    // life.
    const auto token = GetDestroyCancellationToken();
    switch (tab) {
        case TabType::Inventory:
            Show(containerItem, true);
            platform::LogFailures(SetupItemsAsync(token)).Forget();
            Show(containerPerk, true);
            platform::LogFailures(SetupPerksAsync(token)).Forget();
            Show(containerCurses, true);
            platform::LogFailures(SetupCursesAsync(token)).Forget();
            Show(containerEquipments, false);
            break;
        case TabType::Equipment:
            Show(containerItem, false);
            Show(containerPerk, false);
            Show(containerCurses, false);
            Show(containerEquipments, true);
            platform::LogFailures(SetupEquipmentsAsync(token)).Forget();
            break;
    }
}

// Needs no record, so the highlight and the icons move even when SetupContainerWithTab has
// returned early.
void PlayerProfilePopup::SetupFillWithTab(TabType tab) {
    // Two quick taps would otherwise leave two tweens pulling the same rect to opposite ends.
    platform::Tweens::Kill(rectFillBtnChange);
    platform::Tweens::Kill(rectIconChangeBag);
    platform::Tweens::Kill(rectIconChangeEquipment);
    const bool equipment = tab == TabType::Equipment;
    // The bag puts the target at x = -120, the equipment tab at x = 120.
    PositionFillTab() = {equipment ? kFillX : -kFillX, 0};
    // The chosen tab's icon grows to 1.4 and the other goes back to 1.
    if (rectIconChangeBag) platform::Tweens::Scale(rectIconChangeBag, equipment ? 1.0f : 1.4f, 0.2f);
    if (rectIconChangeEquipment)
        platform::Tweens::Scale(rectIconChangeEquipment, equipment ? 1.4f : 1.0f, 0.2f);
    if (rectFillBtnChange)
        platform::Tweens::AnchorPos(rectFillBtnChange, PositionFillTab(), 0.2f)
            ->SetEase(platform::Ease::OutQuad);
}

void PlayerProfilePopup::OnClickItem(int32_t index, Id, int32_t) {
    if (!_popupState) return;
    const auto items = _popupState->RecordController->Items();
    // The index dates from the last fill and the record may have changed since, so the range and
    // the entry itself are both tested. With 3 items, -1 and 3 are refused, and so is a null entry
    // at 1.
    if (index < 0 || static_cast<size_t>(index) >= items.size() || !items[static_cast<size_t>(index)]) {
        platform::Console::Warning("PlayerProfilePopup: no item at " + std::to_string(index));
        return;
    }
    ItemInformationUtils::ShowItem(*items[static_cast<size_t>(index)]);
}

// Perks and curses are shown by id, so unlike an item tap they need neither the index nor the
// record.
void PlayerProfilePopup::OnClickPerk(int32_t, Id id, int32_t) {
    ItemInformationUtils::ShowPerk(id.MainId());
}

void PlayerProfilePopup::OnClickCurse(int32_t, Id id, int32_t) {
    ItemInformationUtils::ShowCurse(id.MainId());
}

// Relies on _popupState being set: SetupAsync assigns it first and SetupContainerWithTab tests it.
// The same holds for the three methods that follow.
platform::Task<> PlayerProfilePopup::SetupEquipmentsAsync(platform::CancellationToken token) {
    if (!platform::IsAlive(containerEquipments)) co_return;
    const auto& record = *_popupState->RecordController;
    ContainerEquipments::State state;
    state.playerId = record.PlayerID();
    for (const auto& [type, stat] : record.Stats()) {
        // Value() runs on a copy, so the record's own stat is left alone and the map gets a plain
        // number.
        Stat copy = stat;
        state.Stats.emplace(type, copy.Value());
    }
    // Takes a new copy of the list, so later changes to the record's list reach the tab only with
    // the next fill. ContainerEquipmentsState compares this list by pointer, so two fills with the
    // same pieces still give unequal states.
    state.equipmentsInRun =
        std::make_shared<const std::vector<BonusPlayerData::Equipment>>(record.Equipments());
    co_await containerEquipments->SetupAsync(std::move(state), std::move(token));
}

platform::Task<> PlayerProfilePopup::SetupItemsAsync(platform::CancellationToken token) {
    if (!platform::IsAlive(containerItem)) co_return;
    // Named first: a temporary inside the awaited call would be destroyed twice (GCC 12).
    Game::Widgets::ContainerItemState state(
        _popupState->RecordController->Items(), true,
        Game::Widgets::ContainerItemState::OnClickItem::Bind(this, &PlayerProfilePopup::OnClickItem));
    co_await containerItem->SetupAsync(std::move(state), std::move(token));
}

platform::Task<> PlayerProfilePopup::SetupPerksAsync(platform::CancellationToken token) {
    if (!platform::IsAlive(containerPerk)) co_return;
    Game::Widgets::ContainerPerkState state;
    state.perks = PerkIds(_popupState->RecordController->Perks());
    state.isShowMotion = true;
    state.onClickItem = Game::Widgets::IBaseIcon::ClickCallback::Bind(this, &PlayerProfilePopup::OnClickPerk);
    co_await containerPerk->SetupAsync(std::move(state), std::move(token));
}

platform::Task<> PlayerProfilePopup::SetupCursesAsync(platform::CancellationToken token) {
    if (!platform::IsAlive(containerCurses)) co_return;
    // Curses() already gives the pairs in the form the state takes, so they need no conversion
    // like the one in PerkIds.
    ContainerCurses::State state{
        _popupState->RecordController->Curses(),
        Game::Widgets::IBaseIcon::ClickCallback::Bind(this, &PlayerProfilePopup::OnClickCurse)};
    co_await containerCurses->SetupAsync(std::move(state), std::move(token));
}

// Copies the wiring only. _popupState stays null, so the copy's tabs fill nothing until its own
// SetupAsync, and the pointers name the original's parts until RemapReferences has run.
std::shared_ptr<platform::Component> PlayerProfilePopup::Clone() const {
    auto copy = std::make_shared<PlayerProfilePopup>();
    copy->alphaPopup = alphaPopup;
    copy->containerPerk = containerPerk;
    copy->containerItem = containerItem;
    copy->containerCurses = containerCurses;
    copy->containerEquipments = containerEquipments;
    copy->containerCurrencies = containerCurrencies;
    copy->btnClose = btnClose;
    copy->btnTabBag = btnTabBag;
    copy->btnTabEquipment = btnTabEquipment;
    copy->rectButtonTab = rectButtonTab;
    copy->alphaBtnChangeTab = alphaBtnChangeTab;
    copy->rectFillBtnChange = rectFillBtnChange;
    copy->rectIconChangeBag = rectIconChangeBag;
    copy->rectIconChangeEquipment = rectIconChangeEquipment;
    return copy;
}

void PlayerProfilePopup::RemapReferences(const platform::CloneMap& map) {
    // A RectTransform is reached through its game object: the object is mapped and the rect taken
    // from the result. The test keeps a null pointer null instead of dereferencing it.
    auto rect = [&](platform::RectTransform* r) {
        return r ? platform::AsRect(map.Map(&r->gameObject())) : nullptr;
    };
    // A pointer added to Clone has to be added here too; left out, it would keep the copy driving
    // the original popup's part.
    alphaPopup = map.MapComponent(alphaPopup);
    containerPerk = map.MapComponent(containerPerk);
    containerItem = map.MapComponent(containerItem);
    containerCurses = map.MapComponent(containerCurses);
    containerEquipments = map.MapComponent(containerEquipments);
    containerCurrencies = map.MapComponent(containerCurrencies);
    btnClose = map.MapComponent(btnClose);
    btnTabBag = map.MapComponent(btnTabBag);
    btnTabEquipment = map.MapComponent(btnTabEquipment);
    rectButtonTab = rect(rectButtonTab);
    alphaBtnChangeTab = map.MapComponent(alphaBtnChangeTab);
    rectFillBtnChange = rect(rectFillBtnChange);
    rectIconChangeBag = rect(rectIconChangeBag);
    rectIconChangeEquipment = rect(rectIconChangeEquipment);
}

}  // namespace Game::MetaUI::Profile
