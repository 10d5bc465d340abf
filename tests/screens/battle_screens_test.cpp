// The battle on the presented scene drawn offscreen: whole battles played by the pointer alone,
// and fixed frames of battle 101 against their stored PNGs (tests/screens/golden; a mismatch leaves
// the frame and the difference in the build folder, CLAWRUN_UPDATE_GOLDEN=1 rewrites them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/headless/battle_harness.h"
#include "app/headless/presented_battle_ports.h"
#include "boot/world/battle_scene.h"
#include "combat_presentation/board/enemy.h"
#include "combat_presentation/hud/container_day.h"
#include "combat_world/claw_machine.h"
#include "config/loader/loader.h"
#include "config/tables/battle/battle_pool_config.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/math/color.h"
#include "platform/render/renderer.h"
#include "platform/render/testing/art_faults.h"
#include "platform/render/testing/golden_image.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_manager.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/render_system.h"

namespace Game::App::Scene {

using namespace Game::Boot::World;
namespace {

using Headless::BattleFrame;
using Headless::BattleHarness;
using Headless::BattleInput;
using Headless::BattleOptions;
using Headless::BattleReport;
using Headless::BattleResultKind;
using Type = AnimationClip::Type;

constexpr int kWidth = 540, kHeight = 1080;

// The bindings and tables are the scene test's environment's (one per binary).

std::vector<std::string> Texts(const BattleReport& report, platform::ConsoleLevel level) {
    std::vector<std::string> out;
    for (const auto& entry : report.console)
        if (entry.level == level) out.push_back(entry.text);
    return out;
}

// The presented battle at the screenshots' size, drawn into `target` every frame.
// Without a target the scene is laid out and played but nothing is drawn.
BattleReport PlayDrawn(BattleOptions options, platform::Renderer* target,
                       std::function<bool(const BattleFrame&)> look = {}) {
    options.scene = [] {
        Headless::InstallPresentedBattleStandIns();
        return std::make_unique<BattleScene>();
    };
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    options.beforeRun = [target](BaseGameplayModeData&) { platform::RenderSystem::Main().SetTarget(target); };
    options.afterFrame = std::move(look);
    BattleReport report = BattleHarness::Play(options);
    platform::RenderSystem::Main().SetTarget(nullptr);
    return report;
}

// The first loop frame a clip of `type` started in, or -1.
int64_t FirstStart(const BattleFrame& frame, Type type) {
    for (const auto& played : *frame.clips)
        if (played.clip->type() == type) return played.startFrame;
    return -1;
}

// Battle 101, class 1, seed 1, played by the pointer form of "highest" alone and drawn every
// frame: it ends as `--battle` does, its trace holds the claws, the items used and the enemies'
// intents, nothing is left behind, and a second play, not drawn, gives the same trace and hash, so
// drawing changes nothing either. The drawn play's frames start from the pixels the renderer kept
// of their unchanged leading quads; every 45th is drawn whole too and must come out the same.
// Drawing every frame is most of the test's time; the sanitizer pass draws neither play and leaves
// the drawing to the stored frames.
TEST(BattleScreensTest, ABattlePlayedByThePointerAloneEndsTheSameTwice) {
    auto target = platform::Renderer::CreateOffscreen(kWidth, kHeight);
    auto whole = platform::Renderer::CreateOffscreen(kWidth, kHeight);
    whole->SetReuseUnchangedQuads(false);
    const bool light = std::getenv("CLAWRUN_LIGHT_BATTLES") != nullptr;
    int64_t compared = 0, reused = 0, differing = -1;
    auto compare = [&](const BattleFrame& frame) {
        if (frame.frame % 45 != 0 || differing >= 0) return true;
        auto& render = platform::RenderSystem::Main();
        whole->Clear(render.clearColor);
        whole->Draw(render.lastFrame());
        ++compared;
        reused += target->lastDrawStats().reusedQuads > 0;
        if (target->ReadPixels() != whole->ReadPixels()) differing = frame.frame;
        return true;
    };
    BattleOptions options;
    options.input = BattleInput::Pointer;
    std::vector<BattleReport> reports;
    for (int play = 0; play < 2; ++play) {
        const bool drawn = play == 0 && !light;
        reports.push_back(PlayDrawn(options, drawn ? target.get() : nullptr,
                                    drawn ? std::function<bool(const BattleFrame&)>(compare) : nullptr));
        const BattleReport& report = reports.back();
        ASSERT_TRUE(report.result == BattleResultKind::Win || report.result == BattleResultKind::Lose)
            << report.ResultLine();
        EXPECT_TRUE(Texts(report, platform::ConsoleLevel::Exception).empty())
            << Texts(report, platform::ConsoleLevel::Exception).front();
        for (const auto& error : Texts(report, platform::ConsoleLevel::Error))
            EXPECT_NE(error.find("Animation ChangePoolWaterType not found"), std::string::npos) << error;
        EXPECT_TRUE(report.scopeAtRoot);
        EXPECT_TRUE(report.clipQueueIdle);
        EXPECT_EQ(report.tasksLeftWaiting, 0u);
        const std::string trace = report.trace.Text();
        EXPECT_NE(trace.find("grab 1 items"), std::string::npos);
        EXPECT_NE(trace.find("clip 25 "), std::string::npos);  // an item used
        EXPECT_NE(trace.find("clip 22 "), std::string::npos);  // the enemies' intents shown
        EXPECT_NE(trace.find("clip 32 "), std::string::npos);  // and acted on
    }
    EXPECT_EQ(differing, -1) << "the kept pixels gave another frame " << differing;
    if (!light) {
        EXPECT_GT(compared, 100);
        EXPECT_GT(reused, compared / 2);  // most frames start as the last one did
    }
    EXPECT_EQ(reports[0].trace.Text(), reports[1].trace.Text());
    EXPECT_EQ(reports[0].hash, reports[1].hash);
    EXPECT_EQ(reports[0].ResultLine().substr(0, 20), reports[1].ResultLine().substr(0, 20));
}

// What one stored frame shows, and how its frame is found (once; -1 waits).
struct Shot {
    std::string name;
    std::function<bool(const BattleFrame&, int64_t loopFrame)> wanted;
};

// Item ids, as the old item pictures printed them: no frame may show one as a label.
std::set<std::string> ItemIdLabels() {
    std::set<std::string> ids;
    for (int id = 1001; id <= 1122; ++id) ids.insert(std::to_string(id));
    return ids;
}

std::map<std::string, platform::PixelImage> Shoot(int32_t battleId, std::vector<Shot> shots) {
    auto target = platform::Renderer::CreateOffscreen(kWidth, kHeight);
    std::map<std::string, platform::PixelImage> taken;
    const std::set<std::string> ids = ItemIdLabels();
    BattleOptions options;
    options.battleId = battleId;
    const BattleReport report = PlayDrawn(options, target.get(), [&](const BattleFrame& frame) {
        const int64_t loopFrame = platform::FrameLoop::Main().FrameCount();
        for (const Shot& shot : shots)
            if (!taken.count(shot.name) && shot.wanted(frame, loopFrame)) {
                taken[shot.name] = platform::PixelImage{kWidth, kHeight, target->ReadPixels()};
                // Every frame is drawn from the art map: no placeholder, no item shown by its id.
                for (const auto& fault :
                     platform::testing::UnreadableArt(platform::RenderSystem::Main().lastFrame(), ids))
                    ADD_FAILURE() << shot.name << ": " << fault;
            }
        // Once every frame is taken the battle plays on undrawn to its end: one stopped in the
        // middle of a hit leaves that hit's drawing waiting, which the sanitizers count as leaked.
        if (taken.size() == shots.size()) platform::RenderSystem::Main().SetTarget(nullptr);
        return true;
    });
    EXPECT_NE(report.result, BattleResultKind::SetupFailed) << report.error;
    return taken;
}

// Whether an enemy's figure is at the hit's full red tint (the tint then holds while the hit
// animation plays, and fades after).
bool AnEnemyAtTheHitTintsPeak() {
    for (auto* enemy : platform::SceneManager::Main().FindObjectsOfType<Board::Enemy>()) {
        const auto* view = enemy->settings.characterSkeletonView;
        if (view && view->color().r > 0.99f && view->color().g < 0.01f && view->color().b < 0.01f)
            return true;
    }
    return false;
}

// Pixels drawn in a strong red: the tinted figure's, which the golden's tolerance would let pass
// as a faint tint.
int RedPixels(const platform::PixelImage& image) {
    int red = 0;
    for (const auto& p : image.pixels)
        if (p.r >= 48 && p.g <= 8 && p.b <= 8) ++red;
    return red;
}

void ExpectGolden(const std::map<std::string, platform::PixelImage>& taken, const std::string& name) {
    const auto found = taken.find(name);
    ASSERT_NE(found, taken.end()) << name << " was never shown";
    const auto result = platform::testing::MatchGolden(
        found->second, std::string(CLAWRUN_SCREENS_GOLDEN) + "/" + name + ".png", CLAWRUN_SCREENS_OUT, name);
    EXPECT_TRUE(result.matches) << result.message;
}

// Battle 101 as `clawrun --screenshot` plays it: the first claw waiting (three enemies with their
// intents and stats, the dropped pool, the claw tokens, the HUD), a claw closed in the heap, a hit
// (its number and the tinted enemy) and the enemies' turn.
TEST(BattleScreensTest, BattleFramesMatchTheirStoredImages) {
    const std::vector<Shot> shots = {
        {"battle_101_claw_waiting", [](const BattleFrame& f, int64_t) { return f.clawWaiting; }},
        {"battle_101_claw_closed",
         [](const BattleFrame& f, int64_t) {
             return f.cranePhase >= static_cast<int32_t>(GrabbingState::Grabbing) &&
                    f.cranePhase <= static_cast<int32_t>(GrabbingState::MovingUp);
         }},
        {"battle_101_hit",
         [](const BattleFrame& f, int64_t) {
             return FirstStart(f, Type::Attack) >= 0 && AnEnemyAtTheHitTintsPeak();
         }},
        {"battle_101_enemies_turn",
         [](const BattleFrame& f, int64_t loop) {
             const int64_t acted = FirstStart(f, Type::EnemyIntent);
             return acted >= 0 && loop >= acted + 6;
         }},
    };
    const auto taken = Shoot(101, shots);
    for (const Shot& shot : shots) ExpectGolden(taken, shot.name);
    // The hit shows its tint: a figure's worth of red the waiting frame does not have.
    ASSERT_TRUE(taken.count("battle_101_hit") && taken.count("battle_101_claw_waiting"));
    EXPECT_GT(RedPixels(taken.at("battle_101_hit")), RedPixels(taken.at("battle_101_claw_waiting")) + 2000);
}

// The carry pans the camera toward the chute. The chapter's background hangs from the board and
// must still fill the view: the machine's inside (the clear colour) shows at no point of the left
// edge once the camera has gone over.
TEST(BattleScreensTest, ACarryFrameShowsTheBackgroundToTheLeftEdge) {
    std::optional<float> startX;
    const auto taken =
        Shoot(101, {{"carry", [&](const BattleFrame& f, int64_t) {
                         const platform::Camera* camera = platform::Camera::main();
                         if (!camera) return false;
                         const float x = camera->transform().position().x;
                         if (f.clawWaiting && !startX) startX = x;
                         return startX && f.cranePhase == static_cast<int32_t>(GrabbingState::MovingRight) &&
                                x - *startX >= 3;
                     }}});
    ASSERT_TRUE(taken.count("carry")) << "no frame of the carry with the camera over";
    const platform::PixelImage& frame = taken.at("carry");
    const auto near = [](uint8_t channel, float clear) { return std::abs(channel - clear * 255) <= 2.5f; };
    const platform::Color clear = BattleScene::kMachineInside;
    int bare = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < 4; ++x) {
            const auto& p = frame.pixels[static_cast<size_t>(y * frame.width + x)];
            bare += near(p.r, clear.r) && near(p.g, clear.g) && near(p.b, clear.b);
        }
    EXPECT_EQ(bare, 0) << "pixels of the left edge show the clear colour";
}

// The battle opens on the combat screen. The day track belongs to the days between battles: from
// the first frame on it is not drawn, so it never covers the enemies walking in.
TEST(BattleScreensTest, TheDayTrackIsNotDrawnOverTheEnemiesAtTheBattlesStart) {
    auto target = platform::Renderer::CreateOffscreen(kWidth, kHeight);
    std::optional<platform::Color> trackColour;
    int64_t looked = 0;
    std::vector<int64_t> drawnIn;
    BattleOptions options;
    PlayDrawn(options, target.get(), [&](const BattleFrame& f) {
        if (f.frame >= 60) {
            platform::RenderSystem::Main().SetTarget(nullptr);
            return true;
        }
        if (!trackColour) {
            // The track's bar, a colour no other part of the battle uses.
            for (auto* day : platform::SceneManager::Main().FindObjectsOfType<Hud::ContainerDay>())
                for (auto* image : day->gameObject().GetComponentsInChildren<platform::Image>(true))
                    if (image->gameObject().name() == "Track") trackColour = image->color();
            if (!trackColour) return true;
        }
        ++looked;
        for (const auto& q : platform::RenderSystem::Main().lastFrame().quads)
            if (q.source.kind == platform::QuadSource::Kind::Solid && q.color.a > 0.01f &&
                std::abs(q.color.r - trackColour->r) < 1e-3f &&
                std::abs(q.color.g - trackColour->g) < 1e-3f &&
                std::abs(q.color.b - trackColour->b) < 1e-3f) {
                drawnIn.push_back(f.frame);
                break;
            }
        return true;
    });
    ASSERT_TRUE(trackColour) << "no day track in the battle's HUD";
    EXPECT_GT(looked, 50);
    EXPECT_TRUE(drawnIn.empty()) << "the day track is drawn in " << drawnIn.size() << " frames, from frame "
                                 << drawnIn.front();
}

// An elite row's battle warns first.
TEST(BattleScreensTest, AnEliteBattlesWarningMatchesItsStoredImage) {
    int32_t elite = -1;
    for (const auto& [id, pool] : Config::Loader::BattlePoolConfig()->Records())
        if (elite < 0 && !pool.elitePools.empty()) elite = pool.elitePools.front().data;
    ASSERT_GT(elite, 0);
    const auto taken = Shoot(elite, {{"elite_warning", [](const BattleFrame& f, int64_t loop) {
                                          const int64_t warned = FirstStart(f, Type::ActiveWarningEnemy);
                                          return warned >= 0 && loop >= warned + 30;
                                      }}});
    ExpectGolden(taken, "elite_warning");
}

}  // namespace
}  // namespace Game::App::Scene
