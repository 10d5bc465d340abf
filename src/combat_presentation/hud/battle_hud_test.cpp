/*
 * Builds the battle HUD from its layout under a test scene and checks which node each listed
 * setting lands on, how the controller runs its set-ups, and how a hit on the hero reaches the
 * screen. The fixture gives a test a fresh frame loop, a default settings record and a world;
 * tasks and tweens advance only when the test steps frames. One test swaps the panels' own set-ups
 * for tasks it completes by hand, so start order and waiting can be observed. The time scales, the
 * frame loop and the settings slot are shared by the whole process, so the fixture resets them
 * around each test.
 */
#include "combat_presentation/hud/battle_hud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "combat_presentation/hud/button_game_speed.h"
#include "combat_presentation/hud/cast_spell_panel.h"
#include "combat_presentation/hud/chest_panel.h"
#include "combat_presentation/hud/container_day.h"
#include "combat_presentation/hud/hud_layout_readers.h"
#include "combat_presentation/hud/ingame_ui_controller.h"
#include "combat_presentation/hud/player.h"
#include "combat_presentation/hud/player_portrait.h"
#include "combat_presentation/hud/recruit_phase_panel.h"
#include "combat_presentation/hud/spell_container.h"
#include "combat_presentation/hud/warning_enemy_panel.h"
#include "combat_world/combat_world.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/draw/draw_list.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_reader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/post_processing.h"
#include "platform/tasks/completion_source.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "run/services/settings/settings_api.h"
#include "widgets/container_game_currency.h"
#include "widgets/stat_container.h"

namespace Game::Hud {
namespace {

using platform::GameObject;
using Quendar::Core::Result;
using SettingsSlot = GameSystem::Settings::API::Slot;

class BattleHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        // The path is joined to the macro by literal concatenation, so CLAWRUN_SOURCE_DIR has to
        // be a string literal at compile time.
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        // The speed button reads the stored speed: a default record, stored nowhere.
        SettingsSlot::CreateNew();
        scene = GameObject::Create("Scene");
        // Parented to the scene, which is the one object TearDown destroys.
        world = GameObject::Create("World", scene)->AddComponent<CombatWorld>();
    }
    // The eight set-ups; the speed button applies its speed, put back to 1 for the timings.
    void Initialise(IngameUIController& hud) {
        // The task is held while frames run, and its result is read only after the assertion that
        // it completed. A failed ASSERT leaves this helper, not the calling test, and skips the
        // speed reset below.
        auto init = hud.InitializeAsync(*world, {});
        Step(2);
        ASSERT_TRUE(init.IsCompletedSuccessfully());
        EXPECT_FALSE(init.Result().IsErr());
        ResetSpeed();
    }
    static void ResetSpeed() {
        // Motion follows two separate clocks, the engine's scale and the tween manager's. Both
        // have to be back at 1, or a speed of 2 would halve the frame counts that the timed checks
        // rely on.
        platform::Time::setTimeScale(1.0);
        platform::TweenManager::Main().timeScale = 1;
    }
    // The order matters: running motions finish while their targets still exist, the scene is
    // destroyed, one more frame runs, and only then is the loop replaced. Sixty default frames are
    // one second, longer than the 0.45 s flash.
    void TearDown() override {
        // Motions end before the loop goes.
        Step(60);
        GameObject::Destroy(scene);
        Step(1);
        platform::FrameLoop::ResetForTesting();
        SettingsSlot::ResetForTesting();
        ResetSpeed();
    }
    void Step(int frames = 1, double delta = 1.0 / 60.0) {
        platform::FrameLoop::Main().RunFrames(frames, delta);
    }

    GameObject* scene = nullptr;
    CombatWorld* world = nullptr;
    platform::ConsoleCapture console;
};

// The node a part sits on, as a path from the HUD's root.
std::string PathOf(const platform::Component* part, const GameObject* root) {
    // A missing binding turns into a readable mismatch in the failure message instead of a null
    // dereference.
    if (!part) return "<unbound>";
    std::string path;
    // Climbs from the part's node and puts each parent's name in front, stopping before the root:
    // "Portrait" becomes "Player/Portrait". A part on the root itself gives an empty path, and one
    // outside the HUD climbs to the very top, so neither matches an expected path by accident.
    for (const platform::Transform* t = &part->gameObject().transform(); t && &t->gameObject() != root;
         t = t->parent())
        path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
    return path;
}

// Pointers that later lines dereference are asserted first; the bindings in the table are only
// expected, so one run reports every wrong row.
TEST_F(BattleHudTest, TheLayoutBindsEverySettingToItsPanel) {
    BattleHud hud = InstantiateBattleHud(scene);
    ASSERT_NE(hud.controller, nullptr);
    EXPECT_EQ(hud.UIController(), static_cast<IIngameUIController*>(hud.controller));
    EXPECT_EQ(&hud.root->transform().parent()->gameObject(), scene);
    ASSERT_NE(hud.canvas, nullptr);
    const auto& s = hud.controller->settings;
    ASSERT_NE(s.playerInformation, nullptr);
    const auto& p = s.playerInformation->settings;
    ASSERT_NE(p.portrait, nullptr);

    struct Case {
        const char* field;
        const platform::Component* part;
        const char* path;
    };
    // The path proves the node, not the component type: the portrait, its image and the player
    // info button are three parts on the one node "Player/Portrait".
    for (const Case& c : std::vector<Case>{
             {"btnSetting", s.btnSetting, "Buttons/BtnSetting"},
             {"btnSignIn", s.btnSignIn, "Buttons/BtnSignIn"},
             {"btnGameSpeed", s.btnGameSpeed, "Buttons/ButtonGameSpeed"},
             {"playerInformation", s.playerInformation, "Player"},
             {"spellContainer", s.spellContainer, "SpellBar"},
             {"containerDay", s.containerDay, "DayTrack"},
             {"warningEnemyPanel", s.warningEnemyPanel, "WarningEnemyPanel"},
             {"recruitPhasePanel", s.recruitPhasePanel, "RecruitPhasePanel"},
             {"chestPanel", s.chestPanel, "ChestPanel"},
             {"castSpellPanel", s.castSpellPanel, "CastSpellPanel"},
             {"player.effectVolume", p.effectVolume, "PostProcessing"},
             {"player.portrait", p.portrait, "Player/Portrait"},
             {"player.statContainer", p.statContainer, "Player/Stats"},
             {"player.gameCurrency", p.gameCurrency, "Player/Currencies"},
             {"player.btnPlayerInfo", p.btnPlayerInfo, "Player/Portrait"},
             {"player.btnEffect", p.btnEffect, "Player/BtnEffect"},
             {"portrait.image", p.portrait->settings.image, "Player/Portrait"},
         })
        EXPECT_EQ(PathOf(c.part, hud.root), c.path) << c.field;
    EXPECT_EQ(hud.player, s.playerInformation);
    EXPECT_EQ(hud.volume, p.effectVolume);
    // Nothing clicks through the sign-in button before the world shows it.
    EXPECT_FALSE(s.btnSignIn->gameObject().activeSelf());
    EXPECT_TRUE(s.btnSetting->gameObject().activeSelf());
    // The flash needs a vignette, clear until the first hit.
    ASSERT_NE(hud.volume->Profile(), nullptr);
    const platform::Vignette* vignette = hud.volume->Profile()->TryGetVignette();
    ASSERT_NE(vignette, nullptr);
    EXPECT_EQ(vignette->intensity, 0);

    // The real panels take the eight set-ups: the banners and the chest start hidden.
    Initialise(*hud.controller);
    EXPECT_FALSE(s.chestPanel->settings.content->activeSelf());
    EXPECT_FALSE(s.warningEnemyPanel->settings.warningObject->activeSelf());
    EXPECT_FALSE(s.recruitPhasePanel->settings.rectContent->gameObject().activeSelf());
    EXPECT_FALSE(s.castSpellPanel->settings.rectContent->gameObject().activeSelf());
}

// The nodes are built straight from JSON here, so the test registers the readers itself before the
// first Build.
TEST_F(BattleHudTest, AVolumeWithoutAVignetteAndAMalformedOneRead) {
    RegisterHudLayoutReaders();
    GameObject* plain = platform::LayoutLoader::Build(
        R"({"name": "V", "components": [{"type": "PostProcessVolume", "props": {}}]})", scene, "test/plain");
    auto* volume = plain->GetComponent<platform::PostProcessVolume>();
    ASSERT_NE(volume, nullptr);
    // Empty props still yield a profile, which is dereferenced here; only the vignette is absent.
    EXPECT_EQ(volume->Profile()->TryGetVignette(), nullptr);
    // Covers a colour of the wrong type, an intensity of the wrong type and a vignette that is not
    // an object. Each is spliced into the same node, so the props are the only difference from the
    // valid layout above.
    for (const char* props : {R"({"vignette": {"color": "red"}})", R"({"vignette": {"intensity": "high"}})",
                              R"({"vignette": 3})"}) {
        const std::string json =
            std::string(R"({"name": "V", "components": [{"type": "PostProcessVolume", "props": )") + props +
            "}]}";
        EXPECT_THROW(platform::LayoutLoader::Build(json, scene, "test/bad"), platform::Exception) << props;
    }
}

// Records the set-ups the controller starts and lets the test finish each one.
class GatedController final : public IngameUIController {
public:
    std::vector<Initialisation> started;
    // A deque leaves existing sources where they are when another is appended.
    std::deque<platform::CompletionSource<Result<>>> gates;
    // Equals none of the eight set-ups, so nothing throws unless a test picks one.
    Initialisation throwing = static_cast<Initialisation>(-1);

protected:
    platform::Task<Result<>> StartInitialisation(Initialisation which, CombatWorld&,
                                                 platform::CancellationToken) override {
        // Recorded before the throw, so a failing set-up still shows in the order although it gets
        // no gate.
        started.push_back(which);
        if (which == throwing) platform::Throw(platform::ExceptionKind::InvalidOperation, "no such panel");
        gates.emplace_back();
        return gates.back().GetTask();
    }
};

TEST_F(BattleHudTest, TheEightSetUpsStartInOrderAndAreAwaitedTogether) {
    using I = IngameUIController::Initialisation;
    // The gates are created in this same order, so an index into them names a set-up: gate 3
    // belongs to PlayerInformation.
    const std::vector<I> order{I::GameSpeed,         I::ChestPanel,    I::RecruitPhasePanel,
                               I::PlayerInformation, I::ContainerDay,  I::WarningEnemyPanel,
                               I::CastSpellPanel,    I::SpellContainer};
    auto* hud = GameObject::Create("Hud", scene)->AddComponent<GatedController>();
    auto init = hud->InitializeAsync(*world, {});
    EXPECT_EQ(hud->started, order);  // all started before any finished
    ASSERT_EQ(hud->gates.size(), 8u);
    // Finished out of order, one with an error answer: done only with the last, and still ok.
    for (size_t i = 8; i-- > 1;) {
        // The index runs from 7 down to 1 and leaves gate 0 for the end. Gate 3 answers with an
        // error value, which does not make the combined result an error, unlike the exception
        // tested further down.
        hud->gates[i].SetResult(i == 3 ? Result<>::Err("not ready") : Result<>::Ok());
        // A frame gives the awaiting code its chance to resume, so the check below would notice a
        // set-up that finished too early.
        Step();
        EXPECT_FALSE(init.IsCompleted()) << i;
    }
    hud->gates[0].SetResult(Result<>::Ok());
    Step();
    ASSERT_TRUE(init.IsCompletedSuccessfully());
    EXPECT_FALSE(init.Result().IsErr());

    // A set-up that throws fails the whole; the ones after it are started all the same.
    auto* second = GameObject::Create("Hud2", scene)->AddComponent<GatedController>();
    second->throwing = I::PlayerInformation;
    auto failed = second->InitializeAsync(*world, {});
    EXPECT_EQ(second->started, order);
    // Seven gates exist here, since the throwing set-up never made one; they are all answered
    // before the fault is checked.
    for (auto& gate : second->gates) gate.SetResult(Result<>::Ok());
    Step();
    EXPECT_TRUE(failed.IsFaulted());
}

TEST_F(BattleHudTest, AHeroHitFlashesTheVignetteOfTheInstancedHud) {
    BattleHud hud = InstantiateBattleHud(scene);
    Initialise(*hud.controller);
    // Points into the live profile, so later reads see the value of the current frame.
    const platform::Vignette* vignette = hud.volume->Profile()->TryGetVignette();
    platform::DrawList drawn;

    // The world's hit on the hero flashes red through the HUD's player panel.
    IPlayerPanel& panel = hud.UIController()->PlayerInformation();
    auto flash = panel.ActivePostprocessing({1, 0, 0, 1}, {});
    Step(9, 1.0 / 60.0);  // 0.15 s: the peak
    // The tolerance allows for the peak being sampled on a frame boundary.
    EXPECT_NEAR(vignette->intensity, Player::kFlashIntensity, 0.02f);
    EXPECT_EQ(vignette->color, platform::Color(1, 0, 0, 1));
    platform::PostProcessVolume::AppendDrawList(drawn, {1080, 2160});
    EXPECT_EQ(drawn.quads.size(), 4u);  // the four edge bands
    // Together with the first nine this makes 29 frames, about 0.48 s.
    Step(20, 1.0 / 60.0);               // past 0.45 s: clear again
    EXPECT_TRUE(flash.IsCompletedSuccessfully());
    EXPECT_NEAR(vignette->intensity, 0, 1e-4f);
    // Drawing appends to the list, so the four bands of the peak have to go before the check for
    // none.
    drawn.Clear();
    platform::PostProcessVolume::AppendDrawList(drawn, {1080, 2160});
    EXPECT_TRUE(drawn.quads.empty());
}

}  // namespace
}  // namespace Game::Hud
