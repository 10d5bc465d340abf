/*
 * Answers a merchant store popup with a claim, which is a text of the planned purchases, and a
 * task that carries them out. The plan is worked out once from the open store, and claim, task and
 * returned answer share that result. Purchases go through the popup's own controller, while the
 * closing choice goes straight to the merchant behind it. A refused item or perk ends the buying,
 * but rerolls, hiding and leaving still follow.
 */
#include "stage_events/answerers/merchant_answerer.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/scheduler.h"
#include "stage_events/events/merchant.h"

namespace Game::StageEvents::Answerers {
namespace {

using Gameplay::StageEvents::ChoiceIndex;
using Gameplay::StageEvents::Headless::PopupAnswer;
using GameSystem::IPopupController;
using GameSystem::IPopupState;
using GameSystem::PopupIndex;

std::string Indices(const std::vector<int32_t>& indices) {
    std::string text;
    for (size_t i = 0; i < indices.size(); ++i) text += (i ? "," : "") + std::to_string(indices[i]);
    return text;
}

// The upgrade store the merchant's flow opens, once it is on top (as a follow-up popup may take
// frames to come up on a screen).
platform::Task<std::shared_ptr<BlacksmithStorePopupState>> OnTopStore(IPopupController& popups,
                                                                      platform::CancellationToken token) {
    auto onTop = [&popups] {
        return popups.GetTopPopup() == PopupIndex::BlacksmithStore && popups.GetTopPopupState();
    };
    int32_t frames = 0;
    // Counts failed checks, so the 301st ends the wait; the test below then tells a store that
    // came up from a wait that ran out.
    if (!onTop()) co_await platform::WaitUntil([&] { return onTop() || ++frames > 300; }, token);
    if (!onTop()) co_return nullptr;
    co_return std::dynamic_pointer_cast<BlacksmithStorePopupState>(popups.GetTopPopupState());
}

platform::Task<> BuyThenLeave(std::shared_ptr<MerchantStorePopupState> store, IPopupController& popups,
                              std::shared_ptr<const MerchantPurchases> plan,
                              platform::CancellationToken token) {
    IMerchantStorePopupController* behind = store->controller;
    // If the cast to Merchant gives null even behind a forwarding controller, the store is still
    // hidden but no choice is made.
    if (auto* forwarding = dynamic_cast<IForwardingMerchantStore*>(behind)) behind = forwarding->Forwarded();
    auto* merchant = dynamic_cast<Merchant*>(behind);
    bool refused = false;
    for (const int32_t offer : plan->items) {
        if (refused) break;
        refused = (co_await store->controller->BuyItemController()->ExchangeAsync(offer, token)).IsErr();
    }
    auto* perks = store->controller->BuyPerkController();
    for (const int32_t offer : plan->perks) {
        // A missing perk controller drops the perk offers without counting as a refusal, so
        // upgrades and membership still follow.
        if (refused || !perks) break;
        refused = (co_await perks->ExchangeAsync(offer, token)).IsErr();
    }
    if (!refused && !plan->upgrades.empty() && store->controller->UpgradeItemController()) {
        store->controller->StartUpgradeFlow();
        auto upgrades = co_await OnTopStore(popups, token);
        if (upgrades && upgrades->controller) {
            // False means the run was cancelled during an attempt, so neither store is hidden and
            // no choice is made.
            if (!co_await UpgradeOffersAsync(*upgrades->controller, popups, plan->upgrades, token)) co_return;
            co_await popups.HidePopupAsync(PopupIndex::BlacksmithStore, token);
        }
    }
    if (!refused && plan->membership) (void)co_await store->controller->PurchaseGoldMemberShipAsync(token);
    // The plan's indices were picked before any reroll, so rerolls wait until the purchases are
    // through.
    for (int32_t i = 0; i < plan->rerolls; ++i) {
        IRerollable* rerollable = store->controller->Rerollable();
        if (!rerollable || !rerollable->CanReroll()) break;
        (void)co_await rerollable->RerollAsync(token);
    }
    co_await popups.HidePopupAsync(PopupIndex::MerchantStore, token);
    const std::vector<ChoiceIndex> leave{ChoiceIndex(1)};
    if (merchant) co_await merchant->SelectAsync(leave, token);
}

}  // namespace

PopupAnswerer MerchantStore() {
    return MerchantStore([](const IMerchantStorePopupController& store) {
        MerchantPurchases plan;
        const auto* items = store.BuyItemController();
        // A store that has already made an exchange gets an empty plan and is just left. Otherwise
        // the loop stops at the first hit: with offers 1 and 2 buyable, items becomes {1}. The
        // item controller is not null here, as the overload below checks it before running the
        // plan.
        if (items->CurrentExchangeTimes() == 0)
            for (size_t i = 0; i < items->goods().size() && plan.items.empty(); ++i)
                if (items->goods()[i].goodsState == GoodsState::CanBuy)
                    plan.items.push_back(static_cast<int32_t>(i));
        return plan;
    });
}

PopupAnswerer MerchantStore(MerchantPlan plan) {
    return [plan](const std::shared_ptr<IPopupState>& state, IPopupController& popups,
                  platform::CancellationToken token) -> std::optional<PopupAnswer> {
        auto store = std::dynamic_pointer_cast<MerchantStorePopupState>(state);
        if (!store || !store->controller || !store->controller->BuyItemController()) return std::nullopt;
        auto purchases = std::make_shared<const MerchantPurchases>(plan(*store->controller));
        std::string claim;
        // Items {0, 2} and one reroll give "MerchantStore:buy 0,2, reroll 1". The claim states the
        // plan, so an offer refused later still stands in it.
        if (!purchases->items.empty()) claim = "buy " + Indices(purchases->items);
        if (!purchases->perks.empty())
            claim += (claim.empty() ? "" : ", ") + ("perk " + Indices(purchases->perks));
        if (!purchases->upgrades.empty())
            claim += (claim.empty() ? "" : ", ") + ("upgrade " + Indices(purchases->upgrades));
        if (purchases->membership) claim += (claim.empty() ? "" : ", ") + std::string("membership");
        if (purchases->rerolls > 0)
            claim += (claim.empty() ? "" : ", ") + ("reroll " + std::to_string(purchases->rerolls));
        claim = "MerchantStore:" + (claim.empty() ? std::string("leave") : claim);
        return PopupAnswer{std::move(claim), BuyThenLeave(store, popups, purchases, std::move(token)),
                           purchases};
    };
}

}  // namespace Game::StageEvents::Answerers
