#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/register_all_bindings.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/random/system_random.h"
#include "run/combat_model/world/recording_combat_world.h"
#include "run/entities/passive_manager.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/services/ports/choose_reward_popup.h"
#include "stage_events/headless/day_loop_harness.h"
#include "stage_events/headless/snapshot_run_storage.h"

namespace Game::StageEvents {
namespace {

using Gameplay::StageEvents::Headless::DayLoopHarness;
using Gameplay::StageEvents::Headless::DayLoopOptions;
using Gameplay::StageEvents::Headless::DayLoopPolicy;
using Gameplay::StageEvents::Headless::DayLoopReport;
using Gameplay::StageEvents::Headless::DayLoopResult;
using Gameplay::StageEvents::Headless::RunSnapshot;
using Gameplay::StageEvents::Headless::SnapshotRunStorage;
using Lines = std::vector<std::string>;

void RegisterOnce() {
    static std::once_flag once;
    std::call_once(once, [] { App::RegisterAllBindings({}); });
}

// The seventeen days, one a stage from stage 1 (the first day of a run); the cursed altar before
// the sanctuary altar, so there is a curse to lift, and a fortune on the goal day, whose reward
// would not be granted.
const std::vector<StageEventType>& Days() {
    static const std::vector<StageEventType> days{
        StageEventType::GlowingStone,       StageEventType::CursedCoin,
        StageEventType::HiddenStash,        StageEventType::SpikeTrap,
        StageEventType::WillOfTheWisp,      StageEventType::WillOfTheWisp1,
        StageEventType::MysteriousTreasure, StageEventType::MysteriousTreasure1,
        StageEventType::Campfire,           StageEventType::CursedAltar,
        StageEventType::SanctuaryAltar,     StageEventType::SanctuaryAltar1,
        StageEventType::PoisonGas,          StageEventType::ShadowBlade,
        StageEventType::HealingLight,       StageEventType::AncientBracelet,
        StageEventType::SpiritWhisper};
    return days;
}
constexpr int32_t kGoal = 17;

// Chapter 0 with every day fixed (so no weight moves) and the goal at the last day.
void InstallTestChapter(BaseGameplayModeData& run) {
    std::string fixed;
    for (size_t i = 0; i < Days().size(); ++i)
        fixed +=
            (i ? ";" : "") + std::to_string(i + 1) + "~" + std::to_string(static_cast<int32_t>(Days()[i]));
    const std::string csv =
        "id,timespan,stageEventGroupPools,fortuneTypePools,randomEventPools,battlePools,fixedStageEvents,"
        "merchantItemRewardLevelPools,merchantPerkRewardLevelPools,scaling,winRewardMultiplier\n"
        "0," +
        std::to_string(kGoal) + ",1~1;21~2;41~3,1~1;31~2,1~1;21~2;41~3,1~1;16~2;31~3;46~4," + fixed +
        ",1~1;21~2;41~3,1~1;31~2,1;1.012~1.016~1.008~1.01;1~1.15~1.1,2\n";
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    auto table = std::make_shared<Config::CampaignChapterConfig>();
    auto imported = table->TryImport(csv);
    if (imported.IsErr()) platform::Throw(platform::ExceptionKind::Format, *imported.Message);
    table->InitComparison();
    set->Campaigns.ChapterConfig = std::move(table);
    Config::Loader::Install(std::move(set));
    run.stageEventData->goalStage = kGoal;
}

// A scene that seeds the cosmetic picks anew when a day's stage is announced, so a run resumed
// from a save picks as the uninterrupted one (the harness seeds them once, at the start of a play).
class StagedWorld final : public RecordingCombatWorld {
public:
    platform::Task<> PlayClipsAsync(std::vector<AnimationClipPtr> clips,
                                    platform::CancellationToken token) override {
        if (const auto run = BaseGameplayModeApi::GetCurrentData(); run && run->stage != seeded_) {
            seeded_ = run->stage;
            platform::SystemRandom::SeedUnseeded(1000 + run->stage);
        }
        return RecordingCombatWorld::PlayClipsAsync(std::move(clips), token);
    }

private:
    int32_t seeded_ = INT_MIN;
};

std::string TokensText(const std::vector<SelectionToken>& tokens) {
    std::string text = "[";
    for (size_t i = 0; i < tokens.size(); ++i)
        text += (i ? " " : "") + platform::EnumName(tokens[i].type) + ":" + tokens[i].configId.ToString() +
                "x" + std::to_string(tokens[i].stack);
    return text + "]";
}

// Every popup the player answers, as a line: its stage, what it offers and its rerolls or title.
std::string PopupLine(GameSystem::PopupIndex index, const std::shared_ptr<GameSystem::IPopupState>& state) {
    const auto run = BaseGameplayModeApi::GetCurrentData();
    std::string line = "stage " + std::to_string(run ? run->stage : -1) + " ";
    if (auto reward = std::dynamic_pointer_cast<GameSystem::ChooseRewardPopupState>(state)) {
        line += "ChooseReward " + platform::EnumName(reward->rewardType) + " " +
                TokensText(reward->hasSelectionTokens->SelectionTokens()) + " rerolls " +
                std::to_string(reward->rerollable ? reward->rerollable->MaxRerollTimes() : 0);
    } else if (auto result = std::dynamic_pointer_cast<ItemResultPopupState>(state)) {
        static const char* const effects[] = {"Positive", "Negative", "Remove"};
        line += "ItemResult " + result->popupTitle + " " +
                effects[static_cast<int32_t>(result->effectUI) % 3] + " " + TokensText(result->itemTokens);
    } else {
        line += platform::EnumName(index);
    }
    return line;
}

struct Play {
    DayLoopReport report;
    Lines popups;
};

// The test chapter from a new run (or a save), with a hero whose reward amounts are 2.9 and whose
// PerkReroll is 1.2; `choose` overrides the first-choice player where it answers.
Play PlayTestChapter(
    std::optional<std::string> resumeFrom = std::nullopt,
    std::function<std::optional<int32_t>(const Gameplay::StageEvents::DialogueState&)> choose = {}) {
    Play play;
    StagedWorld world;
    DayLoopOptions options;
    options.seed = 11;
    options.engineSeed = 5;
    options.world = &world;
    options.resumeFrom = std::move(resumeFrom);
    options.logDialogue = false;
    options.beforeRun = [](BaseGameplayModeData& run) {
        InstallTestChapter(run);
        auto& stats = run.player->StatManager();
        stats.SetStat({StatType::ItemRewardAmount, 2.9f, EventContext()});
        stats.SetStat({StatType::PerkRewardAmount, 2.9f, EventContext()});
        stats.SetStat({StatType::PerkReroll, 1.2f, EventContext()});
    };
    DayLoopPolicy policy = DayLoopPolicy::FirstChoice();
    if (choose) {
        policy.choose = [first = policy.choose, choose](const Gameplay::StageEvents::DialogueState& step,
                                                        const BaseGameplayModeData& run) {
            if (auto chosen = choose(step)) return chosen;
            return first(step, run);
        };
    }
    for (auto& [index, answerer] : policy.popupAnswerers)
        answerer = [inner = answerer, index = index, &play](
                       const std::shared_ptr<GameSystem::IPopupState>& state,
                       GameSystem::IPopupController& popups, platform::CancellationToken token) {
            play.popups.push_back(PopupLine(index, state));
            return inner(state, popups, std::move(token));
        };
    options.policy = std::move(policy);
    play.report = DayLoopHarness::Play(options);
    return play;
}

class FortuneDaysRun : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterOnce();
        ASSERT_EQ(DayLoopHarness::LoadTables(), "");
    }
};

// The modifiers the small days left on the hero, one line each, and the hero's curses.
Lines HeroOf(const std::string& record) {
    auto read = SnapshotRunStorage::Read(record);
    if (read.IsErr()) return {"unreadable: " + read.Message.value_or("")};
    const auto run = std::move(read).Unwrap();
    Lines lines;
    for (const auto& [stat, value] : run.player->StatManager().Stats())
        for (const auto& modifier : value.Modifiers())
            for (const auto day : Days())
                if (modifier.Key == platform::EnumName(day))
                    lines.push_back(platform::EnumName(stat) + " " + modifier.Key + " " +
                                    std::to_string(modifier.Value) + " " + platform::EnumName(modifier.Type));
    const auto& byTypes = run.player->PassiveManager().passiveByTypes;
    if (auto it = byTypes.find(PassiveType::Curse); it != byTypes.end())
        for (const auto& [id, group] : it->second)
            for (const auto& [key, passive] : group)
                lines.push_back(
                    "curse " + std::to_string(passive->configId) + " stack " +
                    std::to_string(passive->stackManager.SelfStack() + passive->stackManager.TargetStack()));
    return lines;
}

// A saved record without its dialogue log (a day entered again logs its steps again).
std::string WithoutDialogue(const std::string& record) {
    auto json = nlohmann::json::parse(record);
    json.erase("dialogueStates");
    return json.dump();
}

const Lines kDays{
    "stage 1 GlowingStone answers [-1] claims [] health 250 coin 50",
    "stage 2 CursedCoin answers [-1] claims [] health 250 coin 70",
    "stage 3 HiddenStash answers [-1] claims [] health 250 coin 100",
    "stage 4 SpikeTrap answers [0 -1] claims [] health 225 coin 100",
    "stage 5 WillOfTheWisp answers [0 -1] claims [] health 225 coin 100",
    "stage 6 WillOfTheWisp1 answers [0 -1] claims [] health 250 coin 100",
    "stage 7 MysteriousTreasure answers [0 0 -1] claims [ChooseReward:0] health 250 coin 100",
    "stage 8 MysteriousTreasure1 answers [0 0 -1] claims [ChooseReward:0] health 250 coin 100",
    "stage 9 Campfire answers [0 -1] claims [] health 250 coin 100",
    "stage 10 CursedAltar answers [0 0 -1] claims [ChooseReward:0 ItemResult:close] health 250 coin 100",
    "stage 11 SanctuaryAltar answers [0 0 -1] claims [ItemResult:close] health 250 coin 100",
    "stage 12 SanctuaryAltar1 answers [0 0 -1] claims [ChooseReward:0] health 250 coin 100",
    "stage 13 PoisonGas answers [-1] claims [] health 250 coin 100",
    "stage 14 ShadowBlade answers [-1] claims [] health 242.5 coin 100",
    "stage 15 HealingLight answers [-1] claims [] health 242.5 coin 100",
    "stage 16 AncientBracelet answers [-1] claims [] health 260.000031 coin 100",
    "stage 17 SpiritWhisper answers [-1] claims [] health 272.5 coin 100"};

Lines DayTexts(const DayLoopReport& report) {
    Lines lines;
    for (const auto& day : report.days) lines.push_back(day.Text());
    return lines;
}

TEST_F(FortuneDaysRun, TheSeventeenDaysPlayInARowAsComputed) {
    const Play play = PlayTestChapter();
    const auto& report = play.report;
    ASSERT_EQ(report.result, DayLoopResult::Win) << report.ResultLine() << "\n" << report.DaysText();
    EXPECT_TRUE(report.consoleErrors.empty()) << report.consoleErrors.front();
    // The coin gives 20 and the stash draws 30 from this seed's EventContent stream; the trap takes
    // 25 of 250 and the twin wisp heals them back; the blade lowers the maximum by 3 % and the
    // bracelet and the whisper raise it by 7 % and 5 %, each keeping the health ratio.
    EXPECT_EQ(DayTexts(report), kDays);
    // Through the rewarding state: two options of each pick (amounts of 2.9), item rerolls 1 and
    // perk rerolls 1 + floor(1.2); the cursed altar's level-3 perks first, then its curse, claimed
    // by hiding the notice; the lift removes that curse's stack after its notice.
    EXPECT_EQ(play.popups, (Lines{"stage 7 ChooseReward Item [Item:1020x1 Item:1009x1] rerolls 1",
                                  "stage 8 ChooseReward Perk [Perk:1017x1 Perk:1038x1] rerolls 2",
                                  "stage 10 ChooseReward Perk [Perk:1015x1 Perk:1056x1] rerolls 2",
                                  "stage 10 ItemResult 1 curse(s) gained Negative [Curse:2008x1]",
                                  "stage 11 ItemResult 1 curse(s) lifted Remove [Curse:2008x-1]",
                                  "stage 12 ChooseReward Item [Item:1110x1 Item:1062x1] rerolls 1"}));
    // One modifier per stat and day, and no curse left.
    EXPECT_EQ(HeroOf(report.finalRecord), (Lines{"MaxHealth ShadowBlade -0.030000 BaseMultiplicative",
                                                 "MaxHealth AncientBracelet 0.070000 BaseMultiplicative",
                                                 "MaxHealth SpiritWhisper 0.050000 BaseMultiplicative",
                                                 "Defense AncientBracelet 0.050000 BaseMultiplicative",
                                                 "HealAmplify GlowingStone 0.050000 BaseMultiplicative",
                                                 "HealAmplify PoisonGas -0.050000 BaseMultiplicative",
                                                 "CriticalDamage ShadowBlade 0.150000 BaseAdditive",
                                                 "Attack CursedCoin -0.050000 BaseMultiplicative",
                                                 "Attack WillOfTheWisp 0.050000 BaseMultiplicative"}));
    EXPECT_EQ(PlayTestChapter().report.hash, report.hash);  // one seed, one hash
}

TEST_F(FortuneDaysRun, EveryEndOfDaySaveResumesWithTheNextDayAndEndsAsTheUninterruptedRun) {
    const Play play = PlayTestChapter();
    ASSERT_EQ(play.report.result, DayLoopResult::Win) << play.report.ResultLine();
    int32_t resumes = 0;
    for (const RunSnapshot& save : play.report.snapshots) {
        if (save.statePath != "StageEventState > ExecutingStageEventState") continue;
        ++resumes;
        const Play resumed = PlayTestChapter(save.text);
        ASSERT_EQ(resumed.report.result, DayLoopResult::Win)
            << save.stage << ": " << resumed.report.ResultLine();
        // The day of the save was cleared before it, so nothing of it is applied again.
        const Lines rest(kDays.begin() + save.stage, kDays.end());
        EXPECT_EQ(DayTexts(resumed.report), rest) << save.stage;
        // stats, coins, inventory, streams and the dialogue log alike
        EXPECT_EQ(resumed.report.finalRecord, play.report.finalRecord) << save.stage;
    }
    EXPECT_EQ(resumes, 12);  // the eight fortunes, the trap, the wisps and the campfire
}

TEST_F(FortuneDaysRun, ATreasuresRewardSaveEntersTheTreasureAgainWithTheSameOptions) {
    const Play play = PlayTestChapter();
    const auto save =
        std::find_if(play.report.snapshots.begin(), play.report.snapshots.end(), [](const RunSnapshot& s) {
            return s.stage == 7 && s.statePath == "StageEventState > RewardingStageEventState";
        });
    ASSERT_NE(save, play.report.snapshots.end());
    const Play resumed = PlayTestChapter(save->text);
    ASSERT_EQ(resumed.report.result, DayLoopResult::Win) << resumed.report.ResultLine();
    const Lines rest(kDays.begin() + 6, kDays.end());
    EXPECT_EQ(DayTexts(resumed.report), rest);
    ASSERT_FALSE(resumed.popups.empty());
    EXPECT_EQ(resumed.popups.front(), play.popups.front());
    EXPECT_EQ(WithoutDialogue(resumed.report.finalRecord), WithoutDialogue(play.report.finalRecord));
}

TEST_F(FortuneDaysRun, LeavingTheCursedAltarShowsTheHerosLineThenTheNextDayAndLeavesNoCurseToLift) {
    const Play play = PlayTestChapter(std::nullopt, [](const Gameplay::StageEvents::DialogueState& step) {
        return step.description == "curse-altar-storytelling-start-1" ? std::optional<int32_t>(1)
                                                                      : std::nullopt;
    });
    ASSERT_EQ(play.report.result, DayLoopResult::Win) << play.report.ResultLine();
    ASSERT_EQ(play.report.days.size(), kDays.size());
    EXPECT_EQ(play.report.days[9].Text(),
              "stage 10 CursedAltar answers [1 -1] claims [] health 250 coin 100");
    EXPECT_EQ(play.report.days[10].Text(),
              "stage 11 SanctuaryAltar answers [0] claims [] health 250 coin 100");
    EXPECT_EQ(play.report.consoleErrors, Lines{"Passive count is 0"});
}

TEST_F(FortuneDaysRun, ThePerkBlessingsOfferPerksAndKeepTheCurse) {
    const Play play = PlayTestChapter(std::nullopt, [](const Gameplay::StageEvents::DialogueState& step) {
        return step.description == "sanctuary-altar-storytelling-start-1" ? std::optional<int32_t>(1)
                                                                          : std::nullopt;
    });
    ASSERT_EQ(play.report.result, DayLoopResult::Win) << play.report.ResultLine();
    EXPECT_TRUE(play.report.consoleErrors.empty()) << play.report.consoleErrors.front();
    ASSERT_EQ(play.popups.size(), 6u);
    for (const size_t i : {4u, 5u}) {
        EXPECT_EQ(play.popups[i].rfind("stage " + std::to_string(i + 7) + " ChooseReward Perk [", 0), 0u)
            << play.popups[i];
        EXPECT_NE(play.popups[i].find("x1 Perk:"), std::string::npos) << play.popups[i];  // two perks
        EXPECT_NE(play.popups[i].find("] rerolls 2"), std::string::npos) << play.popups[i];
    }
    const auto hero = HeroOf(play.report.finalRecord);
    EXPECT_NE(std::find(hero.begin(), hero.end(), "curse 2008 stack 1"), hero.end());
}

}  // namespace
}  // namespace Game::StageEvents
