#include "stage_events/answerers/merchant_answerer.h"

#include <memory>
#include <string>
#include <vector>

#include "stage_events/events/merchant.h"
#include "stage_events/headless/harness_popup_controller.h"

namespace Game::StageEvents::Answerers {
namespace {

using Gameplay::StageEvents::ChoiceIndex;
using Gameplay::StageEvents::Headless::HarnessPopupController;
using Gameplay::StageEvents::Headless::PopupAnswer;
using GameSystem::IPopupController;
using GameSystem::IPopupState;
using GameSystem::PopupIndex;

platform::Task<> BuyThenLeave(std::shared_ptr<MerchantStorePopupState> store, IPopupController& popups,
                              int32_t offer) {
    auto* merchant = dynamic_cast<Merchant*>(store->controller);
    if (offer >= 0) (void)co_await store->controller->BuyItemController()->ExchangeAsync(offer, {});
    co_await popups.HidePopupAsync(PopupIndex::MerchantStore, {});
    const std::vector<ChoiceIndex> leave{ChoiceIndex(1)};
    if (merchant) co_await merchant->SelectAsync(leave, {});
}

}  // namespace

PopupAnswerer MerchantStore() {
    return [](const std::shared_ptr<IPopupState>& state,
              IPopupController& popups) -> std::optional<PopupAnswer> {
        auto store = std::dynamic_pointer_cast<MerchantStorePopupState>(state);
        if (!store || !store->controller || !store->controller->BuyItemController() ||
            !dynamic_cast<HarnessPopupController*>(&popups))
            return std::nullopt;
        const auto* items = store->controller->BuyItemController();
        int32_t offer = -1;
        if (items->CurrentExchangeTimes() == 0)
            for (size_t i = 0; i < items->goods().size() && offer < 0; ++i)
                if (items->goods()[i].goodsState == GoodsState::CanBuy) offer = static_cast<int32_t>(i);
        std::string claim = offer >= 0 ? "MerchantStore:buy " + std::to_string(offer) : "MerchantStore:leave";
        return PopupAnswer{std::move(claim), BuyThenLeave(store, popups, offer)};
    };
}

}  // namespace Game::StageEvents::Answerers
