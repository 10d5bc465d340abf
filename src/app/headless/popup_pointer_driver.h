#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/seen_state.h"
#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/ui/scripted_pointer.h"
#include "run/entities/selection/selector_async.h"
#include "run/services/ports/popup_controller.h"
#include "stage_events/headless/day_loop_harness.h"

namespace Game::Navigation::Popup {
class PopupController;
}
namespace Game::StageEvents {
struct MerchantStorePopupState;
}

namespace Game::App::Headless {

// The reward, result and item-chooser popups of a presented run, answered as a player's finger
// would: each new appearance is handed to the run's player (its answerer) with a selector and a
// controller that only note what it chose; the driver then taps the popup's own buttons, found by
// their layout names, once they take taps. A chooser opened over a trade or a merge belongs to the
// answer that opened it: that answer reaches it through `Controller()` and is tapped the same way. Without
// taps (`tap` false) the player gets the real state and controller, as the headless run does.
class PopupPointerDriver {
public:
    PopupPointerDriver(Navigation::Popup::PopupController& popups, bool tap);
    ~PopupPointerDriver();

    // The reward or result popup newly shown on top, once; none while nothing new is shown.
    std::optional<Gameplay::StageEvents::Headless::DayLoopOptions::ShownPopup> TakeShown();
    // Taps what the player chose when its button takes taps; called every frame.
    void Step();
    int32_t Taps() const noexcept { return taps_; }
    // The controller a stand-in's answer goes through, so that the item chooser it comes to is
    // tapped too (the real one without taps).
    GameSystem::IPopupController& Controller();
    bool Busy() const noexcept { return pending_.has_value(); }

private:
    class NotingSelector;
    class NotingController;
    class ForwardingUpgrade;
    class NotingUpgradeStore;
    class NotingUpgrade;
    class WatchingUpgrade;
    class NotingMerchant;
    class WatchingMerchant;
    template <class Store>
    class NotingBuy;
    template <class Store>
    class WatchingBuy;
    struct Chosen {
        GameSystem::PopupIndex index = GameSystem::PopupIndex::None;
        std::vector<int32_t> options;
        const void* appearance = nullptr;
    };
    bool StepReward(const Chosen& pending);
    bool StepResult(const Chosen& pending);
    bool StepChooser(const Chosen& pending);
    bool StepTrading(const Chosen& pending);
    bool StepUpgradeStore(const Chosen& pending);
    bool StepUpgrade(const Chosen& pending);
    bool StepMerchant(const Chosen& pending);
    // Notes `tap` and waits, on the answer's token, for the attempt that tap starts to end: its
    // result, or its failure raised again; a button that took no tap is the error result `refused`.
    platform::Task<Quendar::Core::Result<>> AttemptAsync(Chosen tap, std::string refused,
                                                         platform::CancellationToken token);
    // The real attempt a tap started (an upgrade, a buy, the merchant's membership or reroll):
    // counted, its result or failure kept for the answer waiting on it.
    platform::Task<Quendar::Core::Result<>> WatchAsync(platform::Task<Quendar::Core::Result<>> attempt);
    // A tap on one of the merchant store's own buttons (`button` names it), waited on as
    // AttemptAsync waits, then the merchant put back on the store's state.
    platform::Task<Quendar::Core::Result<>> TapMerchantAsync(int32_t button, const void* appearance,
                                                             std::string refused,
                                                             platform::CancellationToken token);
    // The store or dialog on top closed as a finger closes it, by its close button; waited on until
    // it has left the stack. One whose button took no tap is hidden as asked.
    platform::Task<> CloseByItsButtonAsync(GameSystem::PopupIndex index, platform::CancellationToken token);
    bool IsStacked(GameSystem::PopupIndex index) const;
    // Whether another popup that opens over the stores is still drawn (also while it fades out).
    bool CoveredByAnother(GameSystem::PopupIndex index) const;
    // The merchant store on top, whose purchases note a tap on their cell's buy button and whose
    // way into the upgrades a tap on its upgrade button, made once per appearance.
    std::shared_ptr<GameSystem::IPopupState> NotedMerchant(
        const std::shared_ptr<GameSystem::IPopupState>& state);
    // Puts the merchant back on the store's state once the purchase watched there has ended.
    void UnwatchMerchant();
    // The upgrade popup on top, whose controller notes the upgrade button's tap and waits for the
    // attempt that tap starts, made once per appearance; null when it is not on top.
    std::shared_ptr<GameSystem::IPopupState> NotedUpgrade();
    // The upgrade store on top, whose pick of an item notes a tap on its cell, made once per
    // appearance.
    std::shared_ptr<GameSystem::IPopupState> NotedUpgradeStore();
    // The chooser on top, with a selector that notes the answer, made once per appearance; null
    // when the chooser is not on top.
    std::shared_ptr<GameSystem::IPopupState> NotedChooser();
    // The trade on top, whose two callbacks note a tap on its buttons instead (option 0 asks for
    // an item, 1 trades), made once per appearance; null when the trade is not on top.
    std::shared_ptr<GameSystem::IPopupState> NotedTrading();
    bool TapCentre(const platform::Component& part);

    Navigation::Popup::PopupController* popups_;
    bool tap_;
    std::unique_ptr<NotingSelector> selector_;
    std::unique_ptr<NotingController> controller_;
    std::optional<Chosen> pending_;
    SeenState lastReward_;
    std::map<GameSystem::PopupIndex, SeenState> lastStores_;
    SeenState lastResult_;
    SeenState lastChooser_;
    std::unique_ptr<NotingSelector> chooserSelector_;
    std::shared_ptr<GameSystem::IPopupState> notedChooser_;
    SeenState notedFor_;
    std::shared_ptr<GameSystem::IPopupState> notedTrading_;
    SeenState notedTradingFor_;
    // The upgrade store's pick becomes a tap on its cell; the upgrade popup's attempt a tap on its
    // button, watched to its end.
    std::unique_ptr<NotingUpgradeStore> upgradeStore_;
    std::unique_ptr<NotingUpgrade> upgrade_;
    std::unique_ptr<WatchingUpgrade> watch_;
    std::shared_ptr<GameSystem::IPopupState> notedStore_;
    SeenState notedStoreFor_;
    std::shared_ptr<GameSystem::IPopupState> notedUpgrade_;
    SeenState notedUpgradeFor_;
    // The merchant store's purchases and upgrade button become taps; the purchases the buy buttons
    // start are watched to their end.
    std::unique_ptr<NotingMerchant> merchant_;
    std::unique_ptr<WatchingMerchant> watchMerchant_;
    std::shared_ptr<GameSystem::IPopupState> notedMerchant_;
    SeenState notedMerchantFor_;
    std::shared_ptr<StageEvents::MerchantStorePopupState> watchedMerchant_;
    int32_t attemptsStarted_ = 0;
    int32_t attemptsEnded_ = 0;
    // How the last watched attempt ended.
    Quendar::Core::Result<> lastAttempt_ = Quendar::Core::Result<>::Ok();
    std::exception_ptr attemptFailure_;
    int64_t tappedFrame_ = -1;
    bool warned_ = false;
    int32_t taps_ = 0;
    platform::ScriptedPointer pointer_;
};

}  // namespace Game::App::Headless
