/*
 * Turns the privilege card table and the player's purchase and claim state into the records the
 * card popup draws, and carries out what a card's button asks for. Each record is a snapshot
 * holding a callback that either buys or claims, so a press comes back here with the product key
 * and is checked against the current state again. A claim stores itself, pays the wallet, then
 * shows the rewards while the popup takes fresh records. No state is kept between calls, and the
 * links registered at the end let other layers reach these functions through stored callbacks.
 */
#include "meta_ui/rewards/privilege_cards/privilege_card_operations.h"

#include <cmath>
#include <typeinfo>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/meta/privilege_card_config.h"
#include "core/class_name.h"
#include "meta/economy/inventories_api.h"
#include "meta/links/store_links.h"
#include "meta/offers/privilege_cards_api.h"
#include "meta/purchases/iaps_api.h"
#include "meta/rewards/resource_operations.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/campaign_links.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::Frontend::UI::Popup {
namespace {

using ResourceOperations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using PrivilegeCardsApi = RetentionLayer::PrivilegeCards::API;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

void CardToast(std::string text) {
    ToastNotification::Show({std::move(text), 0.5f, ToastStyle::Box});
}

// The flag picks only the goods state; the resources stay in the entry even when it is out of
// stock.
Goods<std::vector<Resource>> CardGoodsOf(std::vector<Resource> resources, bool canBuy) {
    return {std::move(resources), 1, Resource::Free, canBuy ? GoodsState::CanBuy : GoodsState::OutOfStock, 0};
}

// The loaded popup at `index` as its own type; another type is a fault naming both.
template <class T>
T* CardPopupAs(const std::shared_ptr<GameSystem::IPopupView>& popup, GameSystem::PopupIndex index) {
    // A null popup passes through as null for the callers to skip; only a loaded popup of another
    // class throws.
    if (!popup) return nullptr;
    if (auto* own = dynamic_cast<T*>(popup.get())) return own;
    // Applied to a reference to a polymorphic class, typeid gives the object's runtime type, so
    // the message names the real popup and not the interface.
    const GameSystem::IPopupView& given = *popup;
    platform::Throw(platform::ExceptionKind::InvalidCast, "Popup " + platform::EnumName(index) + " is a " +
                                                              Quendar::Core::ClassName(typeid(given)) +
                                                              ", not a " + Quendar::Core::ClassName<T>());
}

// fmod keeps the sign of its input, so negative results are lifted by one turn: 725 gives 5, and
// -90 gives 270.
float CardDegrees(float angle) {
    float wrapped = std::fmod(angle, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // A tiny negative angle such as -0.000001 plus 360 rounds to exactly 360 in float, which would
    // leave the half-open range, so it becomes 0.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

platform::Task<> CardStarted(platform::Task<> task) {
    co_await std::move(task);
}

}  // namespace

std::vector<PrivilegeCardElementState> PrivilegeCardOperations::GetPrivilegePopupState() {
    std::vector<PrivilegeCardElementState> records;
    const auto table = Config::Loader::PrivilegeCardConfig();
    // Without a table the result is an empty list, not an error.
    if (!table) return records;
    for (const auto& row : table->Records().Values()) {
        PrivilegeCardElementState record;
        record.packId = row.productKey;
        record.price =
            row.isFree ? std::string("Free") : RetentionLayer::IAPs::API::GetProductPrice(row.productKey);
        record.goldPrivilege = row.goldPrivileges;
        record.normalPrivilege = row.privileges;
        // Read once so that a paid card's instant goods and its button agree: both follow this one
        // answer.
        const bool available = PrivilegeCardsApi::IsProductAvailable(row.productKey);
        record.instantGoods = CardGoodsOf(row.instantRewards, available);
        // Judged apart from the purchase, so an unbought paid card can show its daily reward as
        // claimable while its button still buys.
        record.dailyGoods =
            CardGoodsOf(row.dailyRewards, PrivilegeCardsApi::CanClaimDailyRewards(row.productKey));
        record.daysRemaining = PrivilegeCardsApi::GetRemainingDayTimerPack(row.productKey);
        // A paid card buys while it is available and claims once it is owned; a free card claims
        // whatever its availability.
        if (!row.isFree && available)
            record.onBuyPack = &PrivilegeCardOperations::BuyCard;
        else
            record.onBuyPack = &PrivilegeCardOperations::ClaimDailyReward;
        records.push_back(std::move(record));
    }
    return records;
}

void PrivilegeCardOperations::OpenPrivilegeCardPopup() {
    auto state = std::make_shared<PrivilegeCardPopup::State>(GetPrivilegePopupState());
    platform::LogFailures(
        Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::PrivilegeCard, std::move(state), {}))
        .Forget();
}

// Availability is asked again here because the record behind the button may be older than the last
// purchase.
void PrivilegeCardOperations::BuyCard(const std::string& productKey) {
    if (PrivilegeCardsApi::IsProductAvailable(productKey))
        RetentionLayer::IAPs::API::Buy(productKey);
    else
        CardToast("Out of Stock!");
}

bool PrivilegeCardOperations::IsProductAvailable(const std::string& productKey) {
    return PrivilegeCardsApi::IsProductAvailable(productKey);
}

std::string PrivilegeCardOperations::GetProductPrices(const std::string& productKey) {
    return RetentionLayer::IAPs::API::GetProductPrice(productKey);
}

bool PrivilegeCardOperations::IsDailyRewardAvailable(const std::string& productKey) {
    return PrivilegeCardsApi::CanClaimDailyRewards(productKey);
}

// Runs detached with an empty token, so the caller cannot cancel the claim and failures end up in
// the log.
void PrivilegeCardOperations::ClaimDailyReward(const std::string& productKey) {
    platform::LogFailures(ClaimDailyRewardAsync(productKey, {})).Forget();
}

platform::Task<> PrivilegeCardOperations::ClaimDailyRewardAsync(std::string productKey,
                                                                platform::CancellationToken token) {
    if (!PrivilegeCardsApi::CanClaimDailyRewards(productKey)) {
        CardToast("Already Claimed!");
        co_return;
    }
    // The row is looked up before the claim is stored, so a key without a row leaves the day's
    // claim untaken and the wallet unchanged.
    const auto table = Config::Loader::PrivilegeCardConfig();
    const Config::PrivilegeCardRecord* row = table ? table->Get(productKey).Value : nullptr;
    if (!row) {
        CardToast("Record " + productKey + " not found");
        co_return;
    }
    // Stored before the first wait: a second tap while the rewards show finds it claimed.
    PrivilegeCardsApi::ClaimDailyRewards(productKey);
    // A copy, because the list is later moved into the reward display and the table's row must
    // stay intact.
    std::vector<Resource> rewards = row->dailyRewards;
    // Paid before anything is shown, so the wallet does not depend on the display finishing. Two
    // rewards of 10 gold add 20 here and then appear as one merged entry of 20.
    for (const auto& reward : rewards) RetentionLayer::Economy::Inventories::API::AddResource(reward);
    auto shown = CardStarted(ResourceOperations::ShowMergedRewardsAsync(std::move(rewards), nullptr, token));
    auto refreshed = CardStarted(RefreshPrivilegeCardPopupAsync(token));
    // Waiting on both together lets the cards refresh while the reward popup is still open.
    co_await platform::WhenAll(std::move(shown), std::move(refreshed));
}

platform::Task<> PrivilegeCardOperations::RefreshPrivilegeCardPopupAsync(platform::CancellationToken token) {
    // Read before the popup is awaited, so the cards show the state at the time of the call; a
    // claim calls this after storing itself and so already reads as taken.
    auto state = std::make_shared<PrivilegeCardPopup::State>(GetPrivilegePopupState());
    std::shared_ptr<GameSystem::IPopupView> loaded =
        co_await Popups::Get().GetPopupAsync(GameSystem::PopupIndex::PrivilegeCard, token);
    auto* popup = CardPopupAs<PrivilegeCardPopup>(loaded, GameSystem::PopupIndex::PrivilegeCard);
    if (!popup) co_return;
    co_await popup->RefreshAsync(std::move(state), token);
}

std::shared_ptr<PrivilegeCardPurchaseMotionPopup::State> MotionStateOf(const platform::RectTransform& icon) {
    const auto euler = icon.localEulerAngles();
    const auto rect = icon.rect();
    return std::make_shared<PrivilegeCardPurchaseMotionPopup::State>(
        icon.position(), platform::Vector3{CardDegrees(euler.x), CardDegrees(euler.y), CardDegrees(euler.z)},
        icon.localScale(), platform::Vector2{rect.width, rect.height});
}

platform::Task<> PrivilegeCardOperations::ShowResultPurchaseAsync(std::vector<Resource> rewards,
                                                                  platform::CancellationToken token) {
    auto state = std::make_shared<PrivilegeCardPopup::State>(GetPrivilegePopupState());
    std::shared_ptr<GameSystem::IPopupView> loaded =
        co_await Popups::Get().GetPopupAsync(GameSystem::PopupIndex::PrivilegeCard, token);
    if (auto* popup = CardPopupAs<PrivilegeCardPopup>(loaded, GameSystem::PopupIndex::PrivilegeCard)) {
        // The refresh comes before the icon is read, so the motion starts from the card as newly
        // laid out.
        co_await popup->RefreshAsync(std::move(state), token);
        // The monthly card's icon is used whatever the rewards are; without one the motion is
        // skipped.
        if (auto* icon = popup->GetRectCardWithType(PrivilegeCardPopup::PrivilegeType::Monthly)) {
            auto motion = MotionStateOf(*icon);
            co_await Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::PrivilegeCardPurchaseMotion,
                                                  std::move(motion), token);
            co_await Popups::Get().HidePopupAsync(GameSystem::PopupIndex::PrivilegeCardPurchaseMotion, token);
        }
    }
    // Outside the popup branch, so the rewards appear even when no popup or icon was found. This
    // only shows them; nothing is added to the wallet here.
    co_await ResourceOperations::ShowMergedRewardsAsync(std::move(rewards), nullptr, token);
}

void RegisterPrivilegeCardLinks() {
    // The link's caller gets no task to await or cancel, so the refresh is tied to the
    // application's exit token and its failures are logged.
    RetentionLayer::PrivilegeCards::Links::refreshPopup = [] {
        platform::LogFailures(
            PrivilegeCardOperations::RefreshPrivilegeCardPopupAsync(platform::ApplicationExitToken()))
            .Forget();
    };
    RetentionLayer::StoreLinks::buyCard = &PrivilegeCardOperations::BuyCard;
    GameSystem::CampaignLinks::openPrivilegeCardPopup = &PrivilegeCardOperations::OpenPrivilegeCardPopup;
}

}  // namespace Game::Frontend::UI::Popup
