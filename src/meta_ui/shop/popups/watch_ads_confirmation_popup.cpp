/*
 * Offers a choice between watching an advert and buying a card, and passes the choice to callbacks
 * in the popup's state. InitializeAsync wires the buttons; SetupAsync and RefreshAsync both go
 * through SetupUIAsync, which stores the state, fills the texts, starts listening for gained
 * resources and puts the free-ad parts in their starting pose. ShowAsync then animates those
 * parts, so it must follow a filling. HideAsync and OnDestroy both end the listening.
 */
#include "meta_ui/shop/popups/watch_ads_confirmation_popup.h"

#include <utility>

#include "kit/localization/localize_utility.h"
#include "kit/ui/ui_utils.h"
#include "meta/links/store_links.h"
#include "meta_ui/shop/popups/popup_state_of.h"
#include "navigation/common/popup_tweening.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::MetaUI::Shop {
namespace {

using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;

// A button missing from the layout is skipped, so the popup works with only some of them assigned.
void Bind(platform::Button* button, const void* key, std::function<void()> action) {
    if (button) Quendar::Core::Utils::UIUtils::Inject(*button, key, std::move(action));
}

}  // namespace

platform::Task<Quendar::Core::Result<>> WatchAdsConfirmationPopup::InitializeAsync(
    platform::CancellationToken token) {
    // Closing gives the feature that asked no callback and no reward.
    for (auto* close : {settings.buttonCancel, settings.buttonBack, settings.buttonHide})
        Bind(close, this, [this] { Close(); });
    Bind(settings.buttonWatchAds, this, [this] { OnClickWatchAds(); });
    Bind(settings.buttonBuyCard, this, [this] { OnClickBuyCard(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

platform::Task<> WatchAdsConfirmationPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                       platform::CancellationToken token) {
    // Belongs to the first filling only; RefreshAsync leaves the popup's own tween as it is.
    if (settings.popupTweening) settings.popupTweening->Setup();
    co_await SetupUIAsync(std::move(state), token);
}

platform::Task<> WatchAdsConfirmationPopup::RefreshAsync(
    std::shared_ptr<Navigation::Popup::IPopupState> state, platform::CancellationToken token) {
    co_await SetupUIAsync(std::move(state), token);
}

platform::Task<> WatchAdsConfirmationPopup::SetupUIAsync(
    std::shared_ptr<Navigation::Popup::IPopupState> state, platform::CancellationToken) {
    // Comes first because it throws on a wrong state: the previous state, the texts and the
    // listener are then left untouched.
    _state = PopupStateOf<State>(state);
    if (settings.textPrice) settings.textPrice->SetText(_state->productPrice);
    if (settings.textDescription)
        settings.textDescription->SetText(
            LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, _state->keyDescription));
    // The registration is given a raw this, so it has to be undone before the popup goes away.
    Operations::RegisterGainingResourceListener(this);
    SetFreeAd();
    co_return;
}

platform::Task<> WatchAdsConfirmationPopup::ShowAsync(platform::CancellationToken token) {
    // Not awaited: the free-ad animation runs alongside the popup's own opening tween, and
    // ShowAsync finishes without waiting for it.
    ShowFreeAd();
    if (settings.popupTweening) co_await settings.popupTweening->Show(token);
}

platform::Task<> WatchAdsConfirmationPopup::HideAsync(platform::CancellationToken token) {
    // Done before the hide tween is awaited, so resources gained while the popup is closing no
    // longer call onRefreshState.
    Operations::UnregisterGainingResourceListener(this);
    if (settings.popupTweening) co_await settings.popupTweening->Hide(token);
}

void WatchAdsConfirmationPopup::OnDestroy() {
    // Covers a popup destroyed without being hidden, which would otherwise leave a dangling
    // listener.
    Operations::UnregisterGainingResourceListener(this);
}

void WatchAdsConfirmationPopup::OnClickWatchAds() {
    // A copy: the advert's answer may hide this popup and the next filling replaces the state.
    if (auto state = _state; state && state->onClickWatchAds) state->onClickWatchAds();
}

void WatchAdsConfirmationPopup::OnClickBuyCard() {
    if (auto state = _state; state && state->onClickBuyCard) state->onClickBuyCard();
}

bool WatchAdsConfirmationPopup::CanClaimProfitsImmediately(const std::string& key) {
    using Popups = GameSystem::Port<GameSystem::IPopupController>;
    // The port is tested before Get() is called on it. Any other popup on top, or none, gives
    // false whatever the key.
    if (!Popups::IsInstalled() || Popups::Get().GetTopPopup() != GameSystem::PopupIndex::PrivilegeCard)
        return false;
    // With no availability check installed the product counts as available, so the answer is then
    // true whenever the privilege card popup is on top.
    const auto& available = RetentionLayer::StoreLinks::isProductAvailable;
    return !available || available(key);
}

// Which resources were gained does not matter; any gain asks for a refresh. The local copy keeps
// the callback alive if that refresh replaces _state.
void WatchAdsConfirmationPopup::OnGainingResources(const std::string&, const std::vector<Resource>&) {
    if (auto state = _state; state && state->onRefreshState) state->onRefreshState();
}

// Killing the sequence is not enough: the glow's sweep and fade are started on their own once it
// completes, so the tweens are also killed by target.
void WatchAdsConfirmationPopup::StopFreeAd() {
    if (_freeAd && _freeAd->IsActive()) _freeAd->Kill();
    _freeAd.reset();
    auto& s = settings;
    // The pointers have different types, so each is cast to const void* to fit one list.
    for (const void* target :
         {static_cast<const void*>(s.rectContentFreeAd), static_cast<const void*>(s.alphaContentFreeAd),
          static_cast<const void*>(s.alphaIconFreeAd), static_cast<const void*>(s.rectIconCardFreeAd),
          static_cast<const void*>(s.imageGlowFreeAd)})
        if (target) platform::Tweens::Kill(target);
    // The glow has two targets: its fade runs on the image and its sweep on the image's rect,
    // which the list above does not hold.
    if (s.imageGlowFreeAd) platform::Tweens::Kill(platform::AsRect(&s.imageGlowFreeAd->gameObject()));
}

// Running tweens are stopped first, or they would overwrite the starting values set here.
void WatchAdsConfirmationPopup::SetFreeAd() {
    StopFreeAd();
    auto& s = settings;
    if (s.rectContentFreeAd) {
        // Activated whether or not the product is available. When it is not, ShowFreeAd returns
        // early and the content's alpha stays at the 0 set below.
        s.rectContentFreeAd->gameObject().SetActive(true);
        s.rectContentFreeAd->SetAnchoredPosition({0, 300});
    }
    if (s.alphaContentFreeAd) s.alphaContentFreeAd->SetAlpha(0);
    if (s.alphaIconFreeAd) s.alphaIconFreeAd->SetAlpha(0);
    if (s.rectIconCardFreeAd) {
        // With x at 0 and y already at 1, the card opens sideways from a thin line as the scale
        // tween runs.
        s.rectIconCardFreeAd->SetLocalScale({0, 1, 0});
        s.rectIconCardFreeAd->SetAnchoredPosition({-250, -250});
    }
    if (s.imageGlowFreeAd) {
        s.imageGlowFreeAd->SetColor({1, 1, 1, 0.5f});
        platform::AsRect(&s.imageGlowFreeAd->gameObject())->SetAnchoredPosition({0, -400});
    }
}

void WatchAdsConfirmationPopup::ShowFreeAd() {
    if (!_state || !_state->isProductAvailable) return;
    auto& s = settings;
    // The times given to Insert are offsets from the start, so the parts overlap. The card's move
    // is the last to end, at 0.02 + 0.6 = 0.62 s, and that is when the glow starts if all parts
    // are present.
    _freeAd = platform::Tweens::Sequence();
    _freeAd->SetLink(&gameObject());
    if (s.rectContentFreeAd) {
        auto rise = platform::Tweens::AnchorPosY(s.rectContentFreeAd, 350, 0.4f);
        rise->SetEase(platform::Ease::OutBack);
        _freeAd->Insert(0, rise);
    }
    // Unnamed eases are the tween system's default.
    if (s.alphaContentFreeAd) _freeAd->Insert(0, platform::Tweens::Fade(s.alphaContentFreeAd, 1, 0.2f));
    if (s.alphaIconFreeAd) _freeAd->Insert(0.02f, platform::Tweens::Fade(s.alphaIconFreeAd, 1, 0.35f));
    if (s.rectIconCardFreeAd) {
        auto move = platform::Tweens::AnchorPos(s.rectIconCardFreeAd, {-310, -10}, 0.6f);
        move->SetEase(platform::Ease::OutBack);
        _freeAd->Insert(0.02f, move);
        _freeAd->Insert(0.02f,
                        platform::Tweens::Scale(s.rectIconCardFreeAd, platform::Vector3{1, 1, 1}, 0.4f));
    }
    // The glow climbs from -400 to 300 in 1.4 s, 500 units a second. Its fade waits 0.9 s, when
    // the glow is at 50, and lasts until 1.7 s, so the last of it plays with the glow at rest.
    _freeAd->OnComplete([this] {
        auto* glow = settings.imageGlowFreeAd;
        // Read again and checked here because the callback runs later, when the image may already
        // be destroyed.
        if (!platform::IsAlive(glow)) return;
        auto sweep = platform::Tweens::AnchorPosY(platform::AsRect(&glow->gameObject()), 300, 1.4f);
        sweep->SetEase(platform::Ease::Linear).SetLink(&gameObject());
        platform::Tweens::Fade(glow, 0, 0.8f)->SetDelay(0.9f).SetLink(&gameObject());
    });
}

std::shared_ptr<platform::Component> WatchAdsConfirmationPopup::Clone() const {
    auto copy = std::make_shared<WatchAdsConfirmationPopup>();
    // Copies the widget pointers as they are, still aimed at the source until RemapReferences
    // runs. The state and the running sequence are left out, so a copy starts with neither.
    copy->settings = settings;
    return copy;
}

void WatchAdsConfirmationPopup::RemapReferences(const platform::CloneMap& map) {
    // Rects are mapped through their game object, and the mapped object's rect is taken. The null
    // check is needed because the object is reached through the pointer itself.
    auto rect = [&](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    auto& s = settings;
    // A widget pointer added to settings needs a line here too, or the copy would go on changing
    // the original's widget.
    s.popupTweening = map.MapComponent(s.popupTweening);
    s.textDescription = map.MapComponent(s.textDescription);
    s.textPrice = map.MapComponent(s.textPrice);
    s.buttonCancel = map.MapComponent(s.buttonCancel);
    s.buttonBack = map.MapComponent(s.buttonBack);
    s.buttonHide = map.MapComponent(s.buttonHide);
    s.buttonWatchAds = map.MapComponent(s.buttonWatchAds);
    s.buttonBuyCard = map.MapComponent(s.buttonBuyCard);
    rect(s.rectContentFreeAd);
    s.alphaContentFreeAd = map.MapComponent(s.alphaContentFreeAd);
    rect(s.rectIconCardFreeAd);
    s.alphaIconFreeAd = map.MapComponent(s.alphaIconFreeAd);
    s.imageGlowFreeAd = map.MapComponent(s.imageGlowFreeAd);
}

}  // namespace Game::MetaUI::Shop
