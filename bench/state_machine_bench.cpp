#include <benchmark/benchmark.h>

#include <memory>

#include "core/state_machine/async_hierarchy_state_machine.h"
#include "platform/console.h"
#include "platform/frame_loop.h"

namespace {

using Quendar::Core::AsyncHierarchyStateMachine;

struct Root : AsyncHierarchyStateMachine {
    using AsyncHierarchyStateMachine::AsyncHierarchyStateMachine;
};
struct Left : AsyncHierarchyStateMachine {
    using AsyncHierarchyStateMachine::AsyncHierarchyStateMachine;
};
struct Right : AsyncHierarchyStateMachine {
    using AsyncHierarchyStateMachine::AsyncHierarchyStateMachine;
};

// One trigger round trip: the sender's look-up, the change line, the old state's exit and the new
// state's entry (with its "Enter" line). The console lines are captured, not printed.
void BM_StateMachineTriggerRoundTrip(benchmark::State& state) {
    platform::FrameLoop::ResetForTesting();
    platform::ConsoleCapture capture(false);
    Root root;
    auto left = std::make_shared<Left>(&root);
    auto right = std::make_shared<Right>(&root);
    root.AddSubState(left).AddSubState(right).AddTransition(*left, *right, 1).AddTransition(*right, *left, 2);
    auto entered = root.EnterAsync(nullptr, {});
    bool toRight = true;
    int64_t sent = 0;
    for (auto _ : state) {
        auto task = toRight ? left->SendTriggerAsync(1) : right->SendTriggerAsync(2);
        benchmark::DoNotOptimize(task.IsCompleted());
        toRight = !toRight;
        if ((++sent & 4095) == 0) capture.Clear();
    }
    state.SetItemsProcessed(sent);
}
BENCHMARK(BM_StateMachineTriggerRoundTrip);

}  // namespace
