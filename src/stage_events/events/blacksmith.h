#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/meta/goods.h"
#include "config/tables/stage_events/upgrade_item_service_config.h"
#include "core/result.h"
#include "platform/tasks/cancellation.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/mode/ports/exchanger.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

using Gameplay::StageEvents::DialogueState;

// A day at the blacksmith: the hero pays Coin to try to raise the rank of a held item, as often
// as the coins allow. The run-long part (attempts so far, a guarantee a passive may grant) is the
// run's blacksmithData; everything of one visit lives in the service Inject makes.
class Blacksmith final : public Gameplay::StageEvents::StageEventBase {
public:
    static constexpr StageEventType TYPE = StageEventType::Blacksmith;
    // The refund panel names the passive that pays it.
    static constexpr int32_t kRefundPerkId = 3021;
    class UpgradeItemService;

    Blacksmith();
    ~Blacksmith() override;

    void Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                ICombatWorld& combatWorld) override;
    platform::Task<> EnterAsync(std::shared_ptr<Data> data, platform::CancellationToken token) override;
    // Re-picked on every read.
    std::string EndPhaseDialogDescription() const override;
    platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>& options,
                                 platform::CancellationToken token) override;
    // Drawn only while the hero can afford 100 Coin.
    bool IsIncludedInRandomPools(BaseGameplayModeData& runData, StageEventType eventType) override;

    bool HasUpgraded() const;
    // Redraws the open upgrade store, when there is one.
    platform::Task<> RefreshViewAsync(platform::CancellationToken token);
    DialogueState GetStartPhaseDialog() const;
    // The service of the current visit; null before the first Inject.
    UpgradeItemService* UpgradeItemController() const noexcept { return service_.get(); }

private:
    std::shared_ptr<UpgradeItemService> service_;
};

// The upgrade store of one visit, behind the blacksmith store and upgrade popups.
class Blacksmith::UpgradeItemService final : public IUpgradeItemController {
public:
    UpgradeItemService(BaseGameplayModeData& runData, ICombatWorld& world, Blacksmith& parent);
    // An attempt still under way ends cancelled at its next step, without touching the visit.
    ~UpgradeItemService() override;

    void SelectItemToUpgrade(int32_t index) override;
    // The table's chance per rarity, without the hero's bonus.
    const std::map<Rarity, float>& GetSuccessRates() const override;
    int32_t CurrentExchangeTimes() const override { return currentExchangeTimes_; }
    // One offer per held item in inventory order, at its state now.
    void Restock() override;
    const std::vector<Goods<UpgradableItem>>& goods() const override { return _items; }
    // One paid attempt. Refused before paying (an error result, nothing paid or counted): an index
    // outside the offers, an item that cannot be upgraded, an attempt while another runs, a purse
    // that cannot pay. A failed draw returns "Upgrade failed".
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken token) override;
    // The hero can pay the offer's final cost now (its state is not looked at).
    bool IsExchangeable(int32_t index) const;

    int32_t SelectedItemIndex() const noexcept { return _selectedItemIndex; }
    Blacksmith& Parent() const noexcept { return _parent; }

private:
    bool InRange(int32_t index) const { return index >= 0 && index < static_cast<int32_t>(_items.size()); }

    BaseGameplayModeData& _gameplayModeData;
    ICombatWorld& _combatWorld;
    Blacksmith& _parent;
    std::vector<Goods<UpgradableItem>> _items;
    int32_t _selectedItemIndex = -1;
    std::optional<Config::UpgradeItemServiceRecord> _upgradeItemServiceConfig;
    std::map<Rarity, float> successRates_;
    float _discount = 0;
    int32_t currentExchangeTimes_ = 0;
    bool attempting_ = false;
    // Cancelled when the visit goes: an attempt is started and forgotten by a popup's button, and
    // its awaits can end after the run was torn down.
    platform::CancellationTokenSource gone_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Game::StageEvents
