/*
 * Checks the saved form of a run and of its parts: the day's event record, the dialogue steps, the
 * event state, the small event records and the whole run. Most tests write a value, read it back
 * and write it again, since equal texts also cover members that have no comparison of their own.
 * The event, storage and golden tests install process-wide registries, tables or random sources
 * before they build a run, because the run's default values come from them, and several are taken
 * down again afterwards. The later tests feed in incomplete or damaged text and count the member
 * errors.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binders.h"
#include "config/tables/meta/class_config.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "platform/frame_loop.h"
#include "platform/json/record_json.h"
#include "platform/random/testing/scripted_random_source.h"
#include "platform/storage/memory_save_data_store.h"
#include "platform/storage/save_queue.h"
#include "platform/tasks.h"
#include "run/base_gameplay_mode.h"
#include "run/entities/entity_json.h"
#include "run/entities/inventory.h"
#include "run/entities/testing/entity_fixture.h"
#include "run/run_class_provider.h"
#include "run/stage_event.h"
#include "run/stage_event_executer.h"

namespace Game {
namespace {

using Gameplay::StageEvents::Data;
using Gameplay::StageEvents::DialogueState;
using Reward = Gameplay::Modes::Base::Rewards::Reward;
using Quendar::Core::TypeBinder::Binded;
using Quendar::Core::TypeBinder::Binder;

// These are the settings of JsonConvertData, the converter that the storage tests below also use,
// so the texts here have the form of a real save.
const platform::json::JsonSettings& Settings() {
    return Quendar::Core::JsonConvertData::Settings();
}

// A step that varies only in its stage and description key. Two calls with the same arguments
// compare equal, which a later test relies on.
DialogueState Line(int32_t stage, const std::string& key) {
    DialogueState state;
    state.type = StageEventType::Merchant;
    state.stage = stage;
    state.description = key;
    state.choices = {
        {DialogueState::DialogueChoiceType::Leave, 1, "leave-button-title", "leave-button-description"}};
    state.dialogTag = DialogueState::DialogTag(14);
    return state;
}

TEST(StageEventRecordTest, TheDaysRecordSavesFourMembersAndNeverItsHistories) {
    Data day(StageEventType::NormalBattle, {3, 4}, true);
    // The choices and the dialogue are filled on purpose: only then does their absence from the
    // text below prove that they are left out.
    day.choiceIndices = {0};
    day.dialogueStates.push_back(Line(2, "merchant-hello"));
    day.reward->perks = {1003};
    day.reward->randomRewards.push_back(
        Reward::SelectableReward::NoReroll(Reward::RewardType::Item, 2, 3, Reward::RewardType::Item));
    day.reward->currencies.push_back(Resource(ResourceType::GameCurrency, Id(0), 25));
    const std::string text = platform::json::ToJson(day, Settings());
    // The whole text is compared, so the order of the members is part of the check. Enums appear
    // as numbers here: the event type is 10 and an item reward is 1.
    EXPECT_EQ(
        text,
        R"({"eventEventType":10,"specialIndices":[3,4],"isInserted":true,"reward":{"randomRewards":)"
        R"([{"type":1,"rewardLevel":2,"amount":3,"skipRewardType":1,"rerollTimes":0}],"items":[],"perks":[1003],)"
        R"("curses":[],"cursesToRemove":[],"currencies":[{"type":)" +
            std::to_string(static_cast<int32_t>(ResourceType::GameCurrency)) +
            R"(,"id":"0","amount":25}],"statModifiers":{}}})");

    Data read;
    ASSERT_TRUE(platform::json::FromJson(text, read, Settings()));
    EXPECT_EQ(read.eventEventType, StageEventType::NormalBattle);
    EXPECT_EQ(read.specialIndices, (std::vector<int32_t>{3, 4}));
    EXPECT_TRUE(read.isInserted);
    // The histories were never written, so the record comes back without them although the day had
    // both.
    EXPECT_TRUE(read.choiceIndices.empty());
    EXPECT_TRUE(read.dialogueStates.empty());
    ASSERT_TRUE(read.reward);
    EXPECT_EQ(read.reward->randomRewards, day.reward->randomRewards);
    EXPECT_EQ(platform::json::ToJson(read, Settings()), text);

    // No reward member: no reward. Other members are ignored; a bad one is a member error.
    Data bare;
    platform::json::ReadReport report;
    // Type 50 reads as the merchant. The text in place of a boolean is the one error counted; the
    // choice indices are skipped without a report.
    ASSERT_TRUE(platform::json::FromJson(R"({"eventEventType":50,"choiceIndices":[1],"isInserted":"yes"})",
                                         bare, Settings(), &report));
    EXPECT_EQ(bare.eventEventType, StageEventType::Merchant);
    EXPECT_FALSE(bare.reward);
    EXPECT_TRUE(bare.choiceIndices.empty());
    EXPECT_EQ(report.memberErrors, 1);
}

TEST(StageEventRecordTest, DialogueStatesRoundTrip) {
    std::vector<DialogueState> log = {Line(1, "a"), Line(2, "b")};
    // Only the second step gets an actor, so the round trip covers a default actor state as well
    // as a set one.
    log[1].actorState = ActorState::Left(500, ActorState::Emotion::Happy);
    const std::string text = platform::json::ToJson(log, Settings());
    std::vector<DialogueState> read;
    ASSERT_TRUE(platform::json::FromJson(text, read, Settings()));
    EXPECT_EQ(read, log);
}

class FeatureOf final : public IFeature {
public:
    std::string Key() const override { return "feature_gold-membership"; }
};

// Registration takes a class and not an object, so the type and the feature are template
// parameters and each combination is a class of its own.
template <StageEventType kType, bool kHasFeature>
class FakeEvent final : public IStageEvent {
public:
    EventGroup Group() const override { return EventGroup::Specific; }
    // The type needs its namespace because the method has the same name and would hide it inside
    // the class.
    Game::FortuneType FortuneType() const override { return Game::FortuneType::None; }
    void Inject(BaseGameplayModeData&, IStageEventExecuter&, ICombatWorld&) override {}
    platform::Task<> EnterAsync(std::shared_ptr<Data>, platform::CancellationToken) override {
        // The fake has nothing to wait for, so it returns a task that is already finished.
        return platform::CompletedTask();
    }
    platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>&,
                                 platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    StageEventType Type() const override { return kType; }
    std::vector<std::shared_ptr<IFeature>> Features() const override {
        if (!kHasFeature) return {};
        return {std::make_shared<FeatureOf>()};
    }
};

class StageEventStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        Binder<IStageEvent>::Register<FakeEvent<StageEventType::Merchant, true>>("Merchant");
        Binder<IStageEvent>::Register<FakeEvent<StageEventType::Campfire, false>>("Campfire");
        // Both fakes are registered by now, so the binding starts with exactly these two events.
        Binded<IStageEvent>::Init(std::make_shared<Config::StageEventBinder>());
    }
    void TearDown() override {
        // The registry is shared by the process; without this the fakes would still be there for
        // tests that run later.
        Binded<IStageEvent>::ResetForTesting();
        Binder<IStageEvent>::ResetForTesting();
    }
};

TEST_F(StageEventStateTest, FeaturesAreFilledForTheEventsTheRegistryKnows) {
    StageEventStateData loop;
    ASSERT_EQ(loop.stageEventFeatures.size(), 2u);
    // An event without features still has an entry, with an empty list, which is why the size
    // above is 2 and not 1.
    EXPECT_TRUE(loop.stageEventFeatures.at(StageEventType::Campfire).empty());
    EXPECT_EQ(loop.stageEventFeatures.at(StageEventType::Merchant),
              (std::vector<StageEventFeatureData>{
                  {StageEventType::Merchant, "feature_gold-membership", false, false}}));
    EXPECT_TRUE(loop.selectedStageEvents.empty());
    EXPECT_EQ(loop.goalStage, 0);
    EXPECT_FALSE(loop.currentStageEventData);

    // The default record of an event: its type, no indices, not inserted, an empty reward.
    auto merchant = Binded<IStageEvent>::Get("Merchant");
    BaseGameplayModeData run;
    // The fake does not define CreateData, so this exercises the one it inherits from the event
    // interface.
    auto day = merchant->CreateData(run);
    EXPECT_EQ(day->eventEventType, StageEventType::Merchant);
    EXPECT_TRUE(day->specialIndices.empty());
    EXPECT_FALSE(day->isInserted);
    ASSERT_TRUE(day->reward);
    EXPECT_FALSE(day->reward->HasReward());

    // Maps by event type are keyed by name, the feature's type is its name too.
    loop.lastStageEventTypeAppeared[StageEventType::Merchant] = 3;
    loop.additionalSuccessRate[StageEventType::MagicFountain] = 0.2f;
    // Changed from its default of false, so the comparison after reading cannot be met by freshly
    // filled features.
    loop.stageEventFeatures[StageEventType::Merchant][0].canBeUnlocked = true;
    // The same record is both a selected event and the current one, so the text has to carry it in
    // both places.
    loop.selectedStageEvents.push_back(day);
    loop.currentStageEventData = day;
    const std::string text = platform::json::ToJson(loop, Settings());
    // Event types are names here, both as keys and inside the feature, while the day's own record
    // writes its type as a number.
    EXPECT_NE(text.find(R"("Merchant":[{"stageEventType":"Merchant","logic":"feature_gold-membership",)"
                        R"("canBeUnlocked":true,"isUnlocked":false}])"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("lastStageEventTypeAppeared":{"Merchant":3})"), std::string::npos) << text;
    // The float is expected in its short form, 0.2, without the digits that widening it to a
    // double would show.
    EXPECT_NE(text.find(R"("additionalSuccessRate":{"MagicFountain":0.2})"), std::string::npos) << text;

    // The default constructor fills the features from the registry, as seen above. The reading
    // constructor is used for a record whose contents are to come from the text.
    StageEventStateData read(StageEventStateData::ForReading{});
    ASSERT_TRUE(platform::json::FromJson(text, read, Settings()));
    EXPECT_EQ(read.stageEventFeatures, loop.stageEventFeatures);
    EXPECT_EQ(read.lastStageEventTypeAppeared, loop.lastStageEventTypeAppeared);
    ASSERT_EQ(read.selectedStageEvents.size(), 1u);
    ASSERT_TRUE(read.currentStageEventData);
    EXPECT_EQ(read.currentStageEventData->eventEventType, StageEventType::Merchant);
    EXPECT_EQ(platform::json::ToJson(read, Settings()), text);
}

TEST(RunEventRecordsTest, DefaultsAndSaveForms) {
    BaseGameplayModeData run;
    EXPECT_FLOAT_EQ(run.campfire.effectMultiplier.Value(), 1.0f);
    // Booleans in this text form are capitalised, unlike the lower-case ones in JSON.
    EXPECT_EQ(run.blacksmithData.ToString(), "upgradeCount: 0, isGuaranteedSuccess: False");
    // Flags are saved as a list of names, so no flag at all is an empty list and not a 0.
    EXPECT_EQ(platform::json::ToJson(run.alchemistData, Settings()), R"({"features":[]})");
    run.alchemistData.features = AlchemistData::Features::GoldMaterialSubstitution;
    EXPECT_EQ(platform::json::ToJson(run.alchemistData, Settings()),
              R"({"features":["GoldMaterialSubstitution"]})");
    EXPECT_TRUE(FeaturesExtensions::HasFlagFast(run.alchemistData.features,
                                                AlchemistData::Features::GoldMaterialSubstitution));

    // A Set modifier replaces the base of 1, so the value read back below must be 2.
    run.campfire.effectMultiplier.TryAddModifier(
        StatModifier(2, StatModifierType::Set, LifeTimeType::None, "eq"));
    run.blacksmithData = {5, true};
    run.merchant.extraReroll = 2;
    // With a seed the record holds all its streams; a run without any would write an empty list
    // and could not be resumed.
    run.randomState = RandomState::WithSeed(3);
    const std::string text = EntityRecords::WriteRunRecord(run, Settings());
    BaseGameplayModeData read;
    ASSERT_TRUE(EntityRecords::ReadRunRecord(text, read, Settings()));
    EXPECT_FLOAT_EQ(read.campfire.effectMultiplier.Value(), 2.0f);
    EXPECT_EQ(read.blacksmithData, run.blacksmithData);
    EXPECT_EQ(read.merchant, run.merchant);
    EXPECT_EQ(read.alchemistData, run.alchemistData);
    // The second writing also covers the parts of the run that are not compared one by one above.
    EXPECT_EQ(EntityRecords::WriteRunRecord(read, Settings()), text);
}

// Saves a run through the real storage and save queue into a store in memory, so that a test can
// read it back as a later start of the game would.
class RunDialogueSaveTest : public Testing::EntityFixture {
protected:
    void SetUp() override {
        EntityFixture::SetUp();
        platform::FrameLoop::ResetForTesting();
        platform::WorkerPool::SetInline(true);
        // Drops a binding left by an earlier test before the frame loop and queue of this one come
        // into use.
        BaseGameplayModeApi::Unbind();
        queue = std::make_unique<platform::SaveQueue>(store);
        BaseGameplayModeApi::Bind(std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(
            "GameplayData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
    }
    void TearDown() override {
        // The storage was given the queue by reference, so it is unbound before the queue goes.
        BaseGameplayModeApi::Unbind();
        queue.reset();
        platform::WorkerPool::SetInline(false);
        platform::FrameLoop::ResetForTesting();
        EntityFixture::TearDown();
    }
    // Lists the stored keys that contain ".bad."; the test expects none after a successful read.
    std::vector<std::string> BadKeys() const {
        std::vector<std::string> out;
        for (const auto& k : store.Keys())
            if (k.find(".bad.") != std::string::npos) out.push_back(k);
        return out;
    }
    // Declared before the queue that is built on it, so it is destroyed after it.
    platform::MemorySaveDataStore store;
    std::unique_ptr<platform::SaveQueue> queue;
};

TEST_F(RunDialogueSaveTest, EachSaveAppendsTheDaysDialogue) {
    auto run = std::make_shared<BaseGameplayModeData>();
    run->randomState = RandomState::WithSeed(3);
    BaseGameplayModeApi::SetData(run);
    run->Save();  // no current event: nothing to append
    EXPECT_TRUE(run->dialogueStates.empty());

    auto day = std::make_shared<Data>(StageEventType::Merchant);
    day->dialogueStates = {Line(0, "first"), Line(0, "second")};
    run->stageEventData->currentStageEventData = day;
    run->Save();
    run->Save();
    // Each save appends the day's two lines again instead of replacing them: 2 after the first
    // save, 4 after the second. Index 2 is therefore the first line of the second save.
    ASSERT_EQ(run->dialogueStates.size(), 4u);
    EXPECT_EQ(run->dialogueStates[2].description, "first");
    // With saving switched off the call must not touch the log either, so it stays at 4.
    run->isEnableSave = false;
    run->Save();
    EXPECT_EQ(run->dialogueStates.size(), 4u);

    // Saves wait in the queue, so it is emptied before a new storage looks into the store.
    queue->Flush();
    ASSERT_TRUE(
        BaseGameplayModeApi::Bind(std::make_shared<Quendar::Core::StoreDataStorage<BaseGameplayModeData>>(
            "GameplayData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue)));
    const auto read = BaseGameplayModeApi::GetCurrentData();
    ASSERT_TRUE(read);
    EXPECT_TRUE(BadKeys().empty());
    // The lines survive in the run's own log, while the day's record comes back without them, as
    // its saved form leaves them out.
    EXPECT_EQ(read->dialogueStates, run->dialogueStates);
    ASSERT_TRUE(read->stageEventData->currentStageEventData);
    EXPECT_TRUE(read->stageEventData->currentStageEventData->dialogueStates.empty());
}

class GoldenClassProvider final : public IRunClassProvider {
public:
    RunClass SelectedClass() const override {
        // Class id 1 is the id of the hero record that the tests below put into the class table.
        return {1, Categories::Strength, Categories::Archer, std::vector<int32_t>{4, 5}};
    }
};

// A new record of seed 1 and class 1 against the text kept beside this test. Set
// CLAWRUN_UPDATE_GOLDEN=1 to write the file again after a deliberate change of the save form.
using GoldenTest = Testing::EntityFixture;

TEST_F(GoldenTest, NewRunRecordMatchesItsGoldenText) {
    // The installed tables are copied and only the copy is changed, so the set that others may
    // still hold stays as it was.
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    auto classes = std::make_shared<Config::ClassConfig>();
    Config::ClassRecord hero;
    hero.id = 1;
    // Item 2 is listed twice, so the golden text also covers a hero who starts with two items of
    // the same id.
    hero.initialItems = {Id(1), Id(2), Id(2)};
    ASSERT_FALSE(classes->SetRecords({hero}).IsErr());
    set->Class.Config = classes;
    Config::Loader::Install(set);
    // The provider and the scripted random source must both be in place before SetDefaultValue,
    // which builds the run from them.
    IRunClassProvider::Install(std::make_shared<GoldenClassProvider>());
    auto source = std::make_unique<platform::testing::ScriptedRandomSource>();
    // The only scripted number; it is drawn as the seed of the run.
    source->ints = {1};
    platform::SharedRandom::Inject(std::move(source));

    BaseGameplayModeData run;
    run.SetDefaultValue();
    // Undone at once, ahead of the assertions, because a failed ASSERT leaves the test early and
    // would skip a reset placed at the end.
    platform::SharedRandom::ResetForTesting();
    IRunClassProvider::Uninstall();
    const std::string text = EntityRecords::WriteRunRecord(run, Settings()) + "\n";

    const std::string path = std::string(CLAWRUN_SOURCE_DIR) + "/src/run/new_run_record.golden.json";
    // Only a value that starts with 1 rewrites the file. The comparison below then reads what was
    // just written.
    if (const char* update = std::getenv("CLAWRUN_UPDATE_GOLDEN"); update && *update == '1') {
        // The stream is a temporary, so it is closed at the end of this statement and the read
        // below sees the complete file.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Opened in binary on both sides, so line endings are not translated and the comparison is
    // byte for byte.
    std::ifstream file(path, std::ios::binary);
    ASSERT_TRUE(file) << path;
    std::stringstream golden;
    golden << file.rdbuf();
    EXPECT_EQ(text, golden.str());

    // And it reads back into the same text.
    BaseGameplayModeData read;
    platform::json::ReadReport report;
    ASSERT_TRUE(EntityRecords::ReadRunRecord(text, read, Settings(), &report));
    EXPECT_EQ(report.memberErrors, 0);
    EXPECT_EQ(EntityRecords::WriteRunRecord(read, Settings()) + "\n", text);
}

// A day's full reward inside a run record: every container back as written, the items as the
// inventory's own entities.
TEST_F(GoldenTest, AFullRewardInARunRecordReadsBackEqual) {
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    auto classes = std::make_shared<Config::ClassConfig>();
    Config::ClassRecord hero;
    hero.id = 1;
    // Two items, so the reward can take the second one and the entity check can tell it from the
    // first.
    hero.initialItems = {Id(1), Id(2)};
    ASSERT_FALSE(classes->SetRecords({hero}).IsErr());
    set->Class.Config = classes;
    Config::Loader::Install(set);
    IRunClassProvider::Install(std::make_shared<GoldenClassProvider>());
    BaseGameplayModeData run;
    // No random source is scripted here: the seed may differ from run to run, because the texts
    // compared below come from the same record.
    run.SetDefaultValue();
    IRunClassProvider::Uninstall();
    const auto items = run.player->Inventory().Items();
    ASSERT_EQ(items.size(), 2u);

    auto day = std::make_shared<Data>(StageEventType::NormalBattle, std::vector<int32_t>{101, 102}, false);
    auto& reward = *day->reward;
    EXPECT_FALSE(reward.HasReward());
    reward.statModifiers[StatType::Attack] =
        StatModifier(2, StatModifierType::BaseAdditive, LifeTimeType::None, "NormalBattle");
    EXPECT_TRUE(reward.HasReward());  // a stat modifier alone is a reward
    reward.randomRewards.push_back(
        Reward::SelectableReward::NoReroll(Reward::RewardType::Perk, 1, 3, Reward::RewardType::None));
    // The pointer itself is shared with the inventory; a copy of the item would be another entity.
    reward.items = {items[1]};
    reward.perks = {1003};
    reward.curses = {2000};
    reward.cursesToRemove = {2001};
    reward.currencies.push_back(Resource(ResourceType::GameCurrency, Id(0), 25));
    run.stageEventData->currentStageEventData = day;
    EXPECT_EQ(day->ToString(), "EventType: NormalBattle, SpecialIndices: [101, 102], IsInserted: False");

    const std::string text = EntityRecords::WriteRunRecord(run, Settings());
    BaseGameplayModeData read;
    platform::json::ReadReport report;
    ASSERT_TRUE(EntityRecords::ReadRunRecord(text, read, Settings(), &report));
    EXPECT_EQ(report.memberErrors, 0);
    const auto& back = read.stageEventData->currentStageEventData;
    ASSERT_TRUE(back && back->reward);
    ASSERT_EQ(back->reward->items.size(), 1u);
    // The pointers are compared, so an equal but separate item would fail.
    EXPECT_EQ(back->reward->items[0], read.player->Inventory().Items()[1]);  // the same entity
    Reward expected = reward;
    // Items compare by pointer and reading made new entities, so the originals could never match.
    // Their identity was checked above; taking the new pointers leaves the other members to be
    // compared by value.
    expected.items = back->reward->items;
    EXPECT_EQ(*back->reward, expected);
    EXPECT_EQ(EntityRecords::WriteRunRecord(read, Settings()), text);
    EXPECT_NE(*back, *day);  // distinct records are never equal

    // An item the record does not hold anywhere else is a member error and is dropped.
    const std::string ref = R"("items":[{"$ref":)";
    const auto at = text.find(ref);
    ASSERT_NE(at, std::string::npos) << text;
    const auto end = text.find('}', at);
    // Everything between the colon and the closing brace is replaced by an id that the record does
    // not contain; the brace itself stays with the rest of the text.
    std::string broken = text.substr(0, at) + ref + "987654" + text.substr(end);
    BaseGameplayModeData unresolved;
    platform::json::ReadReport brokenReport;
    // The result is not tested, since only the report and what was kept matter for this damaged
    // text.
    EntityRecords::ReadRunRecord(broken, unresolved, Settings(), &brokenReport);
    EXPECT_GE(brokenReport.memberErrors, 1);
    ASSERT_TRUE(unresolved.stageEventData && unresolved.stageEventData->currentStageEventData);
    EXPECT_TRUE(unresolved.stageEventData->currentStageEventData->reward->items.empty());
    // The loss stays with the item: the perk in the same reward is still read.
    EXPECT_EQ(unresolved.stageEventData->currentStageEventData->reward->perks, std::vector<int32_t>{1003});
    // A record does equal itself, which together with the inequality above shows a comparison by
    // identity.
    EXPECT_EQ(*back, *back);
}

TEST(StageEventRecordTest, ChoiceIndexIsItsInteger) {
    using Gameplay::StageEvents::ChoiceIndex;
    // This form compiles only if an integer converts implicitly, while the way back below is
    // written as an explicit cast.
    const ChoiceIndex endDay = -1;
    EXPECT_EQ(endDay, -1);
    EXPECT_EQ(static_cast<int32_t>(endDay), -1);
    EXPECT_EQ(endDay.AsPrimitive(), -1);
    EXPECT_EQ(endDay.ToString(), "-1");
    // The hash is that of the plain integer, so both find the same place in a hashed container.
    EXPECT_EQ(std::hash<ChoiceIndex>{}(endDay), std::hash<int32_t>{}(-1));
    EXPECT_NE(ChoiceIndex(0), endDay);
}

TEST(StageEventRecordTest, RecordsWithoutTheNewMembersReadThemEmpty) {
    // A day and a dialogue step saved before items, stat modifiers and outcome rows were written.
    Data day;
    platform::json::ReadReport report;
    ASSERT_TRUE(platform::json::FromJson(
        R"({"eventEventType":10,"specialIndices":[],"isInserted":false,"reward":{"randomRewards":[],"perks":[7],)"
        R"("curses":[],"cursesToRemove":[],"currencies":[]}})",
        day, Settings(), &report));
    // An absent member is not an error; only one that is present and unreadable counts as such.
    EXPECT_EQ(report.memberErrors, 0);
    ASSERT_TRUE(day.reward);
    EXPECT_TRUE(day.reward->items.empty());
    EXPECT_TRUE(day.reward->statModifiers.empty());
    EXPECT_EQ(day.reward->perks, std::vector<int32_t>{7});

    // Written by the current code and parsed into a tree, so that single members can be removed
    // without keeping an old text by hand.
    auto saved = platform::json::Json::parse(
        platform::json::ToJson(std::vector<DialogueState>{Line(1, "a")}, Settings()));
    saved[0].erase("outcome");
    saved[0]["choices"][0].erase("outcomes");
    std::vector<DialogueState> log;
    ASSERT_TRUE(platform::json::FromJson(saved.dump(), log, Settings()));
    ASSERT_EQ(log.size(), 1u);
    // Equality with a newly made step shows that the removed members read as their defaults.
    EXPECT_EQ(log[0], Line(1, "a"));
    EXPECT_TRUE(log[0].outcome.empty());
    EXPECT_EQ(log[0].choiceSelector, nullptr);
}

TEST(StageEventRecordTest, DialogueStepsCompareByValueAndTheirReceiverByIdentity) {
    DialogueState a = Line(1, "a");
    a.outcome = {{Token(TokenType::ItemID, Id(3)), Token(TokenType::ModifierType, 1)}};
    a.choices.emplace_back(DialogueState::DialogueChoiceType::Outcome, 2, "take",
                           std::vector<DialogueState::OutcomeRow>{a.outcome[0]});
    DialogueState b = a;
    EXPECT_EQ(a, b);
    // One integer deep inside an outcome row is enough to make the steps differ, so the comparison
    // reaches down to the tokens.
    b.outcome[0][1].intValue = 2;
    EXPECT_NE(a, b);
    // Copied again so that the receiver set below is the only difference left.
    b = a;
    ISelectorAsync<Gameplay::StageEvents::ChoiceIndex>* receiver = nullptr;
    // A local receiver that does nothing; only its address matters. The step stores a plain
    // pointer, and the object lives until the end of the test.
    struct Receiver final : ISelectorAsync<Gameplay::StageEvents::ChoiceIndex> {
        platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>&,
                                     platform::CancellationToken) override {
            return platform::CompletedTask();
        }
    } one;
    receiver = &one;
    b.choiceSelector = receiver;
    EXPECT_NE(a, b);
    // the receiver is never saved
    std::vector<DialogueState> read;
    ASSERT_TRUE(platform::json::FromJson(platform::json::ToJson(std::vector<DialogueState>{b}, Settings()),
                                         read, Settings()));
    ASSERT_EQ(read.size(), 1u);
    // The step read back equals the one without a receiver, so nothing of the pointer went into
    // the text.
    EXPECT_EQ(read[0], a);
}

TEST(StageEventRecordTest, ARecordOfAnUnknownTypeKeepsNone) {
    Data day;
    platform::json::ReadReport report;
    // No event type has the number 999. The type stays None and one error is counted, yet the
    // indices after it are still read.
    ASSERT_TRUE(platform::json::FromJson(R"({"eventEventType":999,"specialIndices":[1],"isInserted":false})",
                                         day, Settings(), &report));
    EXPECT_EQ(day.eventEventType, StageEventType::None);
    EXPECT_EQ(report.memberErrors, 1);
    EXPECT_EQ(day.specialIndices, std::vector<int32_t>{1});
    EXPECT_EQ(ActorState::Right(500, ActorState::Emotion::Happy).side, ActorState::Side::Right);
    // a day made from its type alone: no indices, not inserted, an empty reward that is there
    const Data fresh(StageEventType::Campfire);
    EXPECT_TRUE(fresh.specialIndices.empty());
    EXPECT_FALSE(fresh.isInserted);
    ASSERT_TRUE(fresh.reward);
    EXPECT_FALSE(fresh.reward->HasReward());
}

}  // namespace
}  // namespace Game
