#pragma once

#include <mutex>

#include "claw_machine/items/register_bindings.h"
#include "config/binding/type_binder.h"
#include "content/register_bindings.h"
#include "run/register_bindings.h"
#include "stage_events/testing/scripted_stage_event.h"

namespace Game::Gameplay::StageEvents::Testing {

// The game's bindings with a stand-in under every event name, once per process (the registries
// start once): every harness test shares it.
inline void RegisterStandInBindingsOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        Game::Gameplay::RegisterBindings();
        Game::ClawMachine::RegisterBindings();
        Game::Content::RegisterBindings();
        RegisterStandInStageEvents();
        Game::Config::TypeBinder::Initialize();
    });
}

}  // namespace Game::Gameplay::StageEvents::Testing
