/*
 * Checks both flat machines, the one ticked by hand and the scene component ticked by the frame
 * loop. Recorder states append their calls to one shared list, so comparing that list shows which
 * callbacks ran and in what order, while a console capture collects the duplicate-key messages.
 */
#include "core/state_machine/state_machine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state_machine/mono_state_machine.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"

namespace Quendar::Core::FSM {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;

enum class Mode { Idle, Run, Jump };
// TextOf finds this by argument-dependent look-up, which is why the console messages name the mode
// rather than its number.
std::string ToString(Mode m) {
    switch (m) {
        case Mode::Idle:
            return "Idle";
        case Mode::Run:
            return "Run";
        case Mode::Jump:
            return "Jump";
    }
    return "";
}

using Calls = std::vector<std::string>;

class Recorder : public IState<int, Mode> {
public:
    Recorder(Mode mode, Calls& calls) : mode_(mode), calls_(calls) {}
    Mode EnumType() const override { return mode_; }
    void OnEnter(int param) override {
        calls_.push_back(ToString(mode_) + " enter " + std::to_string(param));
    }
    void OnUpdate() override { calls_.push_back(ToString(mode_) + " update"); }
    void OnExit() override { calls_.push_back(ToString(mode_) + " exit"); }
    void OnLateUpdate() override { calls_.push_back(ToString(mode_) + " late"); }
    void OnFixedUpdate() override { calls_.push_back(ToString(mode_) + " fixed"); }

private:
    Mode mode_;
    // Held by reference, so the list has to outlive the states that write to it.
    Calls& calls_;
};

// Opens up the protected flag that gates FixedUpdate.
class Machine : public StateMachine<int, Mode> {
public:
    void SetInitialized() { isInitialized = true; }
};

TEST(SimpleStateMachineTest, SwitchingAndTicks) {
    ConsoleCapture capture;
    Calls calls;
    Machine machine;
    EXPECT_EQ(machine.CurrentStateType().Message, std::optional<std::string>("Current state is null"));
    // With no current state a tick does nothing.
    machine.Update();
    machine.AddState(Mode::Idle, std::make_shared<Recorder>(Mode::Idle, calls));
    machine.AddState(Mode::Run, std::make_shared<Recorder>(Mode::Run, calls));
    // This recorder reports Jump under the Run key, so a wrong replacement would show up in the
    // mode and in the calls below.
    machine.AddState(Mode::Run, std::make_shared<Recorder>(Mode::Jump, calls));  // the first one stays
    EXPECT_EQ(capture.Entries(),
              (std::vector<platform::ConsoleEntry>{{ConsoleLevel::Error, "Already has state Run"}}));

    machine.SetState(Mode::Idle, 1);
    machine.SetState(Mode::Idle, 2);  // already active: nothing
    machine.SetState(Mode::Jump, 3);  // not registered: nothing
    // The old state exits before the new one enters; the two ignored calls above leave no trace in
    // the list.
    machine.SetState(Mode::Run, 4);
    EXPECT_EQ(machine.CurrentStateType().Value, Mode::Run);
    machine.Update();
    machine.LateUpdate();
    machine.FixedUpdate();  // gated until initialised
    machine.SetInitialized();
    machine.FixedUpdate();
    EXPECT_EQ(calls,
              (Calls{"Idle enter 1", "Idle exit", "Run enter 4", "Run update", "Run late", "Run fixed"}));
    // The ignored SetState calls write nothing to the console either.
    EXPECT_EQ(capture.Entries().size(), 1u);
}

class Driven : public MonoStateMachine<int, Mode> {};

TEST(SimpleStateMachineTest, TheFrameLoopDrivesTheComponent) {
    platform::FrameLoop::ResetForTesting();
    ConsoleCapture capture;
    Calls calls;
    auto* object = platform::GameObject::Create("Hero");
    auto* machine = object->AddComponent<Driven>();
    machine->AddState(Mode::Jump, std::make_shared<Recorder>(Mode::Jump, calls));
    machine->AddState(Mode::Jump, std::make_shared<Recorder>(Mode::Jump, calls));
    EXPECT_EQ(capture.Texts(ConsoleLevel::Error), (std::vector<std::string>{"Hero already has state Jump"}));
    machine->SetState(Mode::Jump, 0);
    platform::FrameLoop::Main().Step(0.02);
    platform::FrameLoop::Main().Step(0.02);
    // No fixed entries appear, because Driven leaves isInitialized false; each step gives one
    // update and then one late update.
    EXPECT_EQ(calls, (Calls{"Jump enter 0", "Jump update", "Jump late", "Jump update", "Jump late"}));
    platform::FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace Quendar::Core::FSM
