/*
 * Ties each visual class to its own KEY constant, so that callers holding only the string from a
 * passive record can get the matching IPassiveVisual.
 */
#include "content/passives/visuals/register_bindings.h"

#include "config/binding/bound_interfaces.h"
#include "content/passives/visuals/passive_visual_attack.h"
#include "content/passives/visuals/passive_visual_default.h"

namespace Game::Passives::Visual {

void RegisterBindings() {
    using Binder = Quendar::Core::TypeBinder::Binder<IPassiveVisual>;
    Binder::Register<Passive_Visual_Attack>(Passive_Visual_Attack::KEY);
    Binder::Register<Passive_Visual_Default>(Passive_Visual_Default::KEY);
}

}  // namespace Game::Passives::Visual
