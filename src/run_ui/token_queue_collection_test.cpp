#include "run_ui/token_queue_collection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/grabber_config.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/random/testing/scripted_random_source.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"
#include "widgets/base/particle_attractor_controller.h"

namespace Game::RunUI {
namespace {

// Tokens drop in at (600, 300), enter at x 600 and line up from x 0, 100 apart; the use point is
// at x -200. Entering at 1000 units/s, moving up at 500, a used token turns to 90 degrees.
class TokenQueueTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto* root = Node("Tokens", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 800});
        auto rect = [&](const char* name, platform::Vector2 at) {
            return &R(Node(name, root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {10, 10}));
        };
        queue = root->AddComponent<TokenQueueCollection>();
        queue->container = &R(root);
        queue->settings.dropRect = rect("Drop", {600, 300});
        queue->settings.startRect = rect("Start", {600, 0});
        queue->settings.endRect = rect("End", {0, 0});
        queue->settings.useRect = rect("Use", {-200, 0});
        queue->settings.config = {100, 1000, 500, 90};
        auto* token = Node("Token", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 80});
        auto* element = token->AddComponent<TokenQueueElement>();
        element->settings.image = token->AddComponent<platform::Image>();
        token->SetActive(false);
        queue->elementPrefab = element;
        Step();
    }
    void TearDown() override {
        Config::Loader::ResetForTesting();
        Widgets::ParticleAttractorController::ResetForTesting();
        UiFixture::TearDown();
    }

    void Run(float seconds) {
        platform::FrameLoop::Main().RunFrames(static_cast<int>(seconds * 100 + 0.5f), 0.01);
    }
    float X(size_t i) const { return queue->elements[i]->RectTransform()->localPosition().x; }

    // The elements, the states and the element queue's entries hold the same tokens in order.
    void ExpectMatched(const std::vector<int32_t>& ids) const {
        ASSERT_EQ(queue->elements.size(), ids.size());
        ASSERT_EQ(queue->elementStates().size(), ids.size());
        ASSERT_EQ(queue->elementQueue()->queue.size(), ids.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(queue->elementStates()[i].tokenConfigId, ids[i]) << i;
            EXPECT_EQ(queue->elementQueue()->queue[i]->element, queue->elements[i]) << i;
        }
    }

    TokenQueueCollection* queue = nullptr;
};

TEST_F(TokenQueueTest, OnlyTokensAfterTheFirstWaitTheSpacingAndEachTakesAWholeDegreeTurn) {
    platform::testing::ScopedScriptedRandom random({}, {37, 359});
    auto first = queue->PushItemAsync(1, {});
    Run(0.03f);  // the zero-length placing tween, the set-up, then one frame
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    ExpectMatched({1});
    EXPECT_EQ(random->counters->lastIntMin, 0);
    EXPECT_EQ(random->counters->lastIntMax, 360);
    // Drawn 37; the slide has spun it by 90 degrees a second since.
    EXPECT_NEAR(queue->elements[0]->transform().localEulerAngles().z, 37, 2);

    auto second = queue->PushItemAsync(2, {});
    Run(0.25f);
    EXPECT_FALSE(second.IsCompleted());  // the 0.3 s spacing
    Run(0.1f);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    ExpectMatched({1, 2});
    Run(1);
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_FLOAT_EQ(X(1), 100);
    EXPECT_TRUE(queue->elementQueue()->queue[0]->AtFirstPosition());
}

TEST_F(TokenQueueTest, PopLossAndClearOnAnEmptyQueueCompleteAtOnceAndChangeNothing) {
    EXPECT_TRUE(queue->PopAsync({}).IsCompletedSuccessfully());
    EXPECT_TRUE(queue->LostAsync({}).IsCompletedSuccessfully());
    queue->Clear();
    EXPECT_TRUE(queue->elements.empty());
    EXPECT_TRUE(queue->elementStates().empty());
}

TEST_F(TokenQueueTest, APopSendsTheHeadToTheUsePointInItsSignedTimeAndTheRestMoveUp) {
    for (int32_t id : {1, 2, 3}) {
        queue->PushItemAsync(id, {}).Forget();
        Run(0.4f);
    }
    Run(2);
    ExpectMatched({1, 2, 3});
    TokenQueueElement* head = queue->elements[0];
    std::weak_ptr<platform::Component> headAlive = head->weak_from_this();

    auto pop = queue->PopAsync({});
    Run(0.1f);  // (0 - -200) / 1000 = 0.2 s
    EXPECT_FALSE(pop.IsCompleted());
    EXPECT_GT(head->RectTransform()->localPosition().x, -200);
    EXPECT_LT(head->RectTransform()->localPosition().x, 0);
    Run(0.11f);
    EXPECT_TRUE(pop.IsCompletedSuccessfully());
    EXPECT_FALSE(headAlive.lock() && headAlive.lock()->IsAlive());
    ExpectMatched({2, 3});
    Run(1);
    EXPECT_FLOAT_EQ(X(0), 0);
    EXPECT_FLOAT_EQ(X(1), 100);
}

TEST_F(TokenQueueTest, ALossWaitsForTheHeadToSettleThenSmokesItAway) {
    queue->PushItemAsync(4, {}).Forget();
    Run(0.05f);
    queue->PushItemAsync(5, {}).Forget();
    Run(0.05f);
    auto loss = queue->LostAsync({});
    Run(0.3f);
    EXPECT_FALSE(loss.IsCompleted());  // 600 units at 1000/s: still sliding
    Run(0.5f);
    EXPECT_TRUE(loss.IsCompletedSuccessfully());
    ExpectMatched({5});
    Run(1);
    EXPECT_FLOAT_EQ(X(0), 0);  // the rest moved up
}

TEST_F(TokenQueueTest, PushesPopsLossesAndClearsKeepTheThreeSequencesTogether) {
    // Token clips play one after another, so each push ends before the next starts.
    queue->PushItemAsync(1, {}).Forget();
    Run(0.05f);
    queue->PushItemAsync(2, {}).Forget();
    Run(1);
    ExpectMatched({1, 2});
    queue->PopAsync({}).Forget();
    Run(0.5f);
    ExpectMatched({2});
    queue->PushItemAsync(3, {}).Forget();
    Run(1);
    ExpectMatched({2, 3});
    queue->PushItemAsync(4, {}).Forget();
    Run(1);
    ExpectMatched({2, 3, 4});
    queue->LostAsync({}).Forget();
    Run(1);
    ExpectMatched({3, 4});
    queue->Clear();
    ExpectMatched({});
    queue->PushItemAsync(5, {}).Forget();
    Run(0.05f);
    ExpectMatched({5});
}

// The battle can end (a Clear) while a push is still placing or spacing its token: the push ends
// without entering anything, whether it was placing its element or waiting out the spacing.
TEST_F(TokenQueueTest, AClearDuringAPushEndsThePushWithNothingLeftBehind) {
    queue->PushItemAsync(1, {}).Forget();
    Run(0.05f);
    for (float into : {0.0f, 0.1f}) {  // placing, then spacing
        SCOPED_TRACE(into);
        auto push = queue->PushItemAsync(2, {});
        Run(into);
        queue->Clear();
        ExpectMatched({});
        Run(0.5f);
        EXPECT_TRUE(push.IsCompleted());
        EXPECT_FALSE(push.IsFaulted() && !push.IsCanceled());
        push.MarkObserved();
        ExpectMatched({});
        queue->PushItemAsync(1, {}).Forget();
        Run(0.05f);
        ExpectMatched({1});
    }
}

// A push stopped after it took its element leaves that element at the tail without a state; the
// next push takes it again, and a Clear removes it.
TEST_F(TokenQueueTest, ACancelledPushLeavesItsElementForTheNextPush) {
    queue->PushItemAsync(1, {}).Forget();
    Run(0.05f);
    for (float into : {0.0f, 0.1f}) {  // while placing, while spacing
        SCOPED_TRACE(into);
        platform::CancellationTokenSource stop;
        auto push = queue->PushItemAsync(2, stop.Token());
        Run(into);
        stop.Cancel();
        Run(0.05f);
        EXPECT_TRUE(push.IsCanceled());
        push.MarkObserved();
        ASSERT_EQ(queue->elements.size(), 2u);
        TokenQueueElement* left = queue->elements[1];
        EXPECT_EQ(queue->elementStates().size(), 1u);
        EXPECT_EQ(queue->elementQueue()->queue.size(), 1u);

        auto next = queue->PushItemAsync(3, {});
        Run(0.4f);
        EXPECT_TRUE(next.IsCompletedSuccessfully());
        ExpectMatched({1, 3});
        EXPECT_EQ(queue->elements[1], left);
        queue->PopAsync({}).Forget();
        Run(1);
        ExpectMatched({3});
        queue->Clear();
        queue->PushItemAsync(1, {}).Forget();
        Run(0.05f);
        ExpectMatched({1});
    }
    // Left behind, then cleared away.
    platform::CancellationTokenSource stop;
    auto push = queue->PushItemAsync(2, stop.Token());
    stop.Cancel();
    Run(0.05f);
    push.MarkObserved();
    ASSERT_EQ(queue->elements.size(), 2u);
    queue->Clear();
    EXPECT_TRUE(queue->elements.empty());
    ExpectMatched({});
}

// Grabber 1 shows item 1001's icon; grabber 99 has no row.
TEST_F(TokenQueueTest, ATokensIconIsItsGrabbersItemIconAndAGrabberWithoutARowHasNone) {
    auto set = std::make_shared<Config::TableSet>();
    auto grabbers = std::make_shared<Config::GrabberConfig>();
    std::vector<Config::GrabberRecord> rows(1);
    rows[0].id = 1;
    rows[0].iconId = Id(1001);
    ASSERT_FALSE(grabbers->SetRecords(rows).IsErr());
    set->GrabberConfig = grabbers;
    Config::Loader::Install(set);
    platform::AssetCatalogue::Main().Register(
        {"icon_item_1001", "sprite", "sprites/icon_item_placeholder.png", {{"region", {0, 0, 70, 70}}}});
    platform::ConsoleCapture console;

    queue->PushItemAsync(1, {}).Forget();
    Run(0.4f);
    queue->PushItemAsync(99, {}).Forget();
    Run(0.4f);
    ExpectMatched({1, 99});
    EXPECT_TRUE(queue->elements[0]->settings.image->sprite());
    EXPECT_FALSE(queue->elements[1]->settings.image->sprite());
    const auto errors = console.Texts(platform::ConsoleLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Key 99 not found"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace Game::RunUI
