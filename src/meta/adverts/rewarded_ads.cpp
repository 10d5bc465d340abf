/*
 * Keeps a rewarded advert in stock through the SDK and passes what happens to it on to the
 * provider given with the latest show. Initialize must store the unit id before
 * InitializeRewardedAds subscribes and asks for the first advert, because the loads use that id.
 * From then on the SDK's events drive the cycle: a hidden advert or a failed display asks for the
 * next one at once, and a failed load asks again after a delay. The subscriptions and the waiting
 * retry call back into the object, so its destructor ends both.
 */
#include "meta/adverts/rewarded_ads.h"

#include <algorithm>
#include <cmath>

#include "meta/links/store_links.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"

namespace Quendar::Ads {
namespace {

namespace Console = platform::Console;

// Runs apart from the object that started it, so it holds the flag only weakly: once that object
// drops or replaces the flag, the wait ends without calling load, whose captured pointer may be
// dead by then.
platform::Task<> RetryAfter(double seconds, std::weak_ptr<bool> pending, std::function<void()> load) {
    co_await platform::DelayRealtime(seconds, platform::ApplicationExitToken());
    const auto flag = pending.lock();
    if (!flag || !*flag) co_return;
    *flag = false;
    load();
}

ErrorState StateOf(platform::AdErrorCode code) {
    switch (code) {
        case platform::AdErrorCode::NetworkError:
        case platform::AdErrorCode::NetworkTimeout:
        case platform::AdErrorCode::NoNetwork:
            return ErrorState::NoInternetConnection;
        case platform::AdErrorCode::NoFill:
            return ErrorState::NoAds;
    }
    return ErrorState::Unknown;
}

}  // namespace

void Provider::RewardedHiddenEvent() {
    Console::Log("RewardedVideoOnAdClosedEvent");
}
void Provider::RewardedVideoOnAdUnavailable() {
    Console::Log("RewardedVideoOnAdUnavailable");
}
void Provider::RewardedDisplayedEvent() {
    Console::Log("RewardedVideoOnAdOpenedEvent");
}
void Provider::RewardedFailedDisplayEvent(ErrorState errorState) {
    Console::Log("RewardedVideoOnAdShowFailedEvent " + platform::EnumName(errorState));
}
void Provider::RewardedReceivedEvent() {
    Console::Log("RewardedVideoOnAdRewardedEvent");
}

void DefaultProvider::RewardedHiddenEvent() {
    if (onAdHiddenEvent)
        onAdHiddenEvent();
    else
        Provider::RewardedHiddenEvent();
}
void DefaultProvider::RewardedVideoOnAdUnavailable() {
    if (onAdUnavailable)
        onAdUnavailable();
    else
        Provider::RewardedVideoOnAdUnavailable();
}
void DefaultProvider::RewardedDisplayedEvent() {
    if (onAdDisplayedEvent)
        onAdDisplayedEvent();
    else
        Provider::RewardedDisplayedEvent();
}
void DefaultProvider::RewardedFailedDisplayEvent(ErrorState errorState) {
    if (onAdShowFailedEvent)
        onAdShowFailedEvent(errorState);
    else
        Provider::RewardedFailedDisplayEvent(errorState);
}
void DefaultProvider::RewardedReceivedEvent() {
    if (onAdRewardedEvent)
        onAdRewardedEvent();
    else
        Provider::RewardedReceivedEvent();
}

RewardAds::~RewardAds() {
    UnregisterCallback();
    DisposeRetry();
}

void RewardAds::Initialize(const std::string& adUnitId) {
    _adUnitId = adUnitId;
    if (sdk_) sdk_->Initialize(adUnitId);
}

void RewardAds::InitializeRewardedAds() {
    UnregisterCallback();
    if (!sdk_) return;
    handlers_.push_back(
        sdk_->OnAdLoaded.Subscribe([this](const std::string&, const platform::AdInfo&) { OnLoaded(); }));
    handlers_.push_back(sdk_->OnAdLoadFailed.Subscribe(
        [this](const std::string&, const platform::AdErrorInfo&) { OnLoadFailed(); }));
    handlers_.push_back(
        sdk_->OnAdHidden.Subscribe([this](const std::string&, const platform::AdInfo&) { OnHidden(); }));
    handlers_.push_back(sdk_->OnAdDisplayed.Subscribe(
        [this](const std::string&, const platform::AdInfo&) { OnDisplayed(); }));
    handlers_.push_back(
        sdk_->OnAdDisplayFailed.Subscribe([this](const std::string&, const platform::AdErrorInfo& error,
                                                 const platform::AdInfo&) { OnDisplayFailed(error.code); }));
    handlers_.push_back(sdk_->OnAdClicked.Subscribe(
        [](const std::string&, const platform::AdInfo&) { Console::Log("Rewarded ad clicked"); }));
    handlers_.push_back(sdk_->OnAdReceivedReward.Subscribe(
        [this](const std::string&, const platform::AdReward&, const platform::AdInfo&) {
            // The local copy keeps the provider alive through the call, even if the callback
            // starts another show that replaces _provider.
            if (auto provider = _provider) provider->RewardedReceivedEvent();
        }));
    // Asked for last, so that the handlers above are in place for the outcome of this first load.
    LoadRewardedAd();
}

void RewardAds::UnregisterCallback() {
    handlers_.clear();
}

void RewardAds::LoadRewardedAd() {
    if (sdk_) sdk_->LoadRewardedAd(_adUnitId);
}

bool RewardAds::IsVideoAvailable() const {
    return sdk_ && sdk_->IsRewardedAdReady(_adUnitId);
}

// Ignores the placement name and takes the new provider before any check, so a refusal is told to
// it and not to the previous one. True means only that the SDK was asked to show; a display that
// fails later arrives through OnDisplayFailed.
bool RewardAds::ShowRewardAd(const std::string&, std::shared_ptr<Provider> provider) {
    _provider = std::move(provider);
    if (!Game::RetentionLayer::StoreLinks::IsConnectedToInternet()) {
        if (auto provider = _provider) provider->RewardedFailedDisplayEvent(ErrorState::NoInternetConnection);
        return false;
    }
    if (IsVideoAvailable()) {
        sdk_->ShowRewardedAd(_adUnitId, "", "");
        return true;
    }
    if (auto provider = _provider) provider->RewardedVideoOnAdUnavailable();
    return false;
}

void RewardAds::DisposeRetry() {
    if (_retry) *_retry = false;
    _retry.reset();
}

void RewardAds::OnLoaded() {
    _rewardedRetryAttempt = 0;
}

void RewardAds::OnLoadFailed() {
    ++_rewardedRetryAttempt;
    Console::Warning("Rewarded ad failed to load. Retry");
    // The count has already gone up, so the first failure gives 2^1 = 2 s and the third 2^3 = 8 s;
    // from the sixth on the exponent stays at 6, or 64 s. OnLoaded sets the count back to 0, so
    // the next series starts at 2 s again.
    retryDelay_ = std::pow(2.0, std::min(6, _rewardedRetryAttempt));
    // Ending the earlier wait first leaves at most one live retry when two failures come close
    // together.
    DisposeRetry();
    _retry = std::make_shared<bool>(true);
    platform::IgnoreCancellation(RetryAfter(retryDelay_, _retry, [this] { LoadRewardedAd(); })).Forget();
}

void RewardAds::OnHidden() {
    Console::Log("Rewarded ad hidden, loading next ad");
    LoadRewardedAd();
    if (auto provider = _provider) provider->RewardedHiddenEvent();
}

void RewardAds::OnDisplayed() {
    Console::Log("Rewarded ad displayed");
    if (auto provider = _provider) provider->RewardedDisplayedEvent();
}

void RewardAds::OnDisplayFailed(platform::AdErrorCode code) {
    Console::Log("Rewarded ad failed to display with error code: " + platform::EnumName(code));
    LoadRewardedAd();
    if (auto provider = _provider) provider->RewardedFailedDisplayEvent(StateOf(code));
}

}  // namespace Quendar::Ads
