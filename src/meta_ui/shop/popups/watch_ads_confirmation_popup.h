#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "meta/adverts/ads_service.h"
#include "meta/rewards/resource_operations.h"
#include "navigation/popup/base_popup.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Shop {

// The one confirmation every rewarded advert asks for (WatchAdsConfirm): what the advert gives, a
// watch button and the ad-free card's offer with its price. It shows its state and calls its
// callbacks; the advert service decides the rest. From every filling until it hides it is the
// newest grant listener.
class WatchAdsConfirmationPopup final
    : public Navigation::Popup::BasePopup,
      public RetentionLayer::Economy::GResources::Operations::ResourceOperations::IGainingResourceListener {
public:
    using State = ::Game::WatchAdsConfirmationPopup::State;

    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        platform::Text* textDescription = nullptr;
        platform::Text* textPrice = nullptr;
        platform::Button* buttonCancel = nullptr;
        platform::Button* buttonBack = nullptr;
        platform::Button* buttonHide = nullptr;
        platform::Button* buttonWatchAds = nullptr;
        platform::Button* buttonBuyCard = nullptr;
        platform::RectTransform* rectContentFreeAd = nullptr;
        platform::CanvasGroup* alphaContentFreeAd = nullptr;
        platform::RectTransform* rectIconCardFreeAd = nullptr;
        platform::CanvasGroup* alphaIconFreeAd = nullptr;
        platform::Image* imageGlowFreeAd = nullptr;
    };
    Settings settings;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::WatchAdsConfirm;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    // Fills the popup again; the offer goes back to its invisible start and does not come in.
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> SetupUIAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token);
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickWatchAds();
    void OnClickBuyCard();

    // Only while the privilege card popup is on top (never this one) and the card is for sale.
    bool CanClaimProfitsImmediately(const std::string& key) override;
    void OnGainingResources(const std::string& key, const std::vector<Resource>& resources) override;

    const std::shared_ptr<State>& PopupState() const noexcept { return _state; }
    // The offer's entrance, while it runs (null before the first and after a reset).
    const platform::SequencePtr& FreeAdSequence() const noexcept { return _freeAd; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    void SetFreeAd();
    void ShowFreeAd();
    void StopFreeAd();

    std::shared_ptr<State> _state;
    platform::SequencePtr _freeAd;
};

}  // namespace Game::MetaUI::Shop
