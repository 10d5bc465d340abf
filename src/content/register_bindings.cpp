/*
 * Fills the key registry for two interfaces: IPassiveLogic, looked up by a passive's logic key,
 * and IIntent, looked up by an intent's ID. Most passive logic is bound here line by line, while
 * perks and equipment skills are bound by functions of their own that are called from here. The
 * passive visuals are a third interface with a separate registration function, which this one does
 * not call. A new class in one of the groups listed here needs its own line, since nothing in this
 * code finds classes by itself.
 */
#include "content/register_bindings.h"

#include "config/binding/bound_interfaces.h"
#include "content/intents/intents.h"
#include "content/passives/buffs/buffs.h"
#include "content/passives/class_passives/class_passive_4001.h"
#include "content/passives/curses/curses.h"
#include "content/passives/debuffs/debuffs.h"
#include "content/passives/equipment_skills/equipment_skills.h"
#include "content/passives/item_effects/item_effects.h"
#include "content/passives/perks/register_perk_bindings.h"
#include "content/passives/shared/clean_up_passives.h"
#include "content/passives/shared/shared_passives.h"

namespace Game::Content {

// The class and its key are passed separately in every line: the template argument picks the class
// and the function argument the key. When a line is copied for a new class, both have to change,
// or the new class ends up bound under another one's key.
void RegisterBindings() {
    using PassiveLogic = Quendar::Core::TypeBinder::Binder<IPassiveLogic>;
    using Intent = Quendar::Core::TypeBinder::Binder<IIntent>;
    namespace Intents = Gameplay::Combats::States::Enemies::Intents;
    // The shared logic comes first. These classes are not tied to a single numbered buff, debuff
    // or item effect class, and each is bound under its own KEY.
    PassiveLogic::Register<Passives::Passive_ClearPerk1051_WhenConditionMeet>(
        Passives::Passive_ClearPerk1051_WhenConditionMeet::KEY);
    PassiveLogic::Register<Passives::Passive_EnemyGainBlock_OnBlockGained>(
        Passives::Passive_EnemyGainBlock_OnBlockGained::KEY);
    PassiveLogic::Register<Passives::Passive_GiveStolenItemBackToOwner_OnBeingKilled>(
        Passives::Passive_GiveStolenItemBackToOwner_OnBeingKilled::KEY);
    // The removal rules are classes apart from the effects they name. Buff 201, for example, has
    // this class here and Buff_201 further down, under two separate registrations. The same holds
    // for 203, 207, 208, 217 and 220, and for debuffs 305, 307 and 311, so a change to one of
    // these effects may concern both classes.
    PassiveLogic::Register<Passives::Passive_RemoveBuff201_OnEndTurn>(
        Passives::Passive_RemoveBuff201_OnEndTurn::KEY);
    PassiveLogic::Register<Passives::Passive_RemoveBuff203_OnStartTurn>(
        Passives::Passive_RemoveBuff203_OnStartTurn::KEY);
    PassiveLogic::Register<Passives::Passive_RemoveBuff207_OnStartTurn>(
        Passives::Passive_RemoveBuff207_OnStartTurn::KEY);
    PassiveLogic::Register<Passives::Passive_RemoveBuff208_OnEndTurn>(
        Passives::Passive_RemoveBuff208_OnEndTurn::KEY);
    PassiveLogic::Register<Passives::Passive_RemoveBuff217_OnEndTurn>(
        Passives::Passive_RemoveBuff217_OnEndTurn::KEY);
    PassiveLogic::Register<Passives::Passive_RemoveBuff220_OnBeingAttacked>(
        Passives::Passive_RemoveBuff220_OnBeingAttacked::KEY);
    PassiveLogic::Register<Passives::Passive_RemoveDebuff305_OnEndTurn>(
        Passives::Passive_RemoveDebuff305_OnEndTurn::KEY);
    PassiveLogic::Register<Passives::Passive_RemoveDebuff307_OnEndTurn>(
        Passives::Passive_RemoveDebuff307_OnEndTurn::KEY);
    PassiveLogic::Register<Passives::Passive_RemoveDebuff311_OnUseItem>(
        Passives::Passive_RemoveDebuff311_OnUseItem::KEY);
    PassiveLogic::Register<Passives::Passive_RemoveRestingBuffs_OnBeingAttacked>(
        Passives::Passive_RemoveRestingBuffs_OnBeingAttacked::KEY);
    // Item effects use two constants: 506, 507 and 508 are bound by KEY, 510 and 512 by LOGIC_KEY.
    // The constant belongs to the class, so check its declaration before copying a line.
    PassiveLogic::Register<Passives::ItemEffects::ItemEffect_506>(Passives::ItemEffects::ItemEffect_506::KEY);
    PassiveLogic::Register<Passives::ItemEffects::ItemEffect_507>(Passives::ItemEffects::ItemEffect_507::KEY);
    PassiveLogic::Register<Passives::ItemEffects::ItemEffect_508>(Passives::ItemEffects::ItemEffect_508::KEY);
    PassiveLogic::Register<Passives::ItemEffects::ItemEffect_510>(
        Passives::ItemEffects::ItemEffect_510::LOGIC_KEY);
    PassiveLogic::Register<Passives::ItemEffects::ItemEffect_512>(
        Passives::ItemEffects::ItemEffect_512::LOGIC_KEY);
    // Debuff ids are not a continuous range: after 307 come 311, 313 and 314. An id without a line
    // gets no logic class from this list.
    PassiveLogic::Register<Passives::Debuffs::Debuff_301>(Passives::Debuffs::Debuff_301::KEY);
    PassiveLogic::Register<Passives::Debuffs::Debuff_302>(Passives::Debuffs::Debuff_302::KEY);
    PassiveLogic::Register<Passives::Debuffs::Debuff_303>(Passives::Debuffs::Debuff_303::KEY);
    PassiveLogic::Register<Passives::Debuffs::Debuff_304>(Passives::Debuffs::Debuff_304::KEY);
    PassiveLogic::Register<Passives::Debuffs::Debuff_305>(Passives::Debuffs::Debuff_305::KEY);
    PassiveLogic::Register<Passives::Debuffs::Debuff_306>(Passives::Debuffs::Debuff_306::KEY);
    // The one debuff bound by LOGIC_KEY; its neighbours use KEY.
    PassiveLogic::Register<Passives::Debuffs::Debuff_307>(Passives::Debuffs::Debuff_307::LOGIC_KEY);
    PassiveLogic::Register<Passives::Debuffs::Debuff_311>(Passives::Debuffs::Debuff_311::KEY);
    PassiveLogic::Register<Passives::Debuffs::Debuff_313>(Passives::Debuffs::Debuff_313::KEY);
    PassiveLogic::Register<Passives::Debuffs::Debuff_314>(Passives::Debuffs::Debuff_314::KEY);
    // Curses run from 2000 to 2006 and then 2008, each under its KEY.
    PassiveLogic::Register<Passives::Curses::Curse_2000>(Passives::Curses::Curse_2000::KEY);
    PassiveLogic::Register<Passives::Curses::Curse_2001>(Passives::Curses::Curse_2001::KEY);
    PassiveLogic::Register<Passives::Curses::Curse_2002>(Passives::Curses::Curse_2002::KEY);
    PassiveLogic::Register<Passives::Curses::Curse_2003>(Passives::Curses::Curse_2003::KEY);
    PassiveLogic::Register<Passives::Curses::Curse_2004>(Passives::Curses::Curse_2004::KEY);
    PassiveLogic::Register<Passives::Curses::Curse_2005>(Passives::Curses::Curse_2005::KEY);
    PassiveLogic::Register<Passives::Curses::Curse_2006>(Passives::Curses::Curse_2006::KEY);
    PassiveLogic::Register<Passives::Curses::Curse_2008>(Passives::Curses::Curse_2008::KEY);
    // The only class passive bound here, and the only one whose header is included above.
    PassiveLogic::Register<Passives::ClassPassives::ClassPassive_4001>(
        Passives::ClassPassives::ClassPassive_4001::KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_201>(Passives::Buffs::Buff_201::KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_202>(Passives::Buffs::Buff_202::KEY);
    // From here to 220 the buffs are bound by LOGIC_KEY, unlike 201 and 202 above. The ids again
    // have gaps, so the list cannot be replaced by a loop over a range, and each class is a
    // separate type in any case.
    PassiveLogic::Register<Passives::Buffs::Buff_203>(Passives::Buffs::Buff_203::LOGIC_KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_206>(Passives::Buffs::Buff_206::LOGIC_KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_207>(Passives::Buffs::Buff_207::LOGIC_KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_208>(Passives::Buffs::Buff_208::LOGIC_KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_213>(Passives::Buffs::Buff_213::LOGIC_KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_214>(Passives::Buffs::Buff_214::LOGIC_KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_217>(Passives::Buffs::Buff_217::LOGIC_KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_218>(Passives::Buffs::Buff_218::LOGIC_KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_219>(Passives::Buffs::Buff_219::LOGIC_KEY);
    PassiveLogic::Register<Passives::Buffs::Buff_220>(Passives::Buffs::Buff_220::LOGIC_KEY);

    // Perks and equipment skills keep their own lists. Calling them here means that one call to
    // this function covers them too, so the app need not call them separately.
    Passives::Perks::RegisterPerkBindings();
    Passives::EquipmentSkills::RegisterEquipmentSkillBindings();

    // Intents are bound by a constant named ID instead of KEY. They go through the binder for
    // IIntent, so their keys are registered for a different interface than the passive logic
    // above.
    Intent::Register<Intents::Intent_101>(Intents::Intent_101::ID);
    Intent::Register<Intents::Intent_102>(Intents::Intent_102::ID);
    Intent::Register<Intents::Intent_103>(Intents::Intent_103::ID);
    Intent::Register<Intents::Intent_104>(Intents::Intent_104::ID);
    Intent::Register<Intents::Intent_105>(Intents::Intent_105::ID);
    Intent::Register<Intents::Intent_106>(Intents::Intent_106::ID);
    Intent::Register<Intents::Intent_107>(Intents::Intent_107::ID);
    Intent::Register<Intents::Intent_108>(Intents::Intent_108::ID);
    Intent::Register<Intents::Intent_109>(Intents::Intent_109::ID);
    Intent::Register<Intents::Intent_110>(Intents::Intent_110::ID);
    Intent::Register<Intents::Intent_111>(Intents::Intent_111::ID);
    Intent::Register<Intents::Intent_112>(Intents::Intent_112::ID);
    Intent::Register<Intents::Intent_113>(Intents::Intent_113::ID);
    Intent::Register<Intents::Intent_114>(Intents::Intent_114::ID);
    Intent::Register<Intents::Intent_115>(Intents::Intent_115::ID);
    Intent::Register<Intents::Intent_116>(Intents::Intent_116::ID);
    Intent::Register<Intents::Intent_117>(Intents::Intent_117::ID);
    Intent::Register<Intents::Intent_118>(Intents::Intent_118::ID);
    Intent::Register<Intents::Intent_119>(Intents::Intent_119::ID);
    Intent::Register<Intents::Intent_120>(Intents::Intent_120::ID);
    Intent::Register<Intents::Intent_121>(Intents::Intent_121::ID);
    Intent::Register<Intents::Intent_122>(Intents::Intent_122::ID);
    Intent::Register<Intents::Intent_123>(Intents::Intent_123::ID);
    Intent::Register<Intents::Intent_124>(Intents::Intent_124::ID);
    Intent::Register<Intents::Intent_125>(Intents::Intent_125::ID);
    Intent::Register<Intents::Intent_126>(Intents::Intent_126::ID);
    Intent::Register<Intents::Intent_127>(Intents::Intent_127::ID);
    Intent::Register<Intents::Intent_128>(Intents::Intent_128::ID);
    Intent::Register<Intents::Intent_129>(Intents::Intent_129::ID);
    Intent::Register<Intents::Intent_130>(Intents::Intent_130::ID);
    Intent::Register<Intents::Intent_131>(Intents::Intent_131::ID);
    Intent::Register<Intents::Intent_132>(Intents::Intent_132::ID);
    Intent::Register<Intents::Intent_133>(Intents::Intent_133::ID);
    Intent::Register<Intents::Intent_134>(Intents::Intent_134::ID);
    Intent::Register<Intents::Intent_135>(Intents::Intent_135::ID);
    Intent::Register<Intents::Intent_136>(Intents::Intent_136::ID);
    // The ids skip 137 here, and 143 and 144 below.
    Intent::Register<Intents::Intent_138>(Intents::Intent_138::ID);
    Intent::Register<Intents::Intent_139>(Intents::Intent_139::ID);
    Intent::Register<Intents::Intent_140>(Intents::Intent_140::ID);
    Intent::Register<Intents::Intent_141>(Intents::Intent_141::ID);
    Intent::Register<Intents::Intent_142>(Intents::Intent_142::ID);
    Intent::Register<Intents::Intent_145>(Intents::Intent_145::ID);
    // The one intent without a number in its name. It is registered like the others, under its own
    // ID, and nothing in this function makes it a fallback for ids that have no line.
    Intent::Register<Intents::Intent_Default>(Intents::Intent_Default::ID);
}

}  // namespace Game::Content
