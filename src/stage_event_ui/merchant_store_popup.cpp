/*
 * Runs the merchant store popup: it draws the goods on offer, sells them, and shows the reroll,
 * upgrade and gold membership controls. SetupAsync opens the store and RefreshAsync redraws it;
 * both have LoadData rebuild one flat list of cell states, items first and perks after, before
 * SetupAllAsync fills the widgets. A cell's position in that list is its store-wide index, which
 * travels out to the cells and comes back through their click callbacks to choose the goods to buy
 * or describe. Rows take the list with a start index and show the part that falls on their cells.
 * Purchases run as detached tasks that can outlast the popup, so they hold a weak pointer and
 * check it after waiting.
 */
#include "stage_event_ui/merchant_store_popup.h"

#include <utility>

#include "combat_world/item_information_utils.h"
#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "kit/addresses/resource_utils.h"
#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "navigation/common/popup_tweening.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/entities/item_entity.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "stage_event_ui/popup_frame.h"
#include "stage_event_ui/popup_state_cast.h"
#include "widgets/color_utils.h"
#include "widgets/currency_element.h"
#include "widgets/item_icon_element.h"
#include "widgets/perk_icon_element.h"

namespace Game::StageEventPopups {

namespace {

using Quendar::Core::Utils::UIUtils;

void Toast(std::string text) {
    ToastNotification::Show(IToastNotification::State(std::move(text), 0.5f, ToastStyle::Box));
}

// A null part is skipped, which lets callers pass optional settings without testing them first.
void SetActive(platform::Component* part, bool active) {
    if (part) part->gameObject().SetActive(active);
}

// The element is dereferenced unchecked, so callers test it first. Cost and token come by value
// because the coroutine must own them once the caller has returned.
platform::Task<> SetupCost(Widgets::CurrencyElement* element, Resource cost, GoodsState state,
                           platform::CancellationToken token) {
    Widgets::CurrencyElement::State shown;
    shown.resource = std::move(cost);
    shown.currencyState = state;
    co_await element->SetupAsync(std::move(shown), std::move(token));
}

// The purchase result is dropped, so the callback runs after a refused purchase as well as a
// completed one. The callback has to check for itself that its owner still exists. Controller,
// token and callback are parameters rather than captures, so they live in the coroutine frame
// across the await.
platform::Task<> PurchaseThen(StageEvents::IMerchantStorePopupController* controller,
                              platform::CancellationToken token, std::function<void()> then) {
    (void)co_await controller->PurchaseGoldMemberShipAsync(token);
    then();
}

// The lookup runs even for a null text; the line is then discarded. The values fill the
// placeholders of the localized string.
platform::Task<> SetLocalized(platform::Text* text, std::string table, std::string key,
                              std::vector<platform::FormatArgument> values,
                              platform::CancellationToken token) {
    auto line = co_await LocalizeUtility::GetLocalizeStringAsync(table, key, token, std::move(values));
    if (text) text->SetText(std::move(line));
}

// Zero or less takes the Decrease colour and one or more the Increase colour, so 0 and 3 come out
// in different colours. The table's colour string goes between the brackets unchanged, so any
// prefix the tag needs has to be in the table itself.
std::string CountText(int32_t remaining) {
    const auto& colours = Widgets::ColorUtils::HexColorByModifierType();
    const auto& colour =
        colours.at(remaining < 1 ? TokenModifierType::Decrease : TokenModifierType::Increase);
    return "<" + colour + ">" + std::to_string(remaining) + "</color>";
}

}  // namespace

// ---- the goods cell ----

platform::Task<Quendar::Core::Result<>> MerchantElement::InitializeAsync(platform::CancellationToken token) {
    _isShowSoldOutMotion = false;
    // The linked token is cancelled by the caller or by the destruction of this cell, whichever
    // comes first.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Icon setup is started without waiting, and its failures go to the log. The cell therefore
    // reports Ok even when an icon could not be initialized.
    if (settings.itemIcon)
        platform::LogFailures(IgnoreResult(settings.itemIcon->InitializeAsync(linked.Token()))).Forget();
    if (settings.perkIcon)
        platform::LogFailures(IgnoreResult(settings.perkIcon->InitializeAsync(linked.Token()))).Forget();
    if (settings.btnBuy) UIUtils::Inject(*settings.btnBuy, this, [this] { OnClickBuy(); });
    if (settings.btnSoldOut) UIUtils::Inject(*settings.btnSoldOut, this, [this] { OnClickSoldOut(); });
    if (settings.objectSale) settings.objectSale->SetActive(false);
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> MerchantElement::SetupAsync(State state, platform::CancellationToken token) {
    // Must be read before _state is overwritten below, because the stamp motion depends on the
    // change and not on the new state alone. Going from CanBuy to OutOfStock sets the flag; a
    // second refresh that is still OutOfStock clears it again.
    const bool wasSoldOut = _state && _state->goodsState == GoodsState::OutOfStock;
    _isShowSoldOutMotion = !wasSoldOut && state.goodsState == GoodsState::OutOfStock;
    _state = state;
    // The sale mark and the price are set before the sold-out branch returns, so sold-out goods
    // keep both up to date.
    if (settings.objectSale) settings.objectSale->SetActive(state.haveGoldMember);
    if (auto* price = settings.currency)
        RunDetached([price, cost = state.cost, goods = state.goodsState, token] {
            return SetupCost(price, cost, goods, token);
        });
    // Sold-out goods hide both icons and stop here, so no icon is loaded for them. The sold-out
    // button replaces the buy button and answers clicks with a toast.
    if (state.goodsState == GoodsState::OutOfStock) {
        SetActive(settings.btnBuy, false);
        SetActive(settings.itemIcon, false);
        SetActive(settings.perkIcon, false);
        SetActive(settings.btnSoldOut, true);
        co_return;
    }
    SetActive(settings.btnBuy, true);
    SetActive(settings.btnSoldOut, false);
    // The icon hands back the index, id and rank it was given. Going through OnClickIcon means the
    // store's callback is looked up at click time, so a cell that has been hidden ignores the
    // click.
    auto onClick = [this](int32_t index, Id id, int32_t rank) { OnClickIcon(index, std::move(id), rank); };
    if (state.goodsType == GoodsType::Item) {
        SetActive(settings.itemIcon, true);
        SetActive(settings.perkIcon, false);
        if (auto* icon = settings.itemIcon) {
            Widgets::ItemIconElement::State iconState(state.itemIndex, state.itemId, state.rank, -1, true,
                                                      onClick);
            RunDetached([icon, iconState, token] { return icon->SetupAsync(iconState, token); });
        }
    } else {
        SetActive(settings.perkIcon, true);
        SetActive(settings.itemIcon, false);
        if (auto* icon = settings.perkIcon) {
            Widgets::PerkIconElement::State iconState(state.itemIndex, state.itemId.MainId(), -1, onClick);
            RunDetached([icon, iconState, token] { return icon->SetupAsync(iconState, token); });
        }
    }
    co_return;
}

// Plays the stamp that SetupAsync asked for, and so must run after it. An opening passes isShow as
// true and gets no motion: goods that were already sold out simply appear stamped. Clearing the
// flag first keeps one sale from playing the stamp twice.
void MerchantElement::OnShowMotion(float, bool isShow) {
    if (!_state || isShow || !_isShowSoldOutMotion) return;
    _isShowSoldOutMotion = false;
    if (!settings.btnSoldOut) return;
    auto* stamp = &settings.btnSoldOut->transform();
    // An earlier tween on the same transform is stopped first, or both would write the scale. The
    // stamp then grows from zero to full size, with OutBack carrying it slightly past 1 before it
    // settles.
    platform::Tweens::Kill(stamp);
    stamp->SetLocalScale({0, 0, 0});
    platform::Tweens::Scale(stamp, 1, kStampDuration)->SetEase(platform::Ease::OutBack);
}

// Dropping the state makes later icon and buy clicks return early. It also means the next
// SetupAsync has no earlier stock state to compare with.
void MerchantElement::OnHide() {
    _state.reset();
    // A stamp still popping in stands at full size for the next opening.
    if (settings.btnSoldOut) platform::Tweens::Kill(&settings.btnSoldOut->transform(), true);
}

void MerchantElement::OnClickIcon(int32_t itemIndex, Id itemId, int32_t rank) {
    if (!_state || !_state->onClickInfoItem) return;
    // The callback is copied because it may lead to a new SetupAsync or to OnHide, and either
    // would destroy the stored function while it is still running. OnClickBuy copies its callback
    // for the same reason.
    auto callback = _state->onClickInfoItem;
    callback(itemIndex, std::move(itemId), rank);
}

void MerchantElement::OnClickBuy() {
    if (!_state || !_state->onClickBuy) return;
    auto callback = _state->onClickBuy;
    callback(_state->itemIndex, _state->itemId);
}

void MerchantElement::OnClickSoldOut() {
    Toast(kSoldOutToast);
}

// Copies the settings alone, so the new cell starts without goods. Its pointers still lead to the
// source's parts until RemapReferences swaps them for the cloned ones.
std::shared_ptr<platform::Component> MerchantElement::Clone() const {
    auto copy = std::make_shared<MerchantElement>();
    copy->settings = settings;
    return copy;
}

void MerchantElement::RemapReferences(const platform::CloneMap& map) {
    settings.itemIcon = map.MapComponent(settings.itemIcon);
    settings.perkIcon = map.MapComponent(settings.perkIcon);
    settings.btnBuy = map.MapComponent(settings.btnBuy);
    settings.btnSoldOut = map.MapComponent(settings.btnSoldOut);
    settings.currency = map.MapComponent(settings.currency);
    if (settings.objectSale) settings.objectSale = map.Map(settings.objectSale);
}

// ---- the row ----

platform::Task<Quendar::Core::Result<>> MerchantCollection::InitializeAsync(
    platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Null slots are allowed in the row. Cells start independently, so a failure in one is logged
    // and does not hold up the others.
    for (auto* cell : settings.elements)
        if (cell) platform::LogFailures(IgnoreResult(cell->InitializeAsync(linked.Token()))).Forget();
    co_return Quendar::Core::Result<>::Ok();
}

// Slot p shows list entry StartIndex + p. With three slots, a start index of 3 and five entries,
// the slots get entries 3 and 4, and the third slot is hidden because 5 is past the end.
platform::Task<> MerchantCollection::SetupAsync(State state, platform::CancellationToken token) {
    _startIndex = state.StartIndex;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    for (size_t p = 0; p < settings.elements.size(); ++p) {
        MerchantElement* cell = settings.elements[p];
        if (!cell) continue;
        const size_t at = static_cast<size_t>(state.StartIndex) + p;
        // The sign test comes first because a negative start index wraps to a huge value, or even
        // back into range, once cast to size_t. Such a row hides its cells.
        if (state.StartIndex < 0 || at >= state.Items.size()) {
            cell->gameObject().SetActive(false);
            continue;
        }
        // Reactivates a cell that an earlier, shorter list may have hidden.
        cell->gameObject().SetActive(true);
        platform::LogFailures(cell->SetupAsync(state.Items[at], linked.Token())).Forget();
        // Has to follow the cell's SetupAsync, which stores the state and the motion flag that
        // OnShowMotion reads.
        cell->OnShowMotion(0, state.IsShowMotion);
    }
    co_return;
}

void MerchantCollection::OnHide() {
    for (auto* cell : settings.elements)
        if (cell) cell->OnHide();
}

// Takes a slot number within this row, not a store-wide index. Out-of-range numbers, negative ones
// included, give null, and GetMerchantElement relies on that; an empty slot gives null too.
MerchantElement* MerchantCollection::GetElementByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= settings.elements.size()) return nullptr;
    return settings.elements[static_cast<size_t>(index)];
}

std::shared_ptr<platform::Component> MerchantCollection::Clone() const {
    auto copy = std::make_shared<MerchantCollection>();
    copy->settings = settings;
    return copy;
}

void MerchantCollection::RemapReferences(const platform::CloneMap& map) {
    // Iterates by reference to the pointer so that the mapped cell replaces the old one in the
    // vector.
    for (auto*& cell : settings.elements) cell = map.MapComponent(cell);
}

// ---- the membership button and its panel ----

platform::Task<Quendar::Core::Result<>> BtnGoldMembership::InitializeAsync(platform::CancellationToken) {
    if (settings.btnGoldMembership)
        UIUtils::Inject(*settings.btnGoldMembership, this, [this] { OnClickGoldMembership(); });
    co_return Quendar::Core::Result<>::Ok();
}

// Switches between two sets of objects, one for a bought membership and one for an unbought one.
// Setting both on each call keeps the look right whichever state was shown before.
platform::Task<> BtnGoldMembership::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    if (settings.textInactive) settings.textInactive->SetText(_state.isActive ? kActive : kInactive);
    for (auto* object : settings.objectsInactive)
        if (object) object->SetActive(!_state.isActive);
    for (auto* object : settings.objectsActive)
        if (object) object->SetActive(_state.isActive);
    co_return;
}

void BtnGoldMembership::OnClickGoldMembership() {
    // Calls a copy of the callback, so a SetupAsync triggered by the click can replace _state
    // without destroying the function in use.
    if (auto onClick = _state.onClick) onClick();
}

// Swings the badge to a fixed pattern: a jump to 10 degrees, then -5, 2.5 and back to 0, with
// durations adding up to 0.8. Ending at 0 leaves the badge upright for the next swing.
void BtnGoldMembership::ShakeAnimation() {
    auto* badge = settings.objectAnimation;
    if (!badge) return;
    // A swing still in progress is stopped, or two sequences would turn the same badge at once.
    if (_shake) _shake->Kill();
    _shake = platform::Tweens::Sequence();
    _shake->SetLink(&gameObject());
    auto step = [badge](float z, float duration) {
        auto tween = platform::Tweens::RotateZ(badge, z, duration, platform::RotateMode::Shortest);
        // The opening step has no duration and is a plain jump, so easing applies just to the
        // timed steps.
        if (duration > 0) tween->SetEase(platform::Ease::InOutBack);
        return tween;
    };
    _shake->Append(step(10, 0));
    _shake->Append(step(-5, 0.5f));
    _shake->Append(step(2.5f, 0.2f));
    _shake->Append(step(0, 0.1f));
}

std::shared_ptr<platform::Component> BtnGoldMembership::Clone() const {
    auto copy = std::make_shared<BtnGoldMembership>();
    copy->settings = settings;
    return copy;
}

void BtnGoldMembership::RemapReferences(const platform::CloneMap& map) {
    settings.btnGoldMembership = map.MapComponent(settings.btnGoldMembership);
    settings.objectAnimation = MapRect(map, settings.objectAnimation);
    settings.textInactive = map.MapComponent(settings.textInactive);
    for (auto*& object : settings.objectsInactive) object = object ? map.Map(object) : nullptr;
    for (auto*& object : settings.objectsActive) object = object ? map.Map(object) : nullptr;
}

GoldMembershipTooltipElement::State::State(std::vector<std::string> contents_, CurrencyType type,
                                           int32_t amount, GoodsState state, std::function<void()> onUnlock)
    : contents(std::move(contents_)),
      currencyType(type),
      currencyAmount(amount),
      goodsState(state),
      onClickUnlock(std::move(onUnlock)) {
    // Reads the member, since the contents_ parameter has been moved from by now. The order of
    // entries matters: title key, description key, then the amount placed in the description. A
    // shorter list leaves the remaining fields at their defaults.
    if (contents.size() > 0) title = contents[0];
    if (contents.size() > 1) description = contents[1];
    if (contents.size() > 2) descriptionAmount = contents[2];
}

platform::Task<Quendar::Core::Result<>> GoldMembershipTooltipElement::InitializeAsync(
    platform::CancellationToken) {
    if (settings.btnUnlock) UIUtils::Inject(*settings.btnUnlock, this, [this] { OnClickUnlock(); });
    Hide();
    co_return Quendar::Core::Result<>::Ok();
}

// Fills the panel in three stages: texts, then height, then price. The later stages read _state,
// so it is stored before the first await.
platform::Task<> GoldMembershipTooltipElement::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> texts;
    texts.push_back(
        SetLocalized(settings.title, LocalizeUtility::RETENTION_UI, _state.title, {}, linked.Token()));
    texts.push_back(SetLocalized(
        settings.description, LocalizeUtility::RETENTION_UI, _state.description,
        {platform::FormatArgument("<#9ce357>" + _state.descriptionAmount + "</color>")}, linked.Token()));
    // Both texts must be in place before the height is computed, because preferredHeight depends
    // on the text being shown.
    co_await platform::WhenAll(std::move(texts));
    if (settings.description) settings.description->SetAlignment(platform::TextAnchor::MiddleCenter);
    // CanBuy alone shows the unlock button. An owned or unavailable membership hides it, and the
    // panel shrinks to match.
    const bool canBuy = _state.goodsState == GoodsState::CanBuy;
    SetActive(settings.btnUnlock, canBuy);
    if (auto* panel = settings.rectContent) {
        // Room for the button counts only while it is shown. With a title 40 high, a description
        // 60 high and a button 50 high, the panel is 150 plus BTN_PADDING and PADDING_Y when the
        // membership can be bought, and 100 plus PADDING_Y otherwise.
        float extra = 0;
        if (canBuy && settings.btnUnlock)
            extra = platform::AsRect(&settings.btnUnlock->gameObject())->rect().height + BTN_PADDING;
        const float title = settings.title ? settings.title->preferredHeight() : 0;
        const float description = settings.description ? settings.description->preferredHeight() : 0;
        panel->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                         extra + title + description + PADDING_Y);
    }
    if (settings.currencyElement)
        co_await SetupCost(settings.currencyElement,
                           Resource::Currency(_state.currencyType, _state.currencyAmount), _state.goodsState,
                           linked.Token());
}

// The exact comparison works because Show and Hide write exactly 1 and 0. A fade that stopped
// between them would count as hidden, and so does a panel without a canvas group.
bool GoldMembershipTooltipElement::IsShowing() const {
    return settings.canvasGroup && settings.canvasGroup->alpha() == 1.0f;
}

void GoldMembershipTooltipElement::Show() {
    if (auto* group = settings.canvasGroup) {
        group->SetAlpha(1);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

// The object stays active and is hidden through its canvas group. Alpha alone would leave an
// invisible panel catching clicks, so interaction and raycasts are switched off with it.
void GoldMembershipTooltipElement::Hide() {
    if (auto* group = settings.canvasGroup) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void GoldMembershipTooltipElement::OnClickUnlock() {
    if (auto onUnlock = _state.onClickUnlock) onUnlock();
}

std::shared_ptr<platform::Component> GoldMembershipTooltipElement::Clone() const {
    auto copy = std::make_shared<GoldMembershipTooltipElement>();
    copy->settings = settings;
    return copy;
}

void GoldMembershipTooltipElement::RemapReferences(const platform::CloneMap& map) {
    settings.rectContent = MapRect(map, settings.rectContent);
    settings.canvasGroup = map.MapComponent(settings.canvasGroup);
    settings.title = map.MapComponent(settings.title);
    settings.description = map.MapComponent(settings.description);
    settings.btnUnlock = map.MapComponent(settings.btnUnlock);
    settings.currencyElement = map.MapComponent(settings.currencyElement);
}

// ---- the store ----

StageEvents::IMerchantStorePopupController* MerchantStorePopup::Controller() const {
    return _state ? _state->controller : nullptr;
}

// Counts the controller's current item goods, not the loaded cells. The number doubles as the
// index of the first perk, so it matches _itemStates only while the item list keeps the length it
// had when LoadData ran.
int32_t MerchantStorePopup::ItemCount() const {
    auto* controller = Controller();
    auto* items = controller ? controller->BuyItemController() : nullptr;
    return items ? static_cast<int32_t>(items->goods().size()) : 0;
}

platform::Task<Quendar::Core::Result<>> MerchantStorePopup::InitializeAsync(
    platform::CancellationToken token) {
    // A second call returns here, so the click handlers are not injected twice.
    if (IsInitialized()) co_return Quendar::Core::Result<>::Ok();
    if (settings.btnWatchAd) UIUtils::Inject(*settings.btnWatchAd, this, [this] { OnClickWatchAd(); });
    if (settings.btnUpgrade) UIUtils::Inject(*settings.btnUpgrade, this, [this] { OnClickUpgrade(); });
    if (settings.btnHide) UIUtils::Inject(*settings.btnHide, this, [this] { Close(); });
    if (settings.btnInventory) UIUtils::Inject(*settings.btnInventory, this, [this] { OnClickInventory(); });
    // Child parts initialize side by side and their results are ignored, so an error result from
    // one does not stop the popup. The base popup comes last, once they have all finished.
    std::vector<platform::Task<>> all;
    for (auto* row : settings.items)
        if (row) all.push_back(IgnoreResult(row->InitializeAsync(token)));
    if (settings.btnBuyGoldMemberShip)
        all.push_back(IgnoreResult(settings.btnBuyGoldMemberShip->InitializeAsync(token)));
    if (settings.perks) all.push_back(IgnoreResult(settings.perks->InitializeAsync(token)));
    if (settings.goldMembershipTooltipElement)
        all.push_back(IgnoreResult(settings.goldMembershipTooltipElement->InitializeAsync(token)));
    co_await platform::WhenAll(std::move(all));
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> MerchantStorePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                platform::CancellationToken token) {
    // Marks this pass as an opening, which suppresses the sold-out stamp. RefreshAsync clears the
    // mark, so goods sold while the store is open do get stamped.
    _isMotion = true;
    if (settings.popupTweening) settings.popupTweening->Setup();
    auto& own = StateAs<State>(state);
    // The aliasing constructor shares ownership with the incoming state while pointing at its
    // concrete type, so the whole state lives as long as _state does.
    _state = std::shared_ptr<State>(state, &own);
    // Forgetting the membership last shown makes this opening a fresh start: a membership already
    // owned does not swing the badge. RefreshAsync keeps the value so that a purchase made while
    // the store is open can be noticed.
    _shownMembership.reset();
    UpdateGoldMemberShipState();
    LoadData();
    co_await SetupAllAsync(token);
}

platform::Task<> MerchantStorePopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                  platform::CancellationToken token) {
    _isMotion = false;
    auto& own = StateAs<State>(state);
    _state = std::shared_ptr<State>(state, &own);
    // Must come before SetupAllAsync, which hands _itemStates to the rows.
    LoadData();
    co_await SetupAllAsync(token);
}

platform::Task<> MerchantStorePopup::SetupAllAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The charge lines are plain synchronous updates. Membership, goods and currencies then load
    // side by side, and the method ends when all three are done.
    UpdateRemainingUpgradeCharges();
    UpdateRerollCharges();
    std::vector<platform::Task<>> all;
    all.push_back(SetupGoldMemberShipAsync(linked.Token()));
    all.push_back(SetupItemsAsync(linked.Token()));
    all.push_back(UpdateCurrencies(linked.Token()));
    co_await platform::WhenAll(std::move(all));
}

// OutOfStock is the one state that removes the membership button. An owned membership keeps it,
// shown in its active look.
void MerchantStorePopup::UpdateGoldMemberShipState() {
    auto* controller = Controller();
    if (!controller) return;
    SetActive(settings.btnBuyGoldMemberShip,
              controller->GetGoldMemberShipFeatureState() != GoodsState::OutOfStock);
}

// Rebuilds the flat list from both controllers. With six items and two perks, the items take
// indexes 0 to 5 and the perks 6 and 7. The list is cleared before the controller test, so a store
// without a controller ends up empty and does not keep old goods.
void MerchantStorePopup::LoadData() {
    _itemStates.clear();
    auto* controller = Controller();
    if (!controller) return;
    const bool member = controller->GetGoldMemberShipFeatureState() == GoodsState::AlreadyOwned;
    auto onInfo = [this](int32_t index, Id id, int32_t rank) { OnClickInfoItem(index, std::move(id), rank); };
    auto onBuy = [this](int32_t index, Id id) { OnClickBuyItem(index, std::move(id)); };
    int32_t index = 0;
    if (auto* items = controller->BuyItemController())
        for (const auto& goods : items->goods()) {
            MerchantElement::State cell;
            cell.itemIndex = index++;
            // Goods without an item still take a slot, with an invalid id and rank 0. Skipping
            // them would shift later indexes away from the positions that ExchangeAsync receives.
            cell.itemId = goods.item ? goods.item->configId : Id::Invalid;
            cell.rank = goods.item ? goods.item->rank : 0;
            cell.cost = goods.GetFinalCost();
            cell.goodsState = goods.goodsState;
            cell.goodsType = GoodsType::Item;
            cell.haveGoldMember = member;
            cell.onClickInfoItem = onInfo;
            cell.onClickBuy = onBuy;
            _itemStates.push_back(std::move(cell));
        }
    if (auto* perks = controller->BuyPerkController())
        for (const auto& goods : perks->goods()) {
            MerchantElement::State cell;
            // The index runs on from the items and does not restart; BuyAsync subtracts the item
            // count to recover the perk's own position.
            cell.itemIndex = index++;
            cell.itemId = Id(goods.item);
            cell.rank = -1;
            cell.cost = goods.GetFinalCost();
            cell.goodsState = goods.goodsState;
            cell.goodsType = GoodsType::Perk;
            // Perks do not carry the membership mark, even for a member, so their sale object
            // stays off.
            cell.haveGoldMember = false;
            cell.onClickInfoItem = onInfo;
            cell.onClickBuy = onBuy;
            _itemStates.push_back(std::move(cell));
        }
}

platform::Task<> MerchantStorePopup::SetupGoldMemberShipAsync(platform::CancellationToken token) {
    auto* controller = Controller();
    auto* tooltip = settings.goldMembershipTooltipElement;
    // Any setup closes the panel, so a refresh while it is open hides it again.
    if (tooltip) tooltip->Hide();
    if (!controller) co_return;
    const GoodsState membership = controller->GetGoldMemberShipFeatureState();
    // The badge swings once when the store first sees the membership bought.
    const bool justBought = _shownMembership && *_shownMembership != GoodsState::AlreadyOwned &&
                            membership == GoodsState::AlreadyOwned;
    // Stored after the comparison, so the next refresh compares with this value. CanBuy followed
    // by AlreadyOwned swings the badge; AlreadyOwned twice in a row does not.
    _shownMembership = membership;
    std::vector<platform::Task<>> both;
    if (auto* button = settings.btnBuyGoldMemberShip) {
        both.push_back(button->SetupAsync(
            {membership == GoodsState::AlreadyOwned, [this] { OnClickShowGoldMemberShip(); }}, token));
        if (justBought) button->ShakeAnimation();
    }
    if (tooltip)
        both.push_back(tooltip->SetupAsync(
            GoldMembershipTooltipElement::State(
                {"gold-membership-title", "gold-membership-content", kMembershipDiscount}, CurrencyType::Coin,
                kMembershipPrice, membership, [this] { OnClickBuyGoldMemberShip(); }),
            token));
    co_await platform::WhenAll(std::move(both));
}

// Row r starts at CELL_PER_ROW * r, so with three cells per row, row 2 would begin at index 6. The
// perk row starts right after the last item. An empty row slot still counts towards r, which keeps
// the later rows on their own indexes.
platform::Task<> MerchantStorePopup::SetupItemsAsync(platform::CancellationToken token) {
    std::vector<platform::Task<>> rows;
    for (size_t r = 0; r < settings.items.size(); ++r)
        if (auto* row = settings.items[r])
            rows.push_back(
                row->SetupAsync({static_cast<int32_t>(CELL_PER_ROW * r), _isMotion, _itemStates}, token));
    if (settings.perks)
        rows.push_back(settings.perks->SetupAsync({ItemCount(), _isMotion, _itemStates}, token));
    co_await platform::WhenAll(std::move(rows));
}

platform::Task<> MerchantStorePopup::UpdateCurrencies(platform::CancellationToken token) {
    auto* controller = Controller();
    if (!controller) co_return;
    std::vector<platform::Task<>> both;
    // A balance is drawn when both its controller and its widget exist; either one can be absent
    // without affecting the other.
    if (auto* items = controller->BuyItemController(); items && settings.currentCoin)
        both.push_back(SetupRunCurrencyAsync(*settings.currentCoin, CurrencyType::Coin,
                                             items->GetCurrencyAmount(), token));
    if (auto* perks = controller->BuyPerkController(); perks && settings.currentPerkGem)
        both.push_back(SetupRunCurrencyAsync(*settings.currentPerkGem, CurrencyType::PerkGem,
                                             perks->GetCurrencyAmount(), token));
    co_await platform::WhenAll(std::move(both));
}

void MerchantStorePopup::UpdateRerollCharges() {
    auto* controller = Controller();
    auto* rerollable = controller ? controller->Rerollable() : nullptr;
    if (!rerollable) return;
    const int32_t max = rerollable->MaxRerollTimes();
    // With a maximum of 5 and 2 rerolls used, the line shows 3 of 5.
    const int32_t remaining = max - rerollable->CurrentRerollTimes();
    const platform::FormatArgument args[] = {CountText(remaining), max};
    if (settings.remainingRerollChargesText)
        settings.remainingRerollChargesText->SetText(
            LocalizeUtility::GetLocalizeString(LocalizeUtility::GENERAL, "charges-remaining", args));
    // The ad mark appears once the free rerolls are used up. With one free reroll it is hidden at
    // 0 used (1 - 0 is not below 1) and shown at 1 used.
    if (settings.imgAd)
        settings.imgAd->SetActive(rerollable->FreeRerollTimes() - rerollable->CurrentRerollTimes() < 1);
}

void MerchantStorePopup::UpdateRemainingUpgradeCharges() {
    auto* controller = Controller();
    auto* upgrades = controller ? controller->UpgradeItemController() : nullptr;
    if (!upgrades) return;
    const int32_t max = upgrades->MaxExchangeTimes();
    const int32_t remaining = max - upgrades->CurrentExchangeTimes();
    // The rest of the line takes the light colour after the count.
    const std::string count =
        CountText(remaining) + "<" + Widgets::ColorUtils::HexColorToggleByActive().at(true) + ">";
    const platform::FormatArgument args[] = {count, max};
    if (settings.remainingUpgradeChargesText)
        settings.remainingUpgradeChargesText->SetText(
            LocalizeUtility::GetLocalizeString(LocalizeUtility::GENERAL, "limit-charges-remaining", args));
}

// The index must already be in range, as OnClickBuyItem checks before starting this task.
platform::Task<> MerchantStorePopup::BuyAsync(int32_t itemIndex, Id itemId) {
    auto* controller = Controller();
    if (!controller) co_return;
    // Type and perk position are taken before the exchange is awaited, since a refresh in the
    // meantime can rebuild the list. For index 7 in a store with six items, the perk position is
    // 1.
    const GoodsType type = _itemStates[static_cast<size_t>(itemIndex)].goodsType;
    const int32_t perkIndex = itemIndex - ItemCount();
    std::weak_ptr<platform::Component> alive = weak_from_this();
    auto token = GetDestroyCancellationToken();
    Quendar::Core::Result<> result = Quendar::Core::Result<>::Ok();
    if (type == GoodsType::Item && controller->BuyItemController()) {
        // The empty token keeps the exchange from being tied to the popup's lifetime: closing the
        // store does not cancel a purchase through it.
        result = co_await controller->BuyItemController()->ExchangeAsync(itemIndex, {});
    } else if (type == GoodsType::Perk && controller->BuyPerkController()) {
        result = co_await controller->BuyPerkController()->ExchangeAsync(perkIndex, {});
    } else {
        Toast(kTypeNotSupported);
        co_return;
    }
    // A message is shown for success and failure alike. It comes before the liveness test because
    // it uses nothing of the popup, so the player still sees it if the store has gone.
    if (result.Message && !result.Message->empty()) Toast(*result.Message);
    if (result.IsErr()) co_return;
    // The popup may have been destroyed during the exchange, so no member may be touched before
    // this test passes.
    if (auto self = alive.lock(); !self || !self->IsAlive()) co_return;
    RunDetached(
        [this, itemIndex, itemId, token] { return PlayBuyItemParticleAsync(itemIndex, itemId, token); });
}

// Index guard for both ways of buying, the cell's own button and the information popup.
void MerchantStorePopup::OnClickBuyItem(int32_t itemIndex, Id itemId) {
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= _itemStates.size()) {
        platform::Console::Error("Index " + std::to_string(itemIndex) + " out of range");
        return;
    }
    RunDetached([this, itemIndex, itemId] { return BuyAsync(itemIndex, itemId); });
}

void MerchantStorePopup::OnClickInfoItem(int32_t itemIndex, Id itemId, int32_t rank) {
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= _itemStates.size()) {
        platform::Console::Error("Index " + std::to_string(itemIndex) + " out of range");
        return;
    }
    // The reference holds because nothing in this method suspends. The purchase button outlives
    // the call, so its callback captures the index and id instead of the cell.
    const auto& cell = _itemStates[static_cast<size_t>(itemIndex)];
    SelectionToken token = SelectionToken::Empty;
    std::vector<GameSystem::KeywordData> keywords;
    if (cell.goodsType == GoodsType::Perk) {
        auto perks = Config::Loader::Passive::PerkConfig();
        // The row is looked up before it is read, since goods can name a perk that the table
        // lacks. The item branch does the same, and in both cases the click ends in a logged error
        // without a popup.
        if (!perks || !perks->HasRecord(itemId.MainId())) {
            platform::Console::Error("The merchant's perk " + itemId.ToString() + " has no row");
            return;
        }
        token = SelectionToken::FromPerk(*(*perks)[itemId.MainId()], -1, 1, false);
        keywords = ItemInformationUtils::GetKeywords(itemId, SelectionToken::Type::Perk);
    } else if (cell.goodsType == GoodsType::Item) {
        auto items = Config::Loader::ItemConfig();
        if (!items || !items->HasRecord(itemId)) {
            platform::Console::Error("The merchant's item " + itemId.ToString() + " has no row");
            return;
        }
        // Items pass on the rank that came with the click. The perk branch ignores it, as perk
        // cells carry no real rank.
        token = SelectionToken::FromItemConfigId(itemId, rank, 1, false);
        keywords = ItemInformationUtils::GetKeywords(itemId, SelectionToken::Type::Item);
    } else {
        platform::Console::Log(kTypeNotSupported);
        return;
    }
    GameSystem::ContainerKeywordState keyword;
    keyword.KeywordList = std::move(keywords);
    keyword.OnClickSubKeyword = &ItemInformationUtils::OnClickSubKeyword;
    auto button = GameSystem::ItemInformation::ContainerButtonState::Purchase(
        [this, itemIndex, itemId] { OnClickBuyItemWithInfoPopup(itemIndex, itemId); }, cell.cost,
        cell.goodsState, "btn-purchase");
    auto state = std::make_shared<GameSystem::ItemInformationPopupState>(
        GameSystem::ItemInformationPopupState::ItemMerchantPurchase(GameSystem::ContainerItemState(token),
                                                                    std::move(keyword), std::move(button)));
    RunDetached([state] {
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ItemInformation, state, {});
    });
}

// Closes the information popup first and buys afterwards, so the toast and the goods trail are not
// started beneath it. The store may vanish or reload while that popup closes, hence the liveness
// test here and the fresh index check in OnClickBuyItem.
void MerchantStorePopup::OnClickBuyItemWithInfoPopup(int32_t itemIndex, Id itemId) {
    std::weak_ptr<platform::Component> alive = weak_from_this();
    // This lambda is itself a coroutine and reads its captures after the await, so its closure has
    // to stay alive until the task ends.
    RunDetached([this, alive, itemIndex, itemId]() -> platform::Task<> {
        co_await GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
            GameSystem::PopupIndex::ItemInformation, {});
        if (auto self = alive.lock(); self && self->IsAlive()) OnClickBuyItem(itemIndex, itemId);
    });
}

// Free and ad rerolls both start here; the choice between them is not made in this popup. The
// token ties the reroll to the popup's lifetime.
void MerchantStorePopup::OnClickWatchAd() {
    auto* controller = Controller();
    auto* rerollable = controller ? controller->Rerollable() : nullptr;
    if (!rerollable) return;
    auto token = GetDestroyCancellationToken();
    // The merchant toasts a refused reroll itself.
    RunDetached([rerollable, token] { return IgnoreResult(rerollable->RerollAsync(token)); });
}

void MerchantStorePopup::OnClickUpgrade() {
    auto* controller = Controller();
    auto* upgrades = controller ? controller->UpgradeItemController() : nullptr;
    // A click with no upgrades left is ignored without a message. The controller needs no second
    // test, because upgrades can be non-null only when it is.
    if (upgrades && upgrades->CanExchange()) controller->StartUpgradeFlow();
}

void MerchantStorePopup::OnClickShowGoldMemberShip() {
    auto* tooltip = settings.goldMembershipTooltipElement;
    if (!tooltip) return;
    if (tooltip->IsShowing())
        tooltip->Hide();
    else
        tooltip->Show();
}

void MerchantStorePopup::OnClickBuyGoldMemberShip() {
    auto* controller = Controller();
    if (!controller) return;
    // The state is checked again at click time, since it may have changed after the panel was
    // drawn with its unlock button showing.
    if (controller->GetGoldMemberShipFeatureState() != GoodsState::CanBuy) {
        Toast(LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI,
                                                 "merchant_gold_membership_not_available"));
        return;
    }
    auto token = GetDestroyCancellationToken();
    std::weak_ptr<platform::Component> alive = weak_from_this();
    RunDetached([this, controller, token, alive] {
        return PurchaseThen(controller, token, [this, alive] {
            // Updates just the visibility of the membership button. Its active look and the badge
            // swing come from SetupGoldMemberShipAsync on the next refresh.
            if (auto self = alive.lock(); self && self->IsAlive()) UpdateGoldMemberShipState();
        });
    });
}

void MerchantStorePopup::OnClickInventory() {
    if (_state && _state->onClickPlayerInventory) _state->onClickPlayerInventory();
}

// Turns a store-wide index back into a cell. With three cells per row and six items, index 4 is
// slot 1 of the row starting at 3, and index 7 is slot 1 of the perk row.
MerchantElement* MerchantStorePopup::GetMerchantElement(int32_t index) const {
    if (index < 0) return nullptr;
    const int32_t items = ItemCount();
    if (index < items)
        for (auto* row : settings.items)
            if (row && index >= row->StartIndex() && index < row->StartIndex() + CELL_PER_ROW)
                return row->GetElementByIndex(index - row->StartIndex());
    // An item index that no row covers also arrives here. Subtracting the item count makes it
    // negative, so the perk row answers null and not a wrong cell.
    return settings.perks ? settings.perks->GetElementByIndex(index - items) : nullptr;
}

platform::Task<> MerchantStorePopup::PlayBuyItemParticleAsync(int32_t itemIndex, Id itemId,
                                                              platform::CancellationToken token) {
    // The range is tested again because the purchase may have led to a reload with a shorter list.
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= _itemStates.size() || !settings.btnInventory)
        co_return;
    const GoodsType type = _itemStates[static_cast<size_t>(itemIndex)].goodsType;
    std::string address;
    if (type == GoodsType::Item)
        address = ResourceUtils::GetItemIconAddress(itemId);
    else if (type == GoodsType::Perk)
        address = ResourceUtils::GetPerkIconAddress(itemId.MainId());
    platform::SpritePtr sprite;
    if (!address.empty()) {
        sprite = co_await Widgets::LoadSpriteByAddress(address);
        // A missing sprite is logged and the flight goes on, so the player still gets the motion
        // towards the inventory.
        if (!sprite) platform::Console::Warning("The goods trail flies without its sprite " + address);
    }
    auto* cell = GetMerchantElement(itemIndex);
    if (!cell) co_return;
    auto* button = &settings.btnInventory->transform();
    const bool flown = co_await FlyGoodsAsync(std::move(sprite), cell->transform().position(),
                                              button->position(), TrailRotationFor(itemIndex), token);
    // The inventory button bounces only after a completed flight, as if the goods had landed in
    // it.
    if (!flown) co_return;
    co_await BounceInventoryAsync(*button, token);
}

platform::Task<> MerchantStorePopup::ShowAsync(platform::CancellationToken token) {
    if (settings.popupTweening) co_await settings.popupTweening->Show(token);
    co_await BasePopup::ShowAsync(token);
}

platform::Task<> MerchantStorePopup::HideAsync(platform::CancellationToken token) {
    // Cells are reset before the closing tween, so clicks on goods do nothing while the popup is
    // still moving out. The base hide waits until the tween has finished.
    for (auto* row : settings.items)
        if (row) row->OnHide();
    if (settings.perks) settings.perks->OnHide();
    if (settings.goldMembershipTooltipElement) settings.goldMembershipTooltipElement->Hide();
    if (settings.popupTweening) co_await settings.popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

// Settings alone are carried over; the goods list, the state and the membership last shown belong
// to one opening of one popup and start empty in the copy.
std::shared_ptr<platform::Component> MerchantStorePopup::Clone() const {
    auto copy = std::make_shared<MerchantStorePopup>();
    copy->settings = settings;
    return copy;
}

void MerchantStorePopup::RemapReferences(const platform::CloneMap& map) {
    settings.popupTweening = map.MapComponent(settings.popupTweening);
    settings.btnInventory = map.MapComponent(settings.btnInventory);
    settings.btnWatchAd = map.MapComponent(settings.btnWatchAd);
    if (settings.imgAd) settings.imgAd = map.Map(settings.imgAd);
    settings.remainingRerollChargesText = map.MapComponent(settings.remainingRerollChargesText);
    settings.btnHide = map.MapComponent(settings.btnHide);
    settings.remainingUpgradeChargesText = map.MapComponent(settings.remainingUpgradeChargesText);
    settings.btnUpgrade = map.MapComponent(settings.btnUpgrade);
    settings.currentCoin = map.MapComponent(settings.currentCoin);
    for (auto*& row : settings.items) row = map.MapComponent(row);
    settings.currentPerkGem = map.MapComponent(settings.currentPerkGem);
    settings.perks = map.MapComponent(settings.perks);
    settings.goldMembershipTooltipElement = map.MapComponent(settings.goldMembershipTooltipElement);
    settings.btnBuyGoldMemberShip = map.MapComponent(settings.btnBuyGoldMemberShip);
}

}  // namespace Game::StageEventPopups
