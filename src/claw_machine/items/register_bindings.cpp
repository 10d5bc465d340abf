/*
 * Ties item classes to string keys, so that an item's usage is found by key at run time instead of
 * through a switch over ids. Each call names the interface to look up, the class that serves it
 * and that class's own KEY.
 */
#include "claw_machine/items/register_bindings.h"

#include "claw_machine/items/attack_items.h"
#include "claw_machine/items/attack_side_effect_items.h"
#include "config/binding/bound_interfaces.h"

namespace Game::ClawMachine {

void RegisterBindings() {
    using Quendar::Core::TypeBinder::Binder;
    // The class in the angle brackets and the KEY must belong to the same item. A line pairing
    // Item_1011 with Item_1020::KEY would still compile, but would tie 1011's behaviour to 1020's
    // key.
    Binder<IItemUsage>::Register<Item_1011>(Item_1011::KEY);
    Binder<IItemUsage>::Register<Item_1020>(Item_1020::KEY);
    Binder<IItemUsage>::Register<Item_1021>(Item_1021::KEY);
    Binder<IItemUsage>::Register<Item_1025>(Item_1025::KEY);
    // 1039 puts new items of config 1026 into the pool, so this usage can be needed in a battle
    // that began without one.
    Binder<IItemUsage>::Register<Item_1026>(Item_1026::KEY);
    Binder<IItemUsage>::Register<Item_1027>(Item_1027::KEY);
    Binder<IItemUsage>::Register<Item_1032>(Item_1032::KEY);
    Binder<IItemUsage>::Register<Item_1034>(Item_1034::KEY);
    Binder<IItemUsage>::Register<Item_1036>(Item_1036::KEY);
    Binder<IItemUsage>::Register<Item_1037>(Item_1037::KEY);
    Binder<IItemUsage>::Register<Item_1038>(Item_1038::KEY);
    Binder<IItemUsage>::Register<Item_1041>(Item_1041::KEY);
    Binder<IItemUsage>::Register<Item_1042>(Item_1042::KEY);
    Binder<IItemUsage>::Register<Item_1043>(Item_1043::KEY);
    Binder<IItemUsage>::Register<Item_1046>(Item_1046::KEY);
    Binder<IItemUsage>::Register<Item_1047>(Item_1047::KEY);
    Binder<IItemUsage>::Register<Item_1048>(Item_1048::KEY);
    Binder<IItemUsage>::Register<Item_1051>(Item_1051::KEY);
    Binder<IItemUsage>::Register<Item_1052>(Item_1052::KEY);
    Binder<IItemUsage>::Register<Item_1053>(Item_1053::KEY);
    Binder<IItemUsage>::Register<Item_1055>(Item_1055::KEY);
    Binder<IItemUsage>::Register<Item_1056>(Item_1056::KEY);
    Binder<IItemUsage>::Register<Item_1057>(Item_1057::KEY);
    Binder<IItemUsage>::Register<Item_1058>(Item_1058::KEY);
    // This class is also bound as IPassiveLogic under the same KEY, as are 1090 and 1121; the
    // interface keeps the two bindings apart.
    Binder<IItemUsage>::Register<Item_1059>(Item_1059::KEY);
    Binder<IItemUsage>::Register<Item_1061>(Item_1061::KEY);
    Binder<IItemUsage>::Register<Item_1063>(Item_1063::KEY);
    Binder<IItemUsage>::Register<Item_1066>(Item_1066::KEY);
    Binder<IItemUsage>::Register<Item_1067>(Item_1067::KEY);
    Binder<IItemUsage>::Register<Item_1068>(Item_1068::KEY);
    Binder<IItemUsage>::Register<Item_1083>(Item_1083::KEY);
    Binder<IItemUsage>::Register<Item_1090>(Item_1090::KEY);
    Binder<IItemUsage>::Register<Item_1091>(Item_1091::KEY);
    Binder<IItemUsage>::Register<Item_1092>(Item_1092::KEY);
    Binder<IItemUsage>::Register<Item_1108>(Item_1108::KEY);
    Binder<IItemUsage>::Register<Item_1116>(Item_1116::KEY);
    Binder<IItemUsage>::Register<Item_1118>(Item_1118::KEY);
    Binder<IItemUsage>::Register<Item_1121>(Item_1121::KEY);
}

}  // namespace Game::ClawMachine
