/*
 * Simulates a rewarded advert's life with flags and timers. A call checks the flags at once, but
 * its event comes from a later callback, on the next frame or after a delay, so a caller does not
 * hear back inside its own call. Start, load and show must follow in that order; one out of turn
 * ends in a failure event or, for a repeated load, in nothing.
 */
#include "platform/ads/rewarded_ad_sdk.h"

#include <functional>

#include "platform/console.h"
#include "platform/console_notice.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"

namespace platform {
namespace {

// Runs `action` after a frame, or after `seconds` of real time, unless the SDK is gone or the
// application quits first.
Task<> RunAfter(std::weak_ptr<bool> alive, double seconds, std::function<void()> action) {
    if (seconds > 0)
        co_await DelayRealtime(seconds, ApplicationExitToken());
    else
        co_await NextFrame(ApplicationExitToken());
    // The actions hold a raw this. The weak pointer expires with the SDK's alive_ member, so a
    // callback still pending then is dropped instead of touching a destroyed object.
    if (alive.lock()) action();
}

void After(const std::shared_ptr<bool>& alive, double seconds, std::function<void()> action) {
    IgnoreCancellation(RunAfter(alive, seconds, std::move(action))).Forget();
}

}  // namespace

SimulatedRewardedAdSdk::SimulatedRewardedAdSdk() = default;
SimulatedRewardedAdSdk::~SimulatedRewardedAdSdk() = default;

bool SimulatedRewardedAdSdk::IsValidAdUnitId(const std::string& adUnitId) {
    if (adUnitId.size() != 16) return false;
    for (const char c : adUnitId)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void SimulatedRewardedAdSdk::Initialize(const std::string& adUnitId) {
    if (!noticed_) {
        Console::Info(kNotice);
        noticed_ = true;
    }
    adUnitId_ = adUnitId;
    // Settled now, so a later change of outcome does not alter this start; a load reads outcome
    // only when its delay ends.
    const bool ok = IsValidAdUnitId(adUnitId) && outcome.kind != SimulatedAdOutcome::Kind::InitFails;
    After(alive_, 0, [this, ok] {
        initialized_ = ok;
        OnSdkInitialized.Invoke(AdSdkConfiguration{ok});
    });
}

void SimulatedRewardedAdSdk::LoadRewardedAd(const std::string& adUnitId) {
    if (!initialized_ || adUnitId != adUnitId_) {
        After(alive_, 0, [this, adUnitId] {
            OnAdLoadFailed.Invoke(adUnitId, AdErrorInfo{static_cast<AdErrorCode>(-1), "not initialised"});
        });
        return;
    }
    // No event answers a repeated load: the caller hears from the load under way, or can find the
    // advert ready.
    if (loading_ || ready_) return;  // one advert at a time
    loading_ = true;
    ++loads_;
    After(alive_, kLoadSeconds, [this, adUnitId] {
        // Cleared before the events, so a listener can try again from inside the failure event.
        loading_ = false;
        if (outcome.kind == SimulatedAdOutcome::Kind::LoadFails) {
            OnAdLoadFailed.Invoke(adUnitId,
                                  AdErrorInfo{outcome.code, "the simulated advert service has no advert"});
            return;
        }
        ready_ = true;
        OnAdLoaded.Invoke(adUnitId, AdInfo{adUnitId, ""});
    });
}

bool SimulatedRewardedAdSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    return ready_ && adUnitId == adUnitId_;
}

void SimulatedRewardedAdSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                            const std::string&) {
    const AdInfo info{adUnitId, placement};
    if (!IsRewardedAdReady(adUnitId) || showing_) {
        After(alive_, 0, [this, adUnitId, info] {
            OnAdDisplayFailed.Invoke(adUnitId, AdErrorInfo{static_cast<AdErrorCode>(-1), "no advert ready"},
                                     info);
        });
        return;
    }
    // The advert is used up even if the display then fails, so each show needs a fresh load.
    ready_ = false;
    if (outcome.kind == SimulatedAdOutcome::Kind::DisplayFailed) {
        After(alive_, 0, [this, adUnitId, info] {
            OnAdDisplayFailed.Invoke(adUnitId, AdErrorInfo{outcome.code, "the simulated advert failed"},
                                     info);
        });
        return;
    }
    showing_ = true;
    After(alive_, 0, [this, adUnitId, info] { OnAdDisplayed.Invoke(adUnitId, info); });
    After(alive_, kShowSeconds, [this, adUnitId, info] {
        showing_ = false;
        // The reward comes before the hide, so a listener knows at OnAdHidden whether one was
        // given.
        if (outcome.kind != SimulatedAdOutcome::Kind::Closed)
            OnAdReceivedReward.Invoke(adUnitId, AdReward{"reward", 1}, info);
        OnAdHidden.Invoke(adUnitId, info);
    });
}

}  // namespace platform
