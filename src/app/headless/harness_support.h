#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "config/binding/binded.h"
#include "content/passives/item_effects/item_effects.h"

namespace Game::App::Headless {

// A number written with a printf format, for the harnesses' lines.
inline std::string Number(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// The shared pulse effect keeps its pending pulses between plays: both harnesses let them go
// before and after each battle.
inline void DisposePulses() {
    std::shared_ptr<IPassiveLogic> logic;
    if (Quendar::Core::TypeBinder::Binded<IPassiveLogic>::TryGet(Passives::ItemEffects::ItemEffect_506::KEY,
                                                                 logic))
        if (auto* pulses = dynamic_cast<Passives::ItemEffects::ItemEffect_506*>(logic.get()))
            pulses->Dispose();
}

}  // namespace Game::App::Headless
