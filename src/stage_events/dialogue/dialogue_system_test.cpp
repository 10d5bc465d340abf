/*
 * Exercises the shared dialogue pieces from end to end: the factories build choices and token
 * rows, the parsers turn those rows into element states, and the assertions compare the resulting
 * texts, amounts and indices. Most cases go through the real factory functions, so they pin the
 * token layout that factories and parsers must agree on. Console captures pick up the logged
 * errors and warnings, while malformed rows are expected to throw. The last test drives the
 * debugging presenter, which remembers the latest selector it was shown and passes answers on to
 * it.
 */
#include "stage_events/dialogue/dialogue_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/localization/localize_utility.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "stage_events/dialogue/debugging_stage_event_presenter.h"

namespace Game::Gameplay::StageEvents {
namespace {

using F = DialogueSystem::Outcome::Factory;
using P = DialogueSystem::Outcome::Parse;
using Pattern = F::StatTagPattern;
using Mod = TokenModifierType;
using VT = TokenValueType;
using Row = DialogueSystem::OutcomeRow;

// A choice-stat row as the factory lays it out, with the key text given as already localised.
Row ChoiceStat(StatType stat, Mod mod, float value, VT type, std::string key, Pattern pattern, int32_t tags) {
    // Seven tokens in fixed positions: stat, modifier, value, value type, key text, pattern, tags.
    // The parser reads them by position, so this order must match the factory's. Pattern and tags
    // travel as floats; IconValueKey, for example, is stored as 4.0.
    return {Token(TokenType::ChoiceStatCustom, static_cast<int32_t>(stat)),
            F::FromModifierType(mod),
            F::FromValue(value),
            F::FromValueType(type),
            F::FromText(std::move(key)),
            F::FromValue(static_cast<float>(static_cast<uint8_t>(pattern))),
            F::FromValue(static_cast<float>(tags))};
}

TEST(DialogueChoices, SharedRecordsAreBuiltOnceWithTheirKeys) {
    const auto& endDay = DialogueSystem::Choice::Factory::EndDay();
    ASSERT_EQ(endDay.size(), 1u);
    // The index -1 marks ending the day; the battle events' SelectAsync tests for this very
    // number, so changing it here alone would turn an end-day answer into a combat start.
    EXPECT_EQ(endDay[0],
              DialogueState::DialogueChoice(DialogueChoiceType::NextDay, -1, "next-day-button-title"));
    // Comparing addresses, not contents, shows that a second call returns the same object instead
    // of an equal copy.
    EXPECT_EQ(&endDay, &DialogueSystem::Choice::Factory::EndDay());
    const auto& both = DialogueSystem::Choice::Factory::ExecutionOrLeave();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].title, "execution");
    // Leave sits at position 1 and carries index 1, so an answer of 1 means leaving when this pair
    // is offered.
    EXPECT_EQ(both[1].index, 1);
    EXPECT_EQ(both[1].description, "leave-button-description");
    EXPECT_EQ(DialogueSystem::Choice::Factory::OpenReward().title, "open-button-title");
    const auto fromRow =
        DialogueSystem::Choice::Factory::FromOutcome(3, "t", F::FromPerkConfigId(Mod::Increase, 7));
    EXPECT_EQ(fromRow.choiceType, DialogueChoiceType::Outcome);
    EXPECT_EQ(fromRow.outcomes.size(), 1u);
}

TEST(DialogueValueTexts, PercentagesAndFlatValues) {
    struct Case {
        float value;
        VT type;
        const char* text;
    };
    // The 0.005 pair pins the rounding: half a percent becomes 1% and its negative becomes -1%, so
    // halves move away from zero in both directions. Flat values drop trailing zeros, so 10 gives
    // "10" and not "10.0".
    const Case cases[] = {{0.05f, VT::Percentage, "5%"},  {0.1f, VT::Percentage, "10%"},
                          {0.005f, VT::Percentage, "1%"}, {-0.005f, VT::Percentage, "-1%"},
                          {0.3f, VT::Percentage, "30%"},  {10, VT::Flat, "10"},
                          {0.5f, VT::Flat, "0.5"},        {0, VT::Flat, "0"}};
    for (const Case& c : cases) {
        const std::string text = c.type == VT::Flat ? DialogueSystem::FormatFlat(c.value)
                                                    : DialogueSystem::FormatPercentage(c.value);
        EXPECT_EQ(text, c.text) << c.value;
    }
}

TEST(DialogueDialogParse, NarratorOnlyForTheExactInvalidActor) {
    DialogueState narrator;
    narrator.type = StageEventType::Campfire;
    narrator.description = "line";
    // The two item rows differ just in their stack, 1 and 2, so they merge into one icon with
    // amount 3. The stat row takes the other route and ends up in the stats list.
    narrator.outcome = {F::FromItemConfigId(Mod::Increase, Id(101), 1),
                        F::FromItemConfigId(Mod::Increase, Id(101), 2),
                        F::FromStat(StatType::MaxHealth, Mod::None, 10, VT::Flat)};
    const auto cell = DialogueSystem::Dialog::Parse::GetDialogStageEvent(narrator);
    ASSERT_TRUE(cell.IsNarrator());
    const auto& state = std::get<NarratorDialogue::State>(cell.content);
    EXPECT_EQ(state.localizeKey, "line");
    ASSERT_EQ(state.items.size(), 1u);  // two rows of one item: one icon
    EXPECT_EQ(state.items[0].amount, 3);
    ASSERT_EQ(state.stats.size(), 1u);
    // The sign comes from the modifier, not from the value: the positive 10 is printed with a
    // minus because the modifier is not Increase. Choice-stat rows treat None differently and
    // print no sign.
    EXPECT_EQ(state.stats[0].text, "<sprite name=icon_MaxHealth> -10");  // None shows "-"

    DialogueState actor = narrator;
    // The -1 by itself does not make a narrator. Side and emotion count too, so an actor state
    // that differs from the invalid one in those still gives an actor line.
    actor.actorState = ActorState(-1, ActorState::Side::Left, ActorState::Emotion::Happy);
    const auto line = DialogueSystem::Dialog::Parse::GetDialogStageEvent(actor);
    ASSERT_FALSE(line.IsNarrator());
    EXPECT_TRUE(std::get<ActorDialogue::State>(line.content).forceContainerHeight);
}

TEST(DialogueOutcomeParse, ItemStatesKindsAndMerging) {
    // The list mixes kinds on purpose: the stat row yields no icon, and the first and last rows
    // are equal perks that must merge although other rows stand between them. Six rows therefore
    // give four icons.
    const std::vector<Row> rows{F::FromPerkConfigId(Mod::Increase, 1000),
                                F::FromStat(StatType::MaxHealth, Mod::Increase, 1, VT::Flat),
                                F::FromCurseConfigId(Mod::Decrease, 2000),
                                F::FromItemConfigId(Mod::Increase, Id(5), 1),
                                F::FromItemConfigId(Mod::Decrease, Id(5), 1),
                                F::FromPerkConfigId(Mod::Increase, 1000)};
    const auto states = P::GetItemStates(rows);
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].kind, DialogueOutcomeElement::Kind::Perk);
    EXPECT_EQ(states[0].id, Id(1000));
    // A perk row counts as -1, so two merged rows sum to -2. Code that wants to know whether an
    // amount should be shown must expect values below -1 here.
    EXPECT_EQ(states[0].amount, -2);  // merged with the last row: summed, and a perk shows none
    EXPECT_EQ(states[1].kind, DialogueOutcomeElement::Kind::Curse);
    // The index is the row's position in the input, not in the result: the curse is the second
    // icon but comes from row 2, because the skipped stat row still counts.
    EXPECT_EQ(states[1].index, 2);
    EXPECT_EQ(states[2].modifier, Mod::Increase);
    EXPECT_EQ(states[3].modifier, Mod::Decrease);  // another modifier is another icon
}

// Equal icons show the same thing whatever their place and amount; + and - keep the left one's
// place, and two different things do not combine.
TEST(DialogueOutcomeParse, IconStatesCompareByWhatTheyShowAndCombineTheirAmounts) {
    using S = DialogueOutcomeElement::State;
    using K = DialogueOutcomeElement::Kind;
    // The fields are kind, index, id, rank, amount and modifier, in that order. The next state
    // differs in index and amount, the two fields that equality leaves out.
    const S sword{K::Item, 0, Id(5), 1, 2, Mod::Increase};
    const S later{K::Item, 3, Id(5), 1, 5, Mod::Increase};
    EXPECT_EQ(sword, later);
    EXPECT_NE(sword, (S{K::Item, 0, Id(5), 2, 2, Mod::Increase}));  // another rank
    EXPECT_NE(sword, (S{K::Item, 0, Id(5), 1, 2, Mod::Decrease}));  // a loss
    EXPECT_NE(sword, (S{K::Perk, 0, Id(5), 1, 2, Mod::Increase}));
    const S sum = sword + later;
    EXPECT_EQ(sum.index, 0);
    EXPECT_EQ(sum.amount, 7);
    // Subtraction gives 5 - 2 = 3 and keeps index 3, since the left operand is now the later icon.
    // Swapping operands therefore changes the place as well as the sign.
    EXPECT_EQ((later - sword).amount, 3);
    EXPECT_EQ((later - sword).index, 3);
    platform::ConsoleCapture console;
    // The ids 5 and 6 differ, so nothing is added: the left amount stays 2, not 6, and one error
    // is logged in place of an exception.
    const S refused = sword + S{K::Item, 1, Id(6), 1, 4, Mod::Increase};
    EXPECT_EQ(refused.amount, 2);
    EXPECT_EQ(refused.id, Id(5));
    EXPECT_EQ(console.Texts(platform::ConsoleLevel::Error), (std::vector<std::string>{"invalid item state"}));
}

TEST(DialogueOutcomeParse, StatStates) {
    struct Case {
        Row row;
        const char* text;
    };
    // Rows without a stat drop the sprite tag and keep the bare value. The Defense row holds -2
    // with Decrease and must print a single minus. The choice-stat row shows that this parser
    // ignores key text and pattern, and currencies use the "eco_" sprite prefix instead of
    // "icon_".
    const Case cases[] = {
        {F::FromStat(StatType::MaxHealth, Mod::Increase, 0.05f, VT::Percentage),
         "<sprite name=icon_MaxHealth> +5%"},
        {F::FromStat(StatType::Defense, Mod::Decrease, -2, VT::Flat), "<sprite name=icon_Defense> -2"},
        {F::FromStat(StatType::None, Mod::Increase, 0.5f, VT::Flat), "+0.5"},
        {ChoiceStat(StatType::MaxHealth, Mod::Increase, 3, VT::Flat, "k", Pattern::SingleKey, 0),
         "<sprite name=icon_MaxHealth> +3"},
        {F::FromCurrency(CurrencyType::Coin, Mod::Increase, 25), "<sprite name=eco_Coin> +25"},
        {F::FromCurrency(CurrencyType::PerkGem, Mod::Decrease, 3), "<sprite name=eco_PerkGem> -3"},
    };
    for (const Case& c : cases) {
        const auto states = P::GetStatStates({c.row});
        ASSERT_EQ(states.size(), 1u) << c.text;
        EXPECT_EQ(states[0].text, c.text);
    }
    // A row that is neither a stat nor a currency is skipped without an error, so callers can pass
    // a step's whole outcome list.
    EXPECT_TRUE(P::GetStatStates({F::FromPerkConfigId(Mod::Increase, 1)}).empty());
}

TEST(DialogueOutcomeParse, ChoiceStatPatterns) {
    const std::string green = "<#9CE357>+5</color>";
    struct Case {
        Pattern pattern;
        StatType stat;
        int32_t tags;
        std::string text;
    };
    // Tags are bit flags: 6 is green plus the increase arrow (2 + 4), 9 is red plus the decrease
    // arrow (1 + 8), and 3 sets both colours. The arrow bits leave the text alone. When the stat
    // is None, the patterns that mix icon, key and value fall back to the value and lose the key
    // too, whereas ValueKey needs no icon and keeps it.
    const std::vector<Case> cases{
        {Pattern::SingleKey, StatType::MaxHealth, 6, "Key"},
        {Pattern::SingleValue, StatType::MaxHealth, 6, green},
        {Pattern::SingleValue, StatType::MaxHealth, 9, "<#FF5752>+5</color>"},
        {Pattern::SingleValue, StatType::MaxHealth, 3, green},  // green wins
        {Pattern::SingleValue, StatType::MaxHealth, 0, "+5"},
        {Pattern::ValueKey, StatType::None, 6, green + " Key"},
        {Pattern::IconValue, StatType::MaxHealth, 6, "<sprite name=icon_MaxHealth> " + green},
        {Pattern::IconValueKey, StatType::MaxHealth, 6, "<sprite name=icon_MaxHealth> " + green + " Key"},
        {Pattern::IconValueKey, StatType::None, 6, green},
        {Pattern::IconKeyValue, StatType::MaxHealth, 6, "<sprite name=icon_MaxHealth> Key " + green},
        {Pattern::IconKeyValue, StatType::None, 6, green},
        {Pattern::KeyValueIcon, StatType::MaxHealth, 6, "Key " + green + " <sprite name=icon_MaxHealth>"},
        {Pattern::KeyValueIcon, StatType::None, 6, green},
        {Pattern::KeyIconValue, StatType::MaxHealth, 6, "Key <sprite name=icon_MaxHealth> " + green},
        {Pattern::KeyIconValue, StatType::None, 6, green},
    };
    for (const Case& c : cases) {
        const auto states = P::GetChoiceStatCustomStates(
            {ChoiceStat(c.stat, Mod::Increase, 5, VT::Flat, "Key", c.pattern, c.tags)});
        ASSERT_EQ(states.size(), 1u) << static_cast<int>(c.pattern);
        EXPECT_EQ(states[0].text, c.text) << static_cast<int>(c.pattern);
        // The flags are passed through unchanged beside the text, which is how the view still
        // learns about the arrow that the text does not contain.
        EXPECT_EQ(states[0].statTagCustom, c.tags);
    }
    // No sign for None; the custom pattern fills only "{0}".
    const auto custom = P::GetChoiceStatCustomStates(
        {ChoiceStat(StatType::None, Mod::None, 0.25f, VT::Percentage, "Gain {0} of {max}, {1}",
                    Pattern::CustomPatternWithKey, 0)});
    ASSERT_EQ(custom.size(), 1u);
    // 0.25 as a percentage fills "{0}" as "25%". Braces with other contents must survive, so a
    // formatter that rejects or replaces unknown placeholders would not do here.
    EXPECT_EQ(custom[0].text, "Gain 25% of {max}, {1}");
    // An empty text is dropped; an unknown pattern warns and is dropped.
    EXPECT_TRUE(P::GetChoiceStatCustomStates(
                    {ChoiceStat(StatType::None, Mod::None, 1, VT::Flat, "", Pattern::SingleKey, 0)})
                    .empty());
    platform::ConsoleCapture console;
    // The enum has a fixed uint8_t base, so 42 is a legal value without a name. It passes through
    // the float token intact and reaches the parser's fallback.
    EXPECT_TRUE(P::GetChoiceStatCustomStates(
                    {ChoiceStat(StatType::None, Mod::None, 1, VT::Flat, "k", static_cast<Pattern>(42), 0)})
                    .empty());
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Warning, "Tag: 42 not supported"));
}

TEST(DialogueOutcomeParse, ShortRowsAreAnIndexError) {
    // Two tokens name the stat and its modifier, but the value the parser needs next is absent.
    const Row shortStat{F::FromStatType(StatType::MaxHealth), F::FromModifierType(Mod::Increase)};
    // Each parser gets a row that ends too early, including one with no token at all. Reading
    // tokens by position must be bounds-checked, so the result is an exception and not undefined
    // behaviour.
    const std::vector<std::function<void()>> parses{
        [&] { (void)P::GetStatStates({shortStat}); },
        [] { (void)P::GetStatStates({Row{}}); },
        [] { (void)P::GetItemStates({Row{Token(TokenType::ItemID, Id(1))}}); },
        [] { (void)P::GetChoiceStatCustomStates({Row{Token(TokenType::ChoiceStatCustom, 0)}}); },
    };
    for (size_t i = 0; i < parses.size(); ++i) {
        try {
            parses[i]();
            // Reached when the parse returns normally; without it a parser that quietly accepted a
            // short row would pass.
            ADD_FAILURE() << "case " << i << " read a short row";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.Kind(), platform::ExceptionKind::IndexOutOfRange) << i;
        }
    }
}

TEST(DialogueChoiceParse, CrossRoadsButtonsCarryTheirEventsTypes) {
    DialogueState step;
    step.type = StageEventType::TheCrossRoads;
    step.dialogTag = DialogueState::DialogTag::Dialog;
    // Four choices, one more than the cross-roads step assigns events to, so the last button shows
    // what happens past the third position.
    for (int32_t i = 0; i < 4; ++i) step.choices.emplace_back(DialogueChoiceType::Execution, i, "t");
    step.choices[0].outcomes = {
        ChoiceStat(StatType::None, Mod::Increase, 1, VT::Flat, "k", Pattern::SingleValue, 0)};
    const auto buttons = DialogueSystem::Choice::Parse::GetChoices(step);
    ASSERT_EQ(buttons.size(), 4u);
    // The event types follow button position, not choice content: 0, 1 and 2 map to Blacksmith,
    // Merchant and Campfire, and button 3 falls back to the step's own type. Reordering the
    // choices of that step would mislabel the buttons.
    EXPECT_EQ(buttons[0].eventType, StageEventType::Blacksmith);
    EXPECT_EQ(buttons[1].eventType, StageEventType::Merchant);
    EXPECT_EQ(buttons[2].eventType, StageEventType::Campfire);
    EXPECT_EQ(buttons[3].eventType, StageEventType::TheCrossRoads);
    EXPECT_EQ(buttons[0].stats.size(), 1u);
    EXPECT_EQ(buttons[3].dialogTag, DialogueState::DialogTag::Dialog);
    // The same choices under another step type lose the special mapping, so button 0 now reports
    // Campfire instead of Blacksmith.
    step.type = StageEventType::Campfire;
    EXPECT_EQ(DialogueSystem::Choice::Parse::GetChoices(step)[0].eventType, StageEventType::Campfire);
}

TEST(DialogueOutcomeFactory, ChoiceStatLocalisesAtBuildTime) {
    const Row row = F::FromChoiceStatCustom(StatType::MaxHealth, Mod::Increase, 2, VT::Flat,
                                            "next-day-button-title", Pattern::IconValueKey, 6);
    ASSERT_EQ(row.size(), 7u);
    // The row holds the localised text and not the key, so a later language change does not reach
    // rows that are already built.
    EXPECT_EQ(row[4].stringValue,
              LocalizeUtility::GetLocalizeString(LocalizeUtility::STAGE_EVENT, "next-day-button-title"));
    // IconValueKey has the number 4, and the flags 6 are kept as 6.0. Renumbering the patterns
    // would change what stored rows mean.
    EXPECT_EQ(row[5].floatValue, 4.0f);
    EXPECT_EQ(row[6].floatValue, 6.0f);
}

TEST(DialogueOutcomeFactory, RewardRowsInOrder) {
    using Modes::Base::Rewards::Reward;
    EXPECT_TRUE(F::FromReward(Reward{}).empty());
    Reward reward;
    reward.statModifiers[StatType::MaxHealth] =
        StatModifier(0, StatModifierType::BaseAdditive, LifeTimeType::None, "k");
    // A multiplicative modifier becomes a percentage row, so 0.1 is shown as "+10%"; an additive
    // one becomes a flat row.
    reward.statModifiers[StatType::Defense] =
        StatModifier(0.1f, StatModifierType::BaseMultiplicative, LifeTimeType::None, "k");
    reward.perks = {1000};
    reward.curses = {2000};
    reward.currencies = {Resource::GameCurrency(CurrencyType::Coin, 30)};
    reward.cursesToRemove = {2001};
    platform::ConsoleCapture console;  // no tables loaded here: the misses are logged
    const auto rows = F::FromReward(reward);
    // Two stats, one perk, one gained curse, one currency and one removed curse make six rows, in
    // that order.
    ASSERT_EQ(rows.size(), 6u);
    const auto statTexts = P::GetStatStates(rows);
    // The parser picks the two stat rows and the coin row and skips the perk and curse rows.
    ASSERT_EQ(statTexts.size(), 3u);
    // Ordered by stat; a value of 0 shows as a decrease.
    EXPECT_EQ(statTexts[0].text, "<sprite name=icon_MaxHealth> -0");
    EXPECT_EQ(statTexts[1].text, "<sprite name=icon_Defense> +10%");
    EXPECT_EQ(statTexts[2].text, "<sprite name=eco_Coin> +30");
    EXPECT_EQ(rows[2], F::FromPerkConfigId(Mod::Increase, 1000));
    // For curses the modifier tells good from bad, not gain from loss: receiving curse 2000 is a
    // Decrease, and removing curse 2001 is an Increase.
    EXPECT_EQ(rows[3], F::FromCurseConfigId(Mod::Decrease, 2000));
    EXPECT_EQ(rows[5], F::FromCurseConfigId(Mod::Increase, 2001));

    Reward bad;
    // Only some modifier types can be expressed as a row. Set is refused with an exception, so a
    // reward carrying it fails while its rows are built.
    bad.statModifiers[StatType::MaxHealth] = StatModifier(1, StatModifierType::Set, LifeTimeType::None, "k");
    try {
        (void)F::FromReward(bad);
        ADD_FAILURE() << "a Set modifier has no row";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
    }
}

// ---- The debugging presenter ----

struct CountingSelector : ISelectorAsync<ChoiceIndex> {
    // Keeps the answers in arrival order, repeats included, so the test can tell how often the
    // presenter answered.
    std::vector<int32_t> got;
    platform::Task<> SelectAsync(const std::vector<ChoiceIndex>& options,
                                 platform::CancellationToken) override {
        for (auto o : options) got.push_back(o);
        return platform::CompletedTask();
    }
};
// Completes at once like the choice selector, so the tests can check the picked items right after
// the call without waiting.
struct CountingItemSelector : IItemSelectorAsync {
    std::vector<std::shared_ptr<ItemEntity>> got;
    platform::Task<> SelectAsync(const std::vector<std::shared_ptr<ItemEntity>>& options,
                                 platform::CancellationToken) override {
        got.insert(got.end(), options.begin(), options.end());
        return platform::CompletedTask();
    }
};

TEST(DebuggingStageEventPresenter, LogsStepsAndAnswersTheLastSelector) {
    DebuggingStageEventPresenter presenter;
    presenter.Choose(0);  // nothing shown: nothing happens
    CountingSelector choices;
    DialogueState step;
    step.description = "only";
    // The step holds a plain pointer to the selector, so the selector must outlive the presenter's
    // use of it; here both live until the test ends.
    step.choiceSelector = &choices;
    {
        platform::ConsoleCapture console;
        (void)presenter.ShowDialogueAsync(step, {});
        // The log is checked straight after the call, without awaiting the task. A step with no
        // choices and no outcome rows gives exactly one line.
        EXPECT_EQ(console.Texts(platform::ConsoleLevel::Log), (std::vector<std::string>{"Description only"}));
    }
    presenter.Choose(2);
    presenter.Choose(2);  // answering does not clear the selector
    EXPECT_EQ(choices.got, (std::vector<int32_t>{2, 2}));
    presenter.ChooseItem(0);  // no item pick offered

    step.choices = DialogueSystem::Choice::Factory::EndDay();
    step.outcome = {F::FromPerkConfigId(Mod::Increase, 7)};
    const auto lines = DebuggingStageEventPresenter::LogLines(step);
    // One line for the description, one for the single choice and one for the single outcome row.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Choice " + step.choices[0].ToString());
    // An outcome row takes one line, with its tokens in brackets and a space between them.
    EXPECT_EQ(lines[2],
              "Outcome [" + step.outcome[0][0].ToString() + "] [" + step.outcome[0][1].ToString() + "]");

    CountingItemSelector items;
    auto item = std::make_shared<ItemEntity>();
    // Offering an item pick replaces the pending choice, so the two kinds of selector are not
    // active together.
    presenter.ShowItemSelector(&items, {item});
    presenter.Choose(1);  // the choice selector was cleared
    EXPECT_EQ(choices.got.size(), 2u);
    platform::ConsoleCapture console;
    // Just one item was offered, so index 5 is logged as an error and the selector gets no answer.
    // The offer stays open, and the valid pick below still works.
    presenter.ChooseItem(5);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "Index: 5 out of range"));
    EXPECT_TRUE(items.got.empty());
    presenter.ChooseItem(0);
    ASSERT_EQ(items.got.size(), 1u);
    // Compares the shared pointers, so the selector must receive the very entity that was offered
    // and not a copy.
    EXPECT_EQ(items.got[0], item);
}

}  // namespace
}  // namespace Game::Gameplay::StageEvents
