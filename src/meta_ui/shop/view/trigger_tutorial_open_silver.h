#pragma once

#include <vector>

#include "config/values/resource.h"
#include "meta_ui/shop/view/shop_view.h"
#include "run/services/ports/tutorials_controller.h"

namespace Game::MetaUI::Shop {

// The first visit's guided tour: the silver chest shown free is tapped, a fixed piece of
// equipment is shown, then the equipment footer button leads to the equipment view. No chest is
// opened and nothing is paid; the piece is granted at the second tap, and the tour is marked done
// only once both steps have run.
class ShopView::TriggerTutorialOpenSilver {
public:
    // One common piece of equipment 10.
    static const Resource DefaultReward;

    explicit TriggerTutorialOpenSilver(ShopView& shopView) : _shopView(&shopView) {}

    platform::Task<> TriggerAsync(platform::CancellationToken token);
    void OnFinish();
    std::vector<GameSystem::TutorialProvider> GetTutorialProviders();
    platform::Task<> OnFinishStep1(platform::CancellationToken token);
    platform::Task<> OnFinishStep2(platform::CancellationToken token);

private:
    ShopView* _shopView;
};

}  // namespace Game::MetaUI::Shop
