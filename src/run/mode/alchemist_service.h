#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/tables/battle/item_config.h"
#include "config/tables/stage_events/alchemist_config.h"
#include "core/result.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/entities/item_entity.h"
#include "run/entities/selection/selection_token.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/mode/ports/exchanger.h"

namespace Game {

// The alchemist of a run: the recipes the hero's class knows, their store and the merges.
class AlchemistService {
public:
    class ExchangeItemService;

    // The recipes of the hero's recipe ids, in that order; an id without a record is logged and
    // left out.
    AlchemistService(BaseGameplayModeData& data, ICombatWorld& combatWorld);
    ~AlchemistService();

    platform::Task<> ShowPopupAsync(platform::CancellationToken token = {});
    std::shared_ptr<AlchemistStorePopupState> GetPopupState();
    platform::Task<> RefreshPopupAsync(platform::CancellationToken token = {});

    ExchangeItemService& Exchange() noexcept { return *exchange_; }

private:
    BaseGameplayModeData& data_;
    std::unique_ptr<ExchangeItemService> exchange_;
};

// The controller behind the store, the merge popup and the item chooser.
class AlchemistService::ExchangeItemService final : public IMergeIngredientController,
                                                    public ISelectorAsync<int32_t> {
public:
    ExchangeItemService(BaseGameplayModeData& data, ICombatWorld& combatWorld,
                        std::vector<Config::AlchemistRecord> recipes, AlchemistService& owner);

    const std::vector<Goods<Config::AlchemistRecord>>& goods() const override { return _goods; }
    void SelectItemToExchange(int32_t index) override;
    void SelectItemMaterials(const Config::AlchemistIngredientRecord& ingredient, int32_t slot);
    // The chooser's pick for the slot being chosen.
    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token = {}) override;
    void OnClickMerge();
    // Merges the chosen recipe (the index plays no part). Checks first that the inventory holds
    // every chosen material and that a random result has a candidate; a failure changes nothing.
    platform::Task<Quendar::Core::Result<>> ExchangeAsync(int32_t index,
                                                          platform::CancellationToken token) override;

    bool IsValidItem(const ItemEntity& item, const Config::AlchemistIngredientRecord& ingredient) const;
    bool IsValidTags(const Config::ItemRecord& item,
                     const Config::AlchemistIngredientRecord& ingredient) const;
    bool IsValidMaterials(const Config::ItemRecord& item,
                          const Config::AlchemistIngredientRecord& ingredient) const;
    static bool IsValidRarity(const Config::ItemRecord& item,
                              const Config::AlchemistIngredientRecord& ingredient);
    Id GenerateRandomMergeItem(const Config::AlchemistIngredientRecord& ingredient);
    bool IsExchangeable(int32_t index) const override;
    void AutoSelectMaterials();
    void GenerateItems();

    const std::vector<SelectionToken>& SelectedMaterials() const noexcept { return _selectedMaterials; }
    const std::vector<SelectionToken>& Selections() const noexcept { return _selections; }

private:
    std::shared_ptr<MergeItemPopupState> MergeState();
    void RestateGoods();
    bool GoldSubstitutes(const Config::ItemRecord& item) const;

    ICombatWorld& _combatWorld;
    BaseGameplayModeData& _data;
    std::vector<Goods<Config::AlchemistRecord>> _goods;
    AlchemistService& _owner;
    int32_t _selectedToItemIndex = -1;
    Config::AlchemistRecord _selectedRecord;
    std::vector<SelectionToken> _selectedMaterials;
    std::vector<SelectionToken> _selections;
    int32_t _selectedToMaterialIndex = -1;
    std::vector<Config::AlchemistRecord> _alchemistConfigRecords;
};

}  // namespace Game
