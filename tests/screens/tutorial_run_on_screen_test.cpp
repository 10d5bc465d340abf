// The tutorial run on the battle scene, played only through the pointer: the overlay's steps
// tapped at their click areas, the drag and the grab on the real claw machine, the defense loop
// until the hero holds, then the ordinary battle.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/headless/presented_battle_ports.h"
#include "app/headless/run_harness.h"
#include "app/register_all_bindings.h"
#include "boot/world/battle_scene.h"
#include "boot/world/presented_scene.h"
#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/grabbable_item.h"
#include "core/data/store_data_storage.h"
#include "core/json/json_convert_data.h"
#include "meta/progression/tutorials_api.h"
#include "meta/runtime/run_port_adapters.h"
#include "platform/render/renderer.h"
#include "platform/render/testing/golden_image.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/ui/render_system.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_api.h"
#include "tutorial/overlay/tutorials_controller.h"
#include "widgets/actor_dialogue.h"

namespace Game::App::Scene {

using namespace Game::Boot::World;
namespace {

using Headless::RunChoiceInput;
using Headless::RunHarness;
using Headless::RunOptions;
using Headless::RunReport;
using RetentionLayer::TutorialsType;
using Strings = std::vector<std::string>;

struct PoolItem {
    int32_t configId;
    float x;
};

class TutorialRunOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(RunHarness::Prepare([] { RegisterAllBindings(); }), "");
        tutorials = std::make_shared<GameSystem::RecordingTutorialsApi>();
        GameSystem::Port<GameSystem::ITutorialsApi>::Install(tutorials);
        Tutorial::TutorialsController::ResetModeForTesting();
    }
    void TearDown() override {
        GameSystem::Port<GameSystem::ITutorialsApi>::ResetForTesting();
        if (sqlite) RetentionLayer::Tutorials::API::Slot::ResetForTesting();
        queue.reset();
        sqlite.reset();
    }

    // The tutorials' record on a real save file, asked and marked through the run's port as the
    // game does.
    void KeepTutorialsInASaveFile() {
        namespace Tutorials = RetentionLayer::Tutorials;
        sqlite = std::make_unique<platform::SqliteSaveDataStore>(folder / "saves");
        queue = std::make_unique<platform::SaveQueue>(*sqlite);
        Tutorials::API::Slot::ResetForTesting();
        Tutorials::API::Slot::Initialize(std::make_shared<Quendar::Core::StoreDataStorage<Tutorials::Data>>(
            "TutorialsData", std::make_shared<Quendar::Core::JsonConvertData>(), *queue));
        Tutorials::API::Initialize();
        GameSystem::Port<GameSystem::ITutorialsApi>::Install(std::make_shared<Api::TutorialsPort>());
    }

    // The run on the scene, tapped; it stops once the lesson is finished, or after `maxFrames`.
    RunReport Play(int64_t maxFrames) {
        RunOptions options;
        options.tutorial = true;
        options.seed = 1;
        options.scene = [this]() -> std::unique_ptr<Headless::IPresentedScene> {
            Headless::InstallPresentedBattleStandIns();
            auto scene = BattleScene::WithStageEventView();
            presented = scene.get();
            return scene;
        };
        options.choiceInput = RunChoiceInput::Pointer;
        options.screenWidth = 540;
        options.screenHeight = 1080;
        options.beforeRun = [this](BaseGameplayModeData& data) { run = &data; };
        auto target = platform::Renderer::CreateOffscreen(540, 1080);
        options.afterFrame = [this, maxFrames, &target](int64_t frame) {
            Watch();
            Shoot(*target);
            // Stopped once the lesson is recorded as finished.
            return frame < maxFrames && !GameSystem::Port<GameSystem::ITutorialsApi>::Get().IsFinishTutorial(
                                            TutorialsType::BattleMechanics);
        };
        return RunHarness::Play(options);
    }

    // The battle scene as the drag step shows (its first frame: the claw starts at the middle and
    // the policy's first move carries it past, so the step lasts a frame or two, its line not yet
    // in) and as the intent step shows its whole line (the pointer taps once the line is out),
    // drawn once each.
    void Shoot(platform::Renderer& target) {
        struct Wanted {
            const char* key;
            const char* name;
            int64_t after;
        };
        for (const Wanted& wanted : {Wanted{"tutorial_dragging", "tutorial_moving_claw", 0},
                                     Wanted{"tutorial_intent", "tutorial_enemy_intent", 84}}) {
            if (shots.count(wanted.name)) continue;
            const auto seen = lineFrames.find(wanted.key);
            if (seen == lineFrames.end() || frames != seen->second + wanted.after) continue;
            platform::RenderSystem::Main().SetTarget(&target);
            platform::RenderSystem::Main().RenderFrame();
            shots[wanted.name] = platform::PixelImage{540, 1080, target.ReadPixels()};
            platform::RenderSystem::Main().SetTarget(nullptr);
        }
        ++frames;
    }

    void Watch() {
        if (!Tutorial::TutorialsController::IsExist()) return;
        auto* overlay = Tutorial::TutorialsController::Instance();
        const auto& bubble = overlay->settings.actorDialogue->CurrentState();
        if (!overlay->IsRunning() || !bubble ||
            (!lines.empty() && lines.back() == bubble->dialogueLocalizeKey))
            return;
        lines.push_back(bubble->dialogueLocalizeKey);
        lineFrames.emplace(bubble->dialogueLocalizeKey, frames);
        if (bubble->dialogueLocalizeKey != "tutorial_dragging" || !presented || !run) return;
        // The lesson's first step: the pool and the enemies as the set-up left them.
        if (auto* machine = presented->Machine())
            for (const auto& [id, view] : machine->Pool())
                if (view && view->ItemEntity())
                    pool.push_back({static_cast<int32_t>(view->ItemEntity()->configId.MainId()),
                                    view->WorldPosition().x});
        if (run->combatData)
            for (const auto& enemy : run->combatData->enemyFormation.entities)
                if (enemy)
                    healths.push_back(std::to_string(static_cast<int>(
                                          enemy->StatManager().GetStatValue(StatType::CurrentHealth))) +
                                      "/" +
                                      std::to_string(static_cast<int>(
                                          enemy->StatManager().GetStatValue(StatType::MaxHealth))));
    }

    std::shared_ptr<GameSystem::RecordingTutorialsApi> tutorials;
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::SqliteSaveDataStore> sqlite;
    std::unique_ptr<platform::SaveQueue> queue;
    Headless::IPresentedScene* presented = nullptr;
    BaseGameplayModeData* run = nullptr;
    Strings lines;
    std::vector<PoolItem> pool;
    Strings healths;
    // The frame (counted by Shoot) each line was first seen at, and the frames drawn.
    std::map<std::string, int64_t> lineFrames;
    std::map<std::string, platform::PixelImage> shots;
    int64_t frames = 0;
};

TEST_F(TutorialRunOnScreen, TheLessonIsPlayedToItsEndByThePointer) {
    KeepTutorialsInASaveFile();
    const RunReport report = Play(20000);
    // The lesson's states in order; the loop may take more than one pass.
    const Strings lesson = {"lesson StartCombatState",     "lesson PrepareTutorial",
                            "lesson TutorialMovingClaw",   "lesson TutorialGrabbingItem",
                            "lesson EnemyActing",          "lesson TutorialEnemyIntent",
                            "lesson TutorialGainingBlock", "lesson StartDefenseLoop",
                            "lesson PlayerTurn",           "lesson EnemyTurn"};
    ASSERT_GE(report.lessonLines.size(), lesson.size()) << report.ResultLine();
    EXPECT_EQ(Strings(report.lessonLines.begin(), report.lessonLines.begin() + lesson.size()), lesson);
    EXPECT_EQ(report.lessonLines.back(), "lesson Exit");
    for (size_t i = lesson.size(); i + 1 < report.lessonLines.size(); i += 4)
        EXPECT_EQ(
            Strings(report.lessonLines.begin() + i, report.lessonLines.begin() + i + 4),
            (Strings{"lesson Lose", "lesson StartDefenseLoop", "lesson PlayerTurn", "lesson EnemyTurn"}))
            << "pass at " << i;

    // The overlay's lines: each step's, a retry after every death, the exit's last.
    const size_t deaths = (report.lessonLines.size() - lesson.size() - 1) / 4;
    Strings expected = {"tutorial_dragging", "tutorial_button", "tutorial_intent", "tutorial_shield"};
    for (size_t i = 0; i < deaths; ++i) expected.push_back("tutorial_shield_try");
    expected.push_back("tutorial_kill_all");
    // A line repeated in a row shows once.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(lines, expected);

    // The set-up: both enemies at 82 of 82, the four fixed items in the pool in their order, near
    // where they were placed.
    EXPECT_EQ(healths, (Strings{"82/82", "82/82"}));
    ASSERT_EQ(pool.size(), 4u);
    const std::vector<PoolItem> placed = {{1020, -0.55f}, {1020, 0.36f}, {1019, 3.45f}, {1019, 2.5f}};
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(pool[i].configId, placed[i].configId) << i;
        EXPECT_NEAR(pool[i].x, placed[i].x, 0.5f) << i;
    }
    // The lesson is recorded finished in the save file.
    queue->Flush();
    const std::string saved = sqlite->Read("TutorialsData").value_or("");
    EXPECT_TRUE(RetentionLayer::Tutorials::API::IsFinishTutorial(TutorialsType::BattleMechanics));
    // Claimed (3), the one status the record writes.
    EXPECT_NE(saved.find("\"BattleMechanics\":3"), std::string::npos) << saved;

    // The two lesson steps on the battle scene against their stored images.
    for (const char* name : {"tutorial_moving_claw", "tutorial_enemy_intent"}) {
        const auto found = shots.find(name);
        ASSERT_NE(found, shots.end()) << name << " was never shown";
        const auto result = platform::testing::MatchGolden(
            found->second, std::string(CLAWRUN_SCREENS_GOLDEN) + "/" + name + ".png", CLAWRUN_SCREENS_OUT,
            name);
        EXPECT_TRUE(result.matches) << result.message;
    }
}

// Once the lesson is finished, a new tutorial run's battles go straight to the ordinary round:
// each battle enters StartCombatState and nothing else of the lesson.
TEST_F(TutorialRunOnScreen, AFinishedLessonLeavesEveryBattleOrdinary) {
    tutorials->finished = {TutorialsType::BattleMechanics};
    RunOptions options;
    options.tutorial = true;
    options.seed = 1;
    const RunReport report = RunHarness::Play(options);
    ASSERT_GE(report.battles, 2) << report.ResultLine();
    EXPECT_EQ(report.lessonLines, Strings(static_cast<size_t>(report.battles), "lesson StartCombatState"));
    // Only the opening's tutorial is recorded again, not the lesson's.
    EXPECT_EQ(
        std::count(tutorials->finished.begin(), tutorials->finished.end(), TutorialsType::BattleMechanics),
        1);
}

}  // namespace
}  // namespace Game::App::Scene
