#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/battle_harness.h"
#include "boot/world/battle_scene.h"
#include "claw_machine/visuals/item_visuals.h"
#include "combat_presentation/board/board.h"
#include "combat_presentation/board/enemy.h"
#include "combat_presentation/hud/ingame_ui_controller.h"
#include "combat_presentation/hud/player.h"
#include "combat_world/combat_world.h"
#include "combat_world/headless/recording_clip_handler.h"
#include "config/tables/battle/item_config.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/animation_clip.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/inventory.h"
#include "run/entities/item_entity.h"
#include "run/entities/player_entity.h"
#include "run/operations/item_operations.h"
#include "run_ui/combat_view.h"
#include "widgets/item_queue_collection.h"
#include "widgets/progress_bar.h"
#include "widgets/stat_container.h"

// The bindings and tables are registered once for this binary by the battle scene tests'
// environment.

namespace Game::App::Scene {

using namespace Game::Boot::World;
namespace {

using Headless::BattleFrame;
using Headless::BattleHarness;
using Headless::BattleOptions;
using Headless::BattleReport;
using Headless::BattleResultKind;
using Type = AnimationClip::Type;

// The battle scene as the harness plays it, with a recording decorator around its real clip
// handler, so the test can look at what it played and at the scene's world between frames.
class WatchedScene final : public Headless::IPresentedScene {
public:
    void Build() override { scene_.Build(); }
    void Configure(Game::Headless::HeadlessWorldBuilder& builder) override { scene_.Configure(builder); }
    std::shared_ptr<IClipHandler> ClipHandler() override {
        if (!clips_) clips_ = std::make_shared<Game::Headless::RecordingClipHandler>(scene_.ClipHandler());
        return clips_;
    }
    platform::Task<> PrepareAsync(CombatWorld& world, platform::CancellationToken token) override {
        return scene_.PrepareAsync(world, token);
    }
    ClawMachine* Machine() const override { return scene_.Machine(); }
    const CraneControls& Controls() const override { return scene_.Controls(); }
    platform::GameObject* Root() const override { return scene_.Root(); }

    CombatWorld* World() const noexcept { return scene_.World(); }
    const std::vector<Game::Headless::HeadlessClipHandler::Played>& Played() const {
        return clips_->PlayedClips();
    }

private:
    BattleScene scene_;
    std::shared_ptr<Game::Headless::RecordingClipHandler> clips_;
};

// What the views show when the first round is over (the next round entered, nothing of it played).
struct TurnEnd {
    bool seen = false;
    bool queueIdle = false;
    // The clips the round played, in order: kinds, the item visual of each hit an item made,
    // and the clips that failed or had not ended.
    std::vector<AnimationClip::Type> kinds;
    std::vector<std::string> visuals;
    std::vector<size_t> unfinished;
    // The board: the dead enemies' views still shown, the alive ones without an active view,
    // and the board's own count against the alive ones.
    size_t deadEnemies = 0;
    std::vector<int64_t> deadShown, aliveMissing;
    int32_t boardCount = -1;
    size_t aliveEnemies = 0;
    // The combat view's queues, element states and moving entries, and the header.
    size_t tokenStates = 0, tokenEntries = 0;
    size_t itemDatas = 0, itemEntries = 0;
    std::string header, expectedHeader;
    // The HUD's health bar and shield badge against the hero's stats.
    float barHealth = -1, barMaxHealth = -1, heroHealth = 0, heroMaxHealth = 0;
    bool shieldShown = true;
    float heroBlock = -1;
};

TurnEnd LookAtTurnEnd(const WatchedScene& scene, BaseGameplayModeData& run) {
    TurnEnd end;
    end.seen = true;
    CombatWorld& world = *scene.World();
    end.queueIdle = !world.IsActiveClip() && world.QueuedSequenceCount() == 0;
    const auto& played = scene.Played();
    for (size_t i = 0; i < played.size(); ++i) {
        const AnimationClip& clip = *played[i].clip;
        end.kinds.push_back(clip.type());
        if (played[i].failed || played[i].endFrame < played[i].startFrame) end.unfinished.push_back(i);
        if (clip.type() == AnimationClip::Type::BeforeAttack && clip.eventContext.Item &&
            clip.eventContext.Item->Config())
            end.visuals.push_back(clip.eventContext.Item->Config()->triggerVisualAction);
    }
    const CombatStateData& battle = *run.combatData;

    auto* board = dynamic_cast<Board::Board*>(world.EnemyBoard());
    if (board) {
        end.boardCount = board->CurrentEnemies();
        end.deadEnemies = battle.deadEntities.size();
        for (const auto& dead : battle.deadEntities)
            for (Board::Enemy* view : board->Enemies())
                if (platform::IsAlive(view) && view->Entity() && view->Entity()->guid == dead->guid &&
                    view->gameObject().activeInHierarchy())
                    end.deadShown.push_back(dead->guid.value);
        for (const auto& enemy : battle.enemyFormation.entities) {
            if (!enemy) continue;
            ++end.aliveEnemies;
            auto found = board->GetGameWorldEntity(enemy->guid);
            auto* view = found.IsErr() ? nullptr : dynamic_cast<Board::Enemy*>(found.Value);
            if (!view || !view->gameObject().activeInHierarchy())
                end.aliveMissing.push_back(enemy->guid.value);
        }
    }

    if (auto* view = dynamic_cast<RunUI::CombatView*>(world.CombatView())) {
        if (auto* tokens = view->settings.tokenQueue) {
            end.tokenStates = tokens->elementStates().size();
            end.tokenEntries = tokens->elementQueue() ? tokens->elementQueue()->queue.size() : 0;
        }
        if (auto* items = view->settings.itemQueueCollection) {
            end.itemDatas = items->elementQueueDatas().size();
            end.itemEntries = items->elementQueue() ? items->elementQueue()->queue.size() : 0;
        }
        if (view->settings.runProgressText) end.header = view->settings.runProgressText->text();
        end.expectedHeader = RunUI::CombatView::HeaderText(battle);
    }

    auto& stats = run.player->StatManager();
    end.heroHealth = stats.GetStatValue(StatType::CurrentHealth);
    end.heroMaxHealth = stats.GetStatValue(StatType::MaxHealth);
    end.heroBlock = stats.GetStatValue(StatType::Block);
    auto* hud = dynamic_cast<Hud::IngameUIController*>(world.GameUIController());
    Hud::Player* panel = hud ? hud->settings.playerInformation : nullptr;
    Widgets::StatContainer* vitals = panel ? panel->settings.statContainer : nullptr;
    if (vitals && vitals->settings.healthBar) {
        end.barHealth = vitals->settings.healthBar->CurrentValueStored();
        end.barMaxHealth = vitals->settings.healthBar->MaxValueStored();
    }
    if (vitals && vitals->settings.shieldIconObject)
        end.shieldShown = vitals->settings.shieldIconObject->gameObject().activeSelf();
    return end;
}

size_t CountOf(const std::vector<Type>& kinds, Type kind) {
    return static_cast<size_t>(std::count(kinds.begin(), kinds.end(), kind));
}

// Battle 101's first round on the presented scene, with the real board, HUD, combat view and
// clip handler over the world's drawing: the drop, the round's claw tokens, each claw's grabber,
// items used (among them one shown by the default item visual: four self-harming items join the
// starting hand, and the hero hits a little harder so the first enemy falls in this round), and
// the views as the round leaves them.
TEST(RecordedTurnTest, TheFirstRoundPlaysOnTheRealViewsAndLeavesThemAsTheRunModel) {
    WatchedScene* watched = nullptr;
    BaseGameplayModeData* run = nullptr;
    BattleOptions options;
    options.scene = [&] {
        auto scene = std::make_unique<WatchedScene>();
        watched = scene.get();
        return scene;
    };
    options.beforeRun = [&](BaseGameplayModeData& record) {
        run = &record;
        auto& player = *record.player;
        const EventContext context(EventType::None, record.player, record.player);
        const float attack = player.StatManager().GetStatValue(StatType::Attack);
        player.StatManager().SetStat({StatType::Attack, attack + 5, context});
        for (int i = 0; i < 4; ++i)
            (void)player.Inventory().AddItem(
                Gameplay::Operations::ItemOperations::CreateEntityFromConfigId(Id(1011), 0, player.guid));
    };
    // The round is over when the next one has begun: the player's turn counter moves on.
    int32_t roundCounter = 0;
    bool counted = false;
    TurnEnd end;
    // The battle then plays on to its end, so it is left the way a finished battle is.
    options.afterFrame = [&](const BattleFrame& frame) {
        if (end.seen || frame.ended || !run || !run->combatData) return true;
        if (frame.turn == 1 && !counted) {
            roundCounter = run->combatData->playerTurnCount;
            counted = true;
        }
        if (!counted || run->combatData->playerTurnCount == roundCounter) return true;
        end = LookAtTurnEnd(*watched, *run);
        return true;
    };
    const BattleReport report = BattleHarness::Play(options);
    ASSERT_TRUE(end.seen) << report.ResultLine() << " " << report.error;
    EXPECT_TRUE(report.result == BattleResultKind::Win || report.result == BattleResultKind::Lose)
        << report.ResultLine() << " " << report.error;

    // The round's clips, in the order the world's queue played them, all ended.
    const std::vector<Type>& kinds = end.kinds;
    EXPECT_TRUE(end.unfinished.empty()) << "clip " << end.unfinished.front() << " kind "
                                        << static_cast<int32_t>(kinds[end.unfinished.front()]);
    // The milestones in their order: the drop, the tokens pushed, a grabber prepared (its token
    // popped), the claw given to the player, an item used and its hit, a death, an enemy's intent.
    const std::vector<Type> milestones = {
        Type::DropItemToPool, Type::PushGrabberTokens, Type::PrepareGrabber, Type::StartControlGrabber,
        Type::UseItem,        Type::BeforeAttack,      Type::Attack,         Type::Dead,
        Type::EnemyIntent};
    auto at = kinds.begin();
    for (Type milestone : milestones) {
        at = std::find(at, kinds.end(), milestone);
        ASSERT_NE(at, kinds.end()) << "no kind " << static_cast<int32_t>(milestone) << " in its place";
    }
    // Which items the claws bring up follows the seeds and the machine: a change there may take the
    // self-harming item out of this round.
    EXPECT_NE(std::find(end.visuals.begin(), end.visuals.end(), Visual_Default::KEY), end.visuals.end())
        << "no hit of the round was shown by the default item visual";

    // The queue is idle, the dead enemy's view is gone from the board and the living have theirs.
    EXPECT_TRUE(end.queueIdle);
    EXPECT_GT(end.deadEnemies, 0u);
    EXPECT_TRUE(end.deadShown.empty()) << end.deadShown.front();
    EXPECT_TRUE(end.aliveMissing.empty()) << end.aliveMissing.front();
    EXPECT_GT(end.aliveEnemies, 0u);
    EXPECT_EQ(end.boardCount, static_cast<int32_t>(end.aliveEnemies));

    // The tokens left are those pushed and neither popped nor lost; the grabbed items were all used.
    const size_t tokensLeft = CountOf(kinds, Type::PushGrabberTokens) - CountOf(kinds, Type::PrepareGrabber) -
                              CountOf(kinds, Type::LostGrabberTokens);
    EXPECT_EQ(end.tokenStates, tokensLeft);
    EXPECT_EQ(end.tokenEntries, tokensLeft);
    EXPECT_EQ(end.itemDatas, 0u);
    EXPECT_EQ(end.itemEntries, 0u);
    EXPECT_EQ(end.header, end.expectedHeader);

    // The HUD shows the hero as the run model has it.
    EXPECT_LT(end.heroHealth, end.heroMaxHealth);  // the self-harm and the enemies' hits landed
    EXPECT_FLOAT_EQ(end.barHealth, end.heroHealth);
    EXPECT_FLOAT_EQ(end.barMaxHealth, end.heroMaxHealth);
    EXPECT_EQ(end.shieldShown, end.heroBlock >= 1);

    // The battle ended clean, every kind played was handled, and nothing threw.
    EXPECT_TRUE(report.clipQueueIdle);
    EXPECT_TRUE(report.scopeAtRoot);
    EXPECT_EQ(report.tasksLeftWaiting, 0u);
    for (const auto& entry : report.console) {
        EXPECT_NE(entry.level, platform::ConsoleLevel::Exception) << entry.text;
        EXPECT_FALSE(entry.text.starts_with("Animation ") && entry.text.ends_with(" not found"))
            << entry.text;
    }
}

}  // namespace
}  // namespace Game::App::Scene
