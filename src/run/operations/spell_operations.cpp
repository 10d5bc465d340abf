/*
 * Implements the casting of a spell and the operations on the player's spell slots. Casting and
 * adding open a trigger scope, record clips, run the scope's actions and drop it, which hands the
 * clips to the enclosing scope. The two cooldown operations share one coroutine that also plays
 * those clips and resets the scope stack. Removing and replacing change the slots without a scope.
 */
#include "run/operations/spell_operations.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/exception.h"
#include "run/base_gameplay_mode.h"

namespace Game {

// Joins the trigger clip before the logic runs, so it precedes the clips the logic adds. The
// cooldown starts only if there is a logic, it returns true and the spell has a config; otherwise
// it keeps its value.
void Spell::Trigger(BaseGameplayModeData& data, Entity& owner, EventContext& context) {
    data.triggerScope->current().JoinAnimationClip(
        data.animationClipFactory().CreateTriggerSpellClip(configId));
    if (logic_ && logic_->Invoke(data, owner, context) && config_) cooldown = config_->cooldown;
}

}  // namespace Game

namespace Game::Gameplay::Operations {
namespace {

PlayerEntity& RequirePlayer(const std::shared_ptr<PlayerEntity>& player, const char* operation) {
    if (!player)
        platform::Throw(platform::ExceptionKind::ArgumentNull, std::string(operation) + " needs the player.");
    return *player;
}

// Applies `next` to the cooldowns of the spells in `scope`. As a coroutine it reports a missing
// player through its task. It keeps `data` and `combatWorld` as references, so both must outlive
// the task; `token` and `next` are held by value.
platform::Task<> StepCooldownsAsync(BaseGameplayModeData& data, ICombatWorld& combatWorld, UsageScope scope,
                                    platform::CancellationToken token, std::function<int32_t(int32_t)> next) {
    PlayerEntity& player = RequirePlayer(data.player, "A cooldown step");
    TriggerScopeStack& stack = *data.triggerScope;
    stack.New("cooldown-spell", EventContext(EventType::None, data.player, nullptr));
    for (const auto& [slot, spell] : player.SpellManager().spells) {
        // Empty slots and spells without a record are passed over. One already at 0 is not, and
        // gets its update clip as well.
        if (!spell || !spell->Config() || spell->Config()->scope != scope) continue;
        spell->cooldown = next(spell->cooldown);
        stack.current().AppendAnimationClip(data.animationClipFactory().CreateUpdateSpellClip(*spell));
    }
    // Must come before the drop, while the step's own scope is still the current one.
    BaseGameplayModeData::TriggerAllActionInScope(stack, data);
    stack.DropCurrentScope();
    // What the enclosing scope holds now, earlier clips included, plays before the stack resets.
    std::vector<AnimationClipPtr> clips = stack.current().animationClips;
    co_await combatWorld.PlayClipsAsync(std::move(clips), token);
    stack.Reset();
}

}  // namespace

bool SpellOperations::CanCastSpell(BaseGameplayModeData& data, const std::shared_ptr<PlayerEntity>& owner,
                                   int32_t configId, const EventContext& context) {
    PlayerEntity& player = RequirePlayer(owner, "CanCastSpell");
    std::shared_ptr<Spell> spell;
    // The lookup fills `spell`, so it has to stand before the test that uses it.
    return player.SpellManager().TryGetSpellWithConfigId(configId, spell) &&
           spell->IsAllowToTrigger(data, player, context);
}

bool SpellOperations::CastSpell(BaseGameplayModeData& data, const std::shared_ptr<PlayerEntity>& owner,
                                int32_t configId, const EventContext& context) {
    PlayerEntity& player = RequirePlayer(owner, "CastSpell");
    std::shared_ptr<Spell> spell;
    // Tests the caller's context, not the completed copy made below: a logic that checks the
    // source has to find it in what the caller passed.
    if (!player.SpellManager().TryGetSpellWithConfigId(configId, spell) ||
        !spell->IsAllowToTrigger(data, player, context))
        return false;
    // The logic and the scope see a casting event with the owner as source, whatever the caller's
    // context held.
    EventContext cast = context;
    cast.EventType = EventType::CastingSpell;
    cast.Source = owner;
    TriggerScopeStack& stack = *data.triggerScope;
    stack.New("cast-spell", cast);
    spell->Trigger(data, player, cast);
    stack.current().AppendAnimationClip(data.animationClipFactory().CreateTriggerSpellClip(configId));
    // Created after the trigger, so the spell already carries its new cooldown.
    stack.current().AppendAnimationClip(data.animationClipFactory().CreateUpdateSpellClip(*spell));
    BaseGameplayModeData::TriggerAllActionInScope(stack, data);
    stack.DropCurrentScope();
    // True means the cast took place, even if the logic returned false and no cooldown started.
    return true;
}

bool SpellOperations::AddSpell(BaseGameplayModeData& data, const std::shared_ptr<PlayerEntity>& owner,
                               int32_t slot, int32_t configId) {
    PlayerEntity& player = RequirePlayer(owner, "AddSpell");
    std::shared_ptr<Spell> spell;
    // Leaves before a scope is opened, so a refused add records no clip.
    if (!player.SpellManager().TryAddSpellToSlot(slot, configId, spell)) return false;
    TriggerScopeStack& stack = *data.triggerScope;
    stack.New("add-spell", EventContext(EventType::None, owner, nullptr));
    stack.current().AppendAnimationClip(data.animationClipFactory().CreateAddSpellClip(slot, configId));
    stack.current().AppendAnimationClip(data.animationClipFactory().CreateUpdateSpellClip(*spell));
    BaseGameplayModeData::TriggerAllActionInScope(stack, data);
    stack.DropCurrentScope();
    return true;
}

bool SpellOperations::RemoveSpell(PlayerEntity& owner, int32_t slot) {
    return owner.SpellManager().RemoveSpellAtSlot(slot);
}

bool SpellOperations::ReplaceSpell(PlayerEntity& owner, int32_t slot, int32_t configId) {
    // The result is ignored because an empty slot may be filled too. If the add then fails, the
    // old spell is already out.
    owner.SpellManager().RemoveSpellAtSlot(slot);
    std::shared_ptr<Spell> spell;
    return owner.SpellManager().TryAddSpellToSlot(slot, configId, spell);
}

bool SpellOperations::TryGetSpellInSlot(const PlayerEntity& owner, int32_t slot,
                                        std::shared_ptr<Spell>& spell) {
    const auto& spells = owner.SpellManager().spells;
    const auto it = spells.find(slot);
    // Written in both cases, so a missing slot clears what the caller's pointer held before.
    spell = it == spells.end() ? nullptr : it->second;
    return it != spells.end();
}

platform::Task<> SpellOperations::CooldownSpellAsync(BaseGameplayModeData& data, ICombatWorld& combatWorld,
                                                     UsageScope scope, platform::CancellationToken token) {
    return StepCooldownsAsync(data, combatWorld, scope, std::move(token),
                              [](int32_t cooldown) { return std::max(0, cooldown - 1); });
}

platform::Task<> SpellOperations::ResetSpellCooldownAsync(BaseGameplayModeData& data,
                                                          ICombatWorld& combatWorld, UsageScope scope,
                                                          platform::CancellationToken token) {
    return StepCooldownsAsync(data, combatWorld, scope, std::move(token), [](int32_t) { return 0; });
}

}  // namespace Game::Gameplay::Operations
