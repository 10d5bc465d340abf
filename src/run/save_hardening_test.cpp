/*
 * Builds one healthy saved run in memory, writes it to JSON, then reads that text back both intact
 * and with one deliberate damage per table row. Each read goes through the fixture, which empties
 * a shared error list, lets the reader's callback refill it and stores the reported count, so a
 * row's errors must be examined before the next read replaces them. The tests then look at three
 * things: which errors were named, which fallback values ended up in the run, and whether the run
 * can still be resumed. The last test leaves JSON aside and copies an item that holds itself in
 * live objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/battle/grabber_config.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/stage_events/alchemist_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "core/json/json_convert_data.h"
#include "platform/json/record_json.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data_json.h"
#include "run/entities/entity_json.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/entities/testing/entity_fixture.h"
#include "run/run_class_provider.h"

namespace Game {
namespace {

using platform::json::Json;

// Catches member errors through static functions, so the reader's callback needs no fixture
// object. The list is therefore shared by the whole process and outlives a test;
// SavedRunTest::Read clears it before each read.
struct Errors {
    static std::vector<std::string>& List() {
        static std::vector<std::string> list;
        return list;
    }
    // Joins path and message into one string, as in "currentGuid: Id counter ...". Tests can then
    // search a single entry for both the member's name and the reason.
    static void Collect(const platform::json::MemberError& e) {
        List().push_back(std::string(e.path) + ": " + std::string(e.message));
    }
    // Matches a fragment anywhere in any collected error, so a row passes even when its damage
    // causes further errors before or after the expected one.
    static bool Has(const std::string& part) {
        for (const auto& e : List())
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
};

// Supplies the class choice while the default run is built. Id 1 has to match the hero row
// installed in SetUp, and Strength is the category that the item category row later expects to
// find alone.
class HeroClass final : public IRunClassProvider {
public:
    RunClass SelectedClass() const override { return {1, Categories::Strength, Categories::Archer, {}}; }
};

// A saved run of the game's own making (class 1, two items, a battle with a hand), and the
// damaged copies of it that saves coming back from a server may hold.
class SavedRunTest : public Testing::EntityFixture {
protected:
    // Order matters here: the tables are installed first, then the run is built under the class
    // provider, then it is serialised. A failed ASSERT ends SetUp at once, and the framework then
    // skips the test body, so no test runs on half a fixture.
    void SetUp() override {
        EntityFixture::SetUp();
        // Copies the current table set and swaps tables on the copy, leaving the set that was
        // installed before unchanged.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        auto classes = std::make_shared<Config::ClassConfig>();
        Config::ClassRecord hero;
        hero.id = 1;
        hero.initialItems = {Id(1), Id(2)};
        // Recipe 4 must also exist as an alchemist row, which is added below. Otherwise the
        // undamaged save would already report a dropped recipe and the clean read would fail.
        hero.recipeIndices = {4};
        ASSERT_FALSE(classes->SetRecords({hero}).IsErr());
        set->Class.Config = classes;
        auto claws = std::make_shared<Config::GrabberConfig>();
        // Claw 1 is the only claw row, so the run's claw index 1 is valid and index 9 in a damaged
        // save is not.
        Config::GrabberRecord claw;
        claw.id = 1;
        ASSERT_FALSE(claws->SetRecords({claw}).IsErr());
        set->GrabberConfig = claws;
        auto chapters = std::make_shared<Config::CampaignChapterConfig>();
        Config::CampaignChapterRecord chapter;
        chapter.id = 0;
        // The 30 days here are the upper limit quoted in the error for a stage beyond the chapter.
        // Chapter 0 is the only row, which makes chapter -7 an unknown one.
        chapter.timespan = 30;
        ASSERT_FALSE(chapters->SetRecords({chapter}).IsErr());
        set->Campaigns.ChapterConfig = chapters;
        auto recipes = std::make_shared<Config::AlchemistConfig>();
        Config::AlchemistRecord recipe;
        recipe.id = 4;
        ASSERT_FALSE(recipes->SetRecords({recipe}).IsErr());
        set->AlchemistConfig = recipes;
        Config::Loader::Install(set);

        // The provider is needed only while the default values are set. It is removed straight
        // afterwards, so the reads in the tests run without it and must get the hero's class from
        // the save itself.
        IRunClassProvider::Install(std::make_shared<HeroClass>());
        BaseGameplayModeData run;
        run.SetDefaultValue();
        IRunClassProvider::Uninstall();
        // A fixed seed keeps the save repeatable, and the number 5 returns in the expected message
        // "they start again from seed 5".
        run.randomState = RandomState::WithSeed(5);
        run.isPlaying = true;
        run.stage = 3;
        run.player->ClawManager().ClawIndices = {1};
        run.combatData = std::make_shared<CombatStateData>();
        // The hand shares the inventory's own item objects. The save therefore holds references to
        // them, and dropping the hero also leaves those references without a target.
        run.combatData->hand = run.player->Inventory().Items();
        good_ = Write(run);
        // These settings are a separate copy that carries the error callback. Write asks for
        // settings of its own, so only reads report into Errors.
        settings_ = Quendar::Core::JsonConvertData::Settings();
        settings_.onMemberError = &Errors::Collect;
    }

    static std::string Write(const BaseGameplayModeData& run) {
        return EntityRecords::WriteRunRecord(run, Quendar::Core::JsonConvertData::Settings());
    }
    // Parses the good save afresh on every call, so damages never add up from one row to the next.
    // The edit works on parsed JSON and the result stays well formed; damage to the syntax itself
    // needs insertAt instead.
    std::string Edited(const std::function<void(Json&)>& edit) const {
        Json j = Json::parse(good_);
        edit(j);
        return j.dump();
    }
    // Reads `text`, counting the member errors; true when the root was read.
    bool Read(const std::string& text, BaseGameplayModeData& run) {
        // Without this, errors of an earlier read would satisfy Errors::Has for a later one.
        Errors::List().clear();
        platform::json::ReadReport report;
        const bool read = EntityRecords::ReadRunRecord(text, run, settings_, &report);
        // Stored even when the root could not be read, so the count belongs to the latest call
        // whatever it returned.
        errors_ = report.memberErrors;
        return read;
    }

    std::string good_;
    platform::json::JsonSettings settings_;
    int errors_ = 0;
};

// The baseline for the other tests: if the healthy save reported even one error, a damaged row
// could pass for the wrong reason. Comparing the rewritten text with the original also catches a
// value that was silently changed or lost.
TEST_F(SavedRunTest, TheGamesOwnSaveReadsWithoutAWordAndCanBeResumed) {
    BaseGameplayModeData run;
    ASSERT_TRUE(Read(good_, run));
    EXPECT_EQ(errors_, 0) << (Errors::List().empty() ? "" : Errors::List()[0]);
    EXPECT_FALSE(BaseGameplayModeApi::WhyNotResumable(run));
    EXPECT_EQ(Write(run), good_);
}

// Every damage is named (a member error) and falls back as documented; what is read then
// writes and reads back to itself.
TEST_F(SavedRunTest, DamagedSavesAreNamedAndFallBack) {
    const Json original = Json::parse(good_);
    // Guids are taken from the save rather than written by hand, so that the "$ref" rows point at
    // entities that really exist. A made-up number would test an unresolved reference, not one of
    // the wrong type or one that loops.
    const int64_t playerGuid = original["player"]["guid"].get<int64_t>();
    const int64_t itemGuid = original["player"]["Inventory"]["_items"][0]["guid"].get<int64_t>();
    // Puts raw text before the first occurrence of `before`, which allows saves that a JSON object
    // cannot express, such as a repeated key or an early closing brace. EXPECT is used because
    // ASSERT cannot return from a function with a result; if the marker is absent, insert then
    // throws std::out_of_range.
    auto insertAt = [this](const std::string& before, const std::string& what) {
        std::string text = good_;
        const size_t at = text.find(before);
        EXPECT_NE(at, std::string::npos) << before;
        return text.insert(at, what);
    };
    struct Row {
        const char* name;
        std::string text;
        const char* error;
        std::function<void(const BaseGameplayModeData&)> check;
    };
    auto heroKept = [](const BaseGameplayModeData& run) { EXPECT_TRUE(run.player); };
    // Losing the hero must leave a null player and also give the reason the run cannot be resumed,
    // so that callers are told before they use the pointer.
    auto noHero = [](const BaseGameplayModeData& run) {
        EXPECT_FALSE(run.player);
        EXPECT_EQ(BaseGameplayModeApi::WhyNotResumable(run), "The saved run has no player");
    };
    // The texts are built while this table is filled, before any row is read. Some values are
    // chosen to pass one check and fail the next: 1e39 fits a double but exceeds the float maximum
    // of about 3.4e38, and 2^40 is shifted as int64_t because a 32-bit int cannot hold it.
    const std::vector<Row> rows = {
        {"garbage after the root", good_ + " trailing", "goes on after the record's root", heroKept},
        {"a second root", good_ + good_, "goes on after the record's root", heroKept},
        {"a stray brace ends the record early", insertAt(",\"player\"", "}"), "goes on after", noHero},
        {"a second player", insertAt(",\"currentGuid\"", ",\"player\":5"), "appears twice", heroKept},
        {"a player under a misspelt key", Edited([](Json& j) {
             // Moving the hero to another key has two effects: the new key is reported as unknown,
             // and the real member is absent, so the run ends up without a player.
             j["playeR"] = j["player"];
             j.erase("player");
         }),
         "Unknown member playeR", noHero},
        {"an unknown member of a nested record",
         Edited([](Json& j) { j["player"]["StatManager"]["extra"] = 1; }), "Unknown member extra", heroKept},
        {"a null in the hand", Edited([](Json& j) { j["combatData"]["hand"].push_back(nullptr); }),
         "A null entry in a list",
         [](const BaseGameplayModeData& run) { EXPECT_EQ(run.combatData->hand.size(), 2u); }},
        {"a NaN stat",
         Edited([](Json& j) { j["player"]["StatManager"]["_stats"]["MaxHealth"]["_baseValue"] = "NaN"; }),
         "not a finite", heroKept},
        {"a stat beyond a float",
         Edited([](Json& j) { j["player"]["StatManager"]["_stats"]["MaxHealth"]["_baseValue"] = 1e39; }),
         "not a finite", heroKept},
        {"two modifiers under one key", Edited([](Json& j) {
             // The same modifier is listed twice, so both carry the key k. Keys are unique within
             // a stat, and one of the two must remain.
             Json modifier = {{"Value", 1.0}, {"Type", 0}, {"ModifierLifeTimeType", 0}, {"Key", "k"}};
             j["player"]["StatManager"]["_stats"]["MaxHealth"]["_modifiers"] =
                 Json::array({modifier, modifier});
         }),
         "Two modifiers under the key k",
         [](const BaseGameplayModeData& run) {
             EXPECT_EQ(run.player->StatManager().Stats().at(StatType::MaxHealth).Modifiers().size(), 1u);
         }},
        {"a rank below 0", Edited([](Json& j) { j["player"]["Inventory"]["_items"][0]["rank"] = -1; }),
         "is below 0",
         [](const BaseGameplayModeData& run) { EXPECT_EQ(run.player->Inventory().Items()[0]->rank, 0); }},
        {"a claw naming no claw row", Edited([](Json& j) {
             // The bad index stands on both sides of the good one and occurs twice, so {9, 1, 9}
             // must shrink to {1}. This shows that dropping an entry does not disturb its
             // neighbours.
             j["player"]["ClawManager"]["ClawIndices"] = {9, 1, 9};
         }),
         "names no claw row",
         [](const BaseGameplayModeData& run) {
             EXPECT_EQ(std::vector<int32_t>(run.player->ClawManager().ClawIndices.begin(),
                                            run.player->ClawManager().ClawIndices.end()),
                       std::vector<int32_t>{1});
         }},
        {"a formation the game has not",
         Edited([](Json& j) { j["combatData"]["enemyFormation"]["formationType"] = 9; }),
         "Formation type 9 is not one of the game's",
         [](const BaseGameplayModeData& run) {
             EXPECT_EQ(run.combatData->enemyFormation.formationType, FormationType::OneFrontTwoBack);
         }},
        {"a stack count below 0", Edited([](Json& j) {
             // The nesting runs from passive type to the numeric key 3 to the passive's name. Of
             // its two stacks, a has count -2 and b has count 2; only one may survive, while the
             // passive itself stays.
             j["player"]["PassiveManager"]["passiveByTypes"]["Buff"] = {
                 {"3",
                  {{"buff_201",
                    {{"stackManager",
                      {{"Stacks",
                        {{{"isSelf", true}, {"timer", 0}, {"count", -2}, {"key", "a"}, {"sourceId", 0}},
                         {{"isSelf", true}, {"timer", 0}, {"count", 2}, {"key", "b"}, {"sourceId", 0}}}}}},
                     {"triggeredTimes", 0},
                     {"configId", 201},
                     {"type", 0},
                     {"logic", "buff_201"}}}}}};
         }),
         "A stack count below 0",
         [](const BaseGameplayModeData& run) {
             const auto& group = run.player->PassiveManager().passiveByTypes.at(PassiveType::Buff).at(3);
             // A failed ASSERT inside a lambda leaves only that lambda, so the round trip below
             // still runs for this row.
             ASSERT_TRUE(group.contains("buff_201"));
             EXPECT_EQ(group.at("buff_201")->stackManager.Stacks().size(), 1u);
         }},
        {"a stage below the first day", Edited([](Json& j) { j["stage"] = -7; }), "below the first day",
         [](const BaseGameplayModeData& run) { EXPECT_EQ(run.stage, -1); }},
        {"a stage beyond the chapter", Edited([](Json& j) { j["stage"] = 2147483647; }), "beyond the 30 days",
         [](const BaseGameplayModeData& run) { EXPECT_EQ(run.stage, -1); }},
        {"a hero of no class", Edited([](Json& j) { j["player"]["configId"] = "77"; }),
         "Class 77 has no record", noHero},
        // Its items go with it, so the hand's references to them are named too.
        {"a hero's guid of -5", Edited([](Json& j) { j["player"]["guid"] = -5; }),
         "The hero's guid -5 is no id of a hero", noHero},
        {"a hero's guid of 2^40", Edited([](Json& j) { j["player"]["guid"] = int64_t{1} << 40; }),
         "The hero's guid 1099511627776 is no id of a hero", noHero},
        {"the hero in the hand", Edited([&](Json& j) {
             // The reference resolves, but to the hero instead of an item. It is left out and the
             // hand keeps its two real cards.
             j["combatData"]["hand"].push_back({{"$ref", playerGuid}});
         }),
         "where Item is expected",
         [](const BaseGameplayModeData& run) { EXPECT_EQ(run.combatData->hand.size(), 2u); }},
        {"an item holding itself", Edited([&](Json& j) {
             // Gives the first item an inventory whose single entry refers back to that item. The
             // item must survive with an empty inventory, since a loop of shared pointers would
             // never be freed.
             j["player"]["Inventory"]["_items"][0]["Inventory"]["_items"] = {{{"$ref", itemGuid}}};
         }),
         "would hold itself",
         [](const BaseGameplayModeData& run) {
             const auto item = run.player->Inventory().Items()[0];
             EXPECT_EQ(item->Inventory().Count(), 0);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BaseGameplayModeData run;
        Read(row.text, run);
        // At least one, not exactly one: a single damage can cause several errors, as when a
        // hero's bad guid takes the items with it and the hand's references fail as well.
        EXPECT_GE(errors_, 1);
        EXPECT_TRUE(Errors::Has(row.error)) << (Errors::List().empty() ? "no error" : Errors::List()[0]);
        row.check(run);
        // read(write(read(x))) == read(x)
        const std::string once = Write(run);
        // The second read must be silent, which proves that fallbacks are legal values themselves.
        // A stage of -7, for example, becomes -1; that is written out and read again without an
        // error. The first run's errors are already checked by now, because this read overwrites
        // them.
        BaseGameplayModeData again;
        Read(once, again);
        EXPECT_EQ(errors_, 0) << (Errors::List().empty() ? "" : Errors::List()[0]);
        EXPECT_EQ(Write(again), once);
    }
}

// Values in range for their type and out of range for the game: each is named by its member and
// falls back, and what cannot be played on makes the run not resumable.
TEST_F(SavedRunTest, ValuesOutOfTheGamesRangeAreNamed) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // Here a row holds the edit itself, applied when the loop reaches it. `notResumable` is the
    // exact reason expected, and nullopt means that the run can still be played on.
    struct Row {
        const char* name;
        std::function<void(Json&)> edit;
        const char* member;
        const char* error;
        std::function<void(const BaseGameplayModeData&)> check;
        std::optional<std::string> notResumable;
    };
    // Returns the spell map by value, so each call in a check works on its own copy.
    auto spells = [](const BaseGameplayModeData& run) { return run.player->SpellManager().spells; };
    // Most rows replace the bad value and stay resumable. Chapter -7 is the contrast: it is
    // reported but kept as it is, and the run is refused. The random state has both outcomes: with
    // its seed 5 left the streams can be rebuilt, while an empty object leaves nothing to rebuild
    // them from.
    const std::vector<Row> rows = {
        {"random state without streams or seed", [](Json& j) { j["randomState"] = Json::object(); },
         "randoms", "The random streams and their seed are missing",
         [](const BaseGameplayModeData& run) { EXPECT_TRUE(run.randomState.randoms.empty()); },
         "The saved run has no random state"},
        {"random streams missing", [](Json& j) { j["randomState"].erase("randoms"); }, "randoms",
         "they start again from seed 5",
         [](const BaseGameplayModeData& run) {
             // Compares with the number of streams that seed 5 yields, so the check holds when
             // streams are added to the game.
             EXPECT_EQ(run.randomState.randoms.size(), RandomState::StreamsOf(5).size());
         },
         std::nullopt},
        {"a chapter without a row", [](Json& j) { j["chapterId"] = -7; }, "chapterId",
         "Chapter -7 has no row", [](const BaseGameplayModeData& run) { EXPECT_EQ(run.chapterId, -7); },
         "The saved run's chapter -7 has no row"},
        {"spell slot 9", [](Json& j) { j["player"]["SpellManager"]["spells"]["9"] = nullptr; }, "9",
         "Spell slot 9 is not one of the hero's",
         [&](const BaseGameplayModeData& run) { EXPECT_FALSE(spells(run).contains(9)); }, std::nullopt},
        {"spell slot -1", [](Json& j) { j["player"]["SpellManager"]["spells"]["-1"] = nullptr; }, "-1",
         "Spell slot -1 is not one of the hero's",
         [&](const BaseGameplayModeData& run) { EXPECT_FALSE(spells(run).contains(-1)); }, std::nullopt},
        {"a spell without a record",
         [](Json& j) {
             // The slot is valid and only the spell is unknown, so the check accepts either a
             // missing slot or an empty one.
             j["player"]["SpellManager"]["spells"]["0"] = {{"configId", 99999}, {"cooldown", 0}};
         },
         "0", "Spell 99999 has no record",
         [&](const BaseGameplayModeData& run) { EXPECT_FALSE(spells(run).contains(0) && spells(run).at(0)); },
         std::nullopt},
        {"a cooldown at the lowest int",
         [kMin](Json& j) { j["player"]["SpellManager"]["spells"]["2"]["cooldown"] = kMin; }, "cooldown",
         "Cooldown -2147483648 is below 0; 0 is kept",
         [&](const BaseGameplayModeData& run) { EXPECT_EQ(spells(run).at(2)->cooldown, 0); }, std::nullopt},
        {"a turn count below 0", [](Json& j) { j["combatData"]["playerTurnCount"] = -5; }, "playerTurnCount",
         "Turn count -5 is below -1; -1 is kept",
         [](const BaseGameplayModeData& run) { EXPECT_EQ(run.combatData->playerTurnCount, -1); },
         std::nullopt},
        {"a wave the battle has not", [](Json& j) { j["combatData"]["waveIndex"] = 99; }, "waveIndex",
         "Wave 99 is not one of the battle's 0 waves; -1 is kept",
         [](const BaseGameplayModeData& run) { EXPECT_EQ(run.combatData->waveIndex, -1); }, std::nullopt},
        {"a turn count at the lowest int", [kMin](Json& j) { j["combatData"]["playerTurnCount"] = kMin; },
         "playerTurnCount", "is below -1; -1 is kept",
         [](const BaseGameplayModeData& run) { EXPECT_EQ(run.combatData->playerTurnCount, -1); },
         std::nullopt},
        {"coins at the lowest int",
         [kMin](Json& j) { j["player"]["Inventory"]["Currencies"]["Coin"] = kMin; }, "Coin",
         "Coin -2147483648 is below its debt limit of 0; 0 is kept",
         [](const BaseGameplayModeData& run) {
             EXPECT_EQ(run.player->Inventory().GetCurrencyAmount(CurrencyType::Coin), 0);
         },
         std::nullopt},
        {"a rank at the highest int",
         [kMax](Json& j) { j["player"]["Inventory"]["_items"][0]["rank"] = kMax; }, "rank",
         "Rank 2147483647 is above the item's highest rank",
         [](const BaseGameplayModeData& run) {
             const auto& item = *run.player->Inventory().Items()[0];
             // The rank falls to the item's own maximum, not to 0. The max with 0 covers an item
             // whose configured maximum is negative, as a rank may not go below 0.
             EXPECT_EQ(item.rank, std::max(item.Config()->maxRank, 0));
         },
         std::nullopt},
        {"an id counter at the highest int", [kMax](Json& j) { j["currentGuid"] = kMax; }, "currentGuid",
         "Id counter 2147483647 is not below 100000000",
         [](const BaseGameplayModeData& run) {
             // The repaired counter must lie from the hero's guid modulo MAX_GID up to, but not
             // including, MAX_GID. The test fixes the range and not one exact number.
             EXPECT_GE(run.currentGuid, static_cast<int32_t>(run.player->guid.value % GuidProvider::MAX_GID));
             EXPECT_LT(run.currentGuid, GuidProvider::MAX_GID);
         },
         std::nullopt},
        {"an item owned by id 5", [](Json& j) { j["player"]["Inventory"]["_items"][0]["ownerGuid"] = 5; },
         "ownerGuid", "Owner 5 is no id of a hero or an enemy; no owner is kept",
         [](const BaseGameplayModeData& run) {
             EXPECT_EQ(run.player->Inventory().Items()[0]->ownerGuid, EntityId::Empty);
         },
         std::nullopt},
        {"recipe -1",
         [](Json& j) {
             // The unknown recipe comes last here and first in the next row; both lists must come
             // out as {4}, so the position of a bad entry makes no difference.
             j["player"]["recipeIndices"] = {4, -1};
         },
         "recipeIndices", "Recipe -1 has no alchemist row; dropped",
         [](const BaseGameplayModeData& run) {
             EXPECT_EQ(run.player->recipeIndices, std::vector<int32_t>{4});
         },
         std::nullopt},
        {"recipe 99999",
         [](Json& j) {
             j["player"]["recipeIndices"] = {99999, 4};
         },
         "recipeIndices", "Recipe 99999 has no alchemist row; dropped",
         [](const BaseGameplayModeData& run) {
             EXPECT_EQ(run.player->recipeIndices, std::vector<int32_t>{4});
         },
         std::nullopt},
        {"an item category the game has not",
         [](Json& j) { j["player"]["itemCategories"].push_back("Wizardry"); }, "itemCategories",
         "Category Wizardry is not one of the game's; it is skipped",
         [](const BaseGameplayModeData& run) { EXPECT_EQ(run.player->itemCategories, Categories::Strength); },
         std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BaseGameplayModeData run;
        // Damage to a member must not fail the root, so the read has to succeed. A failed ASSERT
        // here ends the whole test, and the remaining rows are not tried.
        ASSERT_TRUE(Read(Edited(row.edit), run));
        // Exactly one, unlike the damaged saves above: each edit touches one value, and its
        // fallback must not set off further errors.
        EXPECT_EQ(errors_, 1) << ::testing::PrintToString(Errors::List());
        // Guards the access to the first entry below, which would be undefined on an empty list.
        ASSERT_FALSE(Errors::List().empty());
        const std::string& error = Errors::List()[0];
        EXPECT_NE(error.find(row.member), std::string::npos) << error;
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        row.check(run);
        EXPECT_EQ(BaseGameplayModeApi::WhyNotResumable(run), row.notResumable);
    }
}

// Covers two ways to lose the randomness: the whole member is gone, or a single stream has the
// value 0. In the second case the reason names the stream at index 3, ItemRarity, although the
// other streams are intact.
TEST_F(SavedRunTest, StreamsThatWouldDrawNothingMakeTheRunNotResumable) {
    BaseGameplayModeData run;
    Read(Edited([](Json& j) { j.erase("randomState"); }), run);
    EXPECT_EQ(BaseGameplayModeApi::WhyNotResumable(run), "The saved run has no random state");
    BaseGameplayModeData zero;
    Read(Edited([](Json& j) { j["randomState"]["randoms"][3] = 0; }), zero);
    EXPECT_EQ(BaseGameplayModeApi::WhyNotResumable(zero),
              "The saved run's random stream ItemRarity is at state 0");
}

TEST_F(SavedRunTest, CopiesOfAnEntityThatHoldsItselfEnd) {
    BaseGameplayModeData run;
    ASSERT_TRUE(Read(good_, run));
    // Built in play rather than read: the copy still ends, leaving the loop out.
    auto item = run.player->Inventory().Items()[0];
    // AddItem accepts the item into its own inventory, so a loop can arise in play and copying has
    // to cope with it. Were it refused, the test would stop here, before there is a loop to undo.
    ASSERT_FALSE(item->Inventory().AddItem(item).IsErr());
    EXPECT_TRUE(item->Inventory().Reaches(item->Inventory()));
    // The twin gets the same guid as the original, so the copy has to recognise the loop although
    // it is filling a different object. The item held nothing but itself, hence the expected count
    // of 0.
    auto twin = std::make_shared<ItemEntity>(item->guid, item->configId, item->ownerGuid, item->rank);
    twin->CloneEntity(*item);
    EXPECT_EQ(twin->Inventory().Count(), 0);
    // Cloning the hero's inventory meets the same loop one level down. Both items must still be
    // there: only the inner entry is left out, not the item that contains it.
    auto copy = run.player->Inventory().Clone();
    EXPECT_EQ(copy->Count(), 2);
    // Break the loop so the shared pointers can go.
    item->Inventory().RemoveItemWithGuid(item->guid);
}

}  // namespace
}  // namespace Game
