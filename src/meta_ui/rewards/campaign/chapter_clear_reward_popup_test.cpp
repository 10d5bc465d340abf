/*
 * Drives the chapter popup through the popup controller and checks what its widgets end up
 * showing. The fixture builds states whose claim callback records into claims, shows them, and
 * reaches the loaded popup and its card row. Some tests call the row or its cards directly to
 * exercise a slide or a refused set-up. Timing checks advance the frame loop by hand in 10 ms
 * frames, so positions and alphas can be read in the middle of a motion.
 */
#include "meta_ui/rewards/campaign/chapter_clear_reward_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta_ui/rewards/campaign/chapter_element.h"
#include "meta_ui/rewards/campaign/testing/campaign_rewards_fixture.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/container_economy.h"

namespace Game::Frontend::UI::Popup {
namespace {

using MilestoneCard = ChapterElement::State;
using MilestoneType = MilestoneCard::Type;

std::string TextOf(platform::Text* text) {
    return text ? text->text() : "<none>";
}

// Shared helpers for building states, showing them and reading the cards' position, scale and
// alpha.
class ChapterClearRewardPopupTest : public Testing::CampaignRewardsFixture {
protected:
    // The cards go into a new shared list on every call. States compare that list by identity, so
    // two samples with equal cards still count as different states.
    std::shared_ptr<ChapterClearRewardPopup::State> Sample(std::vector<MilestoneCard> cards,
                                                           std::vector<Resource> rewards, LockState lock,
                                                           bool isClaim, bool isMoving = false) {
        return std::make_shared<ChapterClearRewardPopup::State>(
            std::make_shared<const std::vector<MilestoneCard>>(std::move(cards)), std::move(rewards), lock,
            isClaim, isMoving,
            ChapterClearRewardPopup::OnClickClaimCallback(
                [this](std::pair<int32_t, int32_t> claim) { claims.push_back(claim); }));
    }
    // The requested day sits in the middle, ten days from each neighbour: Cards(0, 20) gives days
    // 10, 20 and 30 of chapter 0.
    static std::vector<MilestoneCard> Cards(int32_t chapter, int32_t day) {
        return {MilestoneCard(chapter, day - 10, MilestoneType::Normal),
                MilestoneCard(chapter, day, MilestoneType::Normal),
                MilestoneCard(chapter, day + 10, MilestoneType::Normal)};
    }
    static std::vector<Resource> Diamonds(size_t count) {
        return std::vector<Resource>(count, Resource::Currency(RetentionLayer::CurrencyType::Diamond, 20));
    }
    // Shows the state and advances the loop until the task should be done. The ASSERT returns only
    // from this helper, so a failed show is recorded but the calling test carries on.
    void Show(std::shared_ptr<ChapterClearRewardPopup::State> state) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ChapterClearReward, std::move(state), {});
        Step(30);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    // Throws when the popup is not loaded, which ends the test with a message where returning a
    // reference through null would be undefined.
    ChapterClearRewardPopup& Chapter() {
        auto* popup = Loaded<ChapterClearRewardPopup>(PopupIndex::ChapterClearReward);
        if (!popup) throw std::runtime_error("the chapter popup is not loaded");
        return *popup;
    }
    ContainerChapterElement& Row() { return *Chapter().settings.containerChapterElement; }
    static float X(ChapterElement* card) { return card->Rect()->anchoredPosition().x; }
    static float Scale(ChapterElement* card) { return card->Rect()->localScale().x; }
    static float Alpha(ChapterElement* card) { return card->settings.canvasGroup->alpha(); }
    void Frames(int count, double seconds) { platform::FrameLoop::Main().RunFrames(count, seconds); }

    std::vector<std::pair<int32_t, int32_t>> claims;
};

// Runs four states through the same popup without hiding it in between, then checks the claim
// callback and the two ways to close. The order of the cases matters, because the last one relies
// on the cell count left by the one before.
TEST_F(ChapterClearRewardPopupTest, TheClaimOrTheConditionFollowsTheMiddleMilestone) {
    struct Case {
        const char* name;
        std::vector<MilestoneCard> cards;
        LockState lock;
        bool isClaim;
        size_t rewards;
        bool claimShown;
        const char* text;
        int32_t perRow;
    };
    const std::vector<MilestoneCard> cleared = {
        MilestoneCard::Empty, MilestoneCard(1, 60, MilestoneType::IsCleared), MilestoneCard::Empty};
    // The first case has 7 rewards and expects 4 per row, the cap; 2 and 3 rewards expect their
    // own count. "nothing waiting" is unlocked and still shows the text, because isClaim is true.
    for (const Case& c : {
             Case{"reached, waiting", Cards(0, 20), LockState::Unlocked, false, 7, true, nullptr, 4},
             Case{"not reached", Cards(0, 30), LockState::Locked, false, 2, false,
                  "Survive <#69e4f3>30</color> Days in <#69e4f3>Chapter 0</color> to claim", 2},
             Case{"nothing waiting", Cards(1, 60), LockState::Unlocked, true, 3, false,
                  "Survive <#69e4f3>60</color> Days in <#69e4f3>Chapter 1</color> to claim", 3},
             // No rewards: the grid keeps the last count.
             Case{"cleared card", cleared, LockState::Locked, false, 0, false,
                  "Clear <#69e4f3>Chapter 1</color> to claim", 3},
         }) {
        SCOPED_TRACE(c.name);
        Show(Sample(c.cards, Diamonds(c.rewards), c.lock, c.isClaim));
        auto& popup = Chapter();
        EXPECT_EQ(popup.settings.buttonClaim->gameObject().activeSelf(), c.claimShown);
        EXPECT_EQ(popup.settings.textSurvive->gameObject().activeSelf(), !c.claimShown);
        // The claimable case has no expected text, since the text object is inactive there and its
        // content is not updated.
        if (c.text) {
            EXPECT_EQ(TextOf(popup.settings.textSurvive), c.text);
        }
        EXPECT_EQ(popup.settings.containerRewards->settings.cellPerRow, c.perRow);
        EXPECT_EQ(popup.settings.containerRewards->ElementStates().size(), c.rewards);
    }
    // The claim hands back the middle card, whatever the sides show.
    Show(Sample({MilestoneCard::Empty, MilestoneCard(0, 40, MilestoneType::Normal),
                 MilestoneCard(1, 10, MilestoneType::Normal)},
                Diamonds(1), LockState::Unlocked, false));
    // The side cards are an empty one and chapter 1, day 10, so a recorded pair of {0, 40} can
    // only come from the middle.
    TapIn(Chapter(), "btn_claim");
    EXPECT_EQ(claims, (std::vector<std::pair<int32_t, int32_t>>{{0, 40}}));
    // Back and hide both close it.
    Show(Sample(Cards(0, 20), Diamonds(1), LockState::Locked, false));
    TapIn(Chapter(), "btn_hide");
    Step(30);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::None);
    // The backdrop, beside the panel.
    Show(Sample(Cards(0, 20), Diamonds(1), LockState::Locked, false));
    auto beside =
        platform::ScriptedPointer::CenterOf(*platform::AsRect(Find(&Chapter().gameObject(), "btn_back")));
    beside.y += 1000;
    pointer.Click(beside);
    Step(30);
    EXPECT_EQ(popups->GetTopPopup(), PopupIndex::None);
}

// Checks a set-up without a slide: three states fill the first three of four cards, and the fourth
// stays as the hidden spare that a later slide brings in.
TEST_F(ChapterClearRewardPopupTest, TheCardsReadTheirMilestoneAndTheMiddleOneIsSelected) {
    Show(Sample({MilestoneCard::Empty, MilestoneCard(0, 12, MilestoneType::Normal),
                 MilestoneCard(0, 20, MilestoneType::Normal)},
                Diamonds(1), LockState::Locked, false));
    const auto cards = Row().settings.chapterElements;
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(TextOf(cards[1]->settings.textDay), "<size=82>12</size>\n<size=30>Days</size>");
    EXPECT_EQ(TextOf(cards[1]->settings.textChapter), "Chapter 0");
    EXPECT_FLOAT_EQ(Alpha(cards[0]), 0) << "an empty card is invisible";
    EXPECT_EQ(TextOf(cards[0]->settings.textChapter), "Chapter -1");
    EXPECT_FLOAT_EQ(Alpha(cards[3]), 0) << "the spare starts hidden";
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Selection shows in three ways at once: the larger scale, the visible frame image and the
        // darkening object being off. Each is checked on the side cards too, where it must be the
        // opposite.
        const bool middle = i == 1;
        EXPECT_FLOAT_EQ(Scale(cards[i]), middle ? 1.3f : 1.f);
        EXPECT_FLOAT_EQ(cards[i]->settings.imageSelected->color().a, middle ? 1.f : 0.f);
        EXPECT_EQ(cards[i]->settings.darkensObjects.front()->activeSelf(), !middle);
        EXPECT_FLOAT_EQ(X(cards[i]), ContainerChapterElement::GetPosition(static_cast<int>(i)).x);
    }
    // A still set-up moves no card; a repeated selection changes nothing.
    auto again = cards[1]->ShowSelectionAsync(true, {});
    // No frame is run before this check, so the repeated selection has to complete at once,
    // without a tween.
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    // Showing an empty card leaves it invisible.
    auto shown = cards[0]->ShowAsync(0.25f, platform::Ease::OutQuad, {});
    Step(30);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(Alpha(cards[0]), 0);
    // A cleared card reads "Clear".
    (void)cards[2]->SetupAsync(MilestoneCard(1, 60, MilestoneType::IsCleared), {});
    EXPECT_EQ(TextOf(cards[2]->settings.textDay), "Clear");
}

// Follows a slide frame by frame. The new states describe the row as it will stand afterwards, so
// days 10, 20 and 30 go to the old middle card, the old right card and the spare.
TEST_F(ChapterClearRewardPopupTest, AMovingSetUpSlidesTheRowOneCardOnAndBlocksItsInput) {
    Show(Sample({MilestoneCard::Empty, MilestoneCard(0, 10, MilestoneType::Normal),
                 MilestoneCard(0, 20, MilestoneType::Normal)},
                Diamonds(1), LockState::Unlocked, false));
    // This is a copy of the card order. The set-up reorders the row's own list, and the checks
    // below need to know which card stood where.
    const auto before = Row().settings.chapterElements;
    auto* group = Row().settings.canvasGroup;
    auto slide = Row().SetupAsync({Cards(0, 20), true}, {});
    EXPECT_FALSE(group->interactable()) << "no taps while the row slides";
    auto* entering = before[3];
    EXPECT_EQ(entering->CardState(), MilestoneCard(0, 30, MilestoneType::Normal))
        << "the spare gets the new right card";
    EXPECT_EQ(before[1]->CardState(), MilestoneCard(0, 10, MilestoneType::Normal));
    EXPECT_EQ(before[2]->CardState(), MilestoneCard(0, 20, MilestoneType::Normal));
    // 10 ms frames: the entering card waits 0.17 s, then moves for 0.25 s.
    Frames(16, 0.01);
    // After 16 frames, 0.16 s have passed, less than the 0.17 s delay, so the card still waits at
    // 688, one 344 step beyond the right place.
    EXPECT_FLOAT_EQ(X(entering), 688);
    Frames(3, 0.01);
    EXPECT_LT(X(entering), 688);
    // These bring the total to 41 frames, or 0.41 s. The motion ends at 0.17 + 0.25 = 0.42 s, so
    // the card must be just short of its place.
    Frames(22, 0.01);
    EXPECT_GT(X(entering), 344);
    Frames(2, 0.01);
    // At 43 frames, 0.43 s, the motion is over and the card rests exactly on the right place.
    EXPECT_FLOAT_EQ(X(entering), 344);
    Frames(10, 0.01);
    ASSERT_TRUE(slide.IsCompletedSuccessfully());
    EXPECT_TRUE(group->interactable());
    const auto after = Row().settings.chapterElements;
    // The list has rotated by one: the card that left on the left side becomes the last entry,
    // ready to be the next spare.
    EXPECT_EQ(after, (std::vector<ChapterElement*>{before[1], before[2], before[3], before[0]}));
    // The expected places are -344, 0, 344 and 688, so the former left card has also been moved to
    // the waiting place on the far right.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(X(after[i]), -344.f + 344.f * static_cast<float>(i)) << "card " << i;
    EXPECT_FLOAT_EQ(Alpha(before[0]), 0) << "the leaving card waits hidden";
    // The new spare is the last child of its parent as well, so the hierarchy order agrees with
    // the list order.
    EXPECT_EQ(before[0]->gameObject().GetSiblingIndex(), before[0]->gameObject().parent()->childCount() - 1);
    EXPECT_FLOAT_EQ(Scale(after[1]), 1.3f);
    EXPECT_FLOAT_EQ(after[1]->settings.imageSelected->color().a, 1);
    EXPECT_FALSE(after[1]->settings.darkensObjects.front()->activeSelf());
    EXPECT_FLOAT_EQ(Scale(after[0]), 1);
    EXPECT_TRUE(after[0]->settings.darkensObjects.front()->activeSelf());
}

// Covers two refusals: too few states for the row, and too few cards to hold them. Both surface as
// a faulted task.
TEST_F(ChapterClearRewardPopupTest, ARowWithoutItsCardsOrStatesFailsNamingIt) {
    Show(Sample(Cards(0, 20), Diamonds(1), LockState::Locked, false));
    auto& row = Row();
    auto two =
        row.SetupAsync({{MilestoneCard::Empty, MilestoneCard(0, 10, MilestoneType::Normal)}, false}, {});
    ASSERT_TRUE(two.IsFaulted());
    // The inner catch inspects the message and rethrows, so one call checks both the text and that
    // an exception is thrown.
    EXPECT_THROW(
        {
            try {
                two.Result();
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find("ContainerChapterElement"), std::string::npos)
                    << e.what();
                throw;
            }
        },
        std::exception);
    // Removing the spare leaves three cards, one short of what a moving set-up needs even though
    // its three states are valid.
    row.settings.chapterElements.pop_back();
    auto few = row.SetupAsync({Cards(0, 20), true}, {});
    ASSERT_TRUE(few.IsFaulted());
    // This fault is never read through Result(), so it is marked as observed here.
    few.MarkObserved();
    EXPECT_TRUE(row.settings.canvasGroup->interactable()) << "a refused set-up leaves the row answering";
}

// Shows chapter 7 and then chapter 0 in the same popup, so the switch from picture to skeleton is
// checked as well as each result alone.
TEST_F(ChapterClearRewardPopupTest, TheChapterShowsItsSkeletonOrItsIconAndTheSkeletonFadesOnHide) {
    Show(Sample(Cards(7, 20), Diamonds(1), LockState::Locked, false));
    auto& popup = Chapter();
    EXPECT_TRUE(popup.settings.imageIconChapter->gameObject().activeSelf()) << "a chapter without a skin";
    EXPECT_FALSE(popup.settings.skeletonChapter->gameObject().activeSelf());
    Show(Sample(Cards(0, 20), Diamonds(1), LockState::Locked, false));
    auto* skeleton = popup.settings.skeletonChapter;
    ASSERT_TRUE(skeleton->gameObject().activeSelf());
    EXPECT_FALSE(popup.settings.imageIconChapter->gameObject().activeSelf());
    EXPECT_FALSE(skeleton->skeleton().skin().empty());
    ASSERT_NE(skeleton->animationState(), nullptr);
    EXPECT_FLOAT_EQ(skeleton->color().a, 1);
    // The hide task is kept and checked only at the end, because the fade has to be sampled while
    // the hide is still under way.
    auto hidden = GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(
        GameSystem::PopupIndex::ChapterClearReward, {});
    // Eight frames make 0.08 s of the 0.15 s fade, so the alpha must lie strictly between 1 and 0.
    Frames(8, 0.01);
    EXPECT_GT(skeleton->color().a, 0);
    EXPECT_LT(skeleton->color().a, 1);
    // Ten more frames make 0.18 s in total, past the end of the fade.
    Frames(10, 0.01);
    EXPECT_FLOAT_EQ(skeleton->color().a, 0);
    Step(30);
    EXPECT_TRUE(hidden.IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
