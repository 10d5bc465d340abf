/*
 * Registers each item visual class under its own KEY, so that Binded<IItemVisual>::Get can find
 * the class by an item's visual key.
 */
#include "claw_machine/visuals/register_bindings.h"

#include "claw_machine/visuals/item_visuals.h"
#include "config/binding/bound_interfaces.h"

namespace Game::ClawMachine::Visual {

void RegisterBindings() {
    using Binder = Quendar::Core::TypeBinder::Binder<IItemVisual>;
    Binder::Register<Visual_Default>(Visual_Default::KEY);
    Binder::Register<Visual_Poke>(Visual_Poke::KEY);
    Binder::Register<Visual_Row_Attack>(Visual_Row_Attack::KEY);
}

}  // namespace Game::ClawMachine::Visual
