/*
 * Pins down the order of hooks, console lines and pointer changes in the state machine, then the
 * arithmetic of ids and the stack use of long transition chains. Small probe states write their
 * hooks to the console, the fixture captures the lines, and the tests compare them with a complete
 * expected sequence. Where nothing awaited suspends, a task is already complete when the call
 * returns and can be checked at once. Tests with delays or frame waits step the main loop by hand.
 */
#include "core/state_machine/async_hierarchy_state_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/state_machine/id.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/tasks.h"

namespace Quendar::Core {
namespace {

using platform::ConsoleCapture;
using platform::ConsoleLevel;
using platform::Task;
using Lines = std::vector<std::string>;

// A state that writes its exit and entered hooks to the console, so one capture shows the whole order.
class Probe : public AsyncHierarchyStateMachine {
public:
    using AsyncHierarchyStateMachine::AsyncHierarchyStateMachine;
    bool wasCurrentWhenEntering = false;
    int updates = 0;

protected:
    Task<> EnteringAsync(IContext* context, platform::CancellationToken token) override {
        // Sampled before the base hook writes its line, to show that the parent moved its pointer
        // before the entry began. The root has no parent, so its flag stays false.
        wasCurrentWhenEntering = Parent() && Parent()->CurrentSubState() == this;
        return AsyncHierarchyStateMachine::EnteringAsync(context, token);
    }
    Task<> OnEnteredAsync(IContext*, platform::CancellationToken) override {
        platform::Console::Log(ShortName() + " entered");
        return platform::CompletedTask();
    }
    Task<> OnExitAsync(platform::CancellationToken) override {
        platform::Console::Log(ShortName() + " exit");
        return platform::CompletedTask();
    }
    void OnUpdate() override { ++updates; }
};

// These types add nothing but their identity. A parent keys its children by class, so siblings
// need distinct types, and the class name is what appears in the expected lines, such as "Enter
// A1".
struct P : Probe {
    using Probe::Probe;
};
struct A : Probe {
    using Probe::Probe;
};
struct A1 : Probe {
    using Probe::Probe;
};
struct B : Probe {
    using Probe::Probe;
};
struct B1 : Probe {
    using Probe::Probe;
};
struct C1 : Probe {
    using Probe::Probe;
};
struct C2 : Probe {
    using Probe::Probe;
};
struct C3 : Probe {
    using Probe::Probe;
};

constexpr int32_t kToB = 1, kToA = 2, kNext = 3, kLast = 4;

class StateMachineTest : public ::testing::Test {
protected:
    // Reset before as well as after, so a test starts on a fresh loop whatever ran earlier in the
    // process.
    void SetUp() override { platform::FrameLoop::ResetForTesting(); }
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }

    // Log level only; failures of detached tasks are written at the Exception level and are read
    // separately.
    Lines Logs() const { return capture.Texts(ConsoleLevel::Log); }

    // P holds A (child A1) and B (child B1); A <-> B on kToB / kToA.
    void BuildAB() {
        root = std::make_unique<P>();
        // Grandchildren get the same root pointer as children. Without it, a trigger that a1
        // cannot take would fail at a1 instead of being searched again from the top.
        a = std::make_shared<A>(root.get());
        a1 = std::make_shared<A1>(root.get());
        b = std::make_shared<B>(root.get());
        b1 = std::make_shared<B1>(root.get());
        a->AddSubState(a1);
        b->AddSubState(b1);
        // The children go in first, because AddTransition refuses an end whose class is not yet
        // registered.
        root->AddSubState(a).AddSubState(b).AddTransition(*a, *b, kToB).AddTransition(*b, *a, kToA);
    }

    // P holds outer (children inner, innerOther) and other; both outer -> other and
    // inner -> innerOther run on kNext.
    struct Nested {
        std::shared_ptr<A> outer;
        std::shared_ptr<B> other;
        std::shared_ptr<A1> inner;
        std::shared_ptr<B1> innerOther;
    };
    Nested BuildNested() {
        root = std::make_unique<P>();
        Nested n{std::make_shared<A>(root.get()), std::make_shared<B>(root.get()),
                 std::make_shared<A1>(root.get()), std::make_shared<B1>(root.get())};
        // The inner edge is added through outer, not root, since a machine accepts edges only
        // between its own direct children.
        n.outer->AddSubState(n.inner).AddSubState(n.innerOther).AddTransition(*n.inner, *n.innerOther, kNext);
        root->AddSubState(n.outer).AddSubState(n.other).AddTransition(*n.outer, *n.other, kNext);
        return n;
    }

    // Declared first and so destroyed last: the capture is still there while the tree is torn
    // down.
    ConsoleCapture capture;
    std::unique_ptr<P> root;
    std::shared_ptr<A> a;
    std::shared_ptr<A1> a1;
    std::shared_ptr<B> b;
    std::shared_ptr<B1> b1;
};

TEST_F(StateMachineTest, EnteringRunsTheDefaultChainTopDown) {
    BuildAB();
    auto entered = root->EnterAsync(nullptr, {});
    ASSERT_TRUE(entered.IsCompletedSuccessfully());
    // Each EnterAsync awaits the child's whole entry between its own two hooks, which is why the
    // "Enter" lines run downwards and the "entered" lines back up.
    EXPECT_EQ(Logs(), (Lines{"Enter P", "Enter A", "Enter A1", "A1 entered", "A entered", "P entered"}));
    EXPECT_EQ(root->CurrentSubState(), a.get());

    root->Update();
    // One tick reaches P, A and A1 once each, 1 + 1 + 1 = 3, and passes by the inactive B.
    EXPECT_EQ(root->updates + a->updates + a1->updates, 3);
    EXPECT_EQ(b->updates, 0);
}

// A1 cannot take the trigger, so it goes (detached) to the root, whose walk finds it on A.
TEST_F(StateMachineTest, WorkedTransitionOrder) {
    BuildAB();
    auto entered = root->EnterAsync(nullptr, {});
    capture.Clear();

    auto sent = a1->SendTriggerAsync(kToB);
    ASSERT_TRUE(sent.IsCompletedSuccessfully());
    EXPECT_EQ(Logs(), (Lines{"P change sub state from A to B", "A1 exit", "A exit", "Enter B", "Enter B1",
                             "B1 entered", "B entered"}));
    EXPECT_TRUE(b->wasCurrentWhenEntering);
    EXPECT_EQ(root->CurrentSubState(), b.get());
    EXPECT_EQ(b->CurrentSubState(), b1.get());
    EXPECT_EQ(a->CurrentSubState(), a1.get());  // kept for the next entry

    // A trigger whose target is already current writes the change line only.
    capture.Clear();
    // A is no longer active, yet the search starts at the sender whatever its standing. A's own
    // edge matches and P is asked to move to B, where it already is.
    auto again = a->SendTriggerAsync(kToB);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(Logs(), (Lines{"P change sub state from B to B"}));
    // Entries covers every level, so this also shows that no exception line was written.
    EXPECT_EQ(capture.Entries().size(), 1u);
}

TEST_F(StateMachineTest, UnconsumedTriggerFailsOnlyTheRoot) {
    BuildAB();
    auto entered = root->EnterAsync(nullptr, {});
    capture.Clear();

    auto fromChild = a1->SendTriggerAsync(99);
    // The child's task only reports the hand-over. The failure belongs to the root's detached task
    // and surfaces as a console line instead.
    EXPECT_TRUE(fromChild.IsCompletedSuccessfully());
    EXPECT_EQ(capture.Texts(ConsoleLevel::Exception),
              (Lines{"InvalidOperationException: Trigger 99 was not consumed by any transition!"}));

    capture.Clear();
    auto fromRoot = root->SendTriggerAsync(99);
    ASSERT_TRUE(fromRoot.IsFaulted());
    try {
        fromRoot.Result();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Kind(), ExceptionKind::InvalidOperation);
        EXPECT_STREQ(e.what(), "Trigger 99 was not consumed by any transition!");
    }
    // Sent from the root, the failure stays in the returned task, where Result rethrows it, and
    // nothing reaches the console.
    EXPECT_TRUE(capture.Entries().empty());
}

// The sender looks first at itself, then down its active chain; the root looks from the top.
TEST_F(StateMachineTest, TheSenderAndThenTheHighestStateWin) {
    const Nested n = BuildNested();
    auto& [outer, other, inner, innerOther] = n;
    auto entered = root->EnterAsync(nullptr, {});

    // The edge sits in inner's table, so outer swaps its child and the root does not move.
    auto low = inner->SendTriggerAsync(kNext);  // inner holds it itself
    EXPECT_EQ(outer->CurrentSubState(), innerOther.get());
    EXPECT_EQ(root->CurrentSubState(), outer.get());

    // The active chain is now P, outer, innerOther. P has no edge for kNext, so the walk stops at
    // outer and the root moves to other.
    auto high = root->SendTriggerAsync(kNext);  // from the top, outer's edge comes first
    EXPECT_EQ(root->CurrentSubState(), other.get());
}

// outer and its active child inner both have kNext: sent from outer, outer's own edge is taken and
// inner's is not looked at.
TEST_F(StateMachineTest, TheSenderWinsOverItsActiveDescendant) {
    const Nested n = BuildNested();
    auto& [outer, other, inner, innerOther] = n;
    auto entered = root->EnterAsync(nullptr, {});
    ASSERT_EQ(outer->CurrentSubState(), inner.get());

    auto sent = outer->SendTriggerAsync(kNext);
    EXPECT_EQ(root->CurrentSubState(), other.get());
    EXPECT_EQ(outer->CurrentSubState(), inner.get());  // inner's edge was not taken
    const Lines logs = Logs();
    // B1 is the class of innerOther alone, so a count of 0 proves that it was never entered.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "B1 entered"), 0);
}

// Game states send their next trigger from EnteringAsync: the parent moves on at once, and the
// left state's entry still finishes with its own children afterwards.
TEST_F(StateMachineTest, TriggerSentFromEnteringAsync) {
    struct Eager : Probe {
        using Probe::Probe;
        Task<> EnteringAsync(IContext* context, platform::CancellationToken token) override {
            // The base hook comes first so that "Enter Eager" is written before the change it sets
            // off.
            co_await Probe::EnteringAsync(context, token);
            // The await covers the whole nested change: Eager's exit and B's entry are both
            // finished before this hook returns.
            co_await SendTriggerAsync(kNext, token);
        }
    };
    root = std::make_unique<P>();
    auto eager = std::make_shared<Eager>(root.get());
    auto child = std::make_shared<A1>(root.get());
    auto next = std::make_shared<B>(root.get());
    eager->AddSubState(child);
    root->AddSubState(eager).AddSubState(next).AddTransition(*eager, *next, kNext);

    auto entered = root->EnterAsync(nullptr, {});
    ASSERT_TRUE(entered.IsCompletedSuccessfully());
    // No "A1 exit" comes before "Eager exit", because Eager had not yet picked a child when it was
    // left. It picks A1 only once its own EnteringAsync returns, by which time P already names B.
    EXPECT_EQ(Logs(),
              (Lines{"Enter P", "Enter Eager", "P change sub state from Eager to B", "Eager exit", "Enter B",
                     "B entered", "Enter A1", "A1 entered", "Eager entered", "P entered"}));
    EXPECT_EQ(root->CurrentSubState(), next.get());
}

TEST_F(StateMachineTest, ReEnteringACompositeResumesItsLastChildUntilReset) {
    root = std::make_unique<P>();
    auto c = std::make_shared<A>(root.get());
    auto c1 = std::make_shared<C1>(root.get());
    auto c2 = std::make_shared<C2>(root.get());
    auto c3 = std::make_shared<C3>(root.get());
    auto d = std::make_shared<B>(root.get());
    c->AddSubState(c1)
        .AddSubState(c2)
        .AddSubState(c3)
        .AddTransition(*c1, *c2, kNext)
        .AddTransition(*c2, *c3, kLast);
    root->AddSubState(c).AddSubState(d).AddTransition(*c, *d, kToB).AddTransition(*d, *c, kToA);
    auto entered = root->EnterAsync(nullptr, {});
    auto t1 = c1->SendTriggerAsync(kNext);
    auto t2 = c2->SendTriggerAsync(kLast);
    // P has no edge for kToB, so the walk goes on to its active child A, which does. By then A's
    // current child is C3, after the steps from C1 to C2 and from C2 to C3.
    auto t3 = root->SendTriggerAsync(kToB);
    EXPECT_EQ(root->CurrentSubState(), d.get());

    capture.Clear();
    auto back = root->SendTriggerAsync(kToA);
    // C3 is entered directly, not by way of C1 and C2, because A kept it as its current child when
    // it was left.
    EXPECT_EQ(Logs(), (Lines{"P change sub state from B to A", "B exit", "Enter A", "Enter C3", "C3 entered",
                             "A entered"}));

    auto leave = root->SendTriggerAsync(kToB);
    // Done while A is inactive: this only moves the pointers back, in A's case to C1, the first
    // child added. The next entry then starts there.
    auto reset = c->ResetAsync();
    ASSERT_TRUE(reset.IsCompletedSuccessfully());
    capture.Clear();
    auto again = root->SendTriggerAsync(kToA);
    EXPECT_EQ(c->CurrentSubState(), c1.get());
    EXPECT_TRUE(capture.Contains(ConsoleLevel::Log, "Enter C1"));
}

TEST_F(StateMachineTest, BuildingErrors) {
    root = std::make_unique<P>();
    auto a0 = std::make_shared<A>(root.get());
    auto second = std::make_shared<A>(root.get());
    auto stray = std::make_shared<B>(root.get());
    root->AddSubState(a0);

    // Folds kind and text into one string, and gives "(none)" when nothing was thrown, so a
    // missing exception shows up as a plain mismatch.
    auto message = [](auto&& f) {
        try {
            f();
        } catch (const Exception& e) {
            return std::string(ExceptionKindName(e.Kind())) + ": " + e.what();
        }
        return std::string("(none)");
    };
    // The probe types sit in an unnamed namespace, which the class name spells out, with dots as
    // separators.
    const std::string prefix = "Quendar.Core.(anonymous namespace).";
    EXPECT_EQ(message([&] { root->AddSubState(second); }),
              "ArgumentException: State " + prefix + "P already contains a substate of type " + prefix + "A");
    // The parent pointer is written before the duplicate check, so the rejected state carries it
    // although the tree does not own it.
    EXPECT_EQ(second->Parent(), root.get());
    EXPECT_EQ(root->DefaultSubState(), a0.get());
    EXPECT_EQ(message([&] { root->AddTransition(*stray, *a0, 1); }),
              "InvalidOperationException: State " + prefix + "P does not have a sub-state of type " + prefix +
                  "B to transition from.");
    // The source is a registered child here, so the first check passes and the one on the target
    // is reached.
    EXPECT_EQ(message([&] { root->AddTransition(*a0, *stray, 1); }),
              "InvalidOperationException: State " + prefix + "P does not have a sub-state of type " + prefix +
                  "B to transition to.");
    root->AddSubState(stray).AddTransition(*a0, *stray, 1);
    // The message names A, not P: the table that refuses the second edge belongs to the source
    // state.
    EXPECT_EQ(message([&] { root->AddTransition(*a0, *stray, 1); }),
              "ArgumentException: State " + prefix + "A already contains a transition for trigger 1");
}

TEST_F(StateMachineTest, InitialisationThroughTheInterfaceAndTheTree) {
    BuildAB();
    IAsyncInitializable& asInterface = *a;
    auto viaInterface = asInterface.InitializeAsync({});
    ASSERT_TRUE(viaInterface.IsCompletedSuccessfully());
    EXPECT_FALSE(viaInterface.Result().IsErr());
    // InitializeAsync succeeds without touching the flag; the tree walk below is what sets it.
    EXPECT_FALSE(asInterface.IsInitialized());

    auto tree = root->InitializeTreeAsync();
    ASSERT_TRUE(tree.IsCompletedSuccessfully());
    // The casts give the braced list a single element type, which it needs to be deduced. A1 and
    // B1 are leaves, so their flags show that the walk went all the way down.
    for (AsyncHierarchyStateMachine* s : {static_cast<AsyncHierarchyStateMachine*>(root.get()),
                                          static_cast<AsyncHierarchyStateMachine*>(a1.get()),
                                          static_cast<AsyncHierarchyStateMachine*>(b1.get())})
        EXPECT_TRUE(s->IsInitialized());

    IAsyncState& state = *b;
    // The machine leaves ReEnterAsync at the interface's default, which fails. A state that is to
    // accept a transition to itself has to supply its own.
    auto reEnter = state.ReEnterAsync(root.get(), {});
    ASSERT_TRUE(reEnter.IsFaulted());
    EXPECT_THROW(reEnter.Result(), Exception);
}

// A state whose entry waits a second, then writes that it went on.
struct Waiting : AsyncHierarchyStateMachine {
    using AsyncHierarchyStateMachine::AsyncHierarchyStateMachine;
    Task<> EnteringAsync(IContext*, platform::CancellationToken token) override {
        // A cancelled token ends the wait by an exception, so the line below is written only if
        // the full second passed.
        co_await platform::Delay(1, token);
        platform::Console::Log(ShortName() + " went on");
    }
};

// The tree's owner ends every entry under way before it lets the states go, also one entered by a
// detached trigger that was sent with no token, and one entered after the call.
TEST_F(StateMachineTest, CancelRunningEndsEveryEntryUnderWayCancelled) {
    root = std::make_unique<P>();
    auto first = std::make_shared<A>(root.get());
    auto waiting = std::make_shared<Waiting>(root.get());
    root->AddSubState(first).AddSubState(waiting).AddTransition(*first, *waiting, kNext);
    auto entered = root->EnterAsync(nullptr, {});
    ASSERT_TRUE(entered.IsCompletedSuccessfully());
    // Sent without a token, so the tree's own token is the only thing that can end this entry.
    auto sent = first->SendTriggerAsync(kNext);
    // 2 frames of 0.25 make half a second, short of the one-second wait, so the entry is still
    // under way.
    platform::FrameLoop::Main().RunFrames(2, 0.25);
    ASSERT_FALSE(sent.IsCompleted());

    EXPECT_FALSE(waiting->IsRunningCancelled());
    // A wait a state lets run on past its entry, on the tree's token, ends with the entries.
    auto outliving = platform::DelayTask(1000, waiting->RunningToken());
    waiting->CancelRunning();  // from a child: the tree's
    // 8 frames of 0.25 make two seconds, enough for the one-second wait to run out had it not been
    // cancelled. The missing "went on" line therefore means something.
    platform::FrameLoop::Main().RunFrames(8, 0.25);
    EXPECT_TRUE(root->IsRunningCancelled());
    EXPECT_TRUE(sent.IsCanceled());
    sent.MarkObserved();
    EXPECT_TRUE(outliving.IsCanceled());
    outliving.MarkObserved();
    // The root already names Waiting as its child, since the pointer moved before that entry
    // began. This entry leads into the same wait, now on a token that is cancelled from the start.
    auto again = root->EnterAsync(nullptr, {});
    platform::FrameLoop::Main().RunFrames(8, 0.25);
    EXPECT_TRUE(again.IsCanceled());
    again.MarkObserved();
    const Lines logs = Logs();
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Waiting went on"), 0) << ::testing::PrintToString(logs);
}

TEST(IdTest, Arithmetic) {
    using NestedEnum::ID;
    ID top = 4;
    ID child = top[0];
    // The values fit parent times 256 plus index: 4 * 256 + 0 = 1024, and 4 * 256 + 3 = 1027 on
    // the next line.
    EXPECT_EQ(static_cast<int32_t>(top[0]), 1024);
    EXPECT_EQ(static_cast<int32_t>(top[3]), 1027);
    EXPECT_EQ(child.Super(), top);
    EXPECT_TRUE(child.IsA(4));
    EXPECT_TRUE(child.IsA(ID::None));
    // IsA asks for a strict ancestor, so an id is not a kind of itself.
    EXPECT_FALSE(child.IsA(child));
    // By the same rule top[1] is 1025 and top[1][2] is 1025 * 256 + 2 = 262402. Going up gives
    // 1025 and then 4, so top is found, while top[2], which is 1026, is not on that path.
    EXPECT_TRUE(top[1][2].IsA(top));
    EXPECT_FALSE(top[1][2].IsA(top[2]));
    EXPECT_FALSE(ID::None.IsA(ID::None));
    EXPECT_FALSE(ID(-1).IsA(5));  // stops instead of looping
    EXPECT_TRUE(child == 1024);
    EXPECT_TRUE(child != top);
    EXPECT_TRUE(child.Equals(ID(1024)));
    EXPECT_EQ(std::hash<ID>{}(child), std::hash<int32_t>{}(1024));
    try {
        ID zero = 0;
        (void)zero;
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Kind(), ExceptionKind::InvalidCast);
        EXPECT_STREQ(e.what(), "top level id cannot be 0");
    }
}

// ---- Long chains -------------------------------------------------------------------------------

[[gnu::noinline]] uintptr_t StackAddress() {
    // The empty asm counts as a side effect, which together with noinline keeps the call from
    // being optimised away. The address is that of this function's own frame, so only differences
    // between calls from the same place tell anything about depth.
    asm volatile("");
    return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

// Two states that hand over to each other until `remaining` runs out.
struct Chain {
    // Shared by both links through a reference and counted down once per entry, not once per
    // transition.
    int remaining = 0;
    bool suspend = false;
    std::vector<uintptr_t> depths;
};

class Link : public AsyncHierarchyStateMachine {
public:
    Link(AsyncHierarchyStateMachine* root, Chain& chain, int32_t trigger)
        : AsyncHierarchyStateMachine(root), chain_(chain), trigger_(trigger) {}

protected:
    Task<> EnteringAsync(IContext*, platform::CancellationToken token) override {
        // The rest of the hook then resumes from the frame loop, after the stack of the sender has
        // unwound.
        if (chain_.suspend) co_await platform::NextFrame();
        chain_.depths.push_back(StackAddress());
        // Decremented before the test, so the last entry sends nothing: a start value of 3 gives
        // three entries and two transitions.
        if (--chain_.remaining > 0) co_await SendTriggerAsync(trigger_, token);
    }

private:
    // Held by reference, so the chain must outlive the tree. The tests declare it before the root,
    // which destroys it after.
    Chain& chain_;
    int32_t trigger_;
};
struct Ping : Link {
    using Link::Link;
};
struct Pong : Link {
    using Link::Link;
};

std::unique_ptr<P> BuildChain(Chain& chain) {
    auto root = std::make_unique<P>();
    auto ping = std::make_shared<Ping>(root.get(), chain, kToB);
    auto pong = std::make_shared<Pong>(root.get(), chain, kToA);
    root->AddSubState(ping)
        .AddSubState(pong)
        .AddTransition(*ping, *pong, kToB)
        .AddTransition(*pong, *ping, kToA);
    // Moving the unique_ptr out leaves the P object where it is, so the root pointers given to the
    // links stay valid.
    return root;
}

// Counts transitions. The chains start with one more, because the first entry comes from entering
// the root and not from a trigger.
constexpr int kChainLength = 1000;

TEST_F(StateMachineTest, ChainAcrossFramesRunsAtConstantDepth) {
    Chain chain{kChainLength + 1, true, {}};
    auto root = BuildChain(chain);
    auto entered = root->EnterAsync(nullptr, {});
    int frames = 0;
    // The frame limit turns a stuck chain into a failed assertion rather than an endless loop; the
    // 10 extra frames are slack.
    while (!entered.IsCompleted() && frames < kChainLength + 10) {
        platform::FrameLoop::Main().Step(1.0 / 60.0);
        ++frames;
    }
    ASSERT_TRUE(entered.IsCompletedSuccessfully());
    ASSERT_EQ(chain.depths.size(), static_cast<size_t>(kChainLength + 1));
    auto [low, high] = std::minmax_element(chain.depths.begin(), chain.depths.end());
    // Each entry resumes from the frame step at the same nesting, so the recorded addresses must
    // be equal, not merely close.
    EXPECT_EQ(*high - *low, 0u) << "the stack grew by " << (*high - *low) << " bytes";
    const Lines logs = Logs();
    auto changes = std::count_if(logs.begin(), logs.end(), [](const std::string& line) {
        return line.find(" change sub state ") != std::string::npos;
    });
    // 1001 entries need 1000 changes, as the root's entry into Ping writes no change line.
    EXPECT_EQ(changes, kChainLength);
}

// Without a suspension every transition nests inside the entry that sent it: the depth is linear
// by the machine's own rules, so each level must stay small.
TEST_F(StateMachineTest, ChainThatNeverSuspendsCompletes) {
    Chain chain{kChainLength + 1, false, {}};
    auto root = BuildChain(chain);
    auto entered = root->EnterAsync(nullptr, {});
    ASSERT_TRUE(entered.IsCompletedSuccessfully());
    ASSERT_EQ(chain.depths.size(), static_cast<size_t>(kChainLength + 1));
    // The stack grows downwards here, so the first and shallowest entry has the highest address
    // and the difference is positive. A difference of 2,048,000 bytes over 1000 transitions would
    // give 2048 for each.
    const uintptr_t perTransition = (chain.depths.front() - chain.depths.back()) / kChainLength;
    RecordProperty("StackBytesPerTransition", static_cast<int>(perTransition));
    // At this limit a chain of 1000 transitions stays under 4,096,000 bytes of stack.
    EXPECT_LT(perTransition, 4096u);
}

}  // namespace
}  // namespace Quendar::Core
