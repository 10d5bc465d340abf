/*
 * Asks the player to confirm a rewarded advert and pays the caller's reward when the advert grants
 * it. A call through the port picks the service for its description key; that service pays at once
 * or keeps the callback and opens a popup whose state carries the button handlers. The watch
 * handler passes a provider to the advert facade, and the provider's events lead back to the
 * stored callback and close the popup. The start-up's step installs the manager behind the facade
 * with the ad unit id set at that moment.
 */
#include "meta/adverts/ads_service.h"

#include <optional>
#include <utility>

#include "config/loader/loader.h"
#include "config/loader/path.h"
#include "meta/links/store_links.h"
#include "meta/purchases/iaps_api.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/privilege_cards_api.h"
#include "run/services/ports/service_port.h"

#ifndef CLAWRUN_AD_UNIT_ID
#error "CLAWRUN_AD_UNIT_ID must be set by the build"
#endif

namespace Game::Ads {
namespace {

using Quendar::Ads::ErrorState;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

void Toast(const std::string& text) {
    ToastNotification::Show({text, 0.5f, ToastStyle::Box});
}

// Empty until an id is set; a function-local static is built on first use, whatever the order of
// static initialisation.
std::optional<std::string>& ConfiguredAdUnitId() {
    static std::optional<std::string> id;
    return id;
}

}  // namespace

// Looks the row up only for its check, so a missing one throws here and not at the first click.
std::shared_ptr<Service> Service::Create(std::string keyDescription) {
    (void)WatchAdsRecord();
    return std::shared_ptr<Service>(new Service(std::move(keyDescription)));
}

const Config::PrivilegeCardRecord& Service::WatchAdsRecord() {
    const auto cards = Config::Loader::PrivilegeCardConfig();
    const auto* record = cards ? cards->Get(PRODUCT_ID).Value : nullptr;
    if (!record)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(Config::Path::PRIVILEGE_CARD) + " has no record " + PRODUCT_ID);
    // The purchase table is only checked for the key; the row returned is the privilege card's.
    const auto purchases = Config::Loader::IAPConfig();
    if (!purchases || !purchases->Get(PRODUCT_ID).Value)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string(Config::Path::IAP) + " has no record " + PRODUCT_ID);
    return *record;
}

void Service::Show(std::function<void()> onSuccessCallback) {
    if (GameSystem::Port<GameSystem::IPrivilegeCardsApi>::Get().HasPrivilege(
            RetentionLayer::PrivilegeType::AdFree)) {
        if (onSuccessCallback) onSuccessCallback();
        return;
    }
    // Replaces a reward still waiting, so only the latest caller's is paid.
    _onSuccessCallback = std::move(onSuccessCallback);
    OnRefreshState();
}

void Service::OnRefreshState() {
    // Built before the task starts, so a missing table row throws to the caller; each refresh
    // reads price and availability anew.
    auto state = GetState(_keyDescription);
    platform::StartLoggingFailures(
        [state] { return Popups::Get().ShowPopupAsync(GameSystem::PopupIndex::WatchAdsConfirm, state, {}); });
}

std::shared_ptr<WatchAdsConfirmationPopup::State> Service::GetState(const std::string& keyDescription) {
    const std::string& productKey = WatchAdsRecord().productKey;
    auto state = std::make_shared<WatchAdsConfirmationPopup::State>();
    state->keyDescription = keyDescription;
    // With no availability hook set, the product counts as available.
    state->isProductAvailable = !RetentionLayer::StoreLinks::isProductAvailable ||
                                RetentionLayer::StoreLinks::isProductAvailable(productKey);
    state->productPrice = RetentionLayer::IAPs::API::GetProductPrice(productKey);
    // The handlers hold the service weakly: whoever created it must keep it alive, or the clicks
    // do nothing.
    std::weak_ptr<Service> weak = weak_from_this();
    state->onClickWatchAds = [weak] {
        if (auto self = weak.lock()) self->OnClickWatchAds();
    };
    state->onClickBuyCard = [weak] {
        if (auto self = weak.lock()) self->OnClickBuyPrivilegeCard();
    };
    state->onRefreshState = [weak] {
        if (auto self = weak.lock()) self->OnRefreshState();
    };
    return state;
}

void Service::OnClickWatchAds() {
    auto provider = std::make_shared<Quendar::Ads::DefaultProvider>();
    std::weak_ptr<Service> weak = weak_from_this();
    provider->onAdRewardedEvent = [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->_onSuccessCallback) {
            // Called through a copy, because the reward may call Show again and replace the member
            // while it runs.
            const auto reward = self->_onSuccessCallback;
            reward();
        }
        self->HidePopupAd(ErrorState::Unknown);
    };
    provider->onAdShowFailedEvent = [weak](ErrorState state) {
        if (auto self = weak.lock()) self->HidePopupAd(state);
    };
    // Leaves the popup open, so the player can try again.
    provider->onAdUnavailable = [] { Toast("Ad unavailable."); };
    (void)Quendar::Ads::API<Quendar::Ads::RewardAds>::ShowAd(provider, "");
}

void Service::HidePopupAd(ErrorState error) {
    // Unknown means no message: the reward path passes it, and so does a failure without a known
    // reason.
    if (error != ErrorState::Unknown) Toast("Failed to watch ad, " + platform::EnumName(error));
    platform::StartLoggingFailures(
        [] { return Popups::Get().HidePopupAsync(GameSystem::PopupIndex::WatchAdsConfirm, {}); });
}

void Service::OnClickBuyPrivilegeCard() {
    const std::string& productKey = WatchAdsRecord().productKey;
    if (RetentionLayer::StoreLinks::buyCard) {
        RetentionLayer::StoreLinks::buyCard(productKey);
        return;
    }
    // Asked again at the click, since stock may have changed after the popup's state was built.
    if (!RetentionLayer::StoreLinks::isProductAvailable ||
        RetentionLayer::StoreLinks::isProductAvailable(productKey))
        RetentionLayer::IAPs::API::Buy(productKey);
    else
        Toast("Out of Stock!");
}

void AdsServicePort::Show(const std::string& descriptionKey, std::function<void()> onSuccess) {
    auto& service = services_[descriptionKey];
    // If Create throws, the null entry stays in the map and the next Show tries again.
    if (!service) service = Service::Create(descriptionKey);
    service->Show(std::move(onSuccess));
}

const std::string& AdvertSettings::AdUnitId() {
    static const std::string built = CLAWRUN_AD_UNIT_ID;
    return ConfiguredAdUnitId() ? *ConfiguredAdUnitId() : built;
}

void AdvertSettings::SetAdUnitId(std::string adUnitId) {
    ConfiguredAdUnitId() = std::move(adUnitId);
}

#ifndef CLAWRUN_RELEASE
void AdvertSettings::ResetForTesting() {
    ConfiguredAdUnitId().reset();
}
#endif

void AdvertSettings::InstallRewardedAdverts() {
    using Quendar::Ads::RewardAds;
    // The id is read here, so a later SetAdUnitId waits for the next install.
    Quendar::Ads::API<RewardAds>::Initialize(std::make_shared<Quendar::Ads::Manager<RewardAds>>(AdUnitId()));
}

void AdvertSettings::DisposeRewardedAdverts() {
    Quendar::Ads::API<Quendar::Ads::RewardAds>::Dispose();
}

}  // namespace Game::Ads
