/*
 * Fills the binder of ITalentPerkPassiveLogic with the talent perk effects, each under the KEY
 * that its own class declares.
 */
#include "meta/talents/register_bindings.h"

#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "meta/talents/talent_perk_passives.h"

namespace Game::RetentionLayer {

void RegisterBindings() {
    using Perk = Quendar::Core::TypeBinder::Binder<ITalentPerkPassiveLogic>;
    // The class and the KEY on a line must belong to the same perk, or a lookup by that key would
    // give another perk's effect.
    Perk::Register<Talents::TalentPerkPassive1>(Talents::TalentPerkPassive1::KEY);
    Perk::Register<Talents::TalentPerkPassive2>(Talents::TalentPerkPassive2::KEY);
    Perk::Register<Talents::TalentPerkPassive3>(Talents::TalentPerkPassive3::KEY);
    Perk::Register<Talents::TalentPerkPassive4>(Talents::TalentPerkPassive4::KEY);
    Perk::Register<Talents::TalentPerkPassive5>(Talents::TalentPerkPassive5::KEY);
    Perk::Register<Talents::TalentPerkPassive6>(Talents::TalentPerkPassive6::KEY);
    Perk::Register<Talents::TalentPerkPassive7>(Talents::TalentPerkPassive7::KEY);
}

}  // namespace Game::RetentionLayer
