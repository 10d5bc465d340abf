/*
 * Drives the mirror and the fountain through whole visits against the fixture's run, executer and
 * popup records. A visit goes in a fixed order: Inject and EnterAsync, a choice that opens the
 * chooser, an answer by position, then the result popup's hide callback, which shows the closing
 * lines. The tests steer the outcome through the run's additional success rate instead of faking
 * the random source. They compare saved random stream states to tell an answer that drew from one
 * that was refused. Item ids such as 1000 or 1300 stand for fixture records of known rarity.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/services/ports/item_information_popup_state.h"
#include "stage_events/dialogue/dialogue_system.h"
#include "stage_events/events/event_test_fixture.h"
#include "stage_events/events/magic_fountain.h"
#include "stage_events/events/mystery_mirror.h"

namespace Game::StageEvents {
namespace {

// A result title as the makers localise it: a loss with the number of items shown (one).
std::string Title(const char* key, bool withCount) {
    const platform::FormatArgument one[] = {int32_t{1}};
    return withCount ? LocalizeUtility::GetLocalizeString("RetentionUILocalize", key, one)
                     : LocalizeUtility::GetLocalizeString("RetentionUILocalize", key);
}

using Gameplay::StageEvents::DialogueSystem;
using GameSystem::PopupIndex;
using Factory = DialogueSystem::Outcome::Factory;

class OfferingTest : public Testing::EventFixture {
protected:
    // Inject comes first because entering reads the run and the presenter that Inject hands over.
    // A second Enter on the same event starts a new visit, so an offering made in the visit before
    // no longer blocks one.
    template <class Event>
    void Enter(Event& event) {
        event.Inject(*run, executer, world);
        Done(event.EnterAsync(nullptr, {}));
    }
    template <class Event>
    void Offer(Event& event) {
        // The element type picks the overload: a vector of ChoiceIndex answers the dialogue, here
        // choice 0 that opens the chooser, while the vector of int32_t in Answer goes to the
        // chooser's selector.
        Done(event.SelectAsync(std::vector<Gameplay::StageEvents::ChoiceIndex>{0}, {}));
    }
    template <class Event>
    void Answer(Event& event, std::vector<int32_t> positions) {
        Done(event.SelectAsync(positions, {}));
    }
    // The position in the chooser of a held item.
    template <class Event>
    static int32_t PositionOf(const Event& event, const std::shared_ptr<ItemEntity>& item) {
        const auto& tokens = event.Selections();
        // Matched by guid and not by config id, since two held items can share the same record, as
        // the twin in a later test does.
        for (size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].guid == item->guid) return static_cast<int32_t>(i);
        // -1 is also a position the events must refuse, so a wrong lookup shows up as a missing
        // outcome and not as another item being offered.
        return -1;
    }
    void SetAdditionalRate(StageEventType type, float rate) {
        // The rate is added to a base of 0.5: 0.6 shows as 1.1 and 0.2 as 0.7. So 0.5 makes a good
        // draw certain and -0.5 a bad one, with no need to fix the seed.
        run->stageEventData->additionalSuccessRate[type] = rate;
    }
    static std::vector<DialogueState::OutcomeRow> Rows(const DialogueState& step) {
        return step.choices.at(0).outcomes;
    }
    // The two rows add up to one even outside the range 0 to 1: a rate of 1.1 is expected with a
    // bad row of 1.0 - 1.1 = -0.1.
    static std::vector<DialogueState::OutcomeRow> ExpectedRows(float rate, const char* good,
                                                               const char* bad) {
        return {Factory::FromChoiceStatCustom(StatType::None, TokenModifierType::None, rate,
                                              TokenValueType::Percentage, good,
                                              Factory::StatTagPattern::ValueKey, 6),
                Factory::FromChoiceStatCustom(StatType::None, TokenModifierType::None, 1.0f - rate,
                                              TokenValueType::Percentage, bad,
                                              Factory::StatTagPattern::ValueKey, 9)};
    }
    // Hides the result popup: runs its closing lines.
    void HideResult() {
        auto result = Last<ItemResultPopupState>(PopupIndex::ItemResult);
        // A failed ASSERT leaves this helper but not the test that called it; its job here is to
        // keep the next line from going through a null popup.
        ASSERT_TRUE(result);
        Done(result->onHidePopupCallback());
    }

    // Both events belong to the fixture object, so they outlive a TearDown and SetUp called by
    // hand inside a test.
    MysteryMirror mirror;
    MagicFountain fountain;
};

TEST_F(OfferingTest, TheOpeningShowsTheUnclampedRateAndLeavingDrawsNothing) {
    SetAdditionalRate(MysteryMirror::TYPE, 0.6f);
    SetAdditionalRate(MagicFountain::TYPE, 0.2f);
    // Saved before either event is entered, so the comparison at the end covers entering and
    // leaving both events.
    const uint32_t stream = StreamState(RandomType::EventContent);
    Enter(mirror);
    Enter(fountain);
    // Held by reference: steps shown later appear in it, which is why back() below can read the
    // leaving line.
    const auto& shown = executer.RecordingPresenter().Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(Rows(shown[0]), ExpectedRows(1.1f, "key-text-copy", "key-text-lost-it"));
    EXPECT_EQ(Rows(shown[1]), ExpectedRows(0.7f, "key-text-rarity", "key-text-rarity"));
    EXPECT_EQ(static_cast<int32_t>(shown[0].dialogTag), 14);
    EXPECT_TRUE(executer.Calls().empty());  // nothing to unblock

    // Choice 1 shows the leaving line, and the -1 sent after it ends the day. The calls are
    // compared as a whole list, so an extra or swapped call fails too.
    Done(fountain.SelectAsync(std::vector<Gameplay::StageEvents::ChoiceIndex>{1}, {}));
    EXPECT_EQ(shown.back().description, "magic-fountain-dialogue-end-leave");
    EXPECT_EQ(shown.back().actorState, ActorState::Left(1, ActorState::Emotion::Spell));
    Done(fountain.SelectAsync(std::vector<Gameplay::StageEvents::ChoiceIndex>{-1}, {}));
    EXPECT_EQ(executer.Calls(), (std::vector<std::string>{"UnblockChoices 0", "EndDay"}));
    EXPECT_EQ(StreamState(RandomType::EventContent), stream);
}

TEST_F(OfferingTest, TheMirrorListsMythicItemsWithoutLettingThemBeOffered) {
    auto mythic = Give(1500);
    auto common = Give(1000);
    Give(4242);  // no record: left out, logged
    Enter(mirror);
    {
        // The capture surrounds the opening of the chooser alone, so the single error counted is
        // the one for the item without a record.
        platform::ConsoleCapture console;
        Offer(mirror);
        EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error).size(), 1u);
    }
    auto chooser = Last<ChooseItemPopupState>(PopupIndex::ChooseItem);
    ASSERT_TRUE(chooser);
    // Three items are held but two tokens are made. Positions in the chooser therefore need not
    // match positions in the inventory, and the test looks them up.
    ASSERT_EQ(chooser->items.size(), 2u);
    // The event has several bases, so the cast names the int32_t selector base whose address the
    // state should carry.
    EXPECT_EQ(chooser->selectorAsync, static_cast<ISelectorAsync<int32_t>*>(&mirror));
    EXPECT_EQ(chooser->itemHoldingController, nullptr);
    EXPECT_TRUE(chooser->isRarityFilterOption);
    EXPECT_EQ(chooser->buttonTitle, "btn-confirm");
    EXPECT_FALSE(chooser->items[static_cast<size_t>(PositionOf(mirror, mythic))].isSelectable);
    EXPECT_TRUE(chooser->items[static_cast<size_t>(PositionOf(mirror, common))].isSelectable);

    const uint32_t stream = StreamState(RandomType::EventContent);
    // Three refusals in a row: a token that is not selectable, an empty answer, and position 7
    // where just 0 and 1 exist.
    Answer(mirror, {PositionOf(mirror, mythic)});
    Answer(mirror, {});
    Answer(mirror, {7});
    // An item given away while the chooser was open.
    const int32_t gone = PositionOf(mirror, common);
    // The token stays in the list while its item is gone, so the position passes the range check
    // and it is the lookup of the held item that must refuse.
    run->player->Inventory().RemoveItemWithGuid(common->guid);
    Answer(mirror, {gone});
    // One comparison serves all four answers: had a single one reached the chance draw, the stream
    // would have moved.
    EXPECT_EQ(StreamState(RandomType::EventContent), stream);
    EXPECT_EQ(Held(), (std::vector<std::string>{"1500@0", "4242@0"}));
    EXPECT_FALSE(Last<ItemResultPopupState>(PopupIndex::ItemResult));
}

TEST_F(OfferingTest, TheMirrorCopiesOnAGoodDrawAndSwallowsOnABadOne) {
    // Both outcomes run in one test. The fixture is rebuilt by hand, but the mirror is the same
    // object, so the second pass also needs entering to clear the offering of the first.
    for (const bool good : {true, false}) {
        SCOPED_TRACE(good);
        TearDown();
        SetUp();
        SetAdditionalRate(MysteryMirror::TYPE, good ? 0.5f : -0.5f);
        // Rank 2 and not 0, so that a copy made at the default rank would be noticed. The second
        // item shows that a bad draw takes nothing else.
        auto offered = Give(1200, 2);
        auto other = Give(1000);
        Enter(mirror);
        Offer(mirror);
        // Saved after the chooser opened, so the change checked below can come from the answer
        // alone.
        const uint32_t stream = StreamState(RandomType::EventContent);
        Answer(mirror, {PositionOf(mirror, offered)});
        EXPECT_NE(StreamState(RandomType::EventContent), stream);
        auto result = Last<ItemResultPopupState>(PopupIndex::ItemResult);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->popupTitle, Title(good ? "gain_thing" : "remove_thing", !good));
        EXPECT_EQ(result->effectUI,
                  good ? ItemResultPopupState::EffectUI::Positive : ItemResultPopupState::EffectUI::Remove);
        ASSERT_EQ(result->itemTokens.size(), 1u);
        EXPECT_EQ(result->itemTokens[0].configId, offered->configId);
        EXPECT_EQ(result->itemTokens[0].rank, 2);
        EXPECT_NE(result->itemTokens[0].guid, offered->guid);  // the copy
        // The copy is added behind the items already held, giving three entries on a good draw. On
        // a bad draw 1200 is gone and 1000 is left.
        EXPECT_EQ(Held(), good ? (std::vector<std::string>{"1200@2", "1000@0", "1200@2"})
                               : (std::vector<std::string>{"1000@0"}));

        // One offering per visit.
        const uint32_t after = StreamState(RandomType::EventContent);
        // The other item is still held and may be offered, so the offering already made is the one
        // thing left that can refuse this answer.
        Answer(mirror, {PositionOf(mirror, other)});
        EXPECT_EQ(StreamState(RandomType::EventContent), after);

        HideResult();
        const auto& shown = executer.RecordingPresenter().Shown();
        // The opening, the reaction and the outcome, in that order. The last two appear once the
        // result popup is hidden.
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[1].description, good ? "mystery-mirror-storytelling-end-positive"
                                             : "mystery-mirror-storytelling-end-negative");
        // The reaction takes no answer, so it carries no selector; the choice that ends the day,
        // index -1, sits on the outcome step after it.
        EXPECT_EQ(shown[1].choiceSelector, nullptr);
        EXPECT_EQ(
            shown[2].outcome,
            (std::vector<DialogueState::OutcomeRow>{Factory::FromItemConfigId(
                good ? TokenModifierType::Increase : TokenModifierType::Decrease, offered->configId, 1)}));
        EXPECT_EQ(shown[2].choices.at(0).index, -1);
    }
}

TEST_F(OfferingTest, TheFountainOffersBelowLegendaryAndLongPressesShowTheOfferButton) {
    auto legendary = Give(1400);
    auto epic = Give(1300);
    Enter(fountain);
    Offer(fountain);
    auto chooser = Last<ChooseItemPopupState>(PopupIndex::ChooseItem);
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->itemHoldingController, static_cast<IItemHoldingController*>(&fountain));
    EXPECT_FALSE(chooser->items[static_cast<size_t>(PositionOf(fountain, legendary))].isSelectable);
    EXPECT_TRUE(chooser->items[static_cast<size_t>(PositionOf(fountain, epic))].isSelectable);

    // The information popup opens for any token; its offer button refuses a Legendary one.
    fountain.OnHolding(PositionOf(fountain, legendary), legendary->configId);
    auto info = Last<GameSystem::ItemInformationPopupState>(PopupIndex::ItemInformation);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->InfoTag, GameSystem::InfoTag::ItemOfferTrading);
    EXPECT_EQ(info->ButtonState.InfoTag, GameSystem::InfoTag::OfferButtonWithDescription);
    // The factory localised its keys when it ran.
    EXPECT_EQ(info->ButtonState.TitleButton,
              LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "btn-offer"));
    EXPECT_EQ(info->ButtonState.DescriptionButton,
              LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "magic-fountain-warning"));
    EXPECT_EQ(info->ItemState.SelectionToken,
              chooser->items[static_cast<size_t>(PositionOf(fountain, legendary))]);
    const uint32_t stream = StreamState(RandomType::EventContent);
    // The click hides the information popup first and then goes through the same SelectAsync as
    // the chooser, which is where the Legendary token is refused with a toast.
    info->ButtonState.OnClick();
    EXPECT_EQ(popups->hidden.back(), PopupIndex::ItemInformation);
    EXPECT_EQ(ToastTexts(), (std::vector<std::string>{MagicFountain::kNotSelectable}));
    EXPECT_EQ(StreamState(RandomType::EventContent), stream);
    // An empty answer gets a toast as well, bringing the count from one to two.
    Answer(fountain, {});
    EXPECT_EQ(toasts->shown.size(), 2u);

    platform::ConsoleCapture console;
    // Position 9 lies past both tokens. The long press and the answer each check the range for
    // themselves, hence two equal errors.
    fountain.OnHolding(9, legendary->configId);
    Answer(fountain, {9});
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error),
              (std::vector<std::string>{"out of range", "out of range"}));
    EXPECT_EQ(run->player->Inventory().Count(), 2);

    // Through the offer button, for a selectable one.
    fountain.OnHolding(PositionOf(fountain, epic), epic->configId);
    Last<GameSystem::ItemInformationPopupState>(PopupIndex::ItemInformation)->ButtonState.OnClick();
    // No rate is set here, so the draw may go either way. The check holds for both, because the
    // offered item leaves the inventory in either case.
    EXPECT_TRUE(run->player->Inventory().GetItem(epic->guid).IsErr());
}

TEST_F(OfferingTest, TheFountainGivesAFreshItemARarityUpOrDown) {
    struct Case {
        int32_t offered;
        bool good;
        Rarity expected;
    };
    // The cases cover the floor, a step up and a step down: a Common item on a bad draw stays
    // Common, an Epic becomes Legendary, and 1200 drops to Uncommon.
    for (const Case& c : {Case{1000, false, Rarity::Common}, Case{1300, true, Rarity::Legendary},
                          Case{1200, false, Rarity::Uncommon}}) {
        SCOPED_TRACE(c.offered);
        TearDown();
        SetUp();
        SetAdditionalRate(MagicFountain::TYPE, c.good ? 0.5f : -0.5f);
        auto offered = Give(c.offered, 2);
        // Same record and same rank as the offered item, so removing by anything other than the
        // guid could take the wrong one.
        auto twin = Give(c.offered, 2);
        Enter(fountain);
        Offer(fountain);
        // Two streams are watched: the good or bad draw moves EventContent, and giving the new
        // item moves ItemId.
        const uint32_t content = StreamState(RandomType::EventContent);
        const uint32_t itemIds = StreamState(RandomType::ItemId);
        Answer(fountain, {PositionOf(fountain, offered)});
        EXPECT_NE(StreamState(RandomType::EventContent), content);
        EXPECT_NE(StreamState(RandomType::ItemId), itemIds);
        const auto items = run->player->Inventory().Items();
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0], twin);  // only the offered copy went
        EXPECT_EQ(FindItemRecord(items[1]->configId)->rarity, c.expected);
        // The offered item had rank 2, so a 0 here proves that the rank is not carried over.
        EXPECT_EQ(items[1]->rank, 0);
        EXPECT_EQ(items[1]->ownerGuid, run->player->guid);
        auto result = Last<ItemResultPopupState>(PopupIndex::ItemResult);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->popupTitle, Title(c.good ? "rarity_up" : "rarity_down", !c.good));
        // One offering per visit.
        const uint32_t after = StreamState(RandomType::EventContent);
        // Position 0 is still a valid token of this chooser, so without the refusal of a second
        // offering this could draw again.
        Answer(fountain, {0});
        EXPECT_EQ(StreamState(RandomType::EventContent), after);
        EXPECT_EQ(run->player->Inventory().Count(), 2);
        EXPECT_EQ(result->effectUI, c.good ? ItemResultPopupState::EffectUI::Positive
                                           : ItemResultPopupState::EffectUI::Negative);
        HideResult();
        const auto& last = executer.RecordingPresenter().Shown().back();
        // The gained item comes before the lost one; the comparison depends on that order.
        EXPECT_EQ(last.outcome,
                  (std::vector<DialogueState::OutcomeRow>{
                      Factory::FromItemConfigId(TokenModifierType::Increase, items[1]->configId, 1),
                      Factory::FromItemConfigId(TokenModifierType::Decrease, offered->configId, 1)}));
    }
}

TEST_F(OfferingTest, TheFountainFallsBackToTheOwnRarityAndRefusesWithNothingToGive) {
    // No Legendary in the pool; the held Epic 1300 is not a pool item itself.
    std::vector<Config::ItemRecord> records;
    // Integer division puts ids 1400 to 1499 into 14, so this leaves out the whole Legendary
    // block.
    for (int32_t id : ItemIds())
        if (id / 100 != 14) records.push_back(Item(id));
    for (auto& record : records)
        if (record.id.MainId() == 1300) record.classTypes = ClassType::Neutral;
    records.push_back(Item(1301));
    SetItems(records);
    SetAdditionalRate(MagicFountain::TYPE, 0.5f);
    auto epic = Give(1300);
    Enter(fountain);
    Offer(fountain);
    // The rate makes the draw good, so the target is Legendary. None is in the pool, the Epic
    // rarity is tried next, and 1301 is what it yields.
    Answer(fountain, {0});
    EXPECT_EQ(Held(), (std::vector<std::string>{"1301@0"}));

    // Takes out 1301, which was added last. With that, neither the target rarity nor the item's
    // own has anything to give.
    records.pop_back();
    SetItems(records);
    epic = Give(1300);
    Enter(fountain);
    Offer(fountain);
    const auto hidden = popups->hidden.size();
    platform::ConsoleCapture console;
    // The 1301 from the first half is still held, so the new 1300 is found by its guid and not
    // assumed to be at 0.
    Answer(fountain, {PositionOf(fountain, epic)});
    EXPECT_FALSE(run->player->Inventory().GetItem(epic->guid).IsErr());
    EXPECT_EQ(popups->hidden.size(), hidden);  // the chooser stays
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error).size(), 1u);
    // A refused offering does not use up the visit, so the player can still offer something else.
    EXPECT_FALSE(fountain.HasOffered());
}

}  // namespace
}  // namespace Game::StageEvents
