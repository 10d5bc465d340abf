/*
 * Runs the start-up registrations in a fixed order: the subsystems' keys, then the key registry's
 * Initialize, then the combat and day-loop state installs.
 */
#include "app/register_all_bindings.h"

#include "boot/screen_flow_processes.h"
#include "boot/start_tutorial_process.h"
#include "claw_machine/items/register_bindings.h"
#include "claw_machine/visuals/register_bindings.h"
#include "combat/install_combat_states.h"
#include "config/binding/type_binder.h"
#include "content/passives/visuals/register_bindings.h"
#include "content/register_bindings.h"
#include "meta/runtime/register_bindings.h"
#include "run/register_bindings.h"
#include "stage_events/day_loop/install_day_loop_states.h"
#include "stage_events/events/register_bindings.h"

namespace Game::App {

void RegisterAllBindings(const std::function<void()>& extra) {
    Game::Gameplay::RegisterBindings();
    Game::ClawMachine::RegisterBindings();
    Game::Content::RegisterBindings();
    Game::Passives::Visual::RegisterBindings();
    Game::ClawMachine::Visual::RegisterBindings();
    // Before the registries start: a new run's defaults walk the stage-event registry.
    Game::StageEvents::RegisterBindings();
    Game::RetentionLayer::RegisterBindings();
    // The loading screen's processes, by key and by the rules' requests.
    Game::Boot::RegisterScreenFlowProcesses();
    Game::Boot::RegisterRunStartProcesses();
    // The default argument is an empty std::function, and calling one throws
    // std::bad_function_call, hence the test. The call sits ahead of Initialize so that the
    // caller's keys are already registered when the registry starts.
    if (extra) extra();
    Game::Config::TypeBinder::Initialize();
    Game::Combat::InstallCombatStates();
    Game::Gameplay::StageEvents::InstallDayLoopStates();
}

}  // namespace Game::App
