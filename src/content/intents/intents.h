/*
 * Defines the enemy's turn actions as small classes with an Id that names the action and an
 * Execute that carries it out on the battle passed in. They have no instance fields, so nothing is
 * carried from one call to the next. The content-key test compares Id() with the key a class is
 * bound under and the class name with the row's label, so ID, class name and key row have to
 * change together. The float percentages are fractions of a stat, 0.5f being half, while stacks,
 * amounts and durations are whole counts.
 */
#pragma once

#include <cstdint>
#include <string>

#include "config/types/passive_type.h"
#include "run/entities/damage.h"
#include "run/entities/enemy_entity.h"

// One class per enemy intent id, each a row of constants over a shared shape.
namespace Game::Gameplay::Combats::States::Enemies::Intents {

// Hits for half of Attack: 100 gives a strength of 50 when the conversion rate is 0.
class Intent_101 final : public IIntent {
public:
    static constexpr const char* ID = "101";
    static constexpr float ATK_PERCENT = 0.5f;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// The conversion rate adds to the 0.8: at a rate of 0.1 and Attack 100 the strength is 90.
class Intent_102 final : public IIntent {
public:
    static constexpr const char* ID = "102";
    static constexpr float ATK_PERCENT = 0.8f;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Hits for the whole of Attack at a conversion rate of 0, twice the strength of Intent_101.
class Intent_103 final : public IIntent {
public:
    static constexpr const char* ID = "103";
    static constexpr float ATK_PERCENT = 1.0f;
    static constexpr DamageType DAMAGE_TYPE = DamageType::CanBeCritical;
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Pierce takes the place of CanBeCritical here. Attack 100 gives a strength of 40 at a conversion
// rate of 0.
class Intent_104 final : public IIntent {
public:
    static constexpr const char* ID = "104";
    static constexpr float ATK_PERCENT = 0.4f;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Pierce;
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// The middle step of the three Pierce attacks: Attack 100 gives 60 at a conversion rate of 0.
class Intent_105 final : public IIntent {
public:
    static constexpr const char* ID = "105";
    static constexpr float ATK_PERCENT = 0.6f;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Pierce;
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Has the same fraction as Intent_102 and so the same strength; only the damage type sets them
// apart.
class Intent_106 final : public IIntent {
public:
    static constexpr const char* ID = "106";
    static constexpr float ATK_PERCENT = 0.8f;
    static constexpr DamageType DAMAGE_TYPE = DamageType::Pierce;
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Takes half of the Block the target has at that moment: 30 gives a change of -15, and no Block
// gives a change of zero.
class Intent_107 final : public IIntent {
public:
    static constexpr const char* ID = "107";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr float BLOCK_REMOVAL_PERCENTAGE = 0.5f;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Turns half of the caster's Defense into Block: 40 gives 20.
class Intent_108 final : public IIntent {
public:
    static constexpr const char* ID = "108";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    static constexpr float DEF_PERCENTAGE = 0.5f;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// A Defense of 40 gives 32 Block, between the 20 of Intent_108 and the 40 of Intent_110.
class Intent_109 final : public IIntent {
public:
    static constexpr const char* ID = "109";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    static constexpr float DEF_PERCENTAGE = 0.8f;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Gains Block equal to the full Defense, read when the intent runs, so earlier changes to the stat
// count.
class Intent_110 final : public IIntent {
public:
    static constexpr const char* ID = "110";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    static constexpr float DEF_PERCENTAGE = 1.0f;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Needs no constants but its id, since the turn changes nothing. Having an id of its own keeps it
// apart from Intent_Default.
class Intent_111 final : public IIntent {
public:
    static constexpr const char* ID = "111";
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Gives the caster alone 4 stacks of buff 201.
class Intent_112 final : public IIntent {
public:
    static constexpr const char* ID = "112";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    static constexpr int32_t BUFF_ID = 201;
    static constexpr int32_t STACK = 4;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Each living ally is healed by half of the caster's HealAmplify: 60 gives 30 to each, not 30
// shared out.
class Intent_113 final : public IIntent {
public:
    static constexpr const char* ID = "113";
    static constexpr TargetType TARGET_TYPE = TargetType::AllAllies;
    static constexpr float HEALTH_AMPLIFY_PERCENTAGE = 0.5f;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Twice the heal of Intent_113: a HealAmplify of 60 gives each ally 60.
class Intent_114 final : public IIntent {
public:
    static constexpr const char* ID = "114";
    static constexpr TargetType TARGET_TYPE = TargetType::AllAllies;
    static constexpr float HEALTH_AMPLIFY_PERCENTAGE = 1.0f;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Has the buff and stack of Intent_112, but every ally gets the full 4: three allies mean three
// additions of 4.
class Intent_115 final : public IIntent {
public:
    static constexpr const char* ID = "115";
    static constexpr TargetType TARGET_TYPE = TargetType::AllAllies;
    static constexpr int32_t BUFF_ID = 201;
    static constexpr int32_t STACK = 4;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Asks for three of item 1011 in one drop, with no lasting round set.
class Intent_116 final : public IIntent {
public:
    static constexpr const char* ID = "116";
    static constexpr int32_t ITEM_ID = 1011;
    static constexpr int32_t ITEM_AMOUNT = 3;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Adds at most one enemy per use, here with id 1001.
class Intent_117 final : public IIntent {
public:
    static constexpr const char* ID = "117";
    static constexpr int32_t ENEMY_ID = 1001;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Works as Intent_117 does, with enemy 1002.
class Intent_118 final : public IIntent {
public:
    static constexpr const char* ID = "118";
    static constexpr int32_t ENEMY_ID = 1002;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Summons enemy 1006. An id the tables don't accept costs this turn and a log line if the summon
// throws, and the battle goes on.
class Intent_119 final : public IIntent {
public:
    static constexpr const char* ID = "119";
    static constexpr int32_t ENEMY_ID = 1006;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Takes at most one item per use and never a fluffy one; a hand with only fluffy items leaves it
// with just the cast.
class Intent_120 final : public IIntent {
public:
    static constexpr const char* ID = "120";
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Has nothing to tune: the caster is the one that leaves.
class Intent_121 final : public IIntent {
public:
    static constexpr const char* ID = "121";
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Heals the caster by 0.9 of its own HealAmplify: 50 gives 45.
class Intent_122 final : public IIntent {
public:
    static constexpr const char* ID = "122";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    static constexpr float HEALTH_AMPLIFY_PERCENTAGE = 0.9f;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// A fraction above 1 is allowed: a HealAmplify of 50 gives 90, twice the heal of Intent_122.
class Intent_123 final : public IIntent {
public:
    static constexpr const char* ID = "123";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    static constexpr float HEALTH_AMPLIFY_PERCENTAGE = 1.8f;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Drops two of item 1017; like Intent_116 it sets no lasting round.
class Intent_124 final : public IIntent {
public:
    static constexpr const char* ID = "124";
    static constexpr int32_t ITEM_ID = 1017;
    static constexpr int32_t ITEM_AMOUNT = 2;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// The 1011 here is an enemy id. Intent_116 uses the same number as an item id, and the two have
// nothing to do with each other.
class Intent_125 final : public IIntent {
public:
    static constexpr const char* ID = "125";
    static constexpr int32_t ENEMY_ID = 1011;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Picks up to three different items from the hand, so no item is enchanted twice by one use.
class Intent_126 final : public IIntent {
public:
    static constexpr const char* ID = "126";
    static constexpr int32_t ITEM_EFFECT_ID = 506;
    static constexpr int32_t ITEM_AMOUNT = 3;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Hands the pool operation a scale of 1.4 for a quantity of three items.
class Intent_127 final : public IIntent {
public:
    static constexpr const char* ID = "127";
    static constexpr float ITEM_SCALE = 1.4f;
    static constexpr int32_t ITEM_AMOUNT = 3;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Intent_128 final : public IIntent {
public:
    static constexpr const char* ID = "128";
    static constexpr int32_t ITEM_ID = 1018;
    static constexpr int32_t ITEM_AMOUNT = 3;
    // Must stay above zero to have an effect, as the shape skips the stamp at 0. With 4, each
    // dropped item that has temporary data gets 4.
    static constexpr int32_t LASTING_ROUND = 4;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Puts 3 stacks of debuff 307 on the nearest enemy, counted from the caster's side.
class Intent_129 final : public IIntent {
public:
    static constexpr const char* ID = "129";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr int32_t DEBUFF_ID = 307;
    static constexpr int32_t STACK = 3;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Same target and stack as Intent_129, but with debuff 301.
class Intent_130 final : public IIntent {
public:
    static constexpr const char* ID = "130";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr int32_t DEBUFF_ID = 301;
    static constexpr int32_t STACK = 3;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Adds 5 stacks of debuff 302 in one request, not five requests of one.
class Intent_131 final : public IIntent {
public:
    static constexpr const char* ID = "131";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr int32_t DEBUFF_ID = 302;
    static constexpr int32_t STACK = 5;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Adds 2 stacks of debuff 303, the smallest stack among the debuff intents.
class Intent_132 final : public IIntent {
public:
    static constexpr const char* ID = "132";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr int32_t DEBUFF_ID = 303;
    static constexpr int32_t STACK = 2;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Adds 8 stacks of debuff 311, the largest stack given by an intent here.
class Intent_133 final : public IIntent {
public:
    static constexpr const char* ID = "133";
    static constexpr TargetType TARGET_TYPE = TargetType::NearestEnemy;
    static constexpr int32_t DEBUFF_ID = 311;
    static constexpr int32_t STACK = 8;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Intent_134 final : public IIntent {
public:
    static constexpr const char* ID = "134";
    static constexpr TargetType TARGET_TYPE = TargetType::Self;
    // Passed to the tag operation as the tag's duration; there is no stack.
    static constexpr int32_t DURATION = 2;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Gives the caster one stack of buff 220, with any damage taken out of the context first.
class Intent_135 final : public IIntent {
public:
    static constexpr const char* ID = "135";
    static constexpr int32_t BUFF_ID = 220;
    static constexpr int32_t STACK = 1;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Has no count to tune, as whole stacks go: debuffs with 3 and 5 stacks lead to two removals, of 3
// and of 5.
class Intent_136 final : public IIntent {
public:
    static constexpr const char* ID = "136";
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Begins a run in which intents 138 to 142 summon enemies 1015 to 1019 in the same order.
class Intent_138 final : public IIntent {
public:
    static constexpr const char* ID = "138";
    static constexpr int32_t ENEMY_ID = 1015;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Intent_139 final : public IIntent {
public:
    static constexpr const char* ID = "139";
    // An enemy id handed to the summon, which runs only after a valid position was found.
    static constexpr int32_t ENEMY_ID = 1016;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Intent_140 final : public IIntent {
public:
    static constexpr const char* ID = "140";
    // Also the number of the item Intent_124 drops; here it is read as an enemy id.
    static constexpr int32_t ENEMY_ID = 1017;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Intent_141 final : public IIntent {
public:
    static constexpr const char* ID = "141";
    // Intent_128 has 1018 as an item id, so a search for the number finds both uses.
    static constexpr int32_t ENEMY_ID = 1018;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// Summons enemy 1019, the last of the run that Intent_138 begins.
class Intent_142 final : public IIntent {
public:
    static constexpr const char* ID = "142";
    static constexpr int32_t ENEMY_ID = 1019;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

class Intent_145 final : public IIntent {
public:
    static constexpr const char* ID = "145";
    // Lies outside the run of 1015 to 1019, so an enemy id can't be worked out from the intent id.
    static constexpr int32_t ENEMY_ID = 1005;
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData& data, EventContext& context) override;
};

// What an id bound to nothing does: nothing.
class Intent_Default final : public IIntent {
public:
    // The one ID here that isn't a number, so it can't clash with a numbered intent.
    static constexpr const char* ID = "default";
    std::string Id() const override { return ID; }
    void Execute(BaseGameplayModeData&, EventContext&) override {}
};

}  // namespace Game::Gameplay::Combats::States::Enemies::Intents
