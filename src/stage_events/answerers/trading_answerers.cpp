/*
 * Answers the popups of the trading events. An answerer casts the popup state to the type it
 * handles, gives nullopt when that fails, and otherwise returns a claim text with the task that
 * acts on it. The store tasks drive a chain of popups: they select an offer, wait for the
 * follow-up popup to reach the top, act on it, hide what was opened and then make choice 1 on the
 * event behind the store. An offer of -1 runs through the same tasks and means leaving without a
 * trade.
 */
#include "stage_events/answerers/trading_answerers.h"

#include "stage_events/answerers/merchant_answerer.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/exception.h"
#include "platform/tasks/scheduler.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/stage_event.h"
#include "stage_events/events/blacksmith.h"
#include "stage_events/events/collector.h"
#include "stage_events/events/stage_event_popups.h"

namespace Game::StageEvents::Answerers {
namespace {

using Gameplay::StageEvents::ChoiceIndex;
using Gameplay::StageEvents::Headless::PopupAnswer;
using GameSystem::IPopupController;
using GameSystem::IPopupState;
using GameSystem::PopupIndex;

// How long a follow-up popup may take to come up: the screen's own popups load their layout on
// first use, a stack that shows nothing has it up at once.
constexpr int32_t kFramesForAPopup = 300;

// The state of `index` once it is the popup on top (at once when it already is, so a stack that
// shows nothing costs no frame); null when another stays on top or it is not of that state.
template <class State>
platform::Task<std::shared_ptr<State>> OnTop(IPopupController& popups, PopupIndex index,
                                             platform::CancellationToken token) {
    // The index alone is not enough: a popup without a state yet counts as not up, so the cast at
    // the end has something to work on.
    auto onTop = [&popups, index] { return popups.GetTopPopup() == index && popups.GetTopPopupState(); };
    if (!onTop()) {
        int32_t frames = 0;
        co_await platform::WaitUntil([&] { return onTop() || ++frames > kFramesForAPopup; }, token);
    }
    // The wait ends either with the popup up or on the 301st failed check, so the condition is
    // tested again to tell the two apart.
    if (!onTop()) co_return nullptr;
    co_return std::dynamic_pointer_cast<State>(popups.GetTopPopupState());
}

// Gives the index of the first CanBuy offer, or -1 when there is none or the list is empty. If
// offers 2 and 4 can be bought, the result is 2.
template <class Offers>
int32_t FirstCanBuy(const Offers& offers) {
    for (size_t i = 0; i < offers.size(); ++i)
        if (offers[i].goodsState == GoodsState::CanBuy) return static_cast<int32_t>(i);
    return -1;
}

// Does nothing for a null event, so callers can pass on the result of a failed cast. The list is a
// local of the coroutine and so lives until the awaited selection is done.
platform::Task<> Leave(IStageEvent* event, platform::CancellationToken token) {
    // Named: a braced list inside co_await trips the compiler.
    const std::vector<ChoiceIndex> leave{ChoiceIndex(1)};
    if (event) co_await event->SelectAsync(leave, std::move(token));
}

platform::Task<> UpgradeThenLeave(std::shared_ptr<BlacksmithStorePopupState> store, IPopupController& popups,
                                  int32_t offer, platform::CancellationToken token) {
    auto* controller = store->controller;
    // Named: a braced list inside co_await trips the compiler.
    std::vector<int32_t> offers;
    // With -1 the list stays empty, UpgradeOffersAsync returns true without touching the store,
    // and just the hiding and leaving remain.
    if (offer >= 0) offers.push_back(offer);
    // False means the run was cancelled, so the store is not hidden and no choice is made.
    if (!co_await UpgradeOffersAsync(*controller, popups, std::move(offers), token)) co_return;
    co_await popups.HidePopupAsync(PopupIndex::BlacksmithStore, token);
    // The upgrade goes through the popup's own controller, but the event to leave is known to the
    // service, which may sit behind a forwarding controller.
    IUpgradeItemController* behind = controller;
    if (auto* forwarding = dynamic_cast<IForwardingUpgradeController*>(controller))
        behind = forwarding->Forwarded();
    auto* service = dynamic_cast<Blacksmith::UpgradeItemService*>(behind);
    co_await Leave(service ? &service->Parent() : nullptr, token);
}

platform::Task<> TradeThenLeave(std::shared_ptr<CollectorTreasurePopupState> treasure,
                                IPopupController& popups, int32_t offer, platform::CancellationToken token) {
    if (offer >= 0) {
        treasure->controller->SelectItemToExchange(offer);
        if (auto trade = co_await OnTop<TradingItemPopupState>(popups, PopupIndex::TradingItem, token)) {
            // Requests the item to give in return, which is then picked in the ChooseItem popup.
            // Without a usable chooser the trade is not processed, yet both popups are still
            // hidden below.
            trade->requestFromItem();
            auto chooser = co_await OnTop<ChooseItemPopupState>(popups, PopupIndex::ChooseItem, token);
            if (chooser && chooser->selectorAsync && !chooser->items.empty()) {
                const std::vector<int32_t> first{0};
                co_await chooser->selectorAsync->SelectAsync(first, token);
                // The chooser covered the trading popup, so that one has to be back on top before
                // the trade is confirmed.
                if (auto picked =
                        co_await OnTop<TradingItemPopupState>(popups, PopupIndex::TradingItem, token))
                    picked->process(true);
            }
            co_await popups.HidePopupAsync(PopupIndex::ChooseItem, token);
            co_await popups.HidePopupAsync(PopupIndex::TradingItem, token);
        }
    }
    co_await popups.HidePopupAsync(PopupIndex::CollectorTreasure, token);
    auto* service = dynamic_cast<Collector::ExchangeItemService*>(treasure->controller);
    co_await Leave(service ? &service->Parent() : nullptr, token);
}

platform::Task<> HideThenLeave(IPopupController& popups, IStageEvent* event,
                               platform::CancellationToken token) {
    co_await popups.HidePopupAsync(PopupIndex::ChooseItem, token);
    co_await Leave(event, token);
}

}  // namespace

// Tries the offers in order and returns true once the list is through, even if some were refused
// or failed. It returns false when an attempt was cancelled, and the caller must then stop without
// touching the popups. Other exceptions pass through to the caller.
platform::Task<bool> UpgradeOffersAsync(IUpgradeItemController& store, IPopupController& popups,
                                        std::vector<int32_t> offers, platform::CancellationToken token) {
    for (const int32_t offer : offers) {
        store.SelectItemToUpgrade(offer);
        auto upgrade = co_await OnTop<UpgradeItemPopupState>(popups, PopupIndex::UpgradeItem, token);
        // A refused pick (a toast) opens nothing: the next offer is tried.
        if (!upgrade) continue;
        try {
            (void)co_await upgrade->controller->ExchangeAsync(upgrade->selectionIndex, token);
        } catch (...) {
            // The run went during the attempt: nothing is left to answer.
            if (platform::IsCancellation(std::current_exception())) co_return false;
            throw;
        }
        // Must come before the next offer: OnTop accepts an UpgradeItem popup that is already up,
        // so one left over would be taken for the next offer's even if that pick was refused.
        co_await popups.HidePopupAsync(PopupIndex::UpgradeItem, token);
    }
    co_return true;
}

PopupAnswerer BlacksmithStore() {
    return BlacksmithStore([](const IUpgradeItemController& store) { return FirstCanBuy(store.goods()); });
}

// The pick is asked when the popup is answered, and just for a store that has made no exchange
// yet; after one, the answer is to leave.
PopupAnswerer BlacksmithStore(UpgradePick pick) {
    return [pick](const std::shared_ptr<IPopupState>& state, IPopupController& popups,
                  platform::CancellationToken token) -> std::optional<PopupAnswer> {
        auto store = std::dynamic_pointer_cast<BlacksmithStorePopupState>(state);
        if (!store || !store->controller) return std::nullopt;
        // The merchant's upgrade store is its answer's to answer.
        IUpgradeItemController* behind = store->controller;
        if (auto* forwarding = dynamic_cast<IForwardingUpgradeController*>(behind))
            behind = forwarding->Forwarded();
        if (!dynamic_cast<Blacksmith::UpgradeItemService*>(behind)) return std::nullopt;
        int32_t offer = store->controller->CurrentExchangeTimes() == 0 ? pick(*store->controller) : -1;
        const auto& goods = store->controller->goods();
        // The size test comes first so that goods is not read out of range. With three goods, a
        // pick of 3 becomes -1 and the claim reads "BlacksmithStore:leave"; a pick that is not
        // CanBuy ends the same way.
        if (offer >= static_cast<int32_t>(goods.size()) ||
            (offer >= 0 && goods[static_cast<size_t>(offer)].goodsState != GoodsState::CanBuy))
            offer = -1;
        std::string claim =
            offer >= 0 ? "BlacksmithStore:upgrade " + std::to_string(offer) : "BlacksmithStore:leave";
        return PopupAnswer{std::move(claim), UpgradeThenLeave(store, popups, offer, std::move(token))};
    };
}

PopupAnswerer CollectorTreasure() {
    return [](const std::shared_ptr<IPopupState>& state, IPopupController& popups,
              platform::CancellationToken token) -> std::optional<PopupAnswer> {
        auto treasure = std::dynamic_pointer_cast<CollectorTreasurePopupState>(state);
        if (!treasure || !treasure->controller) return std::nullopt;
        // One trade per visit: after an exchange the offer is -1, and the task skips to hiding the
        // treasure and leaving.
        const int32_t offer = treasure->controller->CurrentExchangeTimes() == 0
                                  ? FirstCanBuy(treasure->controller->goods())
                                  : -1;
        std::string claim =
            offer >= 0 ? "CollectorTreasure:trade " + std::to_string(offer) : "CollectorTreasure:leave";
        return PopupAnswer{std::move(claim), TradeThenLeave(treasure, popups, offer, std::move(token))};
    };
}

PopupAnswerer OfferFirstSelectable() {
    return [](const std::shared_ptr<IPopupState>& state, IPopupController& popups,
              platform::CancellationToken token) -> std::optional<PopupAnswer> {
        auto chooser = std::dynamic_pointer_cast<ChooseItemPopupState>(state);
        if (!chooser || !chooser->selectorAsync) return std::nullopt;
        // Takes the first selectable position: if item 0 is not selectable and item 1 is, the
        // claim is "ChooseItem:1". This path hides nothing and leaves no event itself; it hands
        // the position to the selector.
        for (size_t i = 0; i < chooser->items.size(); ++i) {
            if (!chooser->items[i].isSelectable) continue;
            const auto position = static_cast<int32_t>(i);
            return PopupAnswer{"ChooseItem:" + std::to_string(position),
                               chooser->selectorAsync->SelectAsync({position}, std::move(token))};
        }
        // Reached when no item is selectable, an empty list included. The selector may itself be
        // the stage event; if it is not, the cast gives null and the popup is just hidden.
        return PopupAnswer{
            "ChooseItem:leave",
            HideThenLeave(popups, dynamic_cast<IStageEvent*>(chooser->selectorAsync), std::move(token))};
    };
}

std::map<PopupIndex, PopupAnswerer> TradingDays() {
    return {{PopupIndex::BlacksmithStore, BlacksmithStore()},
            {PopupIndex::CollectorTreasure, CollectorTreasure()},
            {PopupIndex::ChooseItem, OfferFirstSelectable()},
            {PopupIndex::MerchantStore, MerchantStore()}};
}

DayLoopPolicy FirstChoice() {
    auto policy = DayLoopPolicy::FirstChoice();
    // Assigning by index replaces an answerer the base policy has for the same popup and keeps its
    // others.
    for (auto& [index, answerer] : TradingDays()) policy.popupAnswerers[index] = answerer;
    return policy;
}

}  // namespace Game::StageEvents::Answerers
