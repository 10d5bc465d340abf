#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/tables/meta/privilege_card_config.h"
#include "meta/adverts/rewarded_ads.h"
#include "run/services/ports/ads_service.h"
#include "run/services/ports/popup_controller.h"

namespace Game {

// The watch-advert confirmation popup (its screen comes with the shop screens).
struct WatchAdsConfirmationPopup {
    struct State final : GameSystem::IPopupState {
        std::string keyDescription;
        bool isProductAvailable = false;
        std::string productPrice;
        std::function<void()> onClickWatchAds;
        std::function<void()> onClickBuyCard;
        std::function<void()> onRefreshState;
    };
};

namespace Ads {

// The game's watch-advert confirmation: the reward at once for a holder of the advert-free card,
// else the confirmation popup, whose watch button shows a rewarded advert and grants on its
// reward. Made shared (`Create`), as the popup's buttons hold it.
class Service : public std::enable_shared_from_this<Service> {
public:
    static constexpr const char* PRODUCT_ID = "priviledge_card_ad_free";

    static std::shared_ptr<Service> Create(std::string keyDescription);

    // The advert-free card's row; it must be in both the privilege-card and the purchase table
    // (an invalid-operation error naming the table and key otherwise).
    static const Config::PrivilegeCardRecord& WatchAdsRecord();

    void Show(std::function<void()> onSuccessCallback);
    void OnRefreshState();
    std::shared_ptr<WatchAdsConfirmationPopup::State> GetState(const std::string& keyDescription);
    void OnClickWatchAds();
    void OnClickBuyPrivilegeCard();
    void HidePopupAd(Quendar::Ads::ErrorState error);

    const std::string& KeyDescription() const noexcept { return _keyDescription; }

private:
    explicit Service(std::string keyDescription) : _keyDescription(std::move(keyDescription)) {}

    std::string _keyDescription;
    std::function<void()> _onSuccessCallback;
};

// The day loop's advert port over the game's service: one service per description key.
class AdsServicePort final : public GameSystem::IAdsService {
public:
    void Show(const std::string& descriptionKey, std::function<void()> onSuccess) override;

private:
    std::map<std::string, std::shared_ptr<Service>> services_;
};

// The ad unit id the meta start-up creates the advert manager for: the build setting
// CLAWRUN_AD_UNIT_ID (16 lowercase hexadecimal characters) unless set otherwise.
struct AdvertSettings {
    static const std::string& AdUnitId();
    static void SetAdUnitId(std::string adUnitId);
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
    // The start-up's step: a new manager for the ad unit id, installed in place of the old one.
    static void InstallRewardedAdverts();
    // The quit-time and load-flow disposal.
    static void DisposeRewardedAdverts();
};

}  // namespace Ads
}  // namespace Game
