#include "app/headless/popup_pointer_driver.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "navigation/common/popup_tweening.h"
#include "navigation/popup/popup_controller.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/services/ports/choose_reward_popup.h"
#include "stage_event_ui/blacksmith_store_popup.h"
#include "stage_event_ui/choose_item_popup.h"
#include "stage_event_ui/choose_reward_popup.h"
#include "stage_event_ui/item_result_popup.h"
#include "stage_event_ui/merchant_store_popup.h"
#include "stage_event_ui/trading_item_popup.h"
#include "stage_event_ui/upgrade_item_popup.h"
#include "stage_events/answerers/merchant_answerer.h"
#include "stage_events/answerers/trading_answerers.h"
#include "stage_events/events/merchant.h"
#include "stage_events/events/stage_event_popups.h"
#include "widgets/button_general.h"

namespace Game::App::Headless {

using GameSystem::PopupIndex;
using StageEventPopups::BlacksmithStorePopup;
using StageEventPopups::ChooseItemPopup;
using StageEventPopups::ChooseRewardPopup;
using StageEventPopups::ItemResultPopup;
using StageEventPopups::MerchantStorePopup;
using StageEventPopups::TradingItemPopup;
using StageEventPopups::UpgradeItemPopup;
using UpgradeResult = Quendar::Core::Result<>;

namespace {

platform::Vector2 PopupScreenCentre(const platform::RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    const platform::Vector3 world{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    const platform::Canvas* root = platform::RootCanvasOf(rect.gameObject());
    return root ? root->WorldToScreen(world) : platform::Vector2{world.x, world.y};
}

bool TakesTaps(const platform::Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

// Taps that name no goods: a store's upgrade button, a store's or dialog's close button, the
// merchant's reroll button and its gold membership (the badge, then the tooltip's unlock button).
constexpr int32_t kUpgradeButton = -1;
constexpr int32_t kCloseButton = -2;
constexpr int32_t kRerollButton = -3;
constexpr int32_t kMembershipButton = -4;
// How long a close waits for the popups over its store to go.
constexpr int32_t kFramesToReachTheTop = 600;

bool IsClose(const std::vector<int32_t>& options) {
    return !options.empty() && options.front() == kCloseButton;
}

// A store of goods that answers as the real one does; the driver's subclasses turn a purchase into
// a tap or watch the one a tap starts.
template <class Store>
class ForwardingBuy : public Store {
public:
    Store* real = nullptr;
    int32_t MaxExchangeTimes() const override { return real->MaxExchangeTimes(); }
    int32_t CurrentExchangeTimes() const override { return real->CurrentExchangeTimes(); }
    void Initialize() override { real->Initialize(); }
    void Restock() override { real->Restock(); }
    bool CanExchange() const override { return real->CanExchange(); }
    auto goods() const -> decltype(std::declval<const Store&>().goods()) override { return real->goods(); }
    void SetDiscount(float discount) override { real->SetDiscount(discount); }
    int32_t GetCurrencyAmount() const override { return real->GetCurrencyAmount(); }
};

}  // namespace

// Keeps the player's chosen options for the driver to tap; the real selector is asked only what
// it can be asked without choosing.
class PopupPointerDriver::NotingSelector final : public ISelectorAsync<int32_t> {
public:
    NotingSelector(PopupPointerDriver& owner, PopupIndex index) : owner_(owner), index_(index) {}
    ISelectorAsync<int32_t>* real = nullptr;
    const void* appearance = nullptr;
    int32_t Quantity() const override { return real ? real->Quantity() : 1; }
    bool IsSelectable() const override { return real && real->IsSelectable(); }
    platform::Task<> SelectAsync(const std::vector<int32_t>& options, platform::CancellationToken) override {
        owner_.pending_ = Chosen{index_, options, appearance};
        return platform::CompletedTask();
    }

private:
    PopupPointerDriver& owner_;
    PopupIndex index_;
};

// The game's popup controller, but a hide of the result popup becomes a tap on its close button.
class PopupPointerDriver::NotingController final : public GameSystem::IPopupController {
public:
    explicit NotingController(PopupPointerDriver& owner) : owner_(owner) {}
    const void* appearance = nullptr;
    platform::Task<> ShowPopupAsync(PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state,
                                    platform::CancellationToken token) override {
        return Real().ShowPopupAsync(index, std::move(state), std::move(token));
    }
    platform::Task<> HidePopupAsync(PopupIndex index, platform::CancellationToken token) override {
        if (owner_.tap_ && index == PopupIndex::ItemResult) {
            owner_.pending_ = Chosen{PopupIndex::ItemResult, {}, appearance};
            return platform::CompletedTask();
        }
        // A chooser still shown on top is closed by its close button; one already gone is hidden
        // as asked (a no-op).
        if (owner_.tap_ && index == PopupIndex::ChooseItem &&
            Real().GetTopPopup() == PopupIndex::ChooseItem) {
            ChooseItemPopup* popup = nullptr;
            if (owner_.popups_->TryGetPopup(PopupIndex::ChooseItem, popup) &&
                popup->gameObject().activeInHierarchy()) {
                owner_.pending_ = Chosen{PopupIndex::ChooseItem, {-1}, popup->PopupState().get()};
                return platform::CompletedTask();
            }
        }
        // The stores and the upgrade dialog are closed by their close buttons.
        if (owner_.tap_ && owner_.IsStacked(index) &&
            (index == PopupIndex::MerchantStore || index == PopupIndex::BlacksmithStore ||
             index == PopupIndex::UpgradeItem))
            return owner_.CloseByItsButtonAsync(index, std::move(token));
        // A trade's noted tap lands before the trade is put away, as a player taps before leaving.
        if (owner_.tap_ && index == PopupIndex::TradingItem && owner_.pending_ &&
            owner_.pending_->index == PopupIndex::TradingItem)
            return HideAfterTheTapAsync(index, std::move(token));
        return Real().HidePopupAsync(index, std::move(token));
    }
    PopupIndex GetTopPopup() const override { return Real().GetTopPopup(); }
    std::shared_ptr<GameSystem::IPopupState> GetTopPopupState() const override {
        if (owner_.tap_ && Real().GetTopPopup() == PopupIndex::ChooseItem)
            if (auto noted = owner_.NotedChooser()) return noted;
        if (owner_.tap_ && Real().GetTopPopup() == PopupIndex::TradingItem)
            if (auto noted = owner_.NotedTrading()) return noted;
        if (owner_.tap_ && Real().GetTopPopup() == PopupIndex::BlacksmithStore)
            if (auto noted = owner_.NotedUpgradeStore()) return noted;
        if (owner_.tap_ && Real().GetTopPopup() == PopupIndex::UpgradeItem)
            if (auto noted = owner_.NotedUpgrade()) return noted;
        return Real().GetTopPopupState();
    }
    platform::Task<> HideAllPopupAsync(platform::CancellationToken token) override {
        return Real().HideAllPopupAsync(std::move(token));
    }
    platform::Task<std::shared_ptr<GameSystem::IPopupView>> GetPopupAsync(
        PopupIndex index, platform::CancellationToken token) override {
        return Real().GetPopupAsync(index, std::move(token));
    }

private:
    platform::Task<> HideAfterTheTapAsync(PopupIndex index, platform::CancellationToken token) {
        co_await platform::WaitUntil(
            [this] { return !owner_.pending_ || owner_.pending_->index != PopupIndex::TradingItem; }, token);
        co_await Real().HidePopupAsync(index, std::move(token));
    }
    GameSystem::IPopupController& Real() const { return *owner_.popups_; }
    PopupPointerDriver& owner_;
};

// An upgrade store that answers as the real one does; the subclasses turn a call into a tap.
class PopupPointerDriver::ForwardingUpgrade : public StageEvents::Answerers::IForwardingUpgradeController {
public:
    explicit ForwardingUpgrade(PopupPointerDriver& owner) : owner_(owner) {}
    IUpgradeItemController* real = nullptr;
    const void* appearance = nullptr;
    IUpgradeItemController* Forwarded() const override { return real; }
    int32_t MaxExchangeTimes() const override { return real->MaxExchangeTimes(); }
    int32_t CurrentExchangeTimes() const override { return real->CurrentExchangeTimes(); }
    void Initialize() override { real->Initialize(); }
    void Restock() override { real->Restock(); }
    bool CanExchange() const override { return real->CanExchange(); }
    const std::vector<Goods<UpgradableItem>>& goods() const override { return real->goods(); }
    platform::Task<UpgradeResult> ExchangeAsync(int32_t index, platform::CancellationToken token) override {
        return real->ExchangeAsync(index, std::move(token));
    }
    void SetDiscount(float discount) override { real->SetDiscount(discount); }
    void SelectItemToUpgrade(int32_t index) override { real->SelectItemToUpgrade(index); }
    const std::map<Rarity, float>& GetSuccessRates() const override { return real->GetSuccessRates(); }

protected:
    PopupPointerDriver& owner_;
};

// The store's pick of an item: a tap on its cell.
class PopupPointerDriver::NotingUpgradeStore final : public ForwardingUpgrade {
public:
    using ForwardingUpgrade::ForwardingUpgrade;
    void SelectItemToUpgrade(int32_t index) override {
        owner_.pending_ = Chosen{PopupIndex::BlacksmithStore, {index}, appearance};
    }
};

// The answer's attempt: a tap on the upgrade button, waited on to the end of the attempt it starts.
class PopupPointerDriver::NotingUpgrade final : public ForwardingUpgrade {
public:
    using ForwardingUpgrade::ForwardingUpgrade;
    platform::Task<UpgradeResult> ExchangeAsync(int32_t index, platform::CancellationToken token) override {
        return owner_.AttemptAsync(Chosen{PopupIndex::UpgradeItem, {index}, appearance},
                                   "The upgrade button took no tap", std::move(token));
    }
};

// Put on the shown upgrade popup's state before its button is tapped: the attempt the button
// starts goes on to the real store, and its end is kept for the answer waiting on it.
class PopupPointerDriver::WatchingUpgrade final : public ForwardingUpgrade {
public:
    using ForwardingUpgrade::ForwardingUpgrade;
    platform::Task<UpgradeResult> ExchangeAsync(int32_t index, platform::CancellationToken token) override {
        return owner_.WatchAsync(real->ExchangeAsync(index, std::move(token)));
    }
};

// The answer's purchase: a tap on the goods' buy button, waited on to the end of the purchase it
// starts. Perks follow the items in the store's one index space.
template <class Store>
class PopupPointerDriver::NotingBuy final : public ForwardingBuy<Store> {
public:
    explicit NotingBuy(PopupPointerDriver& owner) : owner_(owner) {}
    int32_t first = 0;
    const void* appearance = nullptr;
    platform::Task<UpgradeResult> ExchangeAsync(int32_t index, platform::CancellationToken token) override {
        return BuyAsync(index, std::move(token));
    }

private:
    platform::Task<UpgradeResult> BuyAsync(int32_t index, platform::CancellationToken token) {
        PopupPointerDriver& owner = owner_;
        // Named: a braced list inside co_await trips the compiler.
        Chosen tap{PopupIndex::MerchantStore, {first + index}, appearance};
        auto result = co_await owner.AttemptAsync(std::move(tap), std::string("The buy button took no tap"),
                                                  std::move(token));
        owner.UnwatchMerchant();
        co_return result;
    }
    PopupPointerDriver& owner_;
};

// Put on the merchant store's state before a buy button is tapped: the purchase it starts goes on
// to the real store, and its end is kept for the answer waiting on it.
template <class Store>
class PopupPointerDriver::WatchingBuy final : public ForwardingBuy<Store> {
public:
    explicit WatchingBuy(PopupPointerDriver& owner) : owner_(owner) {}
    platform::Task<UpgradeResult> ExchangeAsync(int32_t index, platform::CancellationToken token) override {
        return owner_.WatchAsync(this->real->ExchangeAsync(index, std::move(token)));
    }

private:
    PopupPointerDriver& owner_;
};

namespace {
// The merchant's rerolls as one answer or button sees them: answered as the real ones, but the
// reroll itself goes through `reroll`.
class ForwardingReroll : public IRerollable {
public:
    IRerollable* real = nullptr;
    std::function<platform::Task<UpgradeResult>(platform::CancellationToken)> reroll;
    int32_t MaxRerollTimes() const override { return real->MaxRerollTimes(); }
    int32_t FreeRerollTimes() const override { return real->FreeRerollTimes(); }
    int32_t CurrentRerollTimes() const override { return real->CurrentRerollTimes(); }
    bool CanReroll() const override { return real->CanReroll(); }
    platform::Task<UpgradeResult> RerollAsync(platform::CancellationToken token) override {
        return reroll(std::move(token));
    }
};
}  // namespace

platform::Task<UpgradeResult> PopupPointerDriver::WatchAsync(platform::Task<UpgradeResult> attempt) {
    ++attemptsStarted_;
    try {
        auto result = co_await std::move(attempt);
        lastAttempt_ = result;
        ++attemptsEnded_;
        co_return result;
    } catch (...) {
        attemptFailure_ = std::current_exception();
        ++attemptsEnded_;
        throw;
    }
}

platform::Task<UpgradeResult> PopupPointerDriver::TapMerchantAsync(int32_t button, const void* appearance,
                                                                   std::string refused,
                                                                   platform::CancellationToken token) {
    Chosen tap{PopupIndex::MerchantStore, {button}, appearance};
    auto result = co_await AttemptAsync(std::move(tap), std::move(refused), std::move(token));
    UnwatchMerchant();
    co_return result;
}

// The merchant as its store's answer sees it: purchases, the way into the upgrades, the gold
// membership and the rerolls are taps.
class PopupPointerDriver::NotingMerchant final : public StageEvents::Answerers::IForwardingMerchantStore {
public:
    explicit NotingMerchant(PopupPointerDriver& owner)
        : owner_(owner),
          items_(std::make_unique<NotingBuy<IBuyItemController>>(owner)),
          perks_(std::make_unique<NotingBuy<IBuyPerkController>>(owner)),
          reroll_(std::make_unique<ForwardingReroll>()) {
        reroll_->reroll = [this](platform::CancellationToken token) {
            return owner_.TapMerchantAsync(kRerollButton, appearance, "The reroll button took no tap",
                                           std::move(token));
        };
    }
    IMerchantStorePopupController* real = nullptr;
    const void* appearance = nullptr;
    IMerchantStorePopupController* Forwarded() const override { return real; }
    IRerollable* Rerollable() override {
        reroll_->real = real->Rerollable();
        return reroll_->real ? reroll_.get() : nullptr;
    }
    IBuyItemController* BuyItemController() const override {
        items_->real = real->BuyItemController();
        items_->appearance = appearance;
        return items_->real ? items_.get() : nullptr;
    }
    IBuyPerkController* BuyPerkController() const override {
        perks_->real = real->BuyPerkController();
        auto* items = real->BuyItemController();
        perks_->first = items ? static_cast<int32_t>(items->goods().size()) : 0;
        perks_->appearance = appearance;
        return perks_->real ? perks_.get() : nullptr;
    }
    IUpgradeItemController* UpgradeItemController() const override { return real->UpgradeItemController(); }
    GoodsState GetGoldMemberShipFeatureState() const override {
        return real->GetGoldMemberShipFeatureState();
    }
    platform::Task<UpgradeResult> PurchaseGoldMemberShipAsync(platform::CancellationToken token) override {
        return owner_.TapMerchantAsync(kMembershipButton, appearance,
                                       "The gold membership's unlock button took no tap", std::move(token));
    }
    void StartUpgradeFlow() override {
        owner_.pending_ = Chosen{PopupIndex::MerchantStore, {kUpgradeButton}, appearance};
    }

private:
    PopupPointerDriver& owner_;
    std::unique_ptr<NotingBuy<IBuyItemController>> items_;
    std::unique_ptr<NotingBuy<IBuyPerkController>> perks_;
    std::unique_ptr<ForwardingReroll> reroll_;
};

// The merchant as its store's buttons see it while a purchase is tapped: the purchase is watched.
class PopupPointerDriver::WatchingMerchant final : public StageEvents::IMerchantStorePopupController {
public:
    explicit WatchingMerchant(PopupPointerDriver& owner)
        : owner_(owner),
          items_(std::make_unique<WatchingBuy<IBuyItemController>>(owner)),
          perks_(std::make_unique<WatchingBuy<IBuyPerkController>>(owner)),
          reroll_(std::make_unique<ForwardingReroll>()) {
        reroll_->reroll = [this](platform::CancellationToken token) {
            return owner_.WatchAsync(reroll_->real->RerollAsync(std::move(token)));
        };
    }
    IMerchantStorePopupController* real = nullptr;
    IRerollable* Rerollable() override {
        reroll_->real = real->Rerollable();
        return reroll_->real ? reroll_.get() : nullptr;
    }
    IBuyItemController* BuyItemController() const override {
        items_->real = real->BuyItemController();
        return items_->real ? items_.get() : nullptr;
    }
    IBuyPerkController* BuyPerkController() const override {
        perks_->real = real->BuyPerkController();
        return perks_->real ? perks_.get() : nullptr;
    }
    IUpgradeItemController* UpgradeItemController() const override { return real->UpgradeItemController(); }
    GoodsState GetGoldMemberShipFeatureState() const override {
        return real->GetGoldMemberShipFeatureState();
    }
    platform::Task<UpgradeResult> PurchaseGoldMemberShipAsync(platform::CancellationToken token) override {
        return owner_.WatchAsync(real->PurchaseGoldMemberShipAsync(std::move(token)));
    }
    void StartUpgradeFlow() override { real->StartUpgradeFlow(); }

private:
    PopupPointerDriver& owner_;
    std::unique_ptr<WatchingBuy<IBuyItemController>> items_;
    std::unique_ptr<WatchingBuy<IBuyPerkController>> perks_;
    std::unique_ptr<ForwardingReroll> reroll_;
};

PopupPointerDriver::PopupPointerDriver(Navigation::Popup::PopupController& popups, bool tap)
    : popups_(&popups),
      tap_(tap),
      selector_(std::make_unique<NotingSelector>(*this, PopupIndex::ChooseReward)),
      controller_(std::make_unique<NotingController>(*this)),
      chooserSelector_(std::make_unique<NotingSelector>(*this, PopupIndex::ChooseItem)),
      upgradeStore_(std::make_unique<NotingUpgradeStore>(*this)),
      upgrade_(std::make_unique<NotingUpgrade>(*this)),
      watch_(std::make_unique<WatchingUpgrade>(*this)),
      merchant_(std::make_unique<NotingMerchant>(*this)),
      watchMerchant_(std::make_unique<WatchingMerchant>(*this)) {}

GameSystem::IPopupController& PopupPointerDriver::Controller() {
    return *controller_;
}

std::shared_ptr<GameSystem::IPopupState> PopupPointerDriver::NotedChooser() {
    ChooseItemPopup* popup = nullptr;
    if (!popups_->TryGetPopup(PopupIndex::ChooseItem, popup) || !popup->gameObject().activeInHierarchy())
        return nullptr;
    const auto& state = popup->PopupState();
    if (!state) return nullptr;
    // A list with nothing to choose keeps its own selector: the answer that leaves needs the day.
    bool selectable = false;
    for (const auto& item : state->items) selectable = selectable || item.isSelectable;
    if (!selectable) return state;
    if (!notedFor_.Is(state)) {
        auto noted = std::make_shared<ChooseItemPopupState>(*state);
        noted->selectorAsync = chooserSelector_.get();
        notedChooser_ = noted;
        notedFor_.Set(state);
    }
    chooserSelector_->real = state->selectorAsync;
    chooserSelector_->appearance = state.get();
    return notedChooser_;
}

std::shared_ptr<GameSystem::IPopupState> PopupPointerDriver::NotedTrading() {
    TradingItemPopup* popup = nullptr;
    if (!popups_->TryGetPopup(PopupIndex::TradingItem, popup) || !popup->gameObject().activeInHierarchy())
        return nullptr;
    const auto& state = popup->PopupState();
    if (!state) return nullptr;
    if (!notedTradingFor_.Is(state)) {
        auto noted = std::make_shared<StageEvents::TradingItemPopupState>(*state);
        const void* appearance = state.get();
        noted->requestFromItem = [this, appearance] {
            pending_ = Chosen{PopupIndex::TradingItem, {0}, appearance};
        };
        noted->process = [this, appearance](bool) {
            pending_ = Chosen{PopupIndex::TradingItem, {1}, appearance};
        };
        notedTrading_ = noted;
        notedTradingFor_.Set(state);
    }
    return notedTrading_;
}

std::shared_ptr<GameSystem::IPopupState> PopupPointerDriver::NotedUpgradeStore() {
    auto state =
        std::dynamic_pointer_cast<StageEvents::BlacksmithStorePopupState>(popups_->GetTopPopupState());
    if (!state || !state->controller) return state;
    if (!notedStoreFor_.Is(state)) {
        auto noted = std::make_shared<StageEvents::BlacksmithStorePopupState>(*state);
        upgradeStore_->real = state->controller;
        upgradeStore_->appearance = state.get();
        noted->controller = upgradeStore_.get();
        notedStore_ = noted;
        notedStoreFor_.Set(state);
    }
    return notedStore_;
}

std::shared_ptr<GameSystem::IPopupState> PopupPointerDriver::NotedUpgrade() {
    UpgradeItemPopup* popup = nullptr;
    if (!popups_->TryGetPopup(PopupIndex::UpgradeItem, popup) || !popup->gameObject().activeInHierarchy())
        return nullptr;
    const auto& state = popup->PopupState();
    if (!state || !state->controller) return nullptr;
    if (!notedUpgradeFor_.Is(state)) {
        auto noted = std::make_shared<StageEvents::UpgradeItemPopupState>(*state);
        upgrade_->real = state->controller == watch_.get() ? watch_->real : state->controller;
        upgrade_->appearance = state.get();
        noted->controller = upgrade_.get();
        notedUpgrade_ = noted;
        notedUpgradeFor_.Set(state);
    }
    return notedUpgrade_;
}

std::shared_ptr<GameSystem::IPopupState> PopupPointerDriver::NotedMerchant(
    const std::shared_ptr<GameSystem::IPopupState>& state) {
    auto store = std::dynamic_pointer_cast<StageEvents::MerchantStorePopupState>(state);
    if (!store || !store->controller) return state;
    if (!notedMerchantFor_.Is(state)) {
        auto noted = std::make_shared<StageEvents::MerchantStorePopupState>(*store);
        merchant_->real =
            store->controller == watchMerchant_.get() ? watchMerchant_->real : store->controller;
        merchant_->appearance = state.get();
        noted->controller = merchant_.get();
        notedMerchant_ = noted;
        notedMerchantFor_.Set(state);
    }
    return notedMerchant_;
}

void PopupPointerDriver::UnwatchMerchant() {
    if (watchedMerchant_ && watchedMerchant_->controller == watchMerchant_.get())
        watchedMerchant_->controller = watchMerchant_->real;
    watchedMerchant_.reset();
}

platform::Task<UpgradeResult> PopupPointerDriver::AttemptAsync(Chosen tap, std::string refused,
                                                               platform::CancellationToken token) {
    const int32_t started = attemptsStarted_;
    const PopupIndex index = tap.index;
    pending_ = std::move(tap);
    // On the answer's token: a run let go while the attempt is waited on ends the wait here, with
    // the driver still alive.
    co_await platform::WaitUntil(
        [this, index] {
            if (pending_ && pending_->index == index) return false;
            // The tap lands in the frame after it is made.
            if (platform::FrameLoop::Main().FrameCount() <= tappedFrame_ + 1) return false;
            return attemptsEnded_ >= attemptsStarted_;
        },
        token);
    if (attemptsStarted_ == started) co_return UpgradeResult::Err(std::move(refused));
    if (attemptFailure_) std::rethrow_exception(std::exchange(attemptFailure_, nullptr));
    co_return lastAttempt_;
}

bool PopupPointerDriver::CoveredByAnother(PopupIndex index) const {
    // Over it: one stacked above it, or one that has left the stack and still takes taps while it
    // fades out. One stacked below it (the upgrade store under its dialog) covers nothing.
    const auto stacked = popups_->StackedIndices();
    const auto at = std::find(stacked.begin(), stacked.end(), index);
    for (PopupIndex over : {PopupIndex::ItemResult, PopupIndex::UpgradeItem, PopupIndex::BlacksmithStore,
                            PopupIndex::ItemInformation}) {
        if (over == index) continue;
        const auto place = std::find(stacked.begin(), stacked.end(), over);
        if (place != stacked.end() && at != stacked.end() && place < at) continue;
        std::shared_ptr<GameSystem::IPopupView> view;
        if (!popups_->TryGetPopup(over, view) || !view) continue;
        if (auto* popup = dynamic_cast<platform::Component*>(view.get());
            popup && popup->gameObject().activeInHierarchy())
            return true;
    }
    return false;
}

bool PopupPointerDriver::IsStacked(PopupIndex index) const {
    const auto stacked = popups_->StackedIndices();
    return std::find(stacked.begin(), stacked.end(), index) != stacked.end();
}

platform::Task<> PopupPointerDriver::CloseByItsButtonAsync(PopupIndex index,
                                                           platform::CancellationToken token) {
    // Under a popup shown over it (the result of an upgrade) it is closed once that one has gone,
    // as a finger reaches it only then; the player answers that one first.
    int32_t frames = 0;
    co_await platform::WaitUntil(
        [this, index, &frames] {
            return popups_->GetTopPopup() == index || !IsStacked(index) || ++frames > kFramesToReachTheTop;
        },
        token);
    if (!IsStacked(index)) co_return;
    if (popups_->GetTopPopup() != index) {
        co_await popups_->HidePopupAsync(index, std::move(token));
        co_return;
    }
    const int32_t before = taps_;
    pending_ = Chosen{index, {kCloseButton}, popups_->GetTopPopupState().get()};
    co_await platform::WaitUntil(
        [this, index] { return !pending_ || pending_->index != index || !IsClose(pending_->options); },
        token);
    if (taps_ == before) {
        co_await popups_->HidePopupAsync(index, std::move(token));
        co_return;
    }
    // A tap that closed nothing (it met something still over the button) leaves the hide to the
    // controller, so the day goes on.
    frames = 0;
    co_await platform::WaitUntil([this, index, &frames] { return !IsStacked(index) || ++frames > 120; },
                                 token);
    if (IsStacked(index)) {
        platform::Console::Warning("The close button of " + platform::EnumName(index) + " closed nothing");
        co_await popups_->HidePopupAsync(index, std::move(token));
    }
}

PopupPointerDriver::~PopupPointerDriver() {
    UnwatchMerchant();
}

std::optional<Gameplay::StageEvents::Headless::DayLoopOptions::ShownPopup> PopupPointerDriver::TakeShown() {
    if (pending_) return std::nullopt;
    const PopupIndex top = popups_->GetTopPopup();
    if (top == PopupIndex::ChooseReward) {
        ChooseRewardPopup* popup = nullptr;
        if (!popups_->TryGetPopup(PopupIndex::ChooseReward, popup) ||
            !popup->gameObject().activeInHierarchy())
            return std::nullopt;
        const auto& state = popup->PopupState();
        if (!state || lastReward_.Is(state)) return std::nullopt;
        lastReward_.Set(state);
        if (!tap_) return {{top, state, popups_}};
        auto noted = std::make_shared<GameSystem::ChooseRewardPopupState>(*state);
        selector_->real = state->selectorAsync;
        selector_->appearance = state.get();
        noted->selectorAsync = selector_.get();
        return {{top, noted, popups_, state}};
    }
    // The stores are answered once per opening (their refreshes keep the opening's state on the
    // stack).
    if (top == PopupIndex::MerchantStore || top == PopupIndex::BlacksmithStore ||
        top == PopupIndex::CollectorTreasure) {
        auto state = popups_->GetTopPopupState();
        // Each store by its own: the merchant's comes back on top once its upgrade store has gone.
        if (!state || lastStores_[top].Is(state)) return std::nullopt;
        lastStores_[top].Set(state);
        // The upgrade store's pick and attempt are taps on its cell and on the upgrade button.
        if (tap_ && top == PopupIndex::BlacksmithStore)
            if (auto noted = NotedUpgradeStore(); noted && noted != state)
                return {{top, noted, &Controller()}};
        // The merchant's answer comes to its upgrade store: through the driver's controller that
        // store is tapped too.
        if (top == PopupIndex::MerchantStore) {
            if (!tap_) return {{top, state, &Controller()}};
            return {{top, NotedMerchant(state), &Controller(), state}};
        }
        // The collector's answer comes to the chooser over its trade: through the driver's
        // controller that chooser is tapped too.
        if (top == PopupIndex::CollectorTreasure) return {{top, state, &Controller()}};
        return {{top, state, popups_}};
    }
    if (top == PopupIndex::ItemResult) {
        ItemResultPopup* popup = nullptr;
        if (!popups_->TryGetPopup(PopupIndex::ItemResult, popup) || !popup->gameObject().activeInHierarchy())
            return std::nullopt;
        const auto& state = popup->PopupState();
        if (!state || lastResult_.Is(state)) return std::nullopt;
        lastResult_.Set(state);
        if (!tap_) return {{top, state, popups_}};
        controller_->appearance = state.get();
        return {{top, state, controller_.get()}};
    }
    if (top == PopupIndex::ChooseItem) {
        ChooseItemPopup* popup = nullptr;
        if (!popups_->TryGetPopup(PopupIndex::ChooseItem, popup) || !popup->gameObject().activeInHierarchy())
            return std::nullopt;
        const auto& state = popup->PopupState();
        if (!state || lastChooser_.Is(state)) return std::nullopt;
        // Over a trade or a merge the chooser is the opening answer's to answer.
        const auto stacked = popups_->StackedIndices();
        for (PopupIndex opener :
             {PopupIndex::TradingItem, PopupIndex::MergeItem, PopupIndex::CollectorTreasure})
            if (std::find(stacked.begin(), stacked.end(), opener) != stacked.end()) return std::nullopt;
        lastChooser_.Set(state);
        if (!tap_) return {{top, state, popups_}};
        auto noted = NotedChooser();
        return {{top, noted, controller_.get()}};
    }
    return std::nullopt;
}

bool PopupPointerDriver::TapCentre(const platform::Component& part) {
    const auto* rect = platform::AsRect(&part.gameObject());
    if (!rect) return false;
    pointer_.Click(PopupScreenCentre(*rect));
    tappedFrame_ = platform::FrameLoop::Main().FrameCount();
    ++taps_;
    return true;
}

void PopupPointerDriver::Step() {
    if (!pending_) return;
    // One tap a frame: the next waits until the last one has landed.
    if (tappedFrame_ >= 0 && platform::FrameLoop::Main().FrameCount() <= tappedFrame_ + 1) return;
    const Chosen pending = *pending_;
    const bool done = pending.index == PopupIndex::ChooseReward      ? StepReward(pending)
                      : pending.index == PopupIndex::ChooseItem      ? StepChooser(pending)
                      : pending.index == PopupIndex::TradingItem     ? StepTrading(pending)
                      : pending.index == PopupIndex::BlacksmithStore ? StepUpgradeStore(pending)
                      : pending.index == PopupIndex::UpgradeItem     ? StepUpgrade(pending)
                      : pending.index == PopupIndex::MerchantStore   ? StepMerchant(pending)
                                                                     : StepResult(pending);
    if (done) pending_.reset();
}

bool PopupPointerDriver::StepReward(const Chosen& pending) {
    ChooseRewardPopup* popup = nullptr;
    if (!popups_->TryGetPopup(PopupIndex::ChooseReward, popup)) return true;
    // Refreshed or gone since: the answer was for another offer.
    if (popup->PopupState().get() != pending.appearance || !popup->gameObject().activeInHierarchy())
        return true;
    auto& s = popup->settings;
    const auto& items = popup->Items();
    // Cards still flying in take no taps; neither does the list under them.
    for (auto* card : items)
        if (card->gameObject().activeSelf() && card->AlphaContent() && card->FlyInSequence() &&
            card->FlyInSequence()->IsActive())
            return false;
    if (pending.options.empty()) {
        // A skip, or the empty offer's "Claim All".
        if (TakesTaps(s.btnSkip)) return TapCentre(*s.btnSkip);
        return s.btnClaim && TakesTaps(s.btnClaim->Btn()) && TapCentre(*s.btnClaim->Btn());
    }
    if (!popup->IsSelectAll()) {
        // A tap claims one card where a token can be chosen: say so when the answer named more.
        if (pending.options.size() > 1 && popup->CurrentIndex() == -1 && !warned_) {
            warned_ = true;
            platform::Console::Warning("The reward answer claims " + std::to_string(pending.options.size()) +
                                       " options where a tap claims one; the first is tapped");
        }
        const int32_t want = pending.options.front();
        if (want < 0 || static_cast<size_t>(want) >= items.size()) return true;
        if (popup->CurrentIndex() != want) {
            auto* card = items[static_cast<size_t>(want)];
            if (!TakesTaps(card->settings.btnSelect)) return false;
            // A card below the fold is scrolled into view first, as a finger would.
            if (auto* scroll = s.scrollRect; scroll && scroll->settings().vertical && items.size() > 1) {
                const float to = 1 - static_cast<float>(want) / static_cast<float>(items.size() - 1);
                scroll->SetVerticalNormalizedPosition(to);
            }
            TapCentre(*card->settings.btnSelect);
            return false;
        }
    }
    if (!s.btnClaim || !TakesTaps(s.btnClaim->Btn())) return false;
    return TapCentre(*s.btnClaim->Btn());
}

bool PopupPointerDriver::StepChooser(const Chosen& pending) {
    ChooseItemPopup* popup = nullptr;
    if (!popups_->TryGetPopup(PopupIndex::ChooseItem, popup)) return true;
    if (popup->PopupState().get() != pending.appearance || !popup->gameObject().activeInHierarchy())
        return true;
    auto& s = popup->settings;
    // Still showing: the panel takes taps at the end of its motion.
    if (s.popupTweening && !s.popupTweening->IsShowing()) return false;
    if (pending.options.empty() || pending.options.front() < 0)
        return TakesTaps(s.btnHide) && TapCentre(*s.btnHide);
    const int32_t want = pending.options.front();
    if (static_cast<size_t>(want) >= popup->BaseItemStates().size()) return true;
    const bool confirm = popup->PopupState()->isShowButton;
    if (!confirm || popup->CurrentItemIndex() != want) {
        auto* icon = popup->ElementFor(want);
        if (!icon) {
            // Below the fold: the list brings its row into view, as a finger's scroll would.
            if (auto* list = s.containerItem ? s.containerItem->grid.scroller : nullptr) {
                const int32_t per = std::max(1, s.containerItem->grid.cellPerRow);
                list->JumpToDataIndex(want / per);
            }
            return false;
        }
        // The icon takes taps once its row has risen into place.
        const auto* group = icon->AlphaContent();
        const auto* content = icon->RectContent();
        if ((group && group->alpha() < 1) || (content && content->anchoredPosition().y != 0)) return false;
        auto* button = icon->settings._btnOnClick;
        if (!button || !button->IsInteractable()) return false;
        TapCentre(*button);
        return !confirm;
    }
    if (!s.btnChoose || !TakesTaps(s.btnChoose->Btn())) return false;
    return TapCentre(*s.btnChoose->Btn());
}

bool PopupPointerDriver::StepTrading(const Chosen& pending) {
    TradingItemPopup* popup = nullptr;
    if (!popups_->TryGetPopup(PopupIndex::TradingItem, popup)) return true;
    if (popup->PopupState().get() != pending.appearance || !popup->gameObject().activeInHierarchy())
        return true;
    auto& s = popup->settings;
    // The popup takes taps once faded in.
    if (s.alphaPopup && s.alphaPopup->alpha() < 1) return false;
    const bool choosing = popup->PopupState()->fromItem == SelectionToken::Empty;
    // Asking for an item: the add slot while choosing, the change button once one is offered;
    // trading: the trade button (while choosing it asks for an item, as the service then toasts).
    platform::Button* button = pending.options.front() == 1 ? (s.btnTrade ? s.btnTrade->Btn() : nullptr)
                               : choosing                   ? s.btnAdd
                                                            : s.btnChange;
    if (!TakesTaps(button)) return false;
    return TapCentre(*button);
}

bool PopupPointerDriver::StepUpgradeStore(const Chosen& pending) {
    BlacksmithStorePopup* popup = nullptr;
    if (!popups_->TryGetPopup(PopupIndex::BlacksmithStore, popup)) return true;
    // A refresh hands the popup a new state while the opening's stays on the stack.
    const bool opening = popup->PopupState().get() == pending.appearance ||
                         (popups_->GetTopPopup() == PopupIndex::BlacksmithStore &&
                          popups_->GetTopPopupState().get() == pending.appearance);
    if (!opening || !popup->gameObject().activeInHierarchy()) return true;
    if (popups_->GetTopPopup() != PopupIndex::BlacksmithStore) return false;
    auto* tweening = popup->settings.popupTweening;
    if (tweening && !tweening->IsShowing()) return false;
    const int32_t want = pending.options.front();
    if (want == kCloseButton)
        return !CoveredByAnother(PopupIndex::BlacksmithStore) && TakesTaps(popup->settings.btnHide) &&
               TapCentre(*popup->settings.btnHide);
    for (auto* cell : popup->Cells()) {
        if (cell->state().Index() != want) continue;
        auto* button = cell->settings._btnOnClick;
        if (!TakesTaps(button)) return false;
        return TapCentre(*button);
    }
    // Not laid out yet: the grid's rows come on their own frames.
    return false;
}

bool PopupPointerDriver::StepUpgrade(const Chosen& pending) {
    UpgradeItemPopup* popup = nullptr;
    if (!popups_->TryGetPopup(PopupIndex::UpgradeItem, popup)) return true;
    const auto& state = popup->PopupState();
    if (state.get() != pending.appearance || !popup->gameObject().activeInHierarchy()) return true;
    if (auto* group = popup->settings.alphaPopup; group && group->alpha() < 1) return false;
    if (IsClose(pending.options))
        return !CoveredByAnother(PopupIndex::UpgradeItem) && TakesTaps(popup->settings.btnHide) &&
               TapCentre(*popup->settings.btnHide);
    auto* button = popup->settings.btnUpgrade;
    if (!TakesTaps(button)) return false;
    // The attempt the button starts is watched on its way to the real store.
    if (state->controller != watch_.get()) {
        watch_->real = state->controller;
        state->controller = watch_.get();
    }
    return TapCentre(*button);
}

bool PopupPointerDriver::StepMerchant(const Chosen& pending) {
    MerchantStorePopup* popup = nullptr;
    if (!popups_->TryGetPopup(PopupIndex::MerchantStore, popup)) return true;
    // The opening's state stays on the stack while the merchant's refreshes hand the popup new ones.
    const auto stacked = popups_->StackedIndices();
    if (std::find(stacked.begin(), stacked.end(), PopupIndex::MerchantStore) == stacked.end()) return true;
    if (popups_->GetTopPopup() != PopupIndex::MerchantStore) return false;
    const auto& state = popup->PopupState();
    if (popups_->GetTopPopupState().get() != pending.appearance || !state ||
        !popup->gameObject().activeInHierarchy())
        return true;
    auto* tweening = popup->settings.popupTweening;
    if (tweening && !tweening->IsShowing()) return false;
    const int32_t want = pending.options.front();
    platform::Button* button = want == kUpgradeButton  ? popup->settings.btnUpgrade
                               : want == kCloseButton  ? popup->settings.btnHide
                               : want == kRerollButton ? popup->settings.btnWatchAd
                                                       : nullptr;
    // The membership: its badge opens the tooltip, whose unlock button buys it.
    bool opensTooltip = false;
    if (want == kMembershipButton) {
        auto* tooltip = popup->settings.goldMembershipTooltipElement;
        auto* badge = popup->settings.btnBuyGoldMemberShip;
        if (!tooltip || !badge) return true;
        opensTooltip = !tooltip->IsShowing();
        button = opensTooltip ? badge->settings.btnGoldMembership : tooltip->settings.btnUnlock;
    }
    if (want >= 0) {
        auto* cell = popup->GetMerchantElement(want);
        // Not set up yet: the rows come on their own frames.
        if (!cell || !cell->CellState() || cell->CellState()->itemIndex != want) return false;
        button = cell->settings.btnBuy;
    }
    if (!TakesTaps(button) || CoveredByAnother(PopupIndex::MerchantStore)) return false;
    if (opensTooltip) {
        TapCentre(*button);
        return false;
    }
    // The purchase or reroll the button starts is watched on its way to the merchant.
    const bool attempt = want >= 0 || want == kRerollButton || want == kMembershipButton;
    if (attempt && state->controller != watchMerchant_.get()) {
        watchMerchant_->real = state->controller;
        state->controller = watchMerchant_.get();
        watchedMerchant_ = state;
    }
    return TapCentre(*button);
}

bool PopupPointerDriver::StepResult(const Chosen& pending) {
    ItemResultPopup* popup = nullptr;
    if (!popups_->TryGetPopup(PopupIndex::ItemResult, popup)) return true;
    if (popup->PopupState().get() != pending.appearance || !popup->gameObject().activeInHierarchy())
        return true;
    auto* group = popup->settings.alphaContent;
    if (group && group->alpha() < 1) return false;
    auto* button = popup->settings.btnHide;
    if (!TakesTaps(button)) return false;
    // The backdrop is the close button: tapped near its foot, below the cards.
    const auto* rect = platform::AsRect(&button->gameObject());
    const auto corners = rect->GetWorldCorners();
    const platform::Vector3 world{(corners[0].x + corners[2].x) / 2,
                                  corners[0].y + (corners[2].y - corners[0].y) * 0.05f, 0};
    const platform::Canvas* root = platform::RootCanvasOf(rect->gameObject());
    pointer_.Click(root ? root->WorldToScreen(world) : platform::Vector2{world.x, world.y});
    tappedFrame_ = platform::FrameLoop::Main().FrameCount();
    ++taps_;
    return true;
}

}  // namespace Game::App::Headless
