#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/scripted_pointer.h"
#include "run/entities/selection/selector_async.h"
#include "run/services/ports/popup_controller.h"
#include "stage_events/headless/day_loop_harness.h"

namespace Game::Navigation::Popup {
class PopupController;
}

namespace Game::App::Headless {

// The reward and result popups of a presented run, answered as a player's finger would: each new
// appearance is handed to the run's player (its answerer) with a selector and a controller that
// only note what it chose; the driver then taps the popup's own buttons, found by their layout
// names, once they take taps. Without taps (`tap` false) the player gets the real state and
// controller, as the headless run does.
class PopupPointerDriver {
public:
    PopupPointerDriver(Navigation::Popup::PopupController& popups, bool tap);
    ~PopupPointerDriver();

    // The reward or result popup newly shown on top, once; none while nothing new is shown.
    std::optional<Gameplay::StageEvents::Headless::DayLoopOptions::ShownPopup> TakeShown();
    // Taps what the player chose when its button takes taps; called every frame.
    void Step();
    int32_t Taps() const noexcept { return taps_; }
    bool Busy() const noexcept { return pending_.has_value(); }

private:
    class NotingSelector;
    class NotingController;
    struct Chosen {
        GameSystem::PopupIndex index = GameSystem::PopupIndex::None;
        std::vector<int32_t> options;
        const void* appearance = nullptr;
    };
    bool StepReward(const Chosen& pending);
    bool StepResult(const Chosen& pending);
    bool TapCentre(const platform::Component& part);

    Navigation::Popup::PopupController* popups_;
    bool tap_;
    std::unique_ptr<NotingSelector> selector_;
    std::unique_ptr<NotingController> controller_;
    std::optional<Chosen> pending_;
    const void* lastReward_ = nullptr;
    const void* lastStore_ = nullptr;
    const void* lastResult_ = nullptr;
    int64_t tappedFrame_ = -1;
    bool warned_ = false;
    int32_t taps_ = 0;
    platform::ScriptedPointer pointer_;
};

}  // namespace Game::App::Headless
