/*
 * Registers Spell_02 as a spell logic under the key that the class itself declares.
 */
#include "run/register_bindings.h"

#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "run/operations/spell_02.h"

namespace Game::Gameplay {

void RegisterBindings() {
    using Quendar::Core::TypeBinder::Binder;
    Binder<ISpellLogic>::Register<Operations::Spell_02>(Operations::Spell_02::KEY);
}

}  // namespace Game::Gameplay
