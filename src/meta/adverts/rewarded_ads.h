#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/class_name.h"
#include "platform/ads/rewarded_ad_sdk.h"
#include "platform/console.h"
#include "platform/event.h"
#include "platform/exception.h"

namespace Quendar::Ads {

// Why an advert could not be watched.
enum class ErrorState : int32_t {
    Unknown = 0,
    InitFailure = 1,
    NoAds = 2,
    ServerResponseFailed = 3,
    NoInternetConnection = 4,
    AdPlacementReachLimit = 5,
};
ENUM_NAMES(ErrorState, Unknown, InitFailure, NoAds, ServerResponseFailed, NoInternetConnection,
           AdPlacementReachLimit)

// The receiver of one advert's events; the base only logs them.
class Provider {
public:
    virtual ~Provider() = default;
    virtual void RewardedHiddenEvent();
    virtual void RewardedVideoOnAdUnavailable();
    virtual void RewardedDisplayedEvent();
    virtual void RewardedFailedDisplayEvent(ErrorState errorState);
    virtual void RewardedReceivedEvent();
};

// A provider of optional actions; an unset one falls back to the base log.
class DefaultProvider : public Provider {
public:
    std::function<void()> onAdDisplayedEvent;
    std::function<void()> onAdHiddenEvent;
    std::function<void()> onAdUnavailable;
    std::function<void()> onAdRewardedEvent;
    std::function<void(ErrorState)> onAdShowFailedEvent;

    void RewardedHiddenEvent() override;
    void RewardedVideoOnAdUnavailable() override;
    void RewardedDisplayedEvent() override;
    void RewardedFailedDisplayEvent(ErrorState errorState) override;
    void RewardedReceivedEvent() override;
};

class IAds {
public:
    virtual ~IAds() = default;
    virtual void Initialize(const std::string& adUnitId) = 0;
    virtual bool ShowRewardAd(const std::string& adPlacement, std::shared_ptr<Provider> provider) = 0;
};

template <class T>
class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    virtual void Dispose() = 0;
    virtual bool IsAdAvailable(const std::string& adPlacement) = 0;
    virtual void AddProvider(const std::string& key, std::shared_ptr<Provider> provider) = 0;
    virtual void RemoveProvider(const std::string& key) = 0;
    virtual bool ShowAd(std::shared_ptr<Provider> provider, const std::string& adPlacement) = 0;
    virtual bool ShowAd(const std::string& providerKey, const std::string& adPlacement) = 0;
};

// A thin wrapper over the installed rewarded-advert SDK: one advert loaded at a time, failed
// loads retried after 2, 4 ... 64 s of real time without end, the advert's events told to the
// provider of the last show.
class RewardAds : public IAds {
public:
    // Over `sdk`, or the installed SDK; with neither, no advert is ever ready.
    explicit RewardAds(platform::IRewardedAdSdk* sdk = platform::IRewardedAdSdk::Installed()) : sdk_(sdk) {}
    ~RewardAds() override;

    void Initialize(const std::string& adUnitId) override;
    // Hears the SDK's advert events (once, however often it runs), then loads the first advert.
    void InitializeRewardedAds();
    void UnregisterCallback();
    void LoadRewardedAd();
    bool IsVideoAvailable() const;
    bool ShowRewardAd(const std::string& adPlacement, std::shared_ptr<Provider> provider) override;
    // Ends the pending retry, if any.
    void DisposeRetry();

    platform::IRewardedAdSdk* Sdk() const noexcept { return sdk_; }
    int32_t RetryAttempt() const noexcept { return _rewardedRetryAttempt; }
    bool HasPendingRetry() const noexcept { return _retry && *_retry; }
    // The wait of the pending retry, in seconds (0 when none).
    double PendingRetryDelay() const noexcept { return HasPendingRetry() ? retryDelay_ : 0; }

private:
    void OnLoaded();
    void OnLoadFailed();
    void OnHidden();
    void OnDisplayed();
    void OnDisplayFailed(platform::AdErrorCode code);

    platform::IRewardedAdSdk* sdk_;
    std::shared_ptr<Provider> _provider;
    std::string _adUnitId;
    int32_t _rewardedRetryAttempt = 0;
    // The pending retry: set while it waits, cleared when it is disposed or fires.
    std::shared_ptr<bool> _retry;
    double retryDelay_ = 0;
    std::vector<platform::Subscription> handlers_;
};

// Owns the wrapper and the named providers.
template <class T>
class Manager final : public IAdsManager<T> {
public:
    explicit Manager(const std::string& adUnitId) {
        if (auto* sdk = platform::IRewardedAdSdk::Installed())
            initialized_ =
                sdk->OnSdkInitialized.Subscribe([this](const platform::AdSdkConfiguration& configuration) {
                    InitializeRewardedAds(configuration);
                });
        _rewardAds = std::make_unique<T>();
        _rewardAds->Initialize(adUnitId);
    }
    ~Manager() override { Dispose(); }

    void InitializeRewardedAds(const platform::AdSdkConfiguration& configuration) {
        initialized_.Dispose();
        if (configuration.isSuccessfullyInitialized)
            _rewardAds->InitializeRewardedAds();
        else
            platform::Console::Error("init ads failed");
    }

    // Stops every notification and the pending retry.
    void Dispose() override {
        initialized_.Dispose();
        _rewardAds->UnregisterCallback();
        _rewardAds->DisposeRetry();
    }
    bool IsAdAvailable(const std::string&) override { return _rewardAds->IsVideoAvailable(); }
    void AddProvider(const std::string& key, std::shared_ptr<Provider> provider) override {
        if (_resultListeners.contains(key))
            platform::Throw(platform::ExceptionKind::Argument,
                            "An item with the same key has already been added. Key: " + key);
        _resultListeners.emplace(key, std::move(provider));
    }
    void RemoveProvider(const std::string& key) override { _resultListeners.erase(key); }
    bool ShowAd(std::shared_ptr<Provider> provider, const std::string& adPlacement) override {
        return _rewardAds->ShowRewardAd(adPlacement, std::move(provider));
    }
    bool ShowAd(const std::string& providerKey, const std::string& adPlacement) override {
        const auto it = _resultListeners.find(providerKey);
        if (it == _resultListeners.end()) {
            platform::Console::Error("There no ad provider for " + providerKey);
            return false;
        }
        return _rewardAds->ShowRewardAd(adPlacement, it->second);
    }

    T& Ads() noexcept { return *_rewardAds; }

private:
    std::unique_ptr<T> _rewardAds;
    std::unordered_map<std::string, std::shared_ptr<Provider>> _resultListeners;
    platform::Subscription initialized_;
};

// The facade through which the game reaches its advert manager, one per wrapper type.
template <class T>
class API {
public:
    API() = delete;

    // Installs `manager`; the one it replaces is disposed first, so it no longer hears the SDK.
    static void Initialize(std::shared_ptr<IAdsManager<T>> manager) {
        if (_adsManager && _adsManager != manager) _adsManager->Dispose();
        _adsManager = std::move(manager);
    }
    static void Dispose() {
        if (!_adsManager) return;
        _adsManager->Dispose();
        _adsManager.reset();
    }
    static bool IsAdAvailable(const std::string& adPlacement) {
        return Installed().IsAdAvailable(adPlacement);
    }
    static bool ShowAd(std::shared_ptr<Provider> provider, const std::string& adPlacement) {
        return Installed().ShowAd(std::move(provider), adPlacement);
    }
    static bool ShowAd(const std::string& providerKey, const std::string& adPlacement) {
        return Installed().ShowAd(providerKey, adPlacement);
    }
    static void AddProvider(std::shared_ptr<Provider> provider, const std::string& key) {
        Installed().AddProvider(key, std::move(provider));
    }
    static void RemoveProvider(const std::string& key) { Installed().RemoveProvider(key); }

    static IAdsManager<T>* Manager() noexcept { return _adsManager.get(); }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        _adsManager.reset();
    }
#endif

private:
    static IAdsManager<T>& Installed() {
        if (!_adsManager)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "Ads.API<" + Core::ShortClassName<T>() + "> has no ads manager installed");
        return *_adsManager;
    }
    inline static std::shared_ptr<IAdsManager<T>> _adsManager;
};

}  // namespace Quendar::Ads
