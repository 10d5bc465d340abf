#pragma once

#include <functional>
#include <map>
#include <vector>

#include "run/mode/ports/exchanger.h"
#include "run/services/ports/popup_controller.h"
#include "stage_events/headless/day_loop_policy.h"

namespace Game::StageEvents::Answerers {

using Gameplay::StageEvents::Headless::DayLoopPolicy;
using Gameplay::StageEvents::Headless::PopupAnswerer;

// The scripted player's answers to the trading days. Each answers the popups its own calls open,
// read off the popup port it is given (the harness's stack or the screen's controller, each
// follow-up once it is on top), and leaves the day's choices to the policy.

// The upgrade store: the first CanBuy offer upgraded once (its upgrade popup answered), then the
// store hidden and the blacksmith left (choice 1).
PopupAnswerer BlacksmithStore();
// An upgrade store standing in front of another (a pointer driver's, whose calls become taps):
// the answer reaches the event behind it through `Forwarded()`.
class IForwardingUpgradeController : public IUpgradeItemController {
public:
    virtual IUpgradeItemController* Forwarded() const = 0;
};
// The upgrade store with the offer to upgrade picked by `pick` (-1 upgrades nothing), once.
using UpgradePick = std::function<int32_t(const IUpgradeItemController&)>;
PopupAnswerer BlacksmithStore(UpgradePick pick);
// The upgrade store on top tried at each offer in turn, each upgrade popup answered and hidden;
// false when an offer's upgrade popup did not come up or the run went during an attempt. Its
// waits take `token`, the answer's.
platform::Task<bool> UpgradeOffersAsync(IUpgradeItemController& store, GameSystem::IPopupController& popups,
                                        std::vector<int32_t> offers, platform::CancellationToken token);
// The collector: the first CanBuy offer traded for the first item of its give list, then the
// treasure hidden and the collector left.
PopupAnswerer CollectorTreasure();
// The item chooser of the mirror and the fountain: the first selectable token offered; with none,
// the chooser hidden and the event left.
PopupAnswerer OfferFirstSelectable();

std::map<GameSystem::PopupIndex, PopupAnswerer> TradingDays();

// D2's first-choice policy with the trading days' answerers.
DayLoopPolicy FirstChoice();

}  // namespace Game::StageEvents::Answerers
