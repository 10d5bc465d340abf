#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/tables/meta/goods.h"
#include "core/result.h"
#include "run/entities/selection/selection_token.h"
#include "run/entities/selection/selector_async.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/mode/ports/exchanger.h"
#include "stage_events/contract/stage_event_base.h"
#include "stage_events/events/stage_event_popups.h"

namespace Game::StageEvents {

using Gameplay::StageEvents::DialogueState;

// A day at the collector (after stage 15): up to nine fresh items, each taken once in exchange
// for a held item of at least its rarity. Nothing of it is saved; a resumed day offers again from
// the run's ItemId stream.
class Collector final : public Gameplay::StageEvents::StageEventBase {
public:
    static constexpr StageEventType TYPE = StageEventType::Collector;
    class ExchangeItemService;

    Collector();
    ~Collector() override;

    void Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                ICombatWorld& combatWorld) override;
    platform::Task<> EnterAsync(std::shared_ptr<Data> data, platform::CancellationToken token) override;
    std::string EndPhaseDialogDescription() const override;
    platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>& options,
                                 platform::CancellationToken token) override;
    bool IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) override;

    bool HasTraded() const;
    void OnClickPlayerInventory();
    // Redraws the open treasure popup marking offer `index` as just traded.
    platform::Task<> RefreshViewAsync(int32_t index, platform::CancellationToken token = {});
    DialogueState GetStartPhaseDialog() const;
    ExchangeItemService* Service() const noexcept { return service_.get(); }

private:
    std::shared_ptr<ExchangeItemService> service_;
    std::shared_ptr<CollectorTreasurePopupState> _popupState;
};

// The collector's offers of one visit, behind the treasure, trade and item-picker popups.
class Collector::ExchangeItemService final : public IExchangeItemController, public ISelectorAsync<int32_t> {
public:
    using Offer = Goods<std::shared_ptr<ItemEntity>>;

    ExchangeItemService(BaseGameplayModeData& runData, ICombatWorld& world, Collector& parent);

    void SelectItemToExchange(int32_t index) override;
    int32_t CurrentExchangeTimes() const override { return currentExchangeTimes_; }
    const std::vector<Offer>& goods() const override { return _goods; }
    // Refused before anything is given (an error result, nothing changes): an index outside the
    // offers, a sold offer, no picked item, a picked item below the offer's rarity; a picked item
    // no longer held fails in Spend.
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken token) override;
    // The item picker's answer: a position in Selections().
    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token) override;

    // Two Uncommon, three Rare, three Epic and one Legendary item at most, in that order, drawn
    // with the run's ItemId stream.
    void GenerateItems();
    void RequestFromItem();
    void OnTradeItem(bool isSelected);
    bool IsExchangeable(int32_t index) const;
    void UpdateStockState(int32_t index, Offer& offer);

    const std::vector<SelectionToken>& Selections() const noexcept { return _selections; }
    SelectionToken OfferToken() const;
    Collector& Parent() const noexcept { return _parent; }

private:
    bool InRange(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(_goods.size()); }
    std::shared_ptr<TradingItemPopupState> TradeState(SelectionToken from);
    void Restate();

    BaseGameplayModeData& _gameplayModeData;
    ICombatWorld& _combatWorld;
    Collector& _parent;
    std::vector<Offer> _goods;
    int32_t _selectedToItemIndex = -1;
    int32_t _selectedFromItemIndex = -1;
    std::vector<SelectionToken> _selections;
    int32_t currentExchangeTimes_ = 0;
};

}  // namespace Game::StageEvents
