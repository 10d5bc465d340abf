#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "app/register_all_bindings.h"
#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "stage_events/testing/scripted_stage_event.h"

// The benches' one registration, shared because the registries start once per process: the app's
// bindings, with a stand-in under every event name that has no class of its own (the battle
// events among them, for the battle harness).
inline void RegisterBenchBindings() {
    static std::once_flag once;
    std::call_once(once, [] {
        Game::App::RegisterAllBindings([] {
            using Quendar::Core::TypeBinder::Binder;
            std::vector<std::string> names;
            for (const auto& name : Game::Gameplay::StageEvents::Testing::StandInStageEventNames())
                if (!Binder<Game::IStageEvent>::IsRegistered(name)) names.push_back(name);
            Game::Gameplay::StageEvents::Testing::RegisterStandInStageEvents(names);
        });
    });
}
