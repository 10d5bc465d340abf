/*
 * Turns the running chapter pack offers into popup cards and handles opening, refreshing, buying
 * and closing. Showing and refreshing each build a fresh state through GetPopupState, which makes
 * one card per offer with CardOf and hands it BuyPack as its purchase action. Opening and closing
 * are started as detached tasks whose failures are logged, so callers do not wait for them.
 * InstallLinks connects the offers feature and the campaign button to these functions.
 */
#include "meta_ui/shop/model/chapter_pack_operations.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "meta/links/store_links.h"
#include "meta/purchases/iaps_api.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/campaign_links.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Shop {
namespace {

using OfferPacks = RetentionLayer::ChapterPacks::API;
using IapApi = RetentionLayer::IAPs::API;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

// The state is taken by value, so the coroutine keeps it alive while suspended. With no controller
// installed the task simply ends.
platform::Task<> ShowPackPopup(std::shared_ptr<ChapterPackPopupState> state) {
    if (!Popups::IsInstalled()) co_return;
    platform::CancellationToken none;
    co_await Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::ChapterPack, std::move(state), none);
}

platform::Task<> HidePackPopup() {
    if (!Popups::IsInstalled()) co_return;
    platform::CancellationToken none;
    co_await Popups::Get().HidePopupAsync(GameSystem::PopupIndex::ChapterPack, none);
}

int32_t AccountPurchaseCount(const std::string& key) {
    auto& count = RetentionLayer::StoreLinks::getIAPCount;
    // An unset link counts as no purchases, so only the product's limit decides.
    return count ? count(Config::IAPLimitType::Account, key) : 0;
}

}  // namespace

ChapterPackElementState ChapterPackOperations::CardOf(const Config::ChapterPackRecord& record,
                                                      Quendar::Core::TickSpan duration) {
    const std::string& key = record.productKey;
    const int32_t remaining = OfferPacks::GetProductRemainingPack(key);
    // The goods carry Free as their cost because the price is a separate text from
    // GetProductPrice. Anything below 1 left, negative numbers included, is out of stock.
    Goods<std::vector<Resource>> goods(record.rewards, IapApi::GetStack(key), Resource::Free,
                                       remaining < 1 ? GoodsState::OutOfStock : GoodsState::CanBuy, 0.0f);
    return ChapterPackElementState(key, record.chapterId, duration, std::move(goods), remaining,
                                   IapApi::GetProductPrice(key), record.profitValue,
                                   &ChapterPackOperations::BuyPack);
}

ChapterPackPopupState ChapterPackOperations::GetPopupState() {
    std::vector<ChapterPackElementState> cards;
    for (const auto& record : OfferPacks::GetTimerPacks())
        cards.push_back(CardOf(record, OfferPacks::GetPackRemainingTime(record.productKey)));
    std::reverse(cards.begin(), cards.end());
    return ChapterPackPopupState(ChapterPackCollectionState{std::move(cards), kMinContentSize});
}

void ChapterPackOperations::ShowChapterPackPopup() {
    // The state is built before the task exists, so an exception from it reaches the caller and
    // not the failure log.
    platform::LogFailures(ShowPackPopup(std::make_shared<ChapterPackPopupState>(GetPopupState()))).Forget();
}

void ChapterPackOperations::BuyPack(const std::string& productKey) {
    // The count is read at the moment of the tap, not from the card, which may be older. With a
    // limit of 2, counts 0 and 1 buy and count 2 gets the toast.
    if (AccountPurchaseCount(productKey) < IapApi::GetStack(productKey)) {
        IapApi::Buy(productKey);
        return;
    }
    if (ToastNotification::IsInstalled())
        ToastNotification::Show(IToastNotification::State(kOutOfStock, 0.5f, ToastStyle::Box));
}

void ChapterPackOperations::CloseChapterPackPopup() {
    // The offers are retired before this returns, whereas the hiding may still be running.
    OfferPacks::RemoveTimerPack();
    platform::LogFailures(HidePackPopup()).Forget();
}

platform::Task<> ChapterPackOperations::RefreshPopupAsync(platform::CancellationToken token) {
    auto state = std::make_shared<ChapterPackPopupState>(GetPopupState());
    if (!PopupRefresh::IsInstalled()) co_return;
    co_await PopupRefresh::RefreshAsync(GameSystem::PopupIndex::ChapterPack, std::move(state),
                                        std::move(token));
}

void ChapterPackOperations::InstallLinks() {
    RetentionLayer::ChapterPacks::Links::refreshPopup = [] {
        // The empty token means nothing cancels this refresh from outside.
        platform::LogFailures(RefreshPopupAsync({})).Forget();
    };
    GameSystem::CampaignLinks::showChapterPackPopup = &ChapterPackOperations::ShowChapterPackPopup;
}

}  // namespace Game::MetaUI::Shop
