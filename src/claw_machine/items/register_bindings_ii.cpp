/*
 * Registers a second set of item usages, and after them the item passives, in the same
 * key-to-class scheme as RegisterBindings(). Usages go under IItemUsage and passives under
 * IPassiveLogic, so one class can serve both roles with a single KEY. No usage is bound in both
 * functions, so a new item needs its usage line in just one of them.
 */
#include "claw_machine/items/register_bindings_ii.h"

#include "claw_machine/items/attack_items.h"
#include "claw_machine/items/block_heal_items.h"
#include "claw_machine/items/grant_items.h"
#include "claw_machine/items/item_passives.h"
#include "claw_machine/items/pool_items.h"
#include "config/binding/bound_interfaces.h"

namespace Game::ClawMachine {

void RegisterItemBindingsII() {
    using Quendar::Core::TypeBinder::Binder;
    Binder<IItemUsage>::Register<Item_1001>(Item_1001::KEY);
    Binder<IItemUsage>::Register<Item_1002>(Item_1002::KEY);
    Binder<IItemUsage>::Register<Item_1003>(Item_1003::KEY);
    Binder<IItemUsage>::Register<Item_1004>(Item_1004::KEY);
    // 1005 to 1008 each set the pool's water type and leave its level alone, unlike 1002, which
    // sets the level.
    Binder<IItemUsage>::Register<Item_1005>(Item_1005::KEY);
    Binder<IItemUsage>::Register<Item_1006>(Item_1006::KEY);
    Binder<IItemUsage>::Register<Item_1007>(Item_1007::KEY);
    Binder<IItemUsage>::Register<Item_1008>(Item_1008::KEY);
    Binder<IItemUsage>::Register<Item_1009>(Item_1009::KEY);
    // 1002 turns 1010 items into 1012 and, when upgraded, adds ten more, so this usage can be
    // needed even if the hand held no 1012 at first.
    Binder<IItemUsage>::Register<Item_1012>(Item_1012::KEY);
    Binder<IItemUsage>::Register<Item_1013>(Item_1013::KEY);
    Binder<IItemUsage>::Register<Item_1014>(Item_1014::KEY);
    Binder<IItemUsage>::Register<Item_1016>(Item_1016::KEY);
    Binder<IItemUsage>::Register<Item_1019>(Item_1019::KEY);
    Binder<IItemUsage>::Register<Item_1022>(Item_1022::KEY);
    // 1023, 1065 and 1105 differ in their GRABBER_ID (1, 2 and 3), and each needs its own line
    // because each has its own class and key.
    Binder<IItemUsage>::Register<Item_1023>(Item_1023::KEY);
    Binder<IItemUsage>::Register<Item_1024>(Item_1024::KEY);
    Binder<IItemUsage>::Register<Item_1028>(Item_1028::KEY);
    Binder<IItemUsage>::Register<Item_1029>(Item_1029::KEY);
    Binder<IItemUsage>::Register<Item_1030>(Item_1030::KEY);
    Binder<IItemUsage>::Register<Item_1031>(Item_1031::KEY);
    Binder<IItemUsage>::Register<Item_1033>(Item_1033::KEY);
    Binder<IItemUsage>::Register<Item_1039>(Item_1039::KEY);
    Binder<IItemUsage>::Register<Item_1040>(Item_1040::KEY);
    Binder<IItemUsage>::Register<Item_1044>(Item_1044::KEY);
    Binder<IItemUsage>::Register<Item_1045>(Item_1045::KEY);
    Binder<IItemUsage>::Register<Item_1049>(Item_1049::KEY);
    Binder<IItemUsage>::Register<Item_1050>(Item_1050::KEY);
    Binder<IItemUsage>::Register<Item_1054>(Item_1054::KEY);
    Binder<IItemUsage>::Register<Item_1062>(Item_1062::KEY);
    Binder<IItemUsage>::Register<Item_1064>(Item_1064::KEY);
    Binder<IItemUsage>::Register<Item_1065>(Item_1065::KEY);
    // The items this one makes, 1063 or, when upgraded, 1066, have their usages bound in
    // RegisterBindings(), so using them depends on that function too.
    Binder<IItemUsage>::Register<Item_1069>(Item_1069::KEY);
    Binder<IItemUsage>::Register<Item_1070>(Item_1070::KEY);
    Binder<IItemUsage>::Register<Item_1071>(Item_1071::KEY);
    Binder<IItemUsage>::Register<Item_1072>(Item_1072::KEY);
    Binder<IItemUsage>::Register<Item_1080>(Item_1080::KEY);
    Binder<IItemUsage>::Register<Item_1084>(Item_1084::KEY);
    Binder<IItemUsage>::Register<Item_1086>(Item_1086::KEY);
    Binder<IItemUsage>::Register<Item_1089>(Item_1089::KEY);
    Binder<IItemUsage>::Register<Item_1093>(Item_1093::KEY);
    Binder<IItemUsage>::Register<Item_1094>(Item_1094::KEY);
    Binder<IItemUsage>::Register<Item_1095>(Item_1095::KEY);
    Binder<IItemUsage>::Register<Item_1103>(Item_1103::KEY);
    Binder<IItemUsage>::Register<Item_1104>(Item_1104::KEY);
    Binder<IItemUsage>::Register<Item_1105>(Item_1105::KEY);
    Binder<IItemUsage>::Register<Item_1106>(Item_1106::KEY);
    Binder<IItemUsage>::Register<Item_1107>(Item_1107::KEY);
    Binder<IItemUsage>::Register<Item_1109>(Item_1109::KEY);
    Binder<IItemUsage>::Register<Item_1110>(Item_1110::KEY);
    Binder<IItemUsage>::Register<Item_1111>(Item_1111::KEY);
    Binder<IItemUsage>::Register<Item_1115>(Item_1115::KEY);
    Binder<IItemUsage>::Register<Item_1117>(Item_1117::KEY);
    // 1119 counts itself among the items it may copy, so this usage also serves the copies it
    // makes.
    Binder<IItemUsage>::Register<Item_1119>(Item_1119::KEY);
    Binder<IItemUsage>::Register<Item_1120>(Item_1120::KEY);
    Binder<IItemUsage>::Register<Item_1122>(Item_1122::KEY);
    // Pool passives; 1059, 1090 and 1121 are the same classes as their usages.
    Binder<IPassiveLogic>::Register<Item_1018>(Item_1018::KEY);
    Binder<IPassiveLogic>::Register<Item_1059>(Item_1059::KEY);
    Binder<IPassiveLogic>::Register<Item_1090>(Item_1090::KEY);
    Binder<IPassiveLogic>::Register<Item_1121>(Item_1121::KEY);
    // 1035, like 1018, 1060 and 1073, is bound here as a passive only; neither registration
    // function gives these four a usage.
    Binder<IPassiveLogic>::Register<Item_1035>(Item_1035::KEY);
    Binder<IPassiveLogic>::Register<Item_1060>(Item_1060::KEY);
    Binder<IPassiveLogic>::Register<Item_1073>(Item_1073::KEY);
}

}  // namespace Game::ClawMachine
