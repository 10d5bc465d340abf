/*
 * Runs the grant items: every Execute stops early unless IsReady accepts the use, then works out
 * receivers and amounts and hands them to shared grant helpers. The plain items go through
 * CommonGrant, which gives all targets of one search the same stacks. The others handle the
 * targets themselves, because the amount depends on the target's own state, or because a second
 * grant, a Block change or an error message belongs to the use. Item_1001 alone skips the target
 * search and draws items from the hand with a random stream. The order of grants and stat updates
 * is part of the behaviour.
 */
#include "claw_machine/items/grant_items.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "claw_machine/items/item_data.h"
#include "claw_machine/items/item_shapes.h"
#include "config/tables/battle/item_config.h"
#include "core/utilities/collection_utility.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/item_entity.h"
#include "run/random_state.h"

namespace Game::ClawMachine {

namespace Data = GConst::ItemData;

namespace {

// The targets of the item's target type, each given the stacks.
void CommonGrant(BaseGameplayModeData& data, const EventContext& context, TargetType targetType,
                 PassiveType type, int32_t passiveId, int32_t stacks, std::string_view key) {
    // The caller has already turned the rank into stacks, so one amount serves every target. With
    // no targets nothing is granted and nothing is logged; an item that has to report that case
    // must search for itself, as Item_1093 does.
    GrantEach(data, context, FindTargets(data, context, targetType), type, passiveId, stacks, key);
}

}  // namespace

// The pattern of the plain items: check, read the amount for the used rank, make one call. At rank
// 0 it leaves two stacks of buff 201 on the player, at rank 1 three.
void Item_1024::Execute(BaseGameplayModeData& data, EventContext& context) {
    // Stands before the rank lookup and the target search, so a refused use changes no stat and no
    // passive.
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Buff, Data::Item1024::PassiveId,
                Data::Item1024::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1028::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Buff, Data::Item1028::PassiveId,
                Data::Item1028::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1029::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Buff, Data::Item1029::PassiveId,
                Data::Item1029::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1049::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Buff, Data::Item1049::PassiveId,
                Data::Item1049::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1050::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Buff, Data::Item1050::PassiveId,
                Data::Item1050::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1064::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Buff, Data::Item1064::PassiveId,
                Data::Item1064::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1071::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Buff, Data::Item1071::PassiveId,
                Data::Item1071::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1072::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Buff, Data::Item1072::PassiveId,
                Data::Item1072::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1110::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Buff, Data::Item1110::PassiveId,
                Data::Item1110::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1117::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Buff, Data::Item1117::PassiveId,
                Data::Item1117::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1070::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // Debuff is fixed here while the id comes from the item data. Putting a buff's id in the data
    // would still send it as a debuff, so the two have to change together.
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Debuff, Data::Item1070::PassiveId,
                Data::Item1070::GetPassiveStackAt(UsedRank(context)), KEY);
}

// One call covers the enemy side: with enemies in slots 0, 2 and 4, a rank 0 use leaves two stacks
// of debuff 305 on each.
void Item_1080::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Debuff, Data::Item1080::PassiveId,
                Data::Item1080::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1104::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Debuff, Data::Item1104::PassiveId,
                Data::Item1104::GetPassiveStackAt(UsedRank(context)), KEY);
}

// Grants debuff 305 as Item_1080 does, but to a single enemy: with slots 0, 2 and 4 filled, the
// one in slot 4.
void Item_1084::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Debuff, Data::Item1084::PassiveId,
                Data::Item1084::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1093::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    // CommonGrant would pass over an empty list in silence. This item logs an error instead, which
    // is why it searches first and then gives the same list to GrantEach.
    if (targets.empty()) {
        platform::Console::Error("No target found");
        return;
    }
    GrantEach(data, context, targets, PassiveType::Debuff, Data::Item1093::PassiveId,
              Data::Item1093::GetPassiveStackAt(UsedRank(context)), KEY);
}

void Item_1012::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // Id and amount are class constants, so UsedRank is not consulted and an upgraded item grants
    // no more.
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Debuff, DEBUFF_ID, STACK, KEY);
}

void Item_1013::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Debuff, DEBUFF_ID, STACK, KEY);
}

void Item_1014::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Debuff, DEBUFF_ID, STACK, KEY);
}

void Item_1016::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    CommonGrant(data, context, TARGET_TYPE, PassiveType::Debuff, DEBUFF_ID, STACK, KEY);
}
// Collects the eligible items of the hand, draws some of them at random and gives each the shrink
// passive. Without combat data there is no hand to read, so the use ends at the first check.
void Item_1001::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context) || !data.combatData) return;
    ItemList candidates;
    for (const auto& item : data.combatData->hand) {
        // The used item is told apart by guid, not by item number, so another copy of it is not
        // ruled out by this line.
        if (!item || item->guid == context.Item->guid) continue;
        // classTypes is a set of flags, so an item that is neutral among other classes is refused
        // too. An item with no config skips this check and can still be picked.
        if (item->Config() && platform::EnumHasFlag(item->Config()->classTypes, ClassType::Neutral)) continue;
        // One stack is enough to refuse an item, which keeps a repeated use from stacking the
        // effect on it.
        if (StacksOf(item, Data::Item1001::PassiveId) > 0) continue;
        candidates.push_back(item);
    }
    // Leaves before the stream is fetched, so a use with no candidates does not advance the random
    // state.
    if (candidates.empty()) return;
    // Held by reference so the draws advance the state stored in the run. With a copy, the next
    // use would start from the same state and repeat its draws.
    auto& stream = data.randomState.Get(RandomType::ChangeItemsInPoolScale).value;
    // Fewer candidates than the count is fine: at rank 0 the count is three, and a lone candidate
    // is simply picked. The result is in draw order, which becomes the grant order.
    const ItemList picked = Quendar::Core::CollectionUtility::TakeRandom(
        candidates, stream, Data::Item1001::GetItemCountAt(UsedRank(context)));
    // The passive type is read from the item data here, not fixed in code as in the other items.
    const auto type = platform::EnumParse<PassiveType>(Data::Item1001::PassiveType);
    for (const auto& item : picked)
        Grant(data, context, item, type, Data::Item1001::PassiveId, Data::Item1001::PassiveStack, KEY);
}

void Item_1004::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // Exactly rank 1 counts as upgraded; any other rank gets the first buff alone.
    const bool upgraded = UsedRank(context) == 1;
    for (const auto& target : FindTargets(data, context, TARGET_TYPE)) {
        Grant(data, context, target, PassiveType::Buff, Data::Item1004::PassiveId1,
              Data::Item1004::PassiveStack1, KEY);
        // Follows the first grant to the same target, so buff 207 comes before buff 208.
        if (upgraded)
            Grant(data, context, target, PassiveType::Buff, Data::Item1004::PassiveId2,
                  Data::Item1004::PassiveStack2, KEY);
    }
}

void Item_1030::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    // Rank scales the buff alone: six stacks of 201 at rank 0 and eight at rank 1, each time with
    // one stack of debuff 314.
    const int32_t strength = Data::Item1030::GetPassiveStack1At(UsedRank(context));
    for (const auto& target : FindTargets(data, context, TARGET_TYPE)) {
        Grant(data, context, target, PassiveType::Buff, Data::Item1030::PassiveId1, strength, KEY);
        Grant(data, context, target, PassiveType::Debuff, Data::Item1030::PassiveId2,
              Data::Item1030::PassiveStack2, KEY);
    }
}

void Item_1031::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    const int32_t multiply = Data::Item1031::GetPassiveMultiplyAt(rank);
    const int32_t cap = Data::Item1031::GetMaxGainAt(rank);
    for (const auto& target : FindTargets(data, context, TARGET_TYPE)) {
        // A grant adds to what is there, so multiplying by m means granting m - 1 times the
        // current stacks. At rank 0 the factor is 2 and the cap 10: 4 stacks gain 4 and reach 8,
        // while 12 would gain 12, are held to 10 and reach 22. The cap limits the gain, not the
        // total. No stacks give a gain of 0.
        const int32_t gain = std::min((multiply - 1) * StacksOf(target, Data::Item1031::PassiveId), cap);
        Grant(data, context, target, PassiveType::Buff, Data::Item1031::PassiveId, gain, KEY);
    }
}

void Item_1089::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    for (const auto& target : FindTargets(data, context, TARGET_TYPE)) {
        // An exact comparison with zero: even 0.5 Block selects the smaller amount. At rank 0 that
        // is 3 stacks against 5, at rank 1 it is 4 against 7.
        const int32_t stacks = StatOf(target, StatType::Block) == 0.0f
                                   ? Data::Item1089::GetPassiveStackInsteadAt(rank)
                                   : Data::Item1089::GetPassiveStackAt(rank);
        Grant(data, context, target, PassiveType::Buff, Data::Item1089::PassiveId, stacks, KEY);
    }
}

void Item_1094::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    if (targets.empty()) {
        platform::Console::Error("No target found");
        return;
    }
    // Granting the current count again doubles it: 3 stacks become 6. A target with none is
    // granted 0, which leaves it as it was. Rank plays no part.
    for (const auto& target : targets)
        Grant(data, context, target, PassiveType::Debuff, Data::Item1094::PassiveId,
              StacksOf(target, Data::Item1094::PassiveId), KEY);
}

void Item_1103::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    const Targets targets = FindTargets(data, context, TARGET_TYPE);
    for (const auto& target : targets) {
        // Scales with the Defense of data.player, whoever the target is, unlike Item_1111, which
        // reads the target's own.
        const float block = Data::Item1103::GetBaseDEFAt(rank) * StatOf(data.player, StatType::Defense);
        // Block goes first here and the buff second; Item_1111 does the reverse, and the tests
        // check both orders.
        UpdateStat(data, context, target, StatType::Block, block, true);
        Grant(data, context, target, PassiveType::Buff, Data::Item1103::PassiveId,
              Data::Item1103::GetPassiveStackAt(rank), KEY);
    }
}

void Item_1111::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    const int32_t rank = UsedRank(context);
    for (const auto& target : FindTargets(data, context, TARGET_TYPE)) {
        Grant(data, context, target, PassiveType::Buff, Data::Item1111::PassiveId,
              Data::Item1111::GetPassiveStackAt(rank), KEY);
        // Defense is read after the grant above, so a change the buff made to it would count in
        // this Block.
        UpdateStat(data, context, target, StatType::Block,
                   Data::Item1111::GetBaseDEFAt(rank) * StatOf(target, StatType::Defense), true);
    }
}

void Item_1122::Execute(BaseGameplayModeData& data, EventContext& context) {
    if (!IsReady(context)) return;
    using D = Data::Item1122;
    for (const auto& target : FindTargets(data, context, TARGET_TYPE)) {
        UpdateStat(data, context, target, StatType::Block, StatOf(target, StatType::Defense) * D::BaseDEF,
                   true);
        // Taken once per target, before the buffs, so all three comparisons below see the same
        // health.
        const float ratio = HealthRatio(target);
        // The value is the plain ratio, not a percentage: 95 of 100 health prints 0.95. The tests
        // search for this exact text.
        platform::Console::Log(fmt::format("phan tram mau: {}", ratio));
        // The three checks are independent and include their limits, so the buffs add up as health
        // falls: at a ratio of 0.9 the first applies, at 0.7 the first two, at 0.5 all three.
        if (ratio <= D::HealthBelow1)
            Grant(data, context, target, PassiveType::Buff, D::PassiveId1, D::PassiveStack1, KEY);
        if (ratio <= D::HealthBelow2)
            Grant(data, context, target, PassiveType::Buff, D::PassiveId2, D::PassiveStack2, KEY);
        if (ratio <= D::HealthBelow3)
            Grant(data, context, target, PassiveType::Buff, D::PassiveId3, D::PassiveStack3, KEY);
    }
}

}  // namespace Game::ClawMachine
