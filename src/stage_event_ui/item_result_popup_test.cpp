// The result panel from its shipped layout through the real popup controller, and the frame every
// stage-event popup shares: refresh in place, a new opening, the close of a popup off the stack.
#include "stage_event_ui/item_result_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "stage_event_ui/testing/stage_event_popup_fixture.h"

namespace Game::StageEventPopups {
namespace {

using Navigation::Popup::PopupIndex;
using EffectUI = ItemResultPopupState::EffectUI;

// Each test builds a state with StateOf, hands it to the controller's port and steps the clock
// with Run. Open and Hide also assert that their task has finished, which is why they return void
// and cannot hand it back.
class ItemResultPopupTest : public Testing::StageEventPopupFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        OpenRoot({PopupIndex::ItemResult});
    }
    // Cards take consecutive item ids from 1001, so three cards use 1001, 1002 and 1003. The
    // counter is captured as a pointer and must outlive the callback, which adds one for each run.
    std::shared_ptr<ItemResultPopupState> StateOf(EffectUI effect, int cards, std::string title = "Result",
                                                  int* counter = nullptr) {
        auto state = std::make_shared<ItemResultPopupState>();
        state->effectUI = effect;
        state->popupTitle = std::move(title);
        for (int i = 0; i < cards; ++i)
            state->itemTokens.push_back(SelectionToken::FromItemConfigId(Id(1001 + i), 0, 1, false));
        if (counter)
            state->onHidePopupCallback = [counter]() -> platform::Task<> {
                ++*counter;
                co_return;
            };
        return state;
    }
    platform::Task<> Show(std::shared_ptr<ItemResultPopupState> state) {
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(PopupIndex::ItemResult,
                                                                                    std::move(state), {});
    }
    void Open(std::shared_ptr<ItemResultPopupState> state) {
        auto shown = Show(std::move(state));
        // Enough for the task to finish, because a show does not wait for its tweens. The panel is
        // still fading in when Open returns, so tests that need the resting pose run on.
        Run(0.05);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    void Hide() {
        auto hidden =
            GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::ItemResult, {});
        // Twice the 0.15 s fade that HideAsync waits for.
        Run(0.3);
        ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    }
    // Needs an earlier show or refresh to have loaded the popup, since the pointer is used
    // unchecked.
    ItemResultPopup& Popup() {
        ItemResultPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::ItemResult, popup);
        return *popup;
    }
    float Alpha() { return Popup().settings.alphaContent->alpha(); }
    // Counts active slots and not the length of the list, which keeps the hidden ones.
    size_t ActiveCards() {
        size_t n = 0;
        for (const auto& card : Popup().Cards()) n += card.slot->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(ItemResultPopupTest, EachStyleDrawsItsAssetsAndTitle) {
    struct Case {
        EffectUI effect;
        int cards;
        std::string title;
        bool gradient;
        bool decor;
        platform::Color tip;
    };
    // The card counts rise from 1 to 3, so each case reuses the earlier slots and adds one.
    const Case cases[] = {
        {EffectUI::Positive, 1, "Result", true, true, {0.95f, 0.8f, 0.44f, 1}},
        {EffectUI::Negative, 2, "<#C5C6CB>Result", false, false, {0.64f, 0.64f, 0.64f, 1}},
        {EffectUI::Remove, 3, "<#FE9192>Result", false, false, {0.64f, 0.64f, 0.64f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Open(StateOf(c.effect, c.cards));
        // Longer than the last entry tween, the third card's rise, which ends at 0.55 s.
        Run(1);
        auto& s = Popup().settings;
        EXPECT_EQ(s.textTitlePopup->text(), c.title);
        EXPECT_EQ(Popup().TitleGradient(), c.gradient);
        EXPECT_EQ(s.imageDecorPositive->enabled(), c.decor);
        EXPECT_EQ(s.tipText->color(), c.tip);
        const auto* style = ItemResultPopup::StyleOf(c.effect);
        EXPECT_EQ(s.imageGlow->sprite()->name, style->glow);
        EXPECT_EQ(s.imageItemGlow->sprite()->name, style->cardGlow);
        EXPECT_EQ(ActiveCards(), static_cast<size_t>(c.cards));
        Hide();
    }
    // Cards made for three stay; a smaller result only hides the rest.
    EXPECT_EQ(Popup().Cards().size(), 3u);
}

TEST_F(ItemResultPopupTest, CardsRiseOneAfterAnotherFromBelow) {
    auto shown = Show(StateOf(EffectUI::Remove, 3));
    // Showing turns true in the set-up, which makes the cards before it first suspends, so all
    // three exist once the loop ends. The limit of 100 steps turns a popup that does not come up
    // into a failed check instead of a hang.
    for (int i = 0; i < 100 && !Popup().Showing(); ++i) Run(kDt);
    const auto& cards = Popup().Cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_FLOAT_EQ(cards[0].content->anchoredPosition().y, -300);
    // The third starts 0.2 s after the first: steps until the first moves, then 0.19 and 0.21 s on.
    for (int i = 0; i < 100 && cards[0].content->anchoredPosition().y == -300; ++i) Run(kDt);
    // The first card has already moved a little when the loop ends. Another 0.185 s stays short of
    // the third card's 0.2 s delay, and the 0.02 s after that passes it.
    Run(0.185);
    EXPECT_FLOAT_EQ(cards[2].content->anchoredPosition().y, -300);
    Run(0.02);
    EXPECT_GT(cards[2].content->anchoredPosition().y, -300);
    // About 0.8 s after the first start, well past the end of the third rise at 0.55 s, so the
    // overshoot has settled.
    Run(0.6);
    EXPECT_NEAR(cards[2].content->anchoredPosition().y, 0, 0.01);
    EXPECT_FLOAT_EQ(cards[2].group->alpha(), 1);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(ItemResultPopupTest, ClosingRunsTheCurrentCallbackOnceAfterTheFade) {
    int first = 0, second = 0;
    Open(StateOf(EffectUI::Positive, 1, "Result", &first));
    // Lets the 0.15 s fade finish, so alpha is 1 before the refresh.
    Run(0.5);
    // A refresh while shown: no blink, and the callback is the new state's.
    auto refreshed = Show(StateOf(EffectUI::Positive, 2, "Again", &second));
    Run(kDt);
    // A set-up that took the panel for hidden would have put alpha back to 0 here.
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Run(0.5);
    ASSERT_TRUE(refreshed.IsCompletedSuccessfully());
    EXPECT_EQ(ActiveCards(), 2u);
    Tap(*Popup().settings.btnHide);
    // Still inside the 0.15 s fade, so the callback is not due; the next 0.2 s takes the clock
    // past it.
    Run(0.1);
    EXPECT_EQ(second, 0);
    Run(0.2);
    // The refresh replaced the first state before the close, so its callback does not run.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(Stacked(PopupIndex::ItemResult));
    // The close button of a popup off the stack does nothing.
    Popup().gameObject().SetActive(true);
    // The object was activated by hand and is not on the stack, so the tap reaches the button but
    // the count must stay at 1.
    Tap(*Popup().settings.btnHide);
    Run(0.3);
    EXPECT_EQ(second, 1);
}

TEST_F(ItemResultPopupTest, AHiddenPopupOpenedAgainSetsUpAndShowsAndOutlivesItsTimeToLive) {
    Open(StateOf(EffectUI::Positive, 1));
    Run(0.5);
    Hide();
    EXPECT_FALSE(Popup().gameObject().activeSelf());
    // Hidden and opened again in one frame: set up from the hidden pose, shown, and kept.
    auto hidden =
        GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::ItemResult, {});
    auto shown = Show(StateOf(EffectUI::Negative, 2));
    Run(kDt);
    // One step into the 0.15 s fade, alpha is still on its way up from 0.
    EXPECT_LT(Alpha(), 1);
    Run(1);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_TRUE(Stacked(PopupIndex::ItemResult));
    EXPECT_FLOAT_EQ(Alpha(), 1);
    // Kept to tell the same instance from one released and loaded anew.
    auto* before = &Popup();
    // A long wait, to show that the time to live begun by the hide does not take away a popup that
    // was opened again.
    Run(40);
    ItemResultPopup* after = nullptr;
    ASSERT_TRUE(controller->TryGetPopup(PopupIndex::ItemResult, after));
    EXPECT_EQ(after, before);
    EXPECT_TRUE(after->gameObject().activeSelf());
    EXPECT_EQ(after->settings.textTitlePopup->text(), "<#C5C6CB>Result");
}

TEST_F(ItemResultPopupTest, AnUnknownStyleKeepsTheLastAndAMissingAssetFailsTheOpening) {
    // Gives the panel a removal style first, so there is a last style for the unknown one to keep.
    Open(StateOf(EffectUI::Remove, 1));
    Run(0.5);
    {
        platform::ConsoleCapture console;
        // 7 is none of the three values, so StyleOf returns null and the set-up ends early without
        // failing.
        auto shown = Show(StateOf(static_cast<EffectUI>(7), 1, "Odd"));
        Run(0.3);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Log, "Type: 7 not supported"));
    }
    EXPECT_EQ(Popup().settings.imageGlow->sprite()->name, "ctn_glow_warning");
    EXPECT_EQ(Popup().settings.textTitlePopup->text(), "<#FE9192>Result");
    Hide();

    // Points the negative glow at another picture path, so that one of the style's three loads
    // fails.
    platform::AssetCatalogue::Main().Register(
        {"ctn_glow_neg", "sprite", "sprites/no_such_glow.png", nlohmann::json::object()});
    platform::ConsoleCapture console;
    auto shown = Show(StateOf(EffectUI::Negative, 1));
    Run(0.3);
    // The exception from LoadStyleAsset passes through WhenAll and the set-up into the task of the
    // show.
    ASSERT_TRUE(shown.IsFaulted());
    try {
        // Rethrows the stored failure; FAIL is reached only if it does not.
        shown.Result();
        FAIL();
    } catch (const std::exception& e) {
        // Checks just the address, so the wording of the message may change.
        EXPECT_NE(std::string(e.what()).find("ctn_glow_neg"), std::string::npos) << e.what();
    }
}

TEST_F(ItemResultPopupTest, TheRulesRefreshAnOpenPopupInPlaceAndNeverShowAClosedOne) {
    // Not open: the refresh loads it and sets it up, but nothing is shown.
    auto loaded = PopupRefresh::RefreshAsync(PopupIndex::ItemResult, StateOf(EffectUI::Negative, 1, "Quiet"));
    Run(0.3);
    ASSERT_TRUE(loaded.IsCompletedSuccessfully());
    EXPECT_FALSE(Stacked(PopupIndex::ItemResult));
    // The set-up has run on the loaded object, yet it stays inactive because nothing put it on the
    // stack.
    EXPECT_FALSE(Popup().gameObject().activeSelf());
    // Open: refreshed where it stands, without a blink.
    Open(StateOf(EffectUI::Positive, 1));
    Run(0.5);
    auto refreshed =
        PopupRefresh::RefreshAsync(PopupIndex::ItemResult, StateOf(EffectUI::Remove, 2, "Later"));
    Run(kDt);
    // After one step alpha must still be 1, as with a second show of an open popup.
    EXPECT_FLOAT_EQ(Alpha(), 1);
    Run(0.5);
    ASSERT_TRUE(refreshed.IsCompletedSuccessfully());
    // The new title with the removal prefix shows that both the text and the style were replaced.
    EXPECT_EQ(Popup().settings.textTitlePopup->text(), "<#FE9192>Later");
    EXPECT_EQ(ActiveCards(), 2u);
    EXPECT_TRUE(Stacked(PopupIndex::ItemResult));
}

}  // namespace
}  // namespace Game::StageEventPopups
