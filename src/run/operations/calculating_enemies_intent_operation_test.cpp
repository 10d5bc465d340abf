/*
 * Checks how intents advance on a board that mixes living, dead, stepless and empty slots, first
 * with the pool running inline and then with a real worker. Inline runs finish within the call and
 * give the reference result; the others need the frame loop stepped by hand before the task can
 * complete. The inline switch and the main loop are shared by the whole process, so the fixture
 * resets them around each test.
 */
#include "run/operations/calculating_enemies_intent_operation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/frame_loop.h"
#include "platform/tasks/worker_pool.h"
#include "run/operations/testing/rules_ii_fixture.h"

namespace Game::Gameplay::Operations {
namespace {

// Holds the board builders, the readers for steps and clips, and the loop that drives a task to
// its end.
class CalculatingEnemiesIntentTest : public Testing::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        platform::FrameLoop::ResetForTesting();
    }
    void TearDown() override {
        // Undoes the inline mode a test may have left on, which would otherwise carry over into
        // the next one.
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
        RulesFixture::TearDown();
    }

    // Passing 0 as health makes the enemy dead, which is how the board gets its dead slot.
    std::shared_ptr<EnemyEntity> Enemy(int32_t configId, int32_t loopIndex, float health = 10) {
        auto enemy = std::make_shared<EnemyEntity>(GuidProvider::NewGid(EntityType::Enemy), Id(configId));
        enemy->intentManager.CurrentLoopIndex = loopIndex;
        enemy->StatManager().SetStat({StatType::CurrentHealth, health, EventContext::Empty});
        return enemy;
    }

    // Empty, new (-1), dead, last step, first step, empty, and an enemy without steps.
    std::vector<std::shared_ptr<EnemyEntity>> Board() {
        return {nullptr, Enemy(10, -1), Enemy(10, 1, 0), Enemy(10, 2), Enemy(10, 0), Enemy(11, -1)};
    }

    static std::vector<int32_t> Steps(const std::vector<std::shared_ptr<EnemyEntity>>& board) {
        std::vector<int32_t> steps;
        // An empty slot reads as -9, apart from the -1 of an enemy that has not started its loop.
        for (const auto& enemy : board) steps.push_back(enemy ? enemy->intentManager.CurrentLoopIndex : -9);
        return steps;
    }

    struct Shown {
        EntityId source;
        std::shared_ptr<Entity> entity;
        std::vector<std::string> intents;
        EventType eventType;
        // Lets whole lists be compared at once, with the entity compared by pointer, so a clip
        // must name the very enemy on the board.
        bool operator==(const Shown&) const = default;
    };
    static std::vector<Shown> Describe(const std::vector<AnimationClipPtr>& clips) {
        std::vector<Shown> shown;
        for (const auto& clip : clips) {
            EXPECT_EQ(clip->type(), AnimationClip::Type::ShowEnemiesIntents);
            const Clips::ShowEnemiesIntents data(*clip->data);
            shown.push_back({clip->sourceGuid, data.entity, data.intents, clip->eventContext.EventType});
        }
        return shown;
    }

    template <class T>
    static void StepUntilDone(const platform::Task<T>& task) {
        // The time limit turns a task that hangs into a failed check instead of a test run that
        // does not end.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
            platform::FrameLoop::Main().Step(0.016);
            std::this_thread::yield();
        }
        ASSERT_TRUE(task.IsCompleted());
    }

    const EventContext context{EventType::StartingTurn, nullptr, nullptr};
};

TEST_F(CalculatingEnemiesIntentTest, LivingEnemiesWithStepsMoveOnAndShowTheirNextStep) {
    platform::WorkerPool::SetInline(true);
    const auto board = Board();
    auto task = CalculatingEnemiesIntentOperation(board).ExecuteAsync(context);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // The dead enemy and the one without steps stay; the last step wraps to the first.
    EXPECT_EQ(Steps(board), (std::vector<int32_t>{-9, 0, 1, 0, 1, -1}));
    // Slots 1, 3 and 4 are the living ones with steps. They move from -1, 2 and 0 to 0, 0 and 1,
    // so the first two show the same intent.
    const std::vector<Shown> expected{{board[1]->guid, board[1], {"101"}, EventType::StartingTurn},
                                      {board[3]->guid, board[3], {"101"}, EventType::StartingTurn},
                                      {board[4]->guid, board[4], {"102", "103"}, EventType::StartingTurn}};
    EXPECT_EQ(Describe(task.Result()), expected);

    // With no slot able to advance, the task still succeeds and gives an empty list.
    auto none =
        CalculatingEnemiesIntentOperation({nullptr, Enemy(10, 0, 0), Enemy(11, -1)}).ExecuteAsync(context);
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_TRUE(none.Result().empty());
}

TEST_F(CalculatingEnemiesIntentTest, ARealWorkerGivesTheSameAndWritesBackOnTheMainThread) {
    platform::WorkerPool::SetInline(true);
    const auto inlineBoard = Board();
    auto inlined = CalculatingEnemiesIntentOperation(inlineBoard).ExecuteAsync(context);
    ASSERT_TRUE(inlined.IsCompletedSuccessfully());
    platform::WorkerPool::SetInline(false);

    const auto board = Board();
    EventContext changing = context;
    // The operation is a temporary destroyed at the end of this statement, so the task must finish
    // without it.
    auto task = std::make_unique<CalculatingEnemiesIntentOperation>(board)->ExecuteAsync(changing);
    // Copied at the call; and nothing is written before the main thread takes the result back.
    changing.EventType = EventType::Debugging;
    changing.Source = run->player;
    // Holds even if the worker is already done, because the frame loop has not been stepped since
    // the call.
    EXPECT_EQ(Steps(board), (std::vector<int32_t>{-9, -1, 1, 2, 0, -1}));
    StepUntilDone(task);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Steps(board), Steps(inlineBoard));
    const auto clips = task.Result();
    ASSERT_EQ(clips.size(), 3u);
    for (size_t i = 0; i < clips.size(); ++i) {
        EXPECT_EQ(clips[i]->eventContext, context);
        EXPECT_EQ(Clips::ShowEnemiesIntents(*clips[i]->data).intents,
                  Clips::ShowEnemiesIntents(*inlined.Result()[i]->data).intents);
    }
}

TEST_F(CalculatingEnemiesIntentTest, ACancelledTokenAdvancesNothing) {
    const auto board = Board();
    platform::CancellationTokenSource source;
    // Cancelled before the call, so the work does not start; the steps below must equal those of a
    // new board.
    source.Cancel();
    auto task = CalculatingEnemiesIntentOperation(board).ExecuteAsync(context, source.Token());
    StepUntilDone(task);
    EXPECT_TRUE(platform::IsCancellation(task.Error()));
    EXPECT_EQ(Steps(board), (std::vector<int32_t>{-9, -1, 1, 2, 0, -1}));
}

}  // namespace
}  // namespace Game::Gameplay::Operations
