// The reward popup from its shipped layout, opened through the real popup controller, stepped on a
// fine clock and tapped with the scripted pointer.
#include "stage_event_ui/choose_reward_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "stage_event_ui/testing/stage_event_popup_fixture.h"
#include "widgets/button_general.h"
#include "widgets/currency_element.h"
#include "widgets/item_description_element.h"

namespace Game::StageEventPopups {
namespace {

using Navigation::Popup::PopupIndex;
using RewardType = Gameplay::Modes::Base::Rewards::Reward::RewardType;

// The rewarding state as the popup sees it: the offer, and every answer and reroll it got.
class FakeRewards final : public IHasSelectionTokens,
                          public ISelectorAsync<int32_t>,
                          public ISkippable,
                          public IRerollable {
public:
    std::vector<SelectionToken> tokens;
    std::optional<Resource> skip;
    // With at most three rerolls and a current count of one, the reroll counter is expected to
    // read (2/3); the button test relies on these defaults.
    int32_t max = 3, current = 1;
    bool canReroll = true;
    // One entry for each SelectAsync call, in call order. An empty entry is still an answer: it
    // comes from a skip, or from a claim with no cards on offer.
    std::vector<std::vector<int32_t>> answers;
    int32_t rerolls = 0;

    const std::vector<SelectionToken>& SelectionTokens() const override { return tokens; }
    platform::Task<> SelectAsync(const std::vector<int32_t>& options, platform::CancellationToken) override {
        answers.push_back(options);
        co_return;
    }
    std::optional<Resource> SkipReward() const override { return skip; }
    int32_t MaxRerollTimes() const override { return max; }
    int32_t CurrentRerollTimes() const override { return current; }
    bool CanReroll() const override { return canReroll; }
    // Counts the request and then refuses it, so a test can tell that the button reached the
    // controller while the offer stays as it was.
    platform::Task<Quendar::Core::Result<>> RerollAsync(platform::CancellationToken) override {
        ++rerolls;
        co_return Quendar::Core::Result<>::Err(std::string("Cannot reroll"));
    }
};

SelectionToken Item(int32_t id, bool selectable) {
    return SelectionToken::FromItemConfigId(Id(id), 0, 1, selectable);
}
// Ids count up from 1001, so Items(3) offers 1001, 1002 and 1003, and no two tokens in a list
// share an id.
std::vector<SelectionToken> Items(int n, bool selectable = true) {
    std::vector<SelectionToken> list;
    for (int i = 0; i < n; ++i) list.push_back(Item(1001 + i, selectable));
    return list;
}

class ChooseRewardPopupTest : public Testing::StageEventPopupFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        OpenRoot({PopupIndex::ChooseReward});
    }
    // The interface pointers lead to the fixture's one `rewards`, so the state holds no offer of
    // its own: changes to the fake show through it, and it must not outlive the fixture. Without
    // skipAndReroll both optional pointers are null, as for a choice that can be neither skipped
    // nor rerolled.
    std::shared_ptr<GameSystem::ChooseRewardPopupState> StateOf(RewardType type = RewardType::Item,
                                                                bool skipAndReroll = true) {
        auto state = std::make_shared<GameSystem::ChooseRewardPopupState>();
        state->rewardType = type;
        state->hasSelectionTokens = &rewards;
        state->selectorAsync = &rewards;
        state->skippable = skipAndReroll ? &rewards : nullptr;
        state->rerollable = skipAndReroll ? &rewards : nullptr;
        state->playerInventoryCurrencies = {{CurrencyType::Coin, 120}, {CurrencyType::PerkGem, 7}};
        state->onClickPlayerInventory = [this] { ++inventoryClicks; };
        return state;
    }
    // Opens the popup and lets every card fly into place.
    void Open(std::vector<SelectionToken> tokens, RewardType type = RewardType::Item,
              bool skipAndReroll = true) {
        rewards.tokens = std::move(tokens);
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::ChooseReward, StateOf(type, skipAndReroll), {});
        // Showing does not wait for the cards: it has to be complete after 0.05 s, before the
        // first card's 0.1 s delay is over. The longer run then covers the flights; with four
        // cards the last starts at 0.1 + 3 * 0.12 = 0.46 s and lands 0.4 s later, at 0.86 s.
        Run(0.05);
        // A failed ASSERT returns from this helper alone; the calling test carries on.
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
        Run(1.5);
    }
    ChooseRewardPopup& Popup() {
        ChooseRewardPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::ChooseReward, popup);
        return *popup;
    }
    // Counts by the active flag because the list keeps cards of earlier, longer offers switched
    // off.
    size_t ActiveCards() {
        size_t n = 0;
        for (auto* card : Popup().Items()) n += card->gameObject().activeSelf() ? 1 : 0;
        return n;
    }
    void TapCard(size_t i) { Tap(*Popup().Items()[i]->settings.btnSelect); }
    void TapClaim() { Tap(*Popup().settings.btnClaim); }
    std::string ClaimTitle() { return Popup().settings.btnClaim->settings.textTitle->text(); }
    bool ClaimGrey() { return Popup().settings.btnClaim->settings.btnImage->toneIntensity() > 0.5f; }

    FakeRewards rewards;
    int32_t inventoryClicks = 0;
};

TEST_F(ChooseRewardPopupTest, ScrollsAboveThreeCardsAndKeepsTheCardsItMade) {
    Open(Items(3));
    EXPECT_FALSE(Popup().settings.scrollRect->settings().vertical);
    EXPECT_EQ(ActiveCards(), 3u);
    Open(Items(4));
    EXPECT_TRUE(Popup().settings.scrollRect->settings().vertical);
    Open(Items(2));
    EXPECT_EQ(Popup().Items().size(), 4u);
    EXPECT_EQ(ActiveCards(), 2u);
    // An empty offer has nothing selectable, so it takes the Claim All path, and its claim sends a
    // list of no indexes instead of sending nothing.
    Open({});
    EXPECT_EQ(ActiveCards(), 0u);
    EXPECT_EQ(ClaimTitle(), "Claim All");
    TapClaim();
    ASSERT_EQ(rewards.answers.size(), 1u);
    EXPECT_TRUE(rewards.answers[0].empty());
}

TEST_F(ChooseRewardPopupTest, ClaimsWhatIsChosenOrEverythingWhenNothingCanBeChosen) {
    // Nothing selectable: "Claim All", not greyed; the cards ignore taps; every index is sent.
    Open(Items(3, false));
    EXPECT_EQ(ClaimTitle(), "Claim All");
    EXPECT_FALSE(ClaimGrey());
    TapCard(1);
    EXPECT_EQ(Popup().CurrentIndex(), -1);
    TapClaim();
    ASSERT_EQ(rewards.answers.size(), 1u);
    EXPECT_EQ(rewards.answers[0], (std::vector<int32_t>{0, 1, 2}));

    // A selectable token: a greyed "Claim" that still takes the tap, logging only.
    rewards.answers.clear();
    auto tokens = Items(3);
    tokens[0].isSelectable = false;
    Open(tokens);
    EXPECT_EQ(ClaimTitle(), "Claim");
    EXPECT_TRUE(ClaimGrey());
    {
        platform::ConsoleCapture console;
        TapClaim();
        EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Log, "The current index is out of range"));
    }
    // The refused claim must not use up the set-up's one answer: the claim at the end of this test
    // still has to arrive.
    EXPECT_TRUE(rewards.answers.empty());
    TapCard(2);
    Run(0.4);
    EXPECT_EQ(Popup().CurrentIndex(), 2);
    EXPECT_FALSE(ClaimGrey());
    // A second tap on the chosen card clears the choice back to -1. The 0.4 s run outlasts the 0.2
    // s deselect fade.
    TapCard(2);
    Run(0.4);
    EXPECT_EQ(Popup().CurrentIndex(), -1);
    EXPECT_TRUE(ClaimGrey());
    TapCard(1);
    Run(0.4);
    TapClaim();
    ASSERT_EQ(rewards.answers.size(), 1u);
    // The answer holds the card's place in the offer, 1, not its item id 1002.
    EXPECT_EQ(rewards.answers[0], (std::vector<int32_t>{1}));
}

TEST_F(ChooseRewardPopupTest, SendsOneAnswerPerSetUpEvenForTwoTapsInOneFrame) {
    rewards.skip = Resource::GameCurrency(CurrencyType::Coin, 15);
    Open(Items(3, false));
    const auto claim =
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&Popup().settings.btnClaim->gameObject()));
    // Both clicks are scripted before the clock moves again, so the popup itself has to drop the
    // second one; no later frame can step in between.
    pointer.Click(claim);
    pointer.Click(claim);
    Run(0.05);
    // Claim and skip share the single answer, so a skip after a claim is dropped as well.
    Tap(*Popup().settings.btnSkip);
    EXPECT_EQ(rewards.answers.size(), 1u);
    // A refresh takes the next answer.
    auto refreshed = Popup().RefreshAsync(StateOf(), {});
    Run(1.5);
    ASSERT_TRUE(refreshed.IsCompletedSuccessfully());
    Tap(*Popup().settings.btnSkip);
    ASSERT_EQ(rewards.answers.size(), 2u);
    EXPECT_TRUE(rewards.answers[1].empty());
}

TEST_F(ChooseRewardPopupTest, SkipAndRerollButtonsFollowTheController) {
    struct Case {
        const char* name;
        bool withSkipAndReroll;
        std::optional<Resource> skip;
        bool canReroll;
        bool skipShown;
        bool adShown;
        float spacer;
        std::string counter;
    };
    // The skip reward and canReroll go to the fake in every row, so the third row shows that null
    // controller pointers hide both buttons even with a reward and a reroll at hand.
    const Case cases[] = {
        {"skip 15 and reroll 2 of 3", true, Resource::GameCurrency(CurrencyType::Coin, 15), true, true, true,
         200, "(2/3)"},
        {"no skip reward, no reroll left", true, std::nullopt, false, false, false, 525, ""},
        {"an opened reward choice", false, Resource::GameCurrency(CurrencyType::Coin, 15), true, false, false,
         525, ""},
    };
    // The same popup is reopened for each row, so the second row also checks that what the first
    // one showed is taken away.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rewards.skip = c.skip;
        rewards.canReroll = c.canReroll;
        Open(Items(3), RewardType::Item, c.withSkipAndReroll);
        auto& s = Popup().settings;
        EXPECT_EQ(s.btnSkip->gameObject().activeSelf(), c.skipShown);
        EXPECT_EQ(s.btnWatchAd->gameObject().activeSelf(), c.adShown);
        EXPECT_FLOAT_EQ(s.rectDivideBtnAd->rect().width, c.spacer);
        if (c.skipShown) {
            EXPECT_EQ(s.currencyElement->settings.textValue->text(), "+<color=#FFFCDC>15</color>");
        }
        if (c.adShown) {
            EXPECT_EQ(s.rerollAmountText->text(), c.counter);
        }
        EXPECT_EQ(s.coinInventoryElement->settings.textValue->text(), "<color=#FFFCDC>120</color>");
        EXPECT_EQ(s.gemPerkInventoryElement->settings.textValue->text(), "<color=#FFFCDC>7</color>");
    }
    // The advert button asks the controller; its refusal shows nothing.
    rewards.canReroll = true;
    Open(Items(3));
    Tap(*Popup().settings.btnWatchAd);
    EXPECT_EQ(rewards.rerolls, 1);
    EXPECT_EQ(ActiveCards(), 3u);
    // Only the inventory button runs the state's inventory callback.
    EXPECT_EQ(inventoryClicks, 0);
    Tap(*Popup().settings.btnInventory);
    EXPECT_EQ(inventoryClicks, 1);
}

TEST_F(ChooseRewardPopupTest, TitlesNameTheKindOfReward) {
    // Both curse kinds share a title, and None falls to the same one, so the curse title acts as
    // the default.
    const std::pair<RewardType, const char*> cases[] = {
        {RewardType::Item, "choose-reward-items"},       {RewardType::Perk, "choose-reward-perks"},
        {RewardType::GainCurse, "choose-reward-curses"}, {RewardType::RemoveCurse, "choose-reward-curses"},
        {RewardType::None, "choose-reward-curses"},
    };
    for (const auto& [type, key] : cases) {
        SCOPED_TRACE(key);
        Open(Items(1), type);
        EXPECT_EQ(Popup().settings.textTitle->text(),
                  LocalizeUtility::GetLocalizeString("RetentionUILocalize", key));
    }
}

TEST_F(ChooseRewardPopupTest, CardsFlyInOneAfterAnotherAndTakeTapsOnceInPlace) {
    // Open would run past the whole fly-in, so this test shows the popup itself and steps the
    // clock.
    rewards.tokens = Items(6);
    auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
        PopupIndex::ChooseReward, StateOf(), {});
    // Card 5 starts 0.7 s after the show, card 3 0.2 s before it does.
    const float delays[] = {0.1f, 0.22f, 0.34f, 0.46f, 0.58f, 0.7f};
    for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(ChooseRewardPopup::FlyInDelay(i), delays[i]);
    double t = 0;
    auto loaded = [this] {
        ChooseRewardPopup* popup = nullptr;
        return controller->TryGetPopup(PopupIndex::ChooseReward, popup) && popup->Items().size() == 6;
    };
    // Waits tick by tick for the six cards, for at most 200 ticks. `loaded` asks the controller
    // directly because the popup may not exist yet.
    for (int i = 0; i < 200 && !loaded(); ++i) Run(kDt);
    ASSERT_TRUE(loaded());
    auto scaleOf = [this](size_t i) { return Popup().Items()[i]->RectContent()->localScale().x; };
    // A hidden card has scale 0, so the first other value marks the start of its flight; the bound
    // on t ends the loop if the card never moves.
    while (scaleOf(0) == 0 && t < 1) {
        Run(kDt);
        t += kDt;
    }
    // Card 0 starts 0.1 s after the zero point of the delays. If it is first seen moving at t =
    // 0.25, start is 0.15 and card 5 is due near 0.85; the 0.02 tolerance below leaves room for
    // the clock's steps.
    const double start = t - 0.1;
    while (scaleOf(5) == 0 && t < 2) {
        Run(kDt);
        t += kDt;
    }
    EXPECT_NEAR(t - start, 0.7, 0.02);
    // Card 5 has just left scale 0, so it must not take taps yet; 0.45 s later its 0.4 s flight is
    // over and it must.
    EXPECT_FALSE(Popup().Items()[5]->AlphaContent()->interactable());
    Run(0.45);
    EXPECT_TRUE(Popup().Items()[5]->AlphaContent()->interactable());
    const auto place = Popup().Items()[5]->RectContent()->anchoredPosition();
    EXPECT_NEAR(place.x, 0, 0.01);
    EXPECT_NEAR(place.y, 0, 0.01);
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
}

TEST_F(ChooseRewardPopupTest, TheTutorialFindsTheListAndTheFirstIcon) {
    Open(Items(2));
    auto& popup = static_cast<GameSystem::IChooseRewardPopup&>(Popup());
    EXPECT_EQ(popup.GetRewardContainerRect(), platform::AsRect(&Popup().settings.scrollRect->gameObject()));
    EXPECT_EQ(popup.GetFirstRewardIconRect(), Popup().Items()[0]->RectIcon());
    // The rules reach the popup through the port as their own view.
    auto view =
        GameSystem::Port<GameSystem::IPopupController>::Get().GetPopupAsync(PopupIndex::ChooseReward, {});
    Run(kDt);
    ASSERT_TRUE(view.IsCompletedSuccessfully());
    // The cast gives null for a popup without this interface, so the comparison fails both for a
    // wrong type and for another instance.
    EXPECT_EQ(dynamic_cast<GameSystem::IChooseRewardPopup*>(view.Result().get()), &popup);
}

TEST_F(ChooseRewardPopupTest, TrailsWithoutOptionsEndAtOnceWithoutABounce) {
    Open(Items(2));
    auto& button = Popup().settings.btnInventory->transform();
    // Two arguments select the overload that flies to the inventory button. Completion is checked
    // before the clock moves, so the call may not wait even one frame.
    auto none = Popup().ShowTrailRewardAsync({}, {});
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    Run(0.1);
    EXPECT_FLOAT_EQ(button.localScale().x, 1);
}

}  // namespace
}  // namespace Game::StageEventPopups
