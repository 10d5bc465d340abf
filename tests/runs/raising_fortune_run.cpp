// The game's command line with a stand-in under every fortune that raises the hero's attack by 5
// when its day is entered, and prints it; the fighting days are the real ones, every other day a
// stand-in that ends at once. With --hold-at-fortune the process stops at the first fortune's
// choice and waits there until it is killed, so a test can kill it while that day is open.
#include <csignal>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/clawrun_options.h"
#include "app/headless/run_harness.h"
#include "claw_machine/items/register_bindings.h"
#include "combat/install_combat_states.h"
#include "config/binding/binder.h"
#include "config/binding/bound_interfaces.h"
#include "config/binding/type_binder.h"
#include "content/passives/visuals/register_bindings.h"
#include "content/register_bindings.h"
#include "meta/runtime/register_bindings.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "run/base_gameplay_mode.h"
#include "run/register_bindings.h"
#include "stage_events/contract/stage_event_table.h"
#include "stage_events/day_loop/install_day_loop_states.h"
#include "stage_events/events/fighting_day_events.h"
#include "stage_events/events/fortune_day_operations.h"
#include "stage_events/testing/scripted_stage_event.h"

namespace {

using namespace Game;
using Gameplay::StageEvents::Testing::ScriptedAction;
using Gameplay::StageEvents::Testing::ScriptedDay;
using Gameplay::StageEvents::Testing::ScriptedStageEvent;
using Ops = StageEvents::FortuneDayOperations;

bool holdAtFortune = false;

class RaisingFortune final : public ScriptedStageEvent {
public:
    using ScriptedStageEvent::ScriptedStageEvent;

    platform::Task<> EnterAsync(std::shared_ptr<Data> data, platform::CancellationToken token) override {
        auto& run = RunData();
        const float before = Ops::HeroStat(run, StatType::Attack);
        const EventContext context(EventType::StageEventTriggered, run.player, run.player);
        Ops::AddModifier(run, Type(), StatType::Attack, 5, StatModifierType::BaseAdditive, context);
        std::cout << "fortune entered on day " << run.stage << ": attack " << before << " -> "
                  << Ops::HeroStat(run, StatType::Attack) << std::endl;
        co_await ScriptedStageEvent::EnterAsync(std::move(data), token);
        if (holdAtFortune) {
            std::cout << "fortune waits for its choice" << std::endl;
            // Nothing more happens in this process: it is killed here.
            for (;;) pause();
        }
    }
};

void Register() {
    using Quendar::Core::TypeBinder::Binder;
    Gameplay::RegisterBindings();
    ClawMachine::RegisterBindings();
    Content::RegisterBindings();
    Passives::Visual::RegisterBindings();
    StageEvents::RegisterFightingDayEvents();
    std::vector<std::string> others;
    for (const auto& row : Gameplay::StageEvents::kStageEventTable) {
        if (!row.hasClass) continue;
        const std::string name(platform::EnumName(row.type));
        if (Binder<IStageEvent>::IsRegistered(name)) continue;
        if (row.group != EventGroup::Fortune) {
            others.push_back(name);
            continue;
        }
        ScriptedDay day;
        day.steps.push_back({"stand_in_" + name + "_open",
                             Gameplay::StageEvents::DialogueState::DialogTag::Dialog,
                             {{-1, ScriptedAction::EndDay}}});
        auto fortune = std::make_shared<RaisingFortune>(row.type, row.group, row.fortuneType, std::move(day));
        Binder<IStageEvent>::Register(name, [fortune] { return std::shared_ptr<IStageEvent>(fortune); });
    }
    Gameplay::StageEvents::Testing::RegisterStandInStageEvents(others);
    for (const auto& name : others) {
        ScriptedDay day;
        day.steps.push_back({"stand_in_" + name + "_open",
                             Gameplay::StageEvents::DialogueState::DialogTag::Dialog,
                             {{-1, ScriptedAction::EndDay}}});
        Gameplay::StageEvents::Testing::StandIn(name)->SetDay(std::move(day));
    }
    RetentionLayer::RegisterBindings();
    Config::TypeBinder::Initialize();
    Combat::InstallCombatStates();
    Gameplay::StageEvents::InstallDayLoopStates();
}

}  // namespace

int main(int argc, char** argv) {
    const platform::MainLoopShutdown shutdown;
    std::vector<std::string_view> args;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--hold-at-fortune")
            holdAtFortune = true;
        else
            args.emplace_back(argv[i]);
    }
    // Registered here first: the command line's own registration then finds it done.
    if (auto error = App::Headless::RunHarness::Prepare(&Register); !error.empty()) {
        std::cerr << error << "\n";
        return 1;
    }
    return App::RunClawrun(args);
}
