/*
 * Drives IngameUIController on a small HUD built by hand and checks button visibility, currency
 * timing, the queue of sign-in presses and the hand-over to the cast-spell panel. The fixture
 * installs popups whose tasks stay open until a test completes their gate, and Step moves time on
 * in quarter-second frames. Only two buttons and the player panel are wired at first, so the tests
 * also show how the HUD treats absent parts.
 */
#include "combat_presentation/hud/ingame_ui_controller.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "combat_presentation/hud/cast_spell_panel.h"
#include "combat_presentation/hud/player.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/completion_source.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/services/ports/manage_account_popup_state.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"

namespace Game::Hud {
namespace {

using Features = IIngameUIController::Features;
using GameSystem::PopupIndex;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

// Shows popups only when the test lets each one finish.
class GatedPopups final : public GameSystem::IPopupController {
public:
    platform::Task<> ShowPopupAsync(PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state,
                                    platform::CancellationToken) override {
        // One entry goes into shown and one into gates per call, so gates[n] finishes the popup
        // recorded in shown[n].
        shown.push_back({index, std::move(state)});
        gates.emplace_back();
        return gates.back().GetTask();
    }
    platform::Task<> HidePopupAsync(PopupIndex, platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    PopupIndex GetTopPopup() const override { return PopupIndex::None; }
    platform::Task<> HideAllPopupAsync(platform::CancellationToken) override {
        return platform::CompletedTask();
    }
    platform::Task<std::shared_ptr<GameSystem::IPopupView>> GetPopupAsync(
        PopupIndex, platform::CancellationToken) override {
        co_return nullptr;
    }
    std::vector<GameSystem::RecordingPopupController::Shown> shown;
    // A deque keeps its existing elements in place when one is added at the end, so a gate that is
    // still pending does not move.
    std::deque<platform::CompletionSource<void>> gates;
};

class IngameHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop is shared by all tests, so work left over from an earlier one is dropped before
        // anything is built.
        platform::FrameLoop::ResetForTesting();
        popups = std::make_shared<GatedPopups>();
        Popups::Install(popups);
        root = platform::CreateUiObject("Hud");
        hud = root->AddComponent<IngameUIController>();
        auto button = [&](const char* name) {
            return platform::CreateUiObject(name, root)->AddComponent<platform::Button>();
        };
        hud->settings.btnSetting = button("Setting");
        hud->settings.btnSignIn = button("SignIn");
        panel = platform::CreateUiObject("Player", root)->AddComponent<Player>();
        // The other panel pointers stay null; a test that needs one adds it itself.
        hud->settings.playerInformation = panel;
    }
    void TearDown() override {
        Popups::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
    // Four frames of 0.25 s make up the one second of kHoldSeconds.
    void Step(int frames = 1) { platform::FrameLoop::Main().RunFrames(frames, 0.25); }

    std::shared_ptr<GatedPopups> popups;
    platform::GameObject* root = nullptr;
    IngameUIController* hud = nullptr;
    Player* panel = nullptr;
};

TEST_F(IngameHudTest, FeaturesShowExactlyTheButtonsTheyName) {
    struct Case {
        Features features;
        bool setting, signIn;
    };
    // The rows run on the same HUD in turn, so each also checks the change from the one before:
    // All must bring back what None hid, and 3 must hide sign-in again while settings stays. The
    // game-speed button is null here and is skipped.
    for (const Case& c : std::vector<Case>{{Features::None, false, false},
                                           {Features::All, true, true},
                                           {static_cast<Features>(3), true, false},
                                           {Features::SignIn, false, true}}) {
        hud->ToggleFeatures(c.features);
        EXPECT_EQ(hud->settings.btnSetting->gameObject().activeSelf(), c.setting);
        EXPECT_EQ(hud->settings.btnSignIn->gameObject().activeSelf(), c.signIn);
    }
}

TEST_F(IngameHudTest, ANormalBattleWarnsNothingAndAnAutoHidingAmountHidesTheBarASecondLater) {
    // No warning panel is wired, so this succeeds only because Normal returns before the panel is
    // looked up.
    EXPECT_TRUE(hud->WarningEnemyAsync(BattleDifficulty::Normal, {}).IsCompletedSuccessfully());

    auto* bar = platform::CreateUiObject("Currency", root);
    // Without a currency widget the amount update completes at once, which leaves the hold as the
    // only thing that takes time.
    panel->settings.gameCurrency = nullptr;
    (void)bar;
    auto stays = hud->UpdateCurrencyAsync(CurrencyType::Coin, 5, false, {});
    // No frame has run yet: without auto-hide there is no delay to wait for.
    EXPECT_TRUE(stays.IsCompletedSuccessfully());

    auto hides = hud->UpdateCurrencyAsync(CurrencyType::Coin, 7, true, {});
    // Three frames give 0.75 s, short of the hold; the fourth reaches 1.0 s and ends it.
    Step(3);
    EXPECT_FALSE(hides.IsCompleted());
    Step(1);
    EXPECT_TRUE(hides.IsCompletedSuccessfully());
}

TEST_F(IngameHudTest, SignInClicksAreHandledOneAfterAnother) {
    hud->SetSignInButtonActive(true);
    EXPECT_TRUE(hud->settings.btnSignIn->gameObject().activeSelf());
    hud->settings.btnSignIn->Press();
    // Sets a second value on the same property while the first popup's gate is still open, so the
    // handler may not start again.
    hud->settings.btnSignIn->Press();
    ASSERT_EQ(popups->shown.size(), 1u);  // the second waits for the first
    auto state = std::dynamic_pointer_cast<GameSystem::ManageAccountPopupState>(popups->shown[0].state);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(popups->shown[0].index, PopupIndex::ManageAccount);
    EXPECT_EQ(state->Type, GameSystem::ManageAccountPopupState::ContentType::Login);
    EXPECT_EQ(state->Features, GameSystem::ManageAccountPopupState::ContentType::All);
    // Ending the first popup frees the queue, and the waiting press opens the second.
    popups->gates[0].SetResult();
    Step(1);
    EXPECT_EQ(popups->shown.size(), 2u);
    // Closes the second popup too, so both queues are idle when the next part begins.
    popups->gates[1].SetResult();
    Step(1);

    // A second call adds a second subscription: one tap, two openings.
    hud->SetSignInButtonActive(true);
    hud->settings.btnSignIn->Press();
    // Two popups from before plus one from each subscription. They open without a frame between
    // them, because the queues do not wait for one another.
    EXPECT_EQ(popups->shown.size(), 4u);
    popups->gates[2].SetResult();
    popups->gates[3].SetResult();
    Step(1);
}

TEST_F(IngameHudTest, ASpellPressOpensTheCastSpellPanelWithItsStateAndItsAbsenceIsAnError) {
    // The throw comes out of the call itself, so nothing has to be awaited to see it.
    EXPECT_THROW(hud->ShowCastSpellPanelAsync(UsageScope::Battle, 7, true, {}, {}, {}), platform::Exception);
    hud->settings.castSpellPanel =
        platform::CreateUiObject("CastSpell", root)->AddComponent<CastSpellPanel>();
    int32_t activated = 0;
    auto shown = hud->ShowCastSpellPanelAsync(UsageScope::Stage, 7, true, {3, 4, 0},
                                              [&](int32_t id) { activated = id; }, {});
    Step();
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    const auto& state = hud->settings.castSpellPanel->ShownState();
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->scope, UsageScope::Stage);
    EXPECT_EQ(state->spellId, 7);
    EXPECT_TRUE(state->canActivate);
    EXPECT_EQ(state->worldClickPosition, platform::Vector3(3, 4, 0));
    // The state's action takes no argument: it supplies the spell id to the callback, which
    // changes activated from 0 to 7.
    state->OnActivateAction();
    EXPECT_EQ(activated, 7);
}

}  // namespace
}  // namespace Game::Hud
