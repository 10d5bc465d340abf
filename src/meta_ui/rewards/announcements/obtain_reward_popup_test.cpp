// The obtained-rewards grid from its layout, opened by the grant operations through the real popup
// controller, stepped on a fine clock and tapped with the scripted pointer.
#include "meta_ui/rewards/announcements/obtain_reward_popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/ui/interaction_layout_readers.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/rewards/announcements/testing/announcement_popup_fixture.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/service_port.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_element.h"
#include "widgets/economy_layout_readers.h"

namespace Game::Frontend::UI::Popup {
namespace {

using Navigation::Popup::PopupIndex;
using RetentionLayer::CurrencyType;
using Ops = RetentionLayer::Economy::GResources::Operations::ResourceOperations;

// At 0.002 s a step is well below the 0.03 s between two icons of the first row, so a start time
// can be checked to within one step. The fixture's own kDt of 0.005 is coarser.
constexpr double kFine = 0.002;

// A test sets the canvas width first, because the column count comes from it, then opens the
// popup, then steps the clock. Nothing moves between steps, so the popup can be inspected in the
// middle of its reveal.
class ObtainRewardPopupTest : public Testing::AnnouncementPopupFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        OpenRoot(PopupIndex::ObtainReward);
    }

    // Changes only the reference width and keeps the height at 2160. The step after it lets the
    // new resolution take effect before a popup is opened on it.
    void CanvasWidth(float width) {
        platform::FindByPath(root, "Overlay")
            ->GetComponent<platform::CanvasScaler>()
            ->SetReferenceResolution({width, 2160});
        Step();
    }
    // The amounts run 100, 101, 102 and so on, so no two entries of a list are equal and a
    // mixed-up order would show.
    static std::vector<Resource> Golds(int n) {
        std::vector<Resource> list;
        for (int i = 0; i < n; ++i) list.push_back(Resource::Currency(CurrencyType::Gold, 100 + i));
        return list;
    }
    // Each call makes a separate callback, even though all of them raise the same counter. The
    // equality test at the end relies on that. The returned task is already complete, so closing
    // never waits on it.
    Ops::OnClose CountingClose() {
        return [this](platform::CancellationToken) {
            ++closes;
            return platform::CompletedTask();
        };
    }
    // Starts the grant's popup and steps until its reveal has begun (the popup shown, its
    // sequence made); the reveal's own clock is then read from the sequence.
    platform::Task<> Open(std::vector<Resource> list) {
        // This is a plain function, not a coroutine: the steps run before it returns, and the task
        // it hands back is still the grant's own. A closed popup stays loaded but inactive, so the
        // loop asks for an active object and a live sequence, not just a popup. It gives up after
        // 600 steps, 1.2 s.
        auto shown = Ops::ShowRewardsAsync(std::move(list), CountingClose(), {});
        for (int i = 0; i < 600 && !(Popup() && Popup()->gameObject().activeSelf() &&
                                     Popup()->RevealSequence() && Popup()->RevealSequence()->IsActive());
             ++i)
            Fine();
        return shown;
    }
    // Hides the fixture's Fine(), which steps by kDt and adds to `elapsed`. This one leaves
    // `elapsed` alone, so RunTo does not belong in these tests; times are read from the reveal's
    // sequence.
    void Fine(int frames = 1) { platform::FrameLoop::Main().RunFrames(frames, kFine); }
    ObtainRewardPopup* Popup() {
        ObtainRewardPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::ObtainReward, popup);
        return popup;
    }
    // The inner part of an icon, which the reveal moves and which ends at y 0. Place gives the
    // icon's own position in the grid, so the grid can be checked while the reveal is still
    // running.
    platform::RectTransform& Content(size_t i) { return *Popup()->Elements()[i]->settings.rectContent; }
    platform::Vector2 Place(size_t i) {
        return platform::AsRect(&Popup()->Elements()[i]->gameObject())->anchoredPosition();
    }
    // Elements() is the whole pool, including icons left over from a longer list, so only the
    // active ones count as shown.
    size_t ActiveIcons() {
        size_t n = 0;
        for (auto* e : Popup()->Elements()) n += e->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    float ContentHeight() { return Popup()->settings.scrollRect->content()->rect().height; }
    float ViewportHeight() { return Popup()->settings.scrollRect->viewport()->rect().height; }
    bool Stacked() {
        auto s = controller->StackedIndices();
        return std::find(s.begin(), s.end(), PopupIndex::ObtainReward) != s.end();
    }
    // A tap on the backdrop, below the grid.
    void TapBackdrop() {
        // Corner 0 is the bottom left and corner 2 the top right. The tap lands halfway across and
        // 4% of the height up from the bottom edge.
        auto corners = platform::AsRect(&Popup()->settings.btnHide->gameObject())->GetWorldCorners();
        pointer.Click(
            {(corners[0].x + corners[2].x) / 2, corners[0].y + (corners[2].y - corners[0].y) * 0.04f});
        Fine();
    }
    // Steps the reveal until `done`, giving the reveal's time then; -1 when it never happens.
    float RevealTimeWhen(const std::function<bool()>& done, float limit = 2) {
        // The sequence is fetched once, before stepping, so the time belongs to the reveal that
        // was running at the call. The condition is tested before each step, so one that already
        // holds gives the present time. The default limit of 2 s allows 1000 steps.
        auto sequence = Popup()->RevealSequence();
        for (int i = 0; i < static_cast<int>(limit / kFine); ++i) {
            if (done()) return sequence->Elapsed();
            Fine();
        }
        return -1;
    }
    // IsShowingReward turns true when the reveal has ended, not while it plays, so this waits for
    // the end. It steps 0.01 s at a time, for at most 6 s.
    void RevealAll() {
        for (int i = 0; i < 600 && !ObtainRewardPopup::IsShowingReward(); ++i) Fine(5);
        ASSERT_TRUE(ObtainRewardPopup::IsShowingReward());
    }
    void CloseNow() {
        // Closes through the controller instead of the backdrop, which would need one tap to cut a
        // running reveal and another to close. The hide has to finish within a single step.
        auto hidden = controller->HidePopupAsync(PopupIndex::ObtainReward);
        Fine();
        ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    }

    platform::ScriptedPointer pointer;
    int closes = 0;
};

TEST_F(ObtainRewardPopupTest, TheGridFollowsTheCanvasWidthAndTheViewportScrollsOnlyPastItsLimit) {
    // The numbers follow a cell pitch of 214 and a margin of 24. Five columns need 5 * 214 + 24 =
    // 1094, so 1094 fits five and 1080 only four. A list shorter than a row narrows the grid to
    // its own count, as with 3 on 1440. Heights are rows * 214 + 24, so two rows give 452.
    struct Case {
        float canvas;
        int count;
        int columns;
        std::vector<platform::Vector2> places;  // checked from the first icon on
        float height;
        bool scrolls;
    };
    const std::vector<Case> cases{
        {1440, 3, 3, {{-214, -24}, {0, -24}, {214, -24}}, 238, false},
        {1094,
         7,
         5,
         {{-428, -24}, {-214, -24}, {0, -24}, {214, -24}, {428, -24}, {-428, -238}, {-214, -238}},
         452,
         false},
        {1080, 8, 4, {{-321, -24}}, 452, false},
        {1080, 20, 4, {{-321, -24}}, 1094, false},
        {1080, 21, 4, {{-321, -24}, {}, {}, {}, {-321, -238}}, 1308, true},
        {200, 2, 1, {{0, -24}, {0, -238}}, 452, false},  // narrower than one cell: still one column
    };
    // The cases share one loaded popup and its pool of icons, so their order matters: the 21 icons
    // of the fifth case set the pool size that the check after the loop expects.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " on " + std::to_string(static_cast<int>(c.canvas)));
        CanvasWidth(c.canvas);
        auto shown = Open(Golds(c.count));
        ASSERT_NE(Popup(), nullptr);
        EXPECT_EQ(Popup()->CellPerRow(), c.columns);
        EXPECT_EQ(ActiveIcons(), static_cast<size_t>(c.count));
        for (size_t i = 0; i < c.places.size(); ++i) {
            // A place of {0, 0} means "not checked". No real place is lost by this, since the
            // first row already sits at y -24.
            if (c.places[i].x == 0 && c.places[i].y == 0) continue;
            EXPECT_FLOAT_EQ(Place(i).x, c.places[i].x) << "icon " << i;
            EXPECT_FLOAT_EQ(Place(i).y, c.places[i].y) << "icon " << i;
        }
        if (c.count == 21) {
            // Index 20 with four columns is the first icon of the sixth row: -24 - 5 * 214 =
            // -1094.
            EXPECT_FLOAT_EQ(Place(20).y, -24 - 5 * 214.f);
        }
        EXPECT_FLOAT_EQ(ContentHeight(), c.height);
        // The viewport grows with the content up to 1250. Five rows (1094) still fit, while six
        // (1308) are cut to 1250 and scroll.
        EXPECT_FLOAT_EQ(ViewportHeight(), std::min(c.height, 1250.f));
        EXPECT_EQ(Popup()->settings.scrollRect->settings().vertical, c.scrolls);
        EXPECT_EQ(Popup()->settings.rectMask->enabled(), c.scrolls);  // from the start when it scrolls
        RevealAll();
        EXPECT_TRUE(Popup()->settings.rectMask->enabled());  // on once the reveal completes
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        CloseNow();
    }
    // Fewer after more: the surplus is switched off and the pool stays.
    CanvasWidth(1080);
    auto shown = Open(Golds(8));
    EXPECT_EQ(Popup()->Elements().size(), 21u);
    EXPECT_EQ(Popup()->Elements().size() - ActiveIcons(), 13u);
    EXPECT_FLOAT_EQ(ContentHeight(), 452);
}

TEST_F(ObtainRewardPopupTest, IconsRiseOneAfterAnotherAndLaterRowsMoreSlowly) {
    // Icons of the first row start 0.03 s apart from 0.015, those of the second 0.05 s apart. With
    // five columns the second row starts at 0.175, so its last icon, number 9, starts at 0.175 + 4
    // * 0.05 = 0.375. The reveal ends 0.5 s after the last start, here at 0.875.
    struct Case {
        float canvas;
        int count;
        std::vector<std::pair<size_t, float>> moves;  // icon, start of its move
        float end;
    };
    const std::vector<Case> cases{
        {1440, 3, {{0, 0.015f}, {1, 0.045f}, {2, 0.075f}}, 0.575f},
        {1094, 10, {{5, 0.175f}, {9, 0.375f}}, 0.875f},
        {1094, 7, {{6, 0.225f}}, 0.725f},  // reopened after three: the whole reveal again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count));
        CanvasWidth(c.canvas);
        auto shown = Open(Golds(c.count));
        EXPECT_NEAR(Popup()->RevealSequence()->duration(), c.end, 1e-4);
        for (const auto& [icon, start] : c.moves) {
            // A move counts as begun once the content rises above -200. Icons must be listed in
            // the order they start, because the clock only runs forward and a move found late
            // would break the upper bound.
            const float seen = RevealTimeWhen([&] { return Content(icon).anchoredPosition().y > -200; });
            EXPECT_GT(seen, start - 1e-4) << "icon " << icon;
            EXPECT_LE(seen, start + kFine + 1e-4) << "icon " << icon;
        }
        // The last icon has only just set off here, with about 0.5 s of its move left, so the
        // reveal must not report its end yet.
        EXPECT_FALSE(ObtainRewardPopup::IsShowingReward());
        const float end = RevealTimeWhen([&] { return shown.IsCompleted(); });
        EXPECT_NEAR(end, c.end, kFine + 1e-4);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_TRUE(ObtainRewardPopup::IsShowingReward());
        EXPECT_FLOAT_EQ(Content(0).anchoredPosition().y, 0);
        EXPECT_FLOAT_EQ(Popup()->Elements()[0]->settings.alphaContent->alpha(), 1);
        CloseNow();
    }
}

TEST_F(ObtainRewardPopupTest, TheFirstTapEndsTheRevealAndTheSecondClosesAndStartsOnClose) {
    CanvasWidth(1080);
    auto shown = Open(Golds(7));
    Fine(50);  // 0.1 s into the reveal
    TapBackdrop();
    EXPECT_TRUE(ObtainRewardPopup::IsShowingReward());
    EXPECT_TRUE(shown.IsCompletedSuccessfully());         // the grant's task ends with the cut reveal
    EXPECT_FALSE(Popup()->settings.rectMask->enabled());  // killed, not completed
    Fine(50);
    // At 0.1 s the second row had not begun to move, so the cut has to put its icons in place and
    // make them opaque, not just stop them where they were.
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_FLOAT_EQ(Content(i).anchoredPosition().y, 0) << i;
        EXPECT_FLOAT_EQ(Popup()->Elements()[i]->settings.alphaContent->alpha(), 1) << i;
    }
    EXPECT_TRUE(Stacked());
    EXPECT_EQ(closes, 0);
    TapBackdrop();
    Fine(2);
    EXPECT_FALSE(Stacked());
    // The closed popup is still loaded: it is switched off and can be read here and opened again.
    EXPECT_FALSE(Popup()->gameObject().activeSelf());
    EXPECT_EQ(closes, 1);
}

TEST_F(ObtainRewardPopupTest, ASecondListWhileOnTopReplacesTheFirstAndPlaysItsWholeReveal) {
    CanvasWidth(1094);
    auto first = Open(Golds(3));
    RevealAll();
    // On top: refreshed in place, the layout's own resizing not taken for scrolling.
    auto second = Ops::ShowRewardsAsync(Golds(7), CountingClose(), {});
    Fine();
    // The popup was never closed, so the new list must have replaced the state of the one already
    // on top.
    EXPECT_EQ(Popup()->PopupState()->resources.size(), 7u);
    EXPECT_FLOAT_EQ(ContentHeight(), 452);
    Fine(5);
    // The flag was true after the first reveal, so the replacement has to take it back to false.
    EXPECT_FALSE(ObtainRewardPopup::IsShowingReward());
    const float end = RevealTimeWhen([&] { return second.IsCompleted(); });
    EXPECT_NEAR(end, 0.725f, kFine + 1e-4);
    EXPECT_TRUE(ObtainRewardPopup::IsShowingReward());
    EXPECT_EQ(closes, 0);  // the first list's callback does not run on a replacement
}

TEST_F(ObtainRewardPopupTest, ADragOnTheScrollingGridEndsTheReveal) {
    CanvasWidth(1080);
    auto shown = Open(Golds(21));
    Fine(20);
    ASSERT_FALSE(ObtainRewardPopup::IsShowingReward());
    auto* viewport = Popup()->settings.scrollRect->viewport();
    const auto centre = platform::ScriptedPointer::CenterOf(*viewport);
    // Six rows make this grid taller than its viewport, so it can scroll. The drag ends the reveal
    // as a tap would, but the popup stays on the stack.
    pointer.Drag(centre, {centre.x, centre.y + 300}, 6);
    Fine(2);
    EXPECT_TRUE(ObtainRewardPopup::IsShowingReward());
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(Stacked());
}

TEST_F(ObtainRewardPopupTest, MergedRewardsAreShownSummedAndAnEmptyGrantOpensNothing) {
    CanvasWidth(1080);
    // An empty grant completes at once without opening the popup. Its close callback does not run
    // either, as the count is still 0 further down.
    auto none = Ops::ShowMergedRewardsAsync({}, CountingClose(), {});
    Fine();
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_FALSE(Stacked());

    auto shown = Ops::ShowMergedRewardsAsync(
        {Resource::Currency(CurrencyType::Gold, 100), Resource::Currency(CurrencyType::Gold, 50),
         Resource::Currency(CurrencyType::Diamond, 0), Resource::Currency(CurrencyType::Diamond, 5)},
        CountingClose(), {});
    // No popup was opened earlier in this test, so the first sequence found is the right one and
    // no check for an active object is needed.
    for (int i = 0; i < 100 && !(Popup() && Popup()->RevealSequence()); ++i) Fine();
    ASSERT_NE(Popup(), nullptr);
    const auto& list = Popup()->PopupState()->resources;
    // The two gold entries add up to 100 + 50 = 150 and the zero diamonds leave no entry of their
    // own. Currencies keep the order in which they first appear.
    EXPECT_EQ(list, (std::vector<Resource>{Resource::Currency(CurrencyType::Gold, 150),
                                           Resource::Currency(CurrencyType::Diamond, 5)}));
    EXPECT_EQ(Popup()->Elements()[0]->settings.textValue->text(), "150");
    const float end = RevealTimeWhen([&] { return shown.IsCompleted(); });
    EXPECT_NEAR(end, 0.545f, kFine + 1e-4);  // two in a row: the second moves at 0.045 s
    // The grant's task ends with the reveal, not with the popup, so the close callback has not run
    // yet.
    EXPECT_EQ(closes, 0);
    TapBackdrop();
    Fine(2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(none.IsFaulted());
}

TEST_F(ObtainRewardPopupTest, ALayoutWithoutTheHideButtonFailsWhenReadNamingIt) {
    const std::string layout = R"({"name": "Grid", "components": [{"type": "ObtainRewardPopup", "props": {
        "scrollRect": "", "rectMask": "", "elementTemplate": ""}}]})";
    try {
        (void)platform::LayoutLoader::Build(layout, nullptr, "layouts/broken_grid");
        // By default FAIL returns from the test and throws nothing, so the handler below cannot
        // mistake it for the expected error.
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("btnHide is required and not set"), std::string::npos)
            << e.what();
    }
}

TEST_F(ObtainRewardPopupTest, StatesCompareByTheirListAndTheSameCallbackAndAForeignStateIsRefused) {
    using State = ObtainRewardPopup::State;
    const Ops::OnClose a = CountingClose();
    const Ops::OnClose b = CountingClose();
    const auto gold = Golds(2);
    EXPECT_EQ(State(gold, a), State(gold, a));
    // Both callbacks do the same work but come from two calls, so the states differ. Without a
    // callback, nullptr and {} compare equal.
    EXPECT_FALSE(State(gold, a) == State(gold, b));
    EXPECT_FALSE(State(gold, a) == State(Golds(3), a));
    EXPECT_EQ(State(gold, nullptr), State(gold, {}));

    auto wrong =
        controller->ShowPopupAsync(PopupIndex::ObtainReward, Navigation::Popup::BasePopup::Empty(), {});
    Fine(5);
    // The refusal comes back as a faulted task, not as an exception from ShowPopupAsync. Result()
    // rethrows it, and its message names both the state given and the state expected.
    ASSERT_TRUE(wrong.IsFaulted());
    try {
        (void)wrong.Result();
        FAIL();
    } catch (const std::exception& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("EmptyState"), std::string::npos) << what;
        EXPECT_NE(what.find("ObtainRewardPopup.State"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
