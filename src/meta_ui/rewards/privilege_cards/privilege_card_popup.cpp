/*
 * Runs the privilege card popup: it pairs card records with card elements by position, brings the
 * cards in one after another and rebuilds them after a grant. SetupAsync and RefreshAsync both end
 * in SetupUIAsync and differ in the motion flag, which is handed to each card and later decides
 * whether a close tap snaps the cards or closes the popup. From set-up until hide or destruction
 * the popup is registered with ResourceOperations, and a grant it takes comes back through
 * OnGainingResources as a refresh from a newly built state.
 */
#include "meta_ui/rewards/privilege_cards/privilege_card_popup.h"

#include <functional>
#include <utility>

#include "config/loader/path.h"
#include "kit/ui/ui_utils.h"
#include "meta/offers/privilege_cards_api.h"
#include "meta_ui/rewards/announcements/popup_state_cast.h"
#include "meta_ui/rewards/privilege_cards/card_remap.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_elements.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_operations.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_purchase_motion_popup.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Quendar::Core::Result;
using ResourceOperations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

// Folds one value into the running seed. The shifted copies of the seed make the result depend on
// order; from seed 0 both shifts are 0, so the first step gives just the value plus the constant.
void CardHashIn(size_t& seed, size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

// Mixes in the type and id of each resource but not its amount, so equal hashes do not prove equal
// goods.
size_t CardHashGoods(const Goods<std::vector<Resource>>& goods) {
    size_t seed = std::hash<int32_t>{}(goods.quantity);
    for (const auto& resource : goods.item) {
        CardHashIn(seed, std::hash<int32_t>{}(static_cast<int32_t>(resource.type)));
        CardHashIn(seed, resource.id.Hash());
    }
    CardHashIn(seed, std::hash<int32_t>{}(static_cast<int32_t>(goods.goodsState)));
    CardHashIn(seed, std::hash<float>{}(goods.discount));
    return seed;
}

// Drops the card's own Result so that every card gives the plain Task<> that WhenAll gathers. A
// card that reports failure through its Result therefore does not stop the popup from
// initializing.
platform::Task<> InitializeCard(BasePrivilegeCardElement* element, platform::CancellationToken token) {
    (void)co_await element->InitializeAsync(std::move(token));
}

}  // namespace

bool operator==(const PrivilegeCardElementState& a, const PrivilegeCardElementState& b) {
    return a.packId == b.packId && a.price == b.price && a.goldPrivilege == b.goldPrivilege &&
           a.normalPrivilege == b.normalPrivilege && a.instantGoods == b.instantGoods &&
           a.dailyGoods == b.dailyGoods && a.daysRemaining == b.daysRemaining;
}

// Gold and normal keys are folded in as one run without a divider: gold {a, b} with normal {c}
// hashes like gold {a} with normal {b, c}. Only operator== tells such states apart.
size_t PrivilegeCardElementState::Hash() const {
    size_t seed = std::hash<std::string>{}(packId);
    CardHashIn(seed, std::hash<std::string>{}(price));
    for (const auto& key : goldPrivilege) CardHashIn(seed, std::hash<std::string>{}(key));
    for (const auto& key : normalPrivilege) CardHashIn(seed, std::hash<std::string>{}(key));
    CardHashIn(seed, CardHashGoods(instantGoods));
    CardHashIn(seed, CardHashGoods(dailyGoods));
    CardHashIn(seed, std::hash<int32_t>{}(daysRemaining));
    return seed;
}

// The order of the cards counts, and a state without cards hashes to 0.
size_t PrivilegeCardPopup::State::Hash() const {
    size_t seed = 0;
    for (const auto& record : basePrivilegeCardElements) CardHashIn(seed, record.Hash());
    return seed;
}

// Covers a popup destroyed without HideAsync, which would otherwise leave a dangling listener
// behind. After a hide the flag is already false and nothing is unregistered twice.
PrivilegeCardPopup::~PrivilegeCardPopup() {
    if (_listening) ResourceOperations::UnregisterGainingResourceListener(this);
}

// Both buttons share OnClickClose, so either one snaps a running entrance first. The cards
// initialize side by side, and the base popup follows only when all of them are done.
platform::Task<Result<>> PrivilegeCardPopup::InitializeAsync(platform::CancellationToken token) {
    using Quendar::Core::Utils::UIUtils;
    if (buttonClose) UIUtils::Inject(*buttonClose, this, [this] { OnClickClose(); });
    if (buttonHide) UIUtils::Inject(*buttonHide, this, [this] { OnClickClose(); });
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> elements;
    for (auto* element : basePrivilegeCardElements)
        if (platform::IsAlive(element)) elements.push_back(InitializeCard(element, linked.Token()));
    co_await platform::WhenAll(std::move(elements));
    co_return co_await BasePopup::InitializeAsync(linked.Token());
}

platform::Task<> PrivilegeCardPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                platform::CancellationToken token) {
    // Must be set before SetupUIAsync, which copies the flag into each card.
    _isShowMotion = true;
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    // Registering again makes it the newest listener, the one a grant asks.
    if (_listening) ResourceOperations::UnregisterGainingResourceListener(this);
    ResourceOperations::RegisterGainingResourceListener(this);
    // Set before the await, so that a set-up that fails or is cancelled still leaves HideAsync and
    // the destructor aware of the registration.
    _listening = true;
    co_await SetupUIAsync(std::move(state), std::move(token));
}

platform::Task<> PrivilegeCardPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                  platform::CancellationToken token) {
    // Clearing the flag also means that after a refresh in mid-entrance the next close tap closes
    // at once. The scroll position and the listener stay as they are.
    _isShowMotion = false;
    co_await SetupUIAsync(std::move(state), std::move(token));
}

// Card i takes record i. With three cards and two records the third card is hidden and a warning
// logged; records beyond the last card are ignored without one.
platform::Task<> PrivilegeCardPopup::SetupUIAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                  platform::CancellationToken token) {
    const auto& own = StateAs<State>(state);
    // The popup keeps its own copy, so later changes to the caller's state do not reach what
    // state() returns.
    _state = std::make_shared<State>(own);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const auto& records = _state->basePrivilegeCardElements;
    if (records.size() < basePrivilegeCardElements.size())
        platform::Console::Warning(std::string(Config::Path::PRIVILEGE_CARD) + " has " +
                                   std::to_string(records.size()) + " rows for " +
                                   std::to_string(basePrivilegeCardElements.size()) +
                                   " privilege cards; the cards without a row are hidden");
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < basePrivilegeCardElements.size(); ++i) {
        BasePrivilegeCardElement* element = basePrivilegeCardElements[i];
        if (!platform::IsAlive(element)) continue;
        if (i >= records.size()) {
            element->gameObject().SetActive(false);
            continue;
        }
        // Brings back a card that an earlier set-up with fewer records had hidden. The motion flag
        // follows before the card's SetupAsync, so that the set-up can already see it.
        element->gameObject().SetActive(true);
        element->isShowMotion = _isShowMotion;
        setups.push_back(element->SetupAsync(records[i], linked.Token()));
    }
    co_await platform::WhenAll(std::move(setups));
}

// The delay comes from the card's index, not from how many are visible: cards 0, 1 and 2 start at
// 0, 0.15 and 0.3 s, and a hidden card leaves its slot empty.
platform::Task<> PrivilegeCardPopup::ShowAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> shows;
    for (size_t i = 0; i < basePrivilegeCardElements.size(); ++i) {
        BasePrivilegeCardElement* element = basePrivilegeCardElements[i];
        if (!platform::IsAlive(element) || !element->gameObject().activeSelf()) continue;
        shows.push_back(element->ShowAsync(static_cast<float>(i) * kEntranceSpacing, linked.Token()));
    }
    co_await platform::WhenAll(std::move(shows));
    // Cleared only when every entrance has ended; from here on a close tap closes.
    _isShowMotion = false;
}

platform::Task<> PrivilegeCardPopup::HideAsync(platform::CancellationToken token) {
    // The listener goes before the base hide is awaited, so a grant arriving while the popup is
    // leaving is not offered to it.
    if (_listening) {
        ResourceOperations::UnregisterGainingResourceListener(this);
        _listening = false;
    }
    co_await BasePopup::HideAsync(std::move(token));
}

platform::RectTransform* PrivilegeCardPopup::GetRectCardWithType(PrivilegeType type) const {
    for (auto* element : basePrivilegeCardElements)
        if (platform::IsAlive(element) && element->Type() == type) return element->GetRectIconCard();
    return nullptr;
}

void PrivilegeCardPopup::OnClickClose() {
    if (_isShowMotion) {
        // ShowAsync may still be waiting on its cards here. Clearing the flag now, rather than
        // when that wait ends, is what lets the second tap close.
        _isShowMotion = false;
        for (auto* element : basePrivilegeCardElements)
            if (platform::IsAlive(element)) element->CompleteShow();
        return;
    }
    Close();
}

bool PrivilegeCardPopup::CanClaimProfitsImmediately(const std::string& key) {
    // IsInstalled comes first because Get needs an installed controller. Being open is not enough:
    // with another popup above this one the answer is false.
    return Popups::IsInstalled() && Popups::Get().GetTopPopup() == GameSystem::PopupIndex::PrivilegeCard &&
           RetentionLayer::PrivilegeCards::API::IsValidIAP(key);
}

// Both arguments are ignored, since the new state is built from scratch. The exit token is joined
// with the popup's destroy token in SetupUIAsync, so the detached refresh still ends with the
// popup.
void PrivilegeCardPopup::OnGainingResources(const std::string&, const std::vector<Resource>&) {
    auto state = std::make_shared<State>(PrivilegeCardOperations::GetPrivilegePopupState());
    platform::LogFailures(RefreshAsync(std::move(state), platform::ApplicationExitToken())).Forget();
}

void PrivilegeCardPopup::Test() {
    // The popup is passed as a parameter instead of captured: the lambda object is gone once Test
    // returns, while parameters live on in the coroutine's frame across its waits.
    auto preview = [](PrivilegeCardPopup* popup) -> platform::Task<> {
        auto* icon = popup->GetRectCardWithType(PrivilegeType::Monthly);
        if (!icon) {
            platform::Console::Error("PrivilegeCardPopup.Test: the popup has no monthly card");
            co_return;
        }
        auto state = MotionStateOf(*icon);
        auto token = popup->GetDestroyCancellationToken();
        co_await Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::PrivilegeCardPurchaseMotion,
                                              std::move(state), token);
        co_await platform::Delay(1.0, token);
        co_await Popups::Get().HidePopupAsync(GameSystem::PopupIndex::PrivilegeCardPurchaseMotion, token);
    };
    platform::LogFailures(preview(this)).Forget();
}

// Copies the layout references only, and they still point into the source until RemapReferences
// runs. State and flags start fresh, so the copy does not count as registered.
std::shared_ptr<platform::Component> PrivilegeCardPopup::Clone() const {
    auto copy = std::make_shared<PrivilegeCardPopup>();
    copy->scrollRect = scrollRect;
    copy->basePrivilegeCardElements = basePrivilegeCardElements;
    copy->buttonClose = buttonClose;
    copy->buttonHide = buttonHide;
    return copy;
}

// Goes over the same four references that Clone copies; a new reference field has to be added to
// both.
void PrivilegeCardPopup::RemapReferences(const platform::CloneMap& map) {
    using PrivilegeCardParts::CardRemap;
    CardRemap(map, scrollRect);
    CardRemap(map, basePrivilegeCardElements);
    CardRemap(map, buttonClose);
    CardRemap(map, buttonHide);
}

}  // namespace Game::Frontend::UI::Popup
