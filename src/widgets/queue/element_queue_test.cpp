/*
 * Runs an element queue through a table of scenarios, each pairing a config with a lambda that
 * enqueues, dequeues, clears or cancels and then checks positions, spin and flags. The fixture
 * builds the row and owns the elements, while the queue's entries hold plain pointers to them, so
 * the elements must outlive the moves. Cases advance time through Run in 0.1 s frames, which ties
 * each expected value to a frame count. A second test covers the config check and the duration
 * formula without a scene.
 */
#include "widgets/queue/element_queue.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"

namespace Game {
namespace {

using platform::Vector2;

// An element over a scene node it doesn't own. Its cancellation source is public, so a case can
// signal destruction while the node stays readable.
class TestElement : public IElementQueue {
public:
    explicit TestElement(platform::GameObject* node) : node_(node) {}
    platform::RectTransform* RectTransform() const override { return platform::AsRect(node_); }
    platform::CancellationToken destroyCancellationToken() const override { return destroyed.Token(); }
    // Local to the row, the same space as the queue's slot positions.
    float x() const { return RectTransform()->localPosition().x; }
    float spin() const { return RectTransform()->localEulerAngles().z; }

    platform::CancellationTokenSource destroyed;

private:
    platform::GameObject* node_;
};

// Slots 100 apart from x 0; arrivals from x 1000 at 1000 units/s, move-ups at 500, 90 degrees/s.
constexpr ElementQueueConfig kConfig{100, 1000, 500, 90};

// Members are public because the case lambdas reach them through an ElementQueueTest reference,
// and a derived test class can't use protected members through a reference to its base.
class ElementQueueTest : public platform::testing::UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        row = Node("Row", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {2000, 200});
    }
    // Steps of 0.1 s.
    void TearDown() override { UiFixture::TearDown(); }
    // Rounds to the nearest whole frame, so float error can't drop one: 0.3 gives int(3.5) = 3
    // frames, and 0 gives none.
    void Run(float seconds) {
        platform::FrameLoop::Main().RunFrames(static_cast<int>(seconds * 10 + 0.5f), 0.1);
    }

    // The default start matches the queue's start position, so an element made without an argument
    // travels the whole path.
    TestElement& Make(float startX = 1000) {
        auto* node = Node("Element", row, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {startX, 0}, {80, 80});
        elements.push_back(std::make_unique<TestElement>(node));
        return *elements.back();
    }
    ElementQueueDataPtr Enqueue(ElementQueue& queue, float startX = 1000) {
        return queue.EnqueueElement(queue.CreateEnqueueElement(&Make(startX)));
    }

    platform::GameObject* row = nullptr;
    // Held by pointer, so the addresses given to the queue stay valid when the vector grows.
    std::vector<std::unique_ptr<TestElement>> elements;
};

TEST_F(ElementQueueTest, MovesItsElementsAsTheOwnerAsks) {
    struct Case {
        std::string name;
        ElementQueueConfig config;
        std::function<void(ElementQueueTest&, ElementQueue&)> run;
    };
    const Case cases[] = {
        {"the first ends at the end position, set at the front; the second one slot behind", kConfig,
         [](ElementQueueTest& t, ElementQueue& q) {
             auto a = t.Enqueue(q);
             auto b = t.Enqueue(q);
             // Holding slot 0 isn't enough; the flag is set only on arrival.
             EXPECT_FALSE(a->AtFirstPosition());
             // The first element covers 1000 units at 1000 units/s, so ten frames finish both
             // moves.
             t.Run(1);
             EXPECT_FLOAT_EQ(t.elements[0]->x(), 0);
             EXPECT_TRUE(a->AtFirstPosition());
             EXPECT_FLOAT_EQ(t.elements[1]->x(), 100);
             EXPECT_FALSE(b->AtFirstPosition());
             EXPECT_EQ(a->entityId, EntityId(0));
         }},
        {"the arrival is timed from the start position, wherever the element stands", kConfig,
         [](ElementQueueTest& t, ElementQueue& q) {
             t.Enqueue(q, 500);  // 1 s (from 1000), not 0.5 s (from 500)
             t.Run(0.5f);
             // The ease 1 - (1 - t)^2 gives 0.75 at t = 0.5, so x is 500 - 375 = 125. A duration
             // measured from 500 would already have brought it to 0.
             EXPECT_NEAR(t.elements[0]->x(), 500 - 0.75f * 500, 0.5f);  // half-way on the default ease
             t.Run(0.5f);
             EXPECT_FLOAT_EQ(t.elements[0]->x(), 0);
         }},
        {"enqueue three, dequeue one: the rest move up and the new front is marked", kConfig,
         [](ElementQueueTest& t, ElementQueue& q) {
             auto a = t.Enqueue(q);
             auto b = t.Enqueue(q);
             auto c = t.Enqueue(q);
             t.Run(1);
             auto up = q.DequeueElementAsync({});
             // The front entry is gone before any frame runs, so the owner sees the new order at
             // once, while the moves are still under way.
             ASSERT_EQ(q.queue.size(), 2u);
             EXPECT_EQ(q.queue[0], b);
             EXPECT_FLOAT_EQ(t.elements[0]->x(), 0);  // the departing element is the owner's
             t.Run(0.1f);
             EXPECT_FALSE(up.IsCompleted());  // 100 units at 500/s
             // The second frame makes up the 0.2 s; both remaining elements shift by 100 units, so
             // they arrive together.
             t.Run(0.1f);
             EXPECT_TRUE(up.IsCompleted());
             EXPECT_FLOAT_EQ(t.elements[1]->x(), 0);
             EXPECT_FLOAT_EQ(t.elements[2]->x(), 100);
             EXPECT_TRUE(b->AtFirstPosition());
             EXPECT_FALSE(c->AtFirstPosition());
             EXPECT_TRUE(a->AtFirstPosition());  // never turned off
         }},
        {"an arrival interrupted by a move-up reaches its new slot, timed from where it stood", kConfig,
         [](ElementQueueTest& t, ElementQueue& q) {
             t.Enqueue(q);
             auto b = t.Enqueue(q);
             t.Run(0.3f);
             const float x = t.elements[1]->x();
             // Checks that the element is still short of slot 1, otherwise no arrival would be
             // interrupted.
             ASSERT_GT(x, 100);
             auto up = q.DequeueElementAsync({});
             // The new target is x 0, so the distance left is x itself, covered at the move-up
             // speed.
             const float duration = x / 500;
             // With the rounding in Run this is floor(10 * duration - 1) frames, at least one
             // short of the end, and the two frames run below then pass it. A duration of 1.04 s
             // gives 9 frames (0.9 s), then 11 (1.1 s).
             t.Run(duration - 0.15f);
             EXPECT_FALSE(up.IsCompleted());
             EXPECT_GT(t.elements[1]->x(), 0);
             t.Run(0.2f);
             EXPECT_TRUE(up.IsCompleted());
             EXPECT_FLOAT_EQ(t.elements[1]->x(), 0);
             EXPECT_TRUE(b->AtFirstPosition());
             // An arrival still running would pull the element back towards x 100.
             t.Run(1);
             EXPECT_FLOAT_EQ(t.elements[1]->x(), 0);  // the killed arrival never resumes
         }},
        {"a travelling element spins by the accumulated delta", kConfig,
         [](ElementQueueTest& t, ElementQueue& q) {
             t.Enqueue(q);
             t.Run(0.5f);
             EXPECT_NEAR(t.elements[0]->spin(), 45, 0.01f);
             t.Run(2);
             // The move lasts 1 s at 90 degrees/s, so the angle stays at 90 although 2.5 s have
             // passed.
             EXPECT_NEAR(t.elements[0]->spin(), 90, 0.01f);  // only while it moves
         }},
        {"no spin with a rotation of 0", ElementQueueConfig{100, 1000, 500, 0},
         [](ElementQueueTest& t, ElementQueue& q) {
             t.Enqueue(q);
             t.Run(1);
             EXPECT_FLOAT_EQ(t.elements[0]->x(), 0);
             EXPECT_FLOAT_EQ(t.elements[0]->spin(), 0);
         }},
        {"a cleared queue forgets its entries and stops none of their moves", kConfig,
         [](ElementQueueTest& t, ElementQueue& q) {
             auto a = t.Enqueue(q);
             t.Run(0.3f);
             q.Clear();
             EXPECT_TRUE(q.queue.empty());
             t.Run(1);
             EXPECT_FLOAT_EQ(t.elements[0]->x(), 0);
             // The arrival still marks its entry after the queue has dropped it; here the local
             // pointer also keeps the entry alive for the check.
             EXPECT_TRUE(a->AtFirstPosition());
             t.Enqueue(q);  // slot 0 again
             t.Run(1);
             EXPECT_FLOAT_EQ(t.elements[1]->x(), 0);
         }},
        {"dequeuing an empty queue completes at once", kConfig,
         [](ElementQueueTest&, ElementQueue& q) {
             // With nothing to move there is nothing to wait for, so the task is complete before
             // any frame runs.
             auto up = q.DequeueElementAsync({});
             EXPECT_TRUE(up.IsCompleted());
             EXPECT_FALSE(up.IsFaulted());
         }},
        {"a destroyed element's arrival stops where it stands", kConfig,
         [](ElementQueueTest& t, ElementQueue& q) {
             auto a = t.Enqueue(q);
             t.Run(0.5f);
             t.elements[0]->destroyed.Cancel();
             const float x = t.elements[0]->x();
             t.Run(1);
             EXPECT_FLOAT_EQ(t.elements[0]->x(), x);
             // A killed arrival must not count as having reached the front.
             EXPECT_FALSE(a->AtFirstPosition());
         }},
        {"a cancelled move-up kills the moves and ends with the cancellation", kConfig,
         [](ElementQueueTest& t, ElementQueue& q) {
             t.Enqueue(q);
             auto b = t.Enqueue(q);
             t.Run(1);
             platform::CancellationTokenSource cancel;
             auto up = q.DequeueElementAsync(cancel.Token());
             // One frame is half of the 0.2 s move-up, so the cancellation lands while the element
             // is between slots.
             t.Run(0.1f);
             cancel.Cancel();
             // Zero frames: the task has to end without game time passing.
             t.Run(0);
             EXPECT_TRUE(up.IsCanceled());
             EXPECT_ANY_THROW(up.Result());
             const float x = t.elements[1]->x();
             // Above 0 shows that the cancelled move wasn't snapped to its target slot.
             EXPECT_GT(x, 0);
             t.Run(1);
             EXPECT_FLOAT_EQ(t.elements[1]->x(), x);
             EXPECT_FALSE(b->AtFirstPosition());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp once, so each pass tears down first; the
        // framework's own TearDown then pairs with the last SetUp. The old elements point at nodes
        // of the previous scene and are dropped, so elements[0] is the case's own first element.
        TearDown();
        SetUp();
        elements.clear();
        ElementQueue queue({1000, 0}, {0, 0}, c.config);
        c.run(*this, queue);
    }
}

TEST(ElementQueueConfigTest, RefusesSpeedsThatAreNotPositive) {
    EXPECT_EQ(CheckElementQueueConfig(kConfig), "");
    // Zero is refused as well as negatives. Only the field name is looked for, which leaves the
    // wording of the message free.
    EXPECT_NE(CheckElementQueueConfig({100, 0, 500, 0}).find("enqueueSpeed"), std::string::npos);
    EXPECT_NE(CheckElementQueueConfig({100, 1000, -1, 0}).find("queueUpSpeed"), std::string::npos);
    // Only x counts: |100 - 300| / 400 = 0.5. Including the 12 units of y would give about 0.5009
    // and fail.
    EXPECT_FLOAT_EQ(ElementQueue::CalculateDuration({300, 5}, {100, -7}, 400), 0.5f);
}

}  // namespace
}  // namespace Game
