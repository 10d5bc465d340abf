/*
 * Checks the scope stack with TriggerScope as its data: how scopes are numbered and queue events,
 * where clips go on a drop or a reset, and what a reused record still holds. The records come from
 * a process-wide pool, so a stack here may be given records that an earlier test used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/console.h"
#include "run/combat_model/animation_clip.h"
#include "run/trigger_scope.h"

namespace Game {
namespace {

using Mode = AnimationClip::QueueMode;

// Each call makes a distinct object, and the tests compare clips by pointer, so an equal vector
// means the same clips in the same order.
AnimationClipPtr NewClip() {
    return std::make_shared<AnimationClip>(AnimationClip::Type::Interval);
}

TEST(ScopeTest, OpeningQueuesOnlyRealEventsAndNumbersScopes) {
    Scope<TriggerScope> stack;
    stack.New("quiet", EventContext());
    EXPECT_TRUE(stack.scopeContexts.empty());
    EXPECT_EQ(stack.CurrentScopeID(), 1);
    EXPECT_EQ(stack.current().level, 1);
    EXPECT_EQ(stack.current().name, "quiet");

    // The count is 1 and not 2 because the first scope was opened with an event of type None.
    stack.New("attack", EventContext(EventType::Attacking, nullptr, nullptr));
    ASSERT_EQ(stack.scopeContexts.Count(), 1u);
    EXPECT_EQ(stack.scopeContexts.begin()->EventType, EventType::Attacking);
    EXPECT_EQ(stack.CurrentScopeID(), 2);
    EXPECT_EQ(stack.current().level, 2);
}

TEST(ScopeTest, DroppingTheRootLogsAndChangesNothing) {
    platform::ConsoleCapture console;
    Scope<TriggerScope> stack;
    stack.current().AppendAnimationClip(NewClip());
    // The call returns before anything is dropped, so the clip survives.
    stack.DropCurrentScope();
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "Cannot drop root scope"));
    EXPECT_EQ(stack.CurrentScopeID(), 0);
    EXPECT_EQ(stack.current().animationClips.size(), 1u);
}

TEST(ScopeTest, ResetDiscardsTheInnermostClipsAndMovesTheRestToTheRoot) {
    Scope<TriggerScope> stack;
    auto dead = std::make_shared<Entity>(EntityId(300000001), Id(10), EntityType::Enemy);
    stack.current().deadEntitiesInScope.push_back(dead);
    stack.CurrentData().AddPassiveTrigger(EventContext(EventType::Slain, nullptr, nullptr));
    std::vector<AnimationClipPtr> clips = {NewClip(), NewClip(), NewClip()};
    for (const char* name : {"A", "B", "C"}) {
        stack.New(name, EventContext(EventType::Attacking, nullptr, nullptr));
        // Ids run from 1 to 3 here, so A, B and C get clips 0, 1 and 2.
        stack.current().AppendAnimationClip(clips[stack.CurrentScopeID() - 1]);
    }
    // C is innermost and loses clip 2. Dropping B hands clip 1 to A, which then holds 0 and 1, and
    // dropping A hands both to the root.
    stack.Reset();
    EXPECT_EQ(stack.CurrentScopeID(), 0);
    EXPECT_EQ(stack.current().animationClips, (std::vector<AnimationClipPtr>{clips[0], clips[1]}));
    EXPECT_TRUE(stack.scopeContexts.empty());
    // The root keeps what it recorded itself.
    EXPECT_EQ(stack.current().deadEntitiesInScope.size(), 1u);
    EXPECT_EQ(stack.CurrentData().passiveTrigger.size(), 1u);
    // The counter restarted too: without that this scope would be number 4.
    stack.New("next", EventContext());
    EXPECT_EQ(stack.CurrentScopeID(), 1);
}

TEST(ScopeTest, ADroppedScopesClipsStartANewGroupAndKeepTheirGrouping) {
    Scope<TriggerScope> stack;
    auto x = NewClip(), a = NewClip(), b = NewClip();
    stack.current().AppendAnimationClip(x);
    stack.New("inner", EventContext());
    stack.current().JoinAnimationClip(a);
    stack.current().JoinAnimationClip(b);
    // The drop turns the first clip from Join to Append, so the group does not merge with x, while
    // b stays joined to a.
    stack.DropCurrentScope();
    EXPECT_EQ(stack.current().animationClips, (std::vector<AnimationClipPtr>{x, a, b}));
    EXPECT_EQ(a->queueMode, Mode::Append);
    EXPECT_EQ(b->queueMode, Mode::Join);
    EXPECT_EQ(a.use_count(), 2);  // moved, not copied: the stack and this test
}

TEST(ScopeTest, AReusedRecordIsLikeANewOne) {
    Scope<TriggerScope> stack;
    stack.New("first", EventContext());
    ScopeData<TriggerScope>* first = &stack.current();
    stack.New("child", EventContext());
    // The child's record enters the pool first, so the later return of the first record puts that
    // one on top.
    stack.DropCurrentScope();
    first->deadEntitiesInScope.push_back(
        std::make_shared<Entity>(EntityId(300000001), Id(10), EntityType::Enemy));
    // TryReset does not touch the data member, so clearing this trigger is up to the data's own
    // open and drop calls.
    first->data.AddPassiveTrigger(EventContext(EventType::Slain, nullptr, nullptr));
    first->animationClips.push_back(NewClip());
    stack.Reset();

    // The record just dropped is the one the pool hands out next.
    stack.New("reused", EventContext());
    ScopeData<TriggerScope>& reused = stack.current();
    EXPECT_EQ(&reused, first);
    EXPECT_EQ(reused.name, "reused");
    EXPECT_EQ(reused.level, 1);
    EXPECT_EQ(reused.parent->ID, 0);
    EXPECT_TRUE(reused.deadEntitiesInScope.empty());
    EXPECT_TRUE(reused.animationClips.empty());
    EXPECT_TRUE(reused.data.passiveTrigger.empty());
}

}  // namespace
}  // namespace Game
