// The attack passive's visual over enemies the real board stood up from the shipped layouts: its
// effects are drawn on each hit enemy's own canvas, near that enemy's impact point.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat_presentation/board/board.h"
#include "combat_presentation/board/board_layout_readers.h"
#include "combat_presentation/board/enemy.h"
#include "combat_world/headless/headless_world_builder.h"
#include "config/binding/binded.h"
#include "config/binding/bound_interfaces.h"
#include "content/passives/visuals/passive_visual.h"
#include "content/passives/visuals/passive_visual_attack.h"
#include "platform/frame_loop.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/tasks/completion_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "run/combat_model/clips.h"
#include "run/entities/entity.h"
#include "run/entities/stat_manager.h"

namespace Game::App::Scene {

using namespace Game::Boot::World;
namespace {

// Records the effects it is asked to play; each ends at once.
class RecordingHandler : public IClipHandler {
public:
    platform::Task<> PlayAsync(AnimationClipPtr clip, CombatWorld&, platform::CancellationToken) override {
        // The clip is kept whole, in the order asked for, so that the test can decode its data
        // after the visual has run.
        clips.push_back(std::move(clip));
        // A task that is already complete lets the visual finish without a frame being stepped,
        // which the test relies on when it checks the visual's task straight after starting it.
        return platform::CompletedTask();
    }
    std::vector<AnimationClipPtr> clips;
};

// Each frame advances a fixed sixtieth of a second, so the result does not depend on how fast the
// test runs.
void Step(int frames = 1) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60.0);
}

// The board as the battle scene holds it (slots three units apart, the back row 2.5 up), with
// two enemies stood up on it.
TEST(PassiveVisualOnBoardTest, EffectsGoOnTheHitEnemysCanvasWithinHalfAUnitOfItsImpactPoint) {
    // The main frame loop is shared by the whole process, so it is reset before the test and again
    // at its end.
    platform::FrameLoop::ResetForTesting();
    platform::Screen::SetSize({1080, 2160});
    Board::RegisterBoardLayoutReaders();
    platform::GameObject* cam = platform::GameObject::Create("Main Camera");
    cam->SetTag(platform::Camera::kMainCameraTag);
    cam->AddComponent<platform::Camera>();
    platform::GameObject* boardNode = platform::GameObject::Create("Board");
    // The board is put together by hand here: its canvases, slots and row canvases are all set
    // before InitializeAsync is called.
    auto* board = boardNode->AddComponent<Board::Board>();
    platform::GameObject* background = platform::CreateUiObject("Background", boardNode);
    board->settings.backgroundCanvas = background->AddComponent<platform::Canvas>();
    board->settings.backgroundCanvas->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
    board->settings.canvasScaler = background->AddComponent<platform::CanvasScaler>();
    board->settings.imageBackGround =
        platform::CreateUiObject("Image", background)->AddComponent<platform::Image>();
    for (int i = 0; i < 6; ++i) {
        platform::GameObject* slot = platform::GameObject::Create("Slot" + std::to_string(i), boardNode);
        // Both the remainder and the division are on integers, giving columns -1 to 1 and rows 0
        // and 1. Slot 0 lands at (-3, 0) and slot 4, with column 0 and row 1, at (0, 2.5).
        slot->transform().SetLocalPosition({(i % 3 - 1) * 3.0f, (i / 3) * 2.5f, 0});
        board->settings.positions[static_cast<size_t>(i)] = &slot->transform();
    }
    for (int row = 0; row < 2; ++row)
        board->settings.middlePositions[static_cast<size_t>(row)] =
            platform::CreateUiObject("Middle" + std::to_string(row), boardNode)
                ->AddComponent<platform::Canvas>();
    // No frame is stepped here, so initialization has to complete within the call itself.
    ASSERT_TRUE(board->InitializeAsync({}).IsCompletedSuccessfully());
    std::vector<EntityId> guids;
    // Each pair is a config id and a slot. The slot also goes into the guid, so the two enemies
    // get distinct ones, 300000001 and 300000005.
    for (const auto& [configId, slot] : std::vector<std::pair<int32_t, int32_t>>{{1001, 0}, {1003, 4}}) {
        auto enemy = std::make_shared<Entity>(EntityId(300000001 + slot), Id(configId), EntityType::Enemy);
        enemy->index = slot;
        enemy->StatManager().GetOrCreate(StatType::MaxHealth).SetValue(10);
        enemy->StatManager().GetOrCreate(StatType::CurrentHealth).SetValue(10);
        auto spawn = board->SpawnEnemyAsync(enemy, {});
        // A spawn may take several frames. The cap of 120, two seconds of game time, makes a spawn
        // that never ends fail the assertion below instead of hanging the test.
        for (int i = 0; i < 120 && !spawn.IsCompleted(); ++i) Step();
        ASSERT_TRUE(spawn.IsCompletedSuccessfully());
        guids.push_back(enemy->guid);
    }

    auto handler = std::make_shared<RecordingHandler>();
    auto world = Game::Headless::HeadlessWorldBuilder()
                     .WithClipHandler(handler)
                     .WithSettings([board](CombatWorldSettings& settings, Game::Headless::HeadlessWorld&) {
                         settings.EnemyBoard = board;
                     })
                     .Build();
    std::vector<AttackClip> hits;
    // There is one hit per enemy, in spawn order; the checks below pair effect i with guid i on
    // that basis.
    for (EntityId guid : guids) hits.emplace_back(guid, 3, 5, 20.0f, DamageType::Normal);
    auto clip = std::make_shared<AnimationClip>(AnimationClip::Type::ReceiveDamage);
    // The hits are moved into the clip's shared list, so the code after this point works from
    // guids instead.
    clip->data =
        Clips::ReceiveDamage(std::make_shared<const std::vector<AttackClip>>(std::move(hits))).ToData();
    const auto visual = Quendar::Core::TypeBinder::Binded<IPassiveVisual>::Get("passive_visual_attack");
    ASSERT_TRUE(visual);
    auto task = visual->ExecuteAsync(*world->world, clip, {});
    ASSERT_TRUE(task.IsCompletedSuccessfully());

    // This stops the test on a wrong count, which also keeps the indexing of the recorded clips
    // below within bounds.
    ASSERT_EQ(handler->clips.size(), guids.size());
    for (size_t i = 0; i < guids.size(); ++i) {
        SCOPED_TRACE(i);
        auto* view = dynamic_cast<Board::Enemy*>(board->FindEnemy(guids[i]));
        ASSERT_NE(view, nullptr);
        ASSERT_NE(view->Canvas(), nullptr);
        const Clips::ItemEffectClip effect(*handler->clips[i]->data);
        EXPECT_EQ(effect.attackClip.targetGuid, guids[i]);
        // The addresses are compared, so an equal position on some other canvas would not pass.
        EXPECT_EQ(effect.transform, &view->Canvas()->transform());
        const platform::Vector2 impact = view->GetImpactPosition();
        // Only x and y count, and the limit is on the distance, not on each axis: an offset of
        // (0.3, 0.4) measures 0.5. The small term added to the limit absorbs float rounding.
        const platform::Vector2 offset{effect.position.x - impact.x, effect.position.y - impact.y};
        EXPECT_LE(offset.magnitude(), Passives::Visual::Passive_Visual_Attack::RANDOM_RANGE + 1e-5f);
    }
    // The two enemies stand apart: their effects do too.
    const Clips::ItemEffectClip first(*handler->clips[0]->data), second(*handler->clips[1]->data);
    EXPECT_NE(first.transform, second.transform);
    // The world was given the board, so it is released first, before the frame loop is reset.
    world.reset();
    platform::FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace Game::App::Scene
