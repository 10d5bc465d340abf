/*
 * Ties each perk's logic class to the string under which the binder can create it, and files one
 * of the classes with the JSON type registry as well. It holds no state of its own; both
 * registries are reached through their static Register calls.
 */
#include "content/passives/perks/register_perk_bindings.h"

#include "config/binding/bound_interfaces.h"
#include "content/passives/perks/perks.h"
#include "platform/json/type_registry.h"

namespace Game::Passives::Perks {

// A new perk needs a line here, or its key leads to no logic.
void RegisterPerkBindings() {
    using PassiveLogic = Quendar::Core::TypeBinder::Binder<IPassiveLogic>;
    PassiveLogic::Register<Perk_1000>(Perk_1000::KEY);
    PassiveLogic::Register<Perk_1002>(Perk_1002::KEY);
    PassiveLogic::Register<Perk_1003>(Perk_1003::KEY);
    PassiveLogic::Register<Perk_1005>(Perk_1005::KEY);
    PassiveLogic::Register<Perk_1006>(Perk_1006::KEY);
    PassiveLogic::Register<Perk_1008>(Perk_1008::KEY);
    // Perk_1009 and Perk_1022 name their constant LOGIC_KEY. As with KEY in the other stat perks,
    // the same constant also labels the modifiers they file, so changing it changes both.
    PassiveLogic::Register<Perk_1009>(Perk_1009::LOGIC_KEY);
    PassiveLogic::Register<Perk_1011>(Perk_1011::KEY);
    PassiveLogic::Register<Perk_1013>(Perk_1013::KEY);
    PassiveLogic::Register<Perk_1015>(Perk_1015::KEY);
    PassiveLogic::Register<Perk_1021>(Perk_1021::KEY);
    PassiveLogic::Register<Perk_1022>(Perk_1022::LOGIC_KEY);
    PassiveLogic::Register<Perk_1042>(Perk_1042::KEY);
    PassiveLogic::Register<Perk_1049>(Perk_1049::KEY);
    PassiveLogic::Register<Perk_1010>(Perk_1010::KEY);
    PassiveLogic::Register<Perk_1016>(Perk_1016::KEY);
    PassiveLogic::Register<Perk_1017>(Perk_1017::KEY);
    PassiveLogic::Register<Perk_1018>(Perk_1018::KEY);
    PassiveLogic::Register<Perk_1019>(Perk_1019::KEY);
    PassiveLogic::Register<Perk_1020>(Perk_1020::KEY);
    PassiveLogic::Register<Perk_1023>(Perk_1023::KEY);
    PassiveLogic::Register<Perk_1024>(Perk_1024::KEY);
    PassiveLogic::Register<Perk_1026>(Perk_1026::KEY);
    PassiveLogic::Register<Perk_1027>(Perk_1027::KEY);
    PassiveLogic::Register<Perk_1028>(Perk_1028::KEY);
    PassiveLogic::Register<Perk_1036>(Perk_1036::KEY);
    PassiveLogic::Register<Perk_1038>(Perk_1038::KEY);
    PassiveLogic::Register<Perk_1043>(Perk_1043::KEY);
    PassiveLogic::Register<Perk_1050>(Perk_1050::KEY);
    PassiveLogic::Register<Perk_1051>(Perk_1051::KEY);
    PassiveLogic::Register<Perk_1052>(Perk_1052::KEY);
    PassiveLogic::Register<Perk_1056>(Perk_1056::KEY);
    PassiveLogic::Register<Perk_1064>(Perk_1064::KEY);
    PassiveLogic::Register<Perk_1065>(Perk_1065::KEY);
    // Perk_1023 plays a second role as a request modifier, which goes through another registry and
    // another interface. The name here is a literal apart from Perk_1023::KEY, so changing one
    // does not change the other.
    platform::json::TypeRegistry<IUpdateStatRequestModifier>::Register<Perk_1023>("Perk_1023");
}

}  // namespace Game::Passives::Perks
