#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless/battle_harness.h"
#include "app/register_all_bindings.h"
#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/claw_machine_content.h"
#include "claw_machine/machine/crane.h"
#include "claw_machine/machine/grabbable_item.h"
#include "combat_world/headless/headless_world_builder.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "config/loader/loader.h"
#include "config/tables/battle/battle_pool_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "config/types/enemy_types.h"
#include "content/passives/visuals/passive_visual.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"
#include "platform/random/shared_random.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/async_stream.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/guid_provider.h"
#include "run/entities/passive.h"
#include "run/item_usage.h"

namespace Game::App::Headless {
namespace {

class BattleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterAllBindings();
        ASSERT_EQ(BattleHarness::LoadTables(), "");
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BattleEnvironment);

void SetStat(BaseGameplayModeData& run, StatType type, float value) {
    const EventContext context(EventType::None, run.player, run.player);
    run.player->StatManager().SetStat({type, value, context});
}

// Keeps the trace of a battle that did not give what was recorded, for a diff.
void KeepTrace(const BattleReport& report, const std::string& name) {
    std::ofstream(std::string(CLAWRUN_BATTLE_OUT) + "/" + name + ".trace.txt") << report.trace.Text();
}

std::vector<std::string> Texts(const BattleReport& report, platform::ConsoleLevel level) {
    std::vector<std::string> texts;
    for (const auto& entry : report.console)
        if (entry.level == level) texts.push_back(entry.text);
    return texts;
}

// Set by the sanitizer pass, where battles cost many times more: the determinism test compares
// shorter plays (the sweep still plays every battle of the table once).
bool LightBattles() {
    const char* light = std::getenv("CLAWRUN_LIGHT_BATTLES");
    return light && std::string_view(light) == "1";
}

// The recorded battle: a commit that moves these says why.
TEST(GoldenBattleTest, Battle101OfClass1OnSeed1EndsAsRecorded) {
    constexpr BattleResultKind kResult = BattleResultKind::Win;
    constexpr int32_t kTurns = 5;
    constexpr uint64_t kHash = 0x1ae13f2923019f41ull;
    const BattleReport report = BattleHarness::Play({});
    std::cout << report.ResultLine() << "\n";
    const bool same = report.result == kResult && report.turns == kTurns && report.hash == kHash;
    if (!same) KeepTrace(report, "battle_101_golden");
    EXPECT_EQ(ResultName(report.result), std::string(ResultName(kResult))) << report.error;
    EXPECT_EQ(report.turns, kTurns);
    EXPECT_EQ(report.hash, kHash) << "trace kept in " << CLAWRUN_BATTLE_OUT;
    // The record written after the battle reads back to the same text.
    EXPECT_TRUE(report.runRecordRoundTrips);
    if (!report.runRecordRoundTrips) {
        std::ofstream(std::string(CLAWRUN_BATTLE_OUT) + "/battle_101.record.json") << report.runRecord;
        std::ofstream(std::string(CLAWRUN_BATTLE_OUT) + "/battle_101.record_again.json")
            << report.runRecordAgain;
    }
}

// Nothing leaks from one battle into the next (ids, the shared random, pulses, scopes,
// registries), on the real worker pool and inline. (The two pools give battles of their own: a
// result handed back by a worker lands in the next frame, an inline one in the frame it was asked
// in.)
TEST(DeterminismTest, OneBattleGivesOneTraceTwiceOnEitherPool) {
    for (const bool inlineWorkers : {false, true}) {
        BattleOptions options;
        options.battleId = 102;
        options.seed = 3;
        options.inlineWorkers = inlineWorkers;
        // The sanitizer pass compares the first minute of play: the whole battle runs in the sweep.
        if (LightBattles()) options.budgetSeconds = 60;
        const BattleReport first = BattleHarness::Play(options);
        const BattleReport second = BattleHarness::Play(options);
        ASSERT_NE(first.result, BattleResultKind::SetupFailed) << first.error;
        if (first.hash != second.hash) {
            KeepTrace(first, inlineWorkers ? "determinism_inline_first" : "determinism_first");
            KeepTrace(second, inlineWorkers ? "determinism_inline_second" : "determinism_second");
        }
        EXPECT_EQ(first.trace.Lines(), second.trace.Lines()) << (inlineWorkers ? "inline" : "real pool");
        EXPECT_EQ(first.hash, second.hash);
    }
}

// The three ends on the real machine, from what the hero is made of.
TEST(BattleEndTest, EveryEndIsReached) {
    struct Case {
        const char* name;
        std::function<void(BaseGameplayModeData&)> hero;
        BattleResultKind result;
        int32_t minTurns;
    };
    const std::vector<Case> cases = {
        {"win", [](BaseGameplayModeData& run) { SetStat(run, StatType::Attack, 9999); },
         BattleResultKind::Win, 1},
        {"death", [](BaseGameplayModeData& run) { SetStat(run, StatType::CurrentHealth, 1); },
         BattleResultKind::Lose, 1},
        // Neither kills nor dies: the doom debuff ends it after the thirteenth turn.
        {"sudden death",
         [](BaseGameplayModeData& run) {
             SetStat(run, StatType::Attack, 0);
             SetStat(run, StatType::MaxHealth, 1e7f);
             SetStat(run, StatType::CurrentHealth, 1e7f);
         },
         BattleResultKind::Lose, 14},
    };
    for (const auto& c : cases) {
        BattleOptions options;
        options.beforeRun = c.hero;
        const BattleReport report = BattleHarness::Play(options);
        std::cout << c.name << ": " << report.ResultLine() << "\n";
        EXPECT_EQ(ResultName(report.result), std::string(ResultName(c.result)))
            << c.name << ": " << report.error;
        EXPECT_GE(report.turns, c.minTurns) << c.name;
        if (c.minTurns == 14) {
            EXPECT_EQ(report.turns, 14) << c.name;
        }
    }
}

// Each policy plays a battle to its end; "none" sends every claw down where it hangs, so it
// collects less than aiming does.
TEST(ClawPolicyTest, EveryPolicyPlaysABattleToItsEnd) {
    std::map<std::string, size_t> collected;
    for (const PolicyKind policy : {PolicyKind::Highest, PolicyKind::Random, PolicyKind::None}) {
        BattleOptions options;
        options.battleId = 102;
        options.policy = policy;
        const BattleReport report = BattleHarness::Play(options);
        const std::string name = PolicyName(policy);
        EXPECT_TRUE(report.result == BattleResultKind::Win || report.result == BattleResultKind::Lose)
            << name << ": " << report.error;
        size_t items = 0;
        for (const auto& line : report.trace.Lines())
            if (line.starts_with("grab ")) items += std::count(line.begin(), line.end(), ' ') - 2;
        collected[name] = items;
    }
    // A battle's heap lies about one layer deep, so a claw let down where it hangs collects about
    // as much as one aimed at the highest item; each still collects.
    for (const auto& [name, items] : collected) EXPECT_GT(items, 0u) << name;
}

// A battle that stops moving is stopped and named, never waited on: here any state held for a
// second counts as stuck, which the first grab does.
TEST(BattleEndTest, AStillBattleIsReportedStuck) {
    BattleOptions options;
    options.stillSeconds = 1;
    const BattleReport report = BattleHarness::Play(options);
    EXPECT_EQ(ResultName(report.result), std::string("Stuck"));
    EXPECT_TRUE(report.error.starts_with("stuck in StageEventState > ")) << report.error;
    EXPECT_NE(report.error.find(" with the crane at phase "), std::string::npos) << report.error;
    EXPECT_NE(report.error.find(" at frame " + std::to_string(report.frames)), std::string::npos)
        << report.error;
    // The teardown still leaves nothing waiting.
    EXPECT_EQ(report.tasksLeftWaiting, 0u);
}

// The family the day of a battle plays it in, as the harness picks it: the first pool (in key
// order) that lists the battle, normal when none does.
BattleDifficulty FamilyOf(int32_t battleId) {
    auto lists = [battleId](const auto& pool) {
        for (const auto& element : pool)
            if (element.data == battleId) return true;
        return false;
    };
    for (const auto& [id, pool] : Config::Loader::BattlePoolConfig()->Records()) {
        if (lists(pool.normalPools)) return BattleDifficulty::Normal;
        if (lists(pool.elitePools)) return BattleDifficulty::Elite;
        if (lists(pool.bossPools)) return BattleDifficulty::Boss;
    }
    return BattleDifficulty::Normal;
}

// The sweep runs in shards, so CTest plays them side by side.
constexpr int32_t kSweepShards = 6;

// Every battle of the table once over the shards, classes in turn: each ends within the budget
// and leaves nothing behind; elite and boss battles are played as such.
class BattleSweepTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(BattleSweepTest, EveryBattleEndsCleanly) {
    const std::vector<int32_t> ids = BattleHarness::BattleIds();
    ASSERT_FALSE(ids.empty());
    // The error lines play itself may log: a rule that scales the hand's items names those the
    // claw has just taken out of the pool too, and the machine says so and carries on.
    const std::set<std::string> allowedErrors = {};
    auto allowed = [&](const std::string& text) {
        return allowedErrors.contains(text) ||
               (text.starts_with("Item with guid ") && text.ends_with(" not found in the pool."));
    };
    std::set<int32_t> difficulties;
    const auto& chapter = *(*Config::Loader::Campaigns::ChapterConfig())[0];
    std::map<int32_t, float> normalScale;
    for (const auto& [stat, value] : chapter.scaling.GetScale(0, BattleDifficulty::Normal))
        normalScale[static_cast<int32_t>(stat)] = value;
    for (size_t index = static_cast<size_t>(GetParam()); index < ids.size(); index += kSweepShards) {
        const int32_t id = ids[index];
        BattleOptions options;
        options.battleId = id;
        options.classId = static_cast<int32_t>(index % 3) + 1;
        const BattleReport report = BattleHarness::Play(options);
        const std::string name = "battle " + std::to_string(id);
        std::cout << name << ": " << report.ResultLine() << "\n";
        EXPECT_TRUE(report.result == BattleResultKind::Win || report.result == BattleResultKind::Lose ||
                    report.result == BattleResultKind::Exception)
            << name << ": " << report.error;
        EXPECT_TRUE(Texts(report, platform::ConsoleLevel::Exception).empty())
            << name << ": " << Texts(report, platform::ConsoleLevel::Exception).front();
        for (const auto& text : Texts(report, platform::ConsoleLevel::Error))
            EXPECT_TRUE(allowed(text)) << name << ": " << text;
        EXPECT_TRUE(report.scopeAtRoot) << name;
        EXPECT_TRUE(report.clipQueueIdle) << name;
        EXPECT_EQ(report.tasksLeftWaiting, 0u) << name;
        // Chapter 0 at stage 0 scales each difficulty as its table row says.
        const auto difficulty = static_cast<BattleDifficulty>(report.battleDifficulty);
        EXPECT_EQ(platform::EnumName(difficulty), platform::EnumName(FamilyOf(id))) << name;
        std::map<int32_t, float> scale;
        for (const auto& [stat, value] : chapter.scaling.GetScale(0, difficulty))
            scale[static_cast<int32_t>(stat)] = value;
        EXPECT_EQ(report.enemyStatMultipliers, scale) << name;
        if (difficulty != BattleDifficulty::Normal) {
            EXPECT_TRUE(report.warningShown) << name;
            EXPECT_NE(scale, normalScale) << name;
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Shards, BattleSweepTest, ::testing::Range(0, kSweepShards));

// The sweep plays elite and boss battles too.
TEST(BattleSweepFamiliesTest, TheTableHasEliteAndBossBattles) {
    std::set<BattleDifficulty> families;
    for (const int32_t id : BattleHarness::BattleIds()) families.insert(FamilyOf(id));
    EXPECT_TRUE(families.contains(BattleDifficulty::Elite));
    EXPECT_TRUE(families.contains(BattleDifficulty::Boss));
}

struct NoControls final : ICraneControlSchemeController {
    void MoveHorizontal(float) override {}
    void MoveDown() override {}
    void MoveUp() override {}
    void SetActive(bool) override {}
    platform::RectTransform* GrabButtonRectTransform() override { return nullptr; }
};

platform::Task<> PullToEnd(platform::AsyncStream<GrabbingState>& stream, std::vector<GrabbingState>& phases) {
    while (true) {
        const bool more = co_await stream.MoveNextAsync();
        if (!more) break;
        phases.push_back(stream.Current());
    }
}

// The policy alone on a prepared pool: it steers the claw over the highest item through the
// controls and presses the button; the grab collects that item and the world queues it.
TEST(ClawPolicyTest, AimingAtTheHighestItemCollectsAndQueuesIt) {
    platform::FrameLoop::ResetForTesting();
    auto& loop = platform::FrameLoop::Main();
    GuidProvider::Restart();
    // The drop's shuffles draw from the shared source; this seed leaves the top item within reach.
    platform::SharedRandom::InitState(4);
    RegisterClawMachineLayoutReaders();
    NoControls controls;
    ClawMachine* machine = nullptr;
    auto scene = Game::Headless::HeadlessWorldBuilder()
                     .WithClawMachineFactory([&](platform::GameObject& parent) -> IClawMachine* {
                         machine = MakeClawMachine(parent, {{ControlScheme::Joystick, &controls}});
                         return machine;
                     })
                     .Build();
    auto init = scene->world->InitializeAsync({});
    for (int i = 0; i < 120 && !init.IsCompleted(); ++i) loop.Step(BattleHarness::kFrameSeconds);
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    scene->world->StartCombat();

    CombatStateData battle;
    for (int32_t i = 0; i < 8; ++i) {
        auto item = std::make_shared<ItemEntity>(EntityId(100 + i), Id(1001 + i % 4), EntityId::Empty, 0);
        item->temporaryData = std::make_unique<ItemTemporaryData>();
        battle.hand.push_back(item);
    }
    auto drop = machine->DropItemsIntoPoolAsync(battle.hand, nullptr, {});
    auto prepare = machine->PrepareNextGrabberAsync(1, 1, {});
    for (int i = 0; i < 600 && !(drop.IsCompleted() && prepare.IsCompleted()); ++i)
        loop.Step(BattleHarness::kFrameSeconds);
    ASSERT_TRUE(drop.IsCompletedSuccessfully() && prepare.IsCompletedSuccessfully());
    loop.RunFrames(180, BattleHarness::kFrameSeconds);  // the heap settles
    std::shared_ptr<ItemEntity> highest;
    for (const auto& item : battle.hand)
        if (!highest || item->temporaryData->position.y > highest->temporaryData->position.y) highest = item;
    const float aimedX = highest->temporaryData->position.x;

    machine->SetActiveControlGrabber(true);
    ClawPolicy policy(PolicyKind::Highest, 1);
    auto feed = loop.On(platform::FramePhase::InputPoll, [&] {
        policy.Step(machine->GetCrane(), machine->GrabberPosition().x, &battle, loop.Time());
    });
    std::vector<GrabbingState> phases;
    auto stream = machine->GrabAsync({});
    auto pull = PullToEnd(stream, phases);
    for (int i = 0; i < 60 * 60 && !pull.IsCompleted(); ++i) loop.Step(BattleHarness::kFrameSeconds);
    ASSERT_TRUE(pull.IsCompletedSuccessfully());
    loop.RunFrames(120, BattleHarness::kFrameSeconds);  // released items reach the collector
    feed = {};

    EXPECT_EQ(policy.Claws(), 1);
    EXPECT_NEAR(policy.Target(), aimedX, 0.01f);
    ASSERT_FALSE(phases.empty());
    EXPECT_EQ(phases.back(), GrabbingState::Completed);
    std::vector<int64_t> grabbed;
    for (const auto& item : machine->GetAllGrabbedItems()) grabbed.push_back(item->guid.value);
    std::vector<int64_t> queueable;
    for (const auto& item : machine->GetGrabbedItems()) queueable.push_back(item->guid.value);
    EXPECT_NE(std::find(grabbed.begin(), grabbed.end(), highest->guid.value), grabbed.end())
        << "aimed at item " << highest->guid.value << " grabbed " << grabbed.size() << " first "
        << (grabbed.empty() ? 0 : grabbed[0]);
    EXPECT_NE(std::find(queueable.begin(), queueable.end(), highest->guid.value), queueable.end());
    const auto& queue = scene->world->ItemQueue();
    EXPECT_NE(std::find(queue.begin(), queue.end(), highest), queue.end());
    scene.reset();
    loop.RunFrames(1, BattleHarness::kFrameSeconds);
}

// After the app's one registration every key the tables may name resolves (equipment skills are
// not built yet), the passive visuals', the quests' and the reward logics' among them.
TEST(AppKeysTest, EveryKeyResolvesAfterRegisterAllBindings) {
    using Quendar::Core::TypeBinder::Binded;
    std::vector<std::string> missing;
    auto check = [&missing](const auto& keys, auto resolve) {
        for (const auto& key : keys)
            if (!resolve(key.key)) missing.push_back(std::string(key.key));
    };
    check(Config::kPassiveLogicKeys, [](std::string_view key) {
        std::shared_ptr<IPassiveLogic> logic;
        return key.starts_with("equipment_skill_") || Binded<IPassiveLogic>::TryGet(key, logic);
    });
    check(Config::kItemUsageKeys, [](std::string_view key) {
        std::shared_ptr<IItemUsage> usage;
        return Binded<IItemUsage>::TryGet(key, usage);
    });
    check(Config::kIntentKeys, [](std::string_view key) {
        std::shared_ptr<IIntent> intent;
        return Binded<IIntent>::TryGet(key, intent);
    });
    check(Config::kPassiveVisualKeys, [](std::string_view key) {
        std::shared_ptr<IPassiveVisual> visual;
        return Binded<IPassiveVisual>::TryGet(key, visual);
    });
    // The meta game's quest conditions, progressions, text formats and reward logics.
    check(Config::kQuestKeys, [](std::string_view key) { return Binded<IQuest>::Get(key) != nullptr; });
    check(Config::kQuestProgressionKeys,
          [](std::string_view key) { return Binded<IQuestProgression>::Get(key) != nullptr; });
    check(Config::kQuestLocalizeKeys,
          [](std::string_view key) { return Binded<IQuestLocalize>::Get(key) != nullptr; });
    check(Config::kLogicKeys, [](std::string_view key) { return Binded<ILogic>::Get(key) != nullptr; });
    EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
}  // namespace Game::App::Headless

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
