#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "platform/enums/enum.h"
#include "run/combat_model/combat_controller.h"
#include "run/factories/battle.h"
#include "run/stage_event.h"

namespace Game::Gameplay::StageEvents {

// Registers event class C under its type's name: in the stage-event registry and, when C is one,
// in the battle and combat-controller registries, all three serving one object made on the first
// look-up. Keys outside the tables, a second registration and a late one get the registry's own
// error lines.
template <class C>
void RegisterStageEvent() {
    using Quendar::Core::TypeBinder::Binder;
    auto instance = [made = std::make_shared<std::shared_ptr<C>>()] {
        if (!*made) *made = std::make_shared<C>();
        return *made;
    };
    const std::string name = platform::EnumName(C::TYPE);
    Binder<IStageEvent>::Register(name, [instance] { return std::shared_ptr<IStageEvent>(instance()); });
    if constexpr (std::is_base_of_v<IBattle, C>)
        Binder<IBattle>::Register(name, [instance] { return std::shared_ptr<IBattle>(instance()); });
    if constexpr (std::is_base_of_v<ICombatController, C>)
        Binder<ICombatController>::Register(
            name, [instance] { return std::shared_ptr<ICombatController>(instance()); });
}

}  // namespace Game::Gameplay::StageEvents
