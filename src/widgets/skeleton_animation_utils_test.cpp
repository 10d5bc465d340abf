/*
 * Checks how a character graphic is set up from a configured animation row and then played by clip
 * name or by emotion. The fixture installs a small table and an empty skeleton graphic before a
 * test and resets the loader after it. Set-up hands back a task that the tests advance with Step,
 * and its outcome is told apart as an error result, a fault or a cancellation. Playback is tried
 * after a set-up that succeeded, since it needs the animation state made there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/character_animation_config.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/testing/ui_fixture.h"
#include "widgets/skeleton_animation_utils.h"

namespace Game::Widgets {
namespace {

using Utils = SkeletonAnimationUtils;
using Emotion = ActorState::Emotion;

// The shipped placeholder skeleton under two rows, and one row whose skeleton is not catalogued.
class SkeletonAnimationUtilsTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto set = std::make_shared<Config::TableSet>();
        // Row 1 is the good case, row 2 asks for a skin that must fail and row 3 for a skeleton
        // that cannot be loaded. A failed assertion here leaves SetUp before Install, and
        // GoogleTest then skips the test body.
        auto rows = std::make_shared<Config::CharacterAnimationConfig>();
        ASSERT_FALSE(
            rows->SetRecords(
                    {{1, "hero_warrior", "default"}, {2, "hero_rogue", "nope"}, {3, "nowhere", "default"}})
                .IsErr());
        set->CharacterAnimationConfig = rows;
        Config::Loader::Install(set);
        graphic = Node("hero", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100})
                      ->AddComponent<platform::SkeletonGraphic>();
    }
    void TearDown() override {
        Config::Loader::ResetForTesting();
        UiFixture::TearDown();
    }
    platform::SkeletonGraphic* graphic = nullptr;
};

TEST_F(SkeletonAnimationUtilsTest, SetsUpByRowAndPlaysByNameAndEmotion) {
    // Id 99 has no row, so the task is complete without a Step and carries an error result; a load
    // that fails, as with row 3 below, faults the task instead.
    auto missing = Utils::SetupCharacterGraphicAsync(*graphic, 99);
    ASSERT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_TRUE(missing.Result().IsErr());
    EXPECT_FALSE(missing.Result().Value);
    EXPECT_EQ(graphic->skeletonData(), nullptr);  // untouched

    auto setup = Utils::SetupCharacterGraphicAsync(*graphic, 1);
    Step(2);
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    ASSERT_FALSE(setup.Result().IsErr());
    EXPECT_TRUE(setup.Result().Value);
    EXPECT_EQ(graphic->skeleton().skin(), "default");
    ASSERT_NE(graphic->animationState(), nullptr);

    EXPECT_EQ(Utils::SetAnimation(*graphic, Utils::Name::GetHit, false)->name(), "GetHit");
    EXPECT_EQ(Utils::SetAnimation(*graphic, Emotion::Happy, true)->name(), "Idle");  // none named Happy
    EXPECT_EQ(Utils::SetAnimation(*graphic, Emotion::Normal, true)->name(), "Idle");
    const auto playing = Utils::SetAnimation(*graphic, Utils::Name::Attack, false);
    EXPECT_EQ(Utils::AddAnimation(*graphic, Utils::Name::Idle, true, 0), playing);  // the one still playing
    EXPECT_EQ(Utils::GetCurrentEntry(*graphic), playing);
}

TEST_F(SkeletonAnimationUtilsTest, AFailedOrCancelledLoadEndsTheAwaitable) {
    auto failed = Utils::SetupCharacterGraphicAsync(*graphic, 3);
    Step(2);
    ASSERT_TRUE(failed.IsFaulted());
    failed.MarkObserved();
    EXPECT_EQ(graphic->skeletonData(), nullptr);

    platform::CancellationTokenSource source;
    // Cancelled before the first Step, while the load is still pending, so the graphic must stay
    // without skeleton data although row 1 is valid.
    auto cancelled = Utils::SetupCharacterGraphicAsync(*graphic, 1, source.Token());
    source.Cancel();
    Step(2);
    ASSERT_TRUE(cancelled.IsCanceled());
    cancelled.MarkObserved();
    EXPECT_EQ(graphic->skeletonData(), nullptr);

    // An unknown skin is the skeleton's own argument error.
    auto badSkin = Utils::SetupCharacterGraphicAsync(*graphic, 2);
    Step(2);
    EXPECT_TRUE(badSkin.IsFaulted());
    badSkin.MarkObserved();
}

}  // namespace
}  // namespace Game::Widgets
