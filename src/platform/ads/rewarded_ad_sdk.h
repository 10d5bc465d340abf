#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/enums/enum.h"
#include "platform/event.h"

namespace platform {

// The advert network's error codes the game tells apart; any other code is carried by number.
enum class AdErrorCode : int32_t {
    NoFill = 204,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
};
ENUM_NAMES(AdErrorCode, NoFill, NetworkError, NetworkTimeout, NoNetwork)

struct AdSdkConfiguration {
    bool isSuccessfullyInitialized = false;
};

struct AdInfo {
    std::string adUnitId;
    std::string placement;
};

struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

struct AdReward {
    std::string label;
    int32_t amount = 0;
};

// The rewarded-video advertising SDK, by ad unit id. Its events come on the main thread, on a
// later frame than the call that caused them.
class IRewardedAdSdk {
public:
    virtual ~IRewardedAdSdk() = default;

    virtual void Initialize(const std::string& adUnitId) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData) = 0;

    Event<AdSdkConfiguration> OnSdkInitialized;
    Event<std::string, AdInfo> OnAdLoaded;
    Event<std::string, AdErrorInfo> OnAdLoadFailed;
    Event<std::string, AdInfo> OnAdHidden;
    Event<std::string, AdInfo> OnAdDisplayed;
    Event<std::string, AdErrorInfo, AdInfo> OnAdDisplayFailed;
    Event<std::string, AdInfo> OnAdClicked;
    Event<std::string, AdReward, AdInfo> OnAdReceivedReward;

    // The process-wide SDK; null when none is installed.
    static void Install(std::shared_ptr<IRewardedAdSdk> sdk) { installed_ = std::move(sdk); }
    static IRewardedAdSdk* Installed() noexcept { return installed_.get(); }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        installed_.reset();
    }
#endif

private:
    inline static std::shared_ptr<IRewardedAdSdk> installed_;
};

// How the simulated advert service behaves.
struct SimulatedAdOutcome {
    enum class Kind { Reward, Closed, DisplayFailed, LoadFails, InitFails };
    Kind kind = Kind::Reward;
    AdErrorCode code = AdErrorCode::NoFill;

    static SimulatedAdOutcome Reward() { return {Kind::Reward}; }
    // Hidden before the end: no reward.
    static SimulatedAdOutcome Closed() { return {Kind::Closed}; }
    static SimulatedAdOutcome DisplayFailed(AdErrorCode code) { return {Kind::DisplayFailed, code}; }
    static SimulatedAdOutcome LoadFails(AdErrorCode code) { return {Kind::LoadFails, code}; }
    static SimulatedAdOutcome InitFails() { return {Kind::InitFails}; }
};

// The app's advert service: no network, no advert shown. Initialised a frame after the call for
// an ad unit id of 16 lowercase hexadecimal characters (else it reports a failed start); a load
// fills after 1 s, a show plays 3 s of real time, then rewards and hides. Only one advert is
// held ready, for the unit the SDK was started with.
class SimulatedRewardedAdSdk final : public IRewardedAdSdk {
public:
    static constexpr double kLoadSeconds = 1;
    static constexpr double kShowSeconds = 3;
    static constexpr const char* kNotice =
        "clawrun: adverts come from the simulated advert service; nothing is shown";

    SimulatedRewardedAdSdk();
    ~SimulatedRewardedAdSdk() override;

    SimulatedAdOutcome outcome = SimulatedAdOutcome::Reward();

    void Initialize(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    static bool IsValidAdUnitId(const std::string& adUnitId);
    int32_t Loads() const noexcept { return loads_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::string adUnitId_;
    bool initialized_ = false;
    bool loading_ = false;
    bool ready_ = false;
    bool showing_ = false;
    bool noticed_ = false;
    int32_t loads_ = 0;
};

}  // namespace platform
