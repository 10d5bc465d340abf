/*
 * Logic of items that act on the claw machine instead of on enemies: they drop items into the
 * pool, enqueue grabber tokens, or change the water, and one pays out coins. Each Execute first
 * checks that the context names a user and an item, and those that set the water level or drop
 * items also need a running battle. After that they read their numbers from the item data, often
 * by the rank of the used item, and leave the work to the helpers here and the shared operations.
 */
#include "claw_machine/items/pool_items.h"

#include <vector>

#include "claw_machine/items/item_data.h"
#include "claw_machine/items/item_shapes.h"
#include "claw_machine/items/tuning_rank.h"
#include "config/tables/battle/item_config.h"
#include "config/values/resource.h"
#include "platform/random/shared_random.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/item_entity.h"
#include "run/operations/claw_machine_operations.h"
#include "run/operations/currency_operations.h"
#include "run/operations/item_operations.h"

namespace Game::ClawMachine {

namespace Ops = Game::Gameplay::Operations;
namespace Data = GConst::ItemData;

namespace {

// `quantity` new single-battle items of `configId`, rank 0, owned by the user, in one drop.
void DropNewBattleItems(BaseGameplayModeData& data, const EventContext& context, int32_t configId,
                        int32_t quantity) {
    // The caller must have checked IsReady, because the owner id is read through context.Source
    // without another test.
    ItemList items;
    // A negative quantity cast to size_t would become a huge number and make reserve throw, so it
    // counts as 0. The loop below then creates nothing.
    items.reserve(static_cast<size_t>(quantity > 0 ? quantity : 0));
    for (int32_t i = 0; i < quantity; ++i) {
        auto item = Ops::ItemOperations::CreateEntityFromConfigId(Id(configId), 0, context.Source->guid);
        if (item->temporaryData) item->temporaryData->consumeType = ItemEntityConsumeType::Battle;
        items.push_back(std::move(item));
    }
    // All items go in with a single call, and with nothing to drop the call is left out.
    if (!items.empty()) Ops::ClawMachineOperations::DropItemToPool(data, items, context);
}

// An item without config has material None, so Item_1119 sorts it with the solid items.
ItemEntityMaterial MaterialOf(const ItemEntity& item) {
    return item.Config() ? item.Config()->material : ItemEntityMaterial::None;
}

// A shuffle from the process-wide source: these orders never replay from a save.
void SharedShuffle(ItemList& items) {
    // Walks from the end and swaps each place with one at or before it: with 3 items, index 2
    // swaps with 0 to 2, then index 1 with 0 or 1. The signed index matters for an empty list,
    // where it starts at -1 and the loop never runs.
    for (int32_t i = static_cast<int32_t>(items.size()) - 1; i > 0; --i) {
        const int32_t j = platform::SharedRandom::Range(0, i + 1);
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
}

void Claws(BaseGameplayModeData& data, const EventContext& context, int32_t clawId) {
    // The first token comes at every rank. Only at rank 1 can a second follow, on one of the two
    // possible draws.
    Ops::ClawMachineOperations::EnqueueGrabberToken(data, clawId, false, false,
                                                    AnimationClip::QueueMode::Append);
    // Drawn at every rank, so an upgrade does not change what later draws see.
    const bool second = platform::SharedRandom::Range(0, 2) == 0;
    if (second && UsedRank(context) == 1)
        Ops::ClawMachineOperations::EnqueueGrabberToken(data, clawId, false, false,
                                                        AnimationClip::QueueMode::Append);
}

void ChangeWaterType(BaseGameplayModeData& data, WaterType type) {
    // The water items check only their context, so the battle check for all of them sits here.
    if (!data.combatData) return;
    // The state and the clip go together: the first is what the battle holds, the second is what
    // gets shown. Setting the type that is already active still adds a clip.
    data.combatData->waterType = type;
    data.triggerScope->current().AppendAnimationClip(data.animationClipFactory().ChangePoolWaterType(type));
}

}  // namespace

void Item_1002::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context) || !data.combatData) return;
    Ops::ClawMachineOperations::SetWaterLevel(data, WATER_LEVEL);
    // At rank 1 the item also drops new rank 0 items of its own id. At other ranks only the water
    // level changes.
    if (UsedRank(context) == 1)
        Ops::ClawMachineOperations::DropItemToPool(data, Id(ItemId), 0, Data::Item1002::ItemAmount, context);
}

void Item_1039::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context) || !data.combatData) return;
    // Here the rank decides how many items come, while their id stays the same.
    DropNewBattleItems(data, context, Data::Item1039::ItemId,
                       Data::Item1039::GetItemAmountAt(UsedRank(context)));
}

void Item_1069::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context) || !data.combatData) return;
    // The other way round from Item_1039: the rank picks which item comes, and the amount is
    // fixed.
    DropNewBattleItems(data, context, Data::Item1069::GetItemIDAt(UsedRank(context)),
                       Data::Item1069::ItemAmount);
}

void Item_1119::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context) || !data.combatData) return;
    // Solid items have priority and fluffy ones only fill the gap. With n = 3, a hand of 2 solid
    // and 4 fluffy items gives both solid ones and 1 random fluffy one; a hand of 5 solid items
    // gives 3 of them at random.
    const auto n = static_cast<size_t>(Data::Item1119::GetItemAmountAt(UsedRank(context)));
    ItemList solid, fluffy;
    for (const auto& item : data.combatData->hand) {
        if (!item) continue;
        (MaterialOf(*item) == ItemEntityMaterial::Fluffy ? fluffy : solid).push_back(item);
    }
    SharedShuffle(solid);
    // Shuffling before the cut is what makes the choice random; a cut alone would favour the front
    // of the hand.
    if (solid.size() > n) solid.resize(n);
    ItemList chosen = solid;
    if (n >= chosen.size()) {
        SharedShuffle(fluffy);
        // The list was cut to n at most, so this unsigned subtraction cannot wrap.
        const size_t fill = n - chosen.size();
        // The second bound covers a short hand: with fewer than n items in total, each is chosen
        // once and the result stays smaller than n.
        for (size_t i = 0; i < fill && i < fluffy.size(); ++i) chosen.push_back(fluffy[i]);
    }
    ItemList copies;
    copies.reserve(chosen.size());
    // Cloning starts only after the choice is complete, and the hand itself is not changed by it.
    // The clones are dropped together at the end.
    for (const auto& item : chosen) {
        auto copy = Ops::ItemOperations::CloneItem(*item);
        if (copy->temporaryData) copy->temporaryData->consumeType = ItemEntityConsumeType::Battle;
        copies.push_back(std::move(copy));
    }
    if (!copies.empty()) Ops::ClawMachineOperations::DropItemToPool(data, copies, context);
}

void Item_1023::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // The three claw items share this path and differ only in their own GRABBER_ID.
    Claws(data, context, GRABBER_ID);
}

void Item_1065::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    Claws(data, context, GRABBER_ID);
}

void Item_1105::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    Claws(data, context, GRABBER_ID);
}

void Item_1005::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    ChangeWaterType(data, WaterType::Toxic);
}

void Item_1006::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    ChangeWaterType(data, WaterType::Hot);
}

void Item_1007::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    ChangeWaterType(data, WaterType::Charged);
}

void Item_1008::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    ChangeWaterType(data, WaterType::Chill);
}

void Item_1009::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // A fixed amount that ignores the rank. Unlike the items that drop into the pool, this one
    // does not ask for a running battle.
    Ops::CurrencyOperations::UpdateQuantity(data, {Resource::GameCurrency(CurrencyType::Coin, COIN_QUANTITY)},
                                            context);
}

}  // namespace Game::ClawMachine
