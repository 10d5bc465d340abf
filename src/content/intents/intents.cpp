/*
 * Ties each numbered intent to the shape that does its work. The bodies only pass on the class's
 * constants, so numbers are changed in the class and behaviour in the shape, where a change
 * reaches every intent that shares it. ID goes along where the shape needs a name for a passive
 * request or a log line. Nothing is returned: a shape that finds no target or no room simply ends.
 */
#include "content/intents/intents.h"

#include "content/intents/intent_shapes.h"

namespace Game::Gameplay::Combats::States::Enemies::Intents {

// The first three attacks differ only in their percentage. With Attack 40 and a conversion rate of
// 0 they reach strengths of 20, 32 and 40.
void Intent_101::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Attack(data, context, ATK_PERCENT, DAMAGE_TYPE);
}

void Intent_102::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Attack(data, context, ATK_PERCENT, DAMAGE_TYPE);
}

void Intent_103::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Attack(data, context, ATK_PERCENT, DAMAGE_TYPE);
}

// From here to Intent_106 the same shape is used with another damage type; the strength is worked
// out in the same way.
void Intent_104::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Attack(data, context, ATK_PERCENT, DAMAGE_TYPE);
}

void Intent_105::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Attack(data, context, ATK_PERCENT, DAMAGE_TYPE);
}

void Intent_106::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Attack(data, context, ATK_PERCENT, DAMAGE_TYPE);
}

// The percentage is of the target's Block, so the caster's own stats don't matter here.
void Intent_107::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::BreakBlock(data, context, BLOCK_REMOVAL_PERCENTAGE);
}

// This and the next two read the caster's Defense: at 20 they pass 10, 16 and 20 as the gain in
// Block.
void Intent_108::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::GainBlock(data, context, DEF_PERCENTAGE);
}

void Intent_109::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::GainBlock(data, context, DEF_PERCENTAGE);
}

void Intent_110::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::GainBlock(data, context, DEF_PERCENTAGE);
}

// Does nothing on purpose: a resting turn.
void Intent_111::Execute(BaseGameplayModeData&, EventContext&) {}

// ID ends up in the passive request, which ties the added buff to this intent.
void Intent_112::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::AddPassive(data, context, TARGET_TYPE, PassiveType::Buff, BUFF_ID, STACK, ID);
}

// The false holds the cast back until a target is found.
void Intent_113::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Heal(data, context, TARGET_TYPE, HEALTH_AMPLIFY_PERCENTAGE, false);
}

void Intent_114::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Heal(data, context, TARGET_TYPE, HEALTH_AMPLIFY_PERCENTAGE, false);
}

// The same call as Intent_112; only TARGET_TYPE makes it reach all allies.
void Intent_115::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::AddPassive(data, context, TARGET_TYPE, PassiveType::Buff, BUFF_ID, STACK, ID);
}

// The 0 is the lasting round, so the dropped items keep the value the drop gave them.
void Intent_116::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::DropItems(data, context, ITEM_ID, ITEM_AMOUNT, 0, ID);
}

// With no valid position the cast is still shown but no enemy is added.
void Intent_117::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Summon(data, context, ENEMY_ID, ID);
}

void Intent_118::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Summon(data, context, ENEMY_ID, ID);
}

void Intent_119::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Summon(data, context, ENEMY_ID, ID);
}

// Needs no constants, as the item is drawn from the current hand.
void Intent_120::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Steal(data, context, ID);
}

// Takes no ID, since the shape makes no request and writes no log line of its own.
void Intent_121::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Leave(data, context);
}

// The true queues the cast before the targets are looked up, unlike Intent_113 and Intent_114.
void Intent_122::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Heal(data, context, TARGET_TYPE, HEALTH_AMPLIFY_PERCENTAGE, true);
}

void Intent_123::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Heal(data, context, TARGET_TYPE, HEALTH_AMPLIFY_PERCENTAGE, true);
}

void Intent_124::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::DropItems(data, context, ITEM_ID, ITEM_AMOUNT, 0, ID);
}

void Intent_125::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Summon(data, context, ENEMY_ID, ID);
}

// ITEM_AMOUNT is an upper limit: a hand of two items gives two enchanted items.
void Intent_126::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Enchant(data, context, ITEM_AMOUNT, ID);
}

void Intent_127::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Enlarge(data, context, ITEM_SCALE, ITEM_AMOUNT);
}

// The only drop with a lasting round above zero, so the shape stamps its items after dropping
// them.
void Intent_128::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::DropItems(data, context, ITEM_ID, ITEM_AMOUNT, LASTING_ROUND, ID);
}

// The five debuff intents share this call and stop before the cast when there is no enemy to hit.
void Intent_129::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::AddPassive(data, context, TARGET_TYPE, PassiveType::Debuff, DEBUFF_ID, STACK, ID);
}

void Intent_130::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::AddPassive(data, context, TARGET_TYPE, PassiveType::Debuff, DEBUFF_ID, STACK, ID);
}

void Intent_131::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::AddPassive(data, context, TARGET_TYPE, PassiveType::Debuff, DEBUFF_ID, STACK, ID);
}

void Intent_132::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::AddPassive(data, context, TARGET_TYPE, PassiveType::Debuff, DEBUFF_ID, STACK, ID);
}

void Intent_133::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::AddPassive(data, context, TARGET_TYPE, PassiveType::Debuff, DEBUFF_ID, STACK, ID);
}

void Intent_134::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Taunt(data, context, DURATION);
}

// Always lands on the caster, so no target type is passed.
void Intent_135::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Rest(data, context, BUFF_ID, STACK, ID);
}

// Removes the debuffs the caster has when this runs; with none, only the cast is shown.
void Intent_136::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Cleanse(data, context);
}

// The summoning intents from here to the end differ only in ENEMY_ID and go through the same room
// check and guard.
void Intent_138::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Summon(data, context, ENEMY_ID, ID);
}

void Intent_139::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Summon(data, context, ENEMY_ID, ID);
}

void Intent_140::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Summon(data, context, ENEMY_ID, ID);
}

void Intent_141::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Summon(data, context, ENEMY_ID, ID);
}

void Intent_142::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Summon(data, context, ENEMY_ID, ID);
}

void Intent_145::Execute(BaseGameplayModeData& data, EventContext& context) {
    Shapes::Summon(data, context, ENEMY_ID, ID);
}

}  // namespace Game::Gameplay::Combats::States::Enemies::Intents
