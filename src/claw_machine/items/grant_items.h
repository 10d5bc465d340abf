/*
 * Declares one handler class per item, each plugged into IItemUsage by a single Execute override.
 * A class carries the key sent with its grants and, apart from Item_1001, the target type its
 * Execute searches with. Four classes also fix a debuff id and stack count here; the rest take ids
 * and amounts from the item data. The classes declare no instance fields, so whatever differs
 * between two uses arrives through the arguments of Execute.
 */
#pragma once

// The items whose use grants stacks of passives: buffs to the user, debuffs to enemies, and the
// shrink effect to other pool items. Several add Block as well.

#include <cstdint>
#include <string_view>

#include "config/types/passive_type.h"
#include "run/entities/damage.h"
#include "run/item_usage.h"

namespace Game::ClawMachine {

// The common grant: the per-rank stacks of one passive on every target of the target type.
class Item_1024 final : public IItemUsage {
public:
    // Passed as the last argument of each grant. Every class has its own, ending in the item's
    // number, so a class made by copying needs this changed along with its name.
    static constexpr std::string_view KEY = "item_1024";
    // Read by Execute for the target search, so changing it re-aims the item without touching the
    // body. Self resolves to the player in the tests.
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    // The rank is taken from the context at each use, so one object can serve items of different
    // ranks.
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Same flow as Item_1024, with one stack of buff 214 at rank 0.
class Item_1028 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1028";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Buff 217: one stack at rank 0, two at rank 1.
class Item_1029 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1029";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Buff 206: two stacks at rank 0, three at rank 1.
class Item_1049 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1049";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Buff 202: two stacks at rank 0, three at rank 1.
class Item_1050 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1050";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Using it is not enough for stacks to land: the passive table must give the buff a logic. With
// the tables the tests start from, buff 204 stays at zero and the item shows no clip.
class Item_1064 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1064";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Depends on the passive table as Item_1064 does, here for buff 215.
class Item_1071 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1071";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Depends on the passive table as well, for buff 216.
class Item_1072 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1072";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Buff 203: two stacks at rank 0, three at rank 1.
class Item_1110 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1110";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Buff 208, six stacks at rank 1.
class Item_1117 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1117";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Aims debuff 309 at the whole enemy side, but no stacks land while the passive table gives it no
// logic.
class Item_1070 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1070";
    static constexpr TargetType TARGET_TYPE = TargetType::AllEnemies;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1080 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1080";
    static constexpr TargetType TARGET_TYPE = TargetType::AllEnemies;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Debuff 306 on a single enemy, three stacks at rank 1.
class Item_1104 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1104";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Stays silent when no enemy is found, unlike Item_1093, which has the same target type.
class Item_1084 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1084";
    static constexpr TargetType TARGET_TYPE = TargetType::FurthestEnemy;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// No target: "No target found".
class Item_1093 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1093";
    // With enemies in slots 0, 2 and 4 this picks slot 4, which gets six stacks of debuff 301 at
    // rank 1.
    static constexpr TargetType TARGET_TYPE = TargetType::FurthestEnemy;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// One stack of a fixed debuff on the nearest enemy.
class Item_1012 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1012";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    // Set here together with STACK and not read from the item data, so both ranks grant the same:
    // one stack.
    static constexpr int32_t DEBUFF_ID = 313;
    static constexpr int32_t STACK = 1;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1013 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1013";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    // This id and the key are all that set the class apart from Item_1012.
    static constexpr int32_t DEBUFF_ID = 302;
    static constexpr int32_t STACK = 1;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1014 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1014";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    // Item_1093 grants this debuff too and Item_1094 doubles it, so a stack from here raises what
    // Item_1094 adds later.
    static constexpr int32_t DEBUFF_ID = 301;
    static constexpr int32_t STACK = 1;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Item_1016 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1016";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    // Again one stack at either rank, by the same route as Item_1012.
    static constexpr int32_t DEBUFF_ID = 303;
    static constexpr int32_t STACK = 1;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Shrinks other pool items: neither itself, nor neutral items, nor items already shrunk.
class Item_1001 final : public IItemUsage {
public:
    // No target type goes with it: the receivers are drawn from the hand in the combat data, not
    // found by the target search.
    static constexpr std::string_view KEY = "item_1001";
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Buff 207; upgraded, buff 208 as well.
class Item_1004 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1004";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    // Rank 0 grants one stack of 207; rank 1 adds five stacks of 208 after it.
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Strength, then debuff 314.
class Item_1030 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1030";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    // The debuff lands on the user too, since both grants go to the same target; its single stack
    // does not grow with rank.
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Multiplies the target's strength, up to a cap.
class Item_1031 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1031";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    // Needs strength to be there already: with none the gain is 0 and the use shows no clips.
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Buff 204, more of it without Block.
class Item_1089 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1089";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    // Which amount applies is settled by the target's Block at the moment of use, so an item that
    // adds Block beforehand lowers the gain.
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Doubles the target's poison. No target: "No target found".
class Item_1094 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1094";
    // Doubles one enemy's stacks, the nearest one's, even if others carry more.
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Block, then buff 208.
class Item_1103 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1103";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    // Rank raises both parts: in the tests 6 Block and two stacks at rank 0, 7.5 and three at rank
    // 1.
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Buff 203, then Block.
class Item_1111 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1111";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    // In the tests 6 Block and two stacks at rank 0, 9 and three at rank 1.
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Block, then buffs by how low health is.
class Item_1122 final : public IItemUsage {
public:
    static constexpr std::string_view KEY = "item_1122";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    // Does not read the rank: Block and buffs depend on the target's Defense and health alone.
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

}  // namespace Game::ClawMachine
