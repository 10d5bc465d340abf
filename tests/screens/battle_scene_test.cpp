#include <gtest/gtest.h>

#include "meta_ui/home/settings/setting_popup.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/battle_harness.h"
#include "app/register_all_bindings.h"
#include "boot/world/battle_scene.h"
#include "claw_machine/machine/claw_machine.h"
#include "claw_machine/machine/on_screen_stick_area.h"
#include "claw_machine/visuals/item_impact_effects.h"
#include "combat_presentation/board/board.h"
#include "combat_presentation/board/enemy.h"
#include "combat_presentation/hud/ingame_ui_controller.h"
#include "combat_presentation/hud/player.h"
#include "combat_presentation/hud/spell_element.h"
#include "combat_world/board.h"
#include "combat_world/camera_shaker_manager.h"
#include "combat_world/combat_world.h"
#include "combat_world/item_information_utils.h"
#include "config/loader/loader.h"
#include "config/tables/battle/battle_pool_config.h"
#include "kit/ui/tooltip_system.h"
#include "meta_ui/profile/player_profile_popup.h"
#include "navigation/common/toast_notification.h"
#include "navigation/popup/popup_controller.h"
#include "platform/console.h"
#include "platform/frame_loop.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/services/ports/enemy_intent_popup_state.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/settings_api.h"
#include "run_ui/combat_view.h"
#include "run_ui/popups/item_information/container_button.h"
#include "run_ui/popups/item_information/container_keyword.h"
#include "run_ui/popups/item_information/item_information_popup.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/tooltips/keyword_tooltip.h"
#include "tutorial/overlay/tutorials_controller.h"

namespace Game::App::Scene {

using namespace Game::Boot::World;
namespace {

using Headless::BattleFrame;
using Headless::BattleHarness;
using Headless::BattleOptions;
using Headless::BattleReport;
using Headless::BattleResultKind;

class SceneEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        RegisterAllBindings();
        ASSERT_EQ(BattleHarness::LoadTables(), "");
    }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SceneEnvironment);

std::vector<std::string> Texts(const BattleReport& report, platform::ConsoleLevel level) {
    std::vector<std::string> out;
    for (const auto& entry : report.console)
        if (entry.level == level) out.push_back(entry.text);
    return out;
}

// A scene maker that also hands the scene it made to the test.
auto MakesScene(BattleScene*& scene) {
    return [&scene] {
        auto made = std::make_unique<BattleScene>();
        scene = made.get();
        return made;
    };
}

BattleOptions Presented(std::function<bool(const BattleFrame&)> look = {}) {
    BattleOptions options;
    options.scene = [] { return std::make_unique<BattleScene>(); };
    options.afterFrame = std::move(look);
    return options;
}

// What the scene stands on while its battle plays: its camera, board, popup port, the effects'
// slots and the stored speed; all given back when it goes.
TEST(BattleSceneTest, TheSceneWiresItsPartsAndGivesThemBack) {
    bool looked = false;
    float timeScale = 0, tweenScale = 0;
    bool slotsFilled = false, popupsInstalled = false, shaker = false;
    float cameraSize = 0;
    BattleReport report = BattleHarness::Play(Presented([&](const BattleFrame& frame) {
        if (!frame.clawWaiting) return true;
        looked = true;
        timeScale = static_cast<float>(platform::Time::timeScale());
        tweenScale = platform::TweenManager::Main().timeScale;
        const auto& effects = ItemImpactEffects::Current();
        slotsFilled = effects.showDamageNumber && effects.showParticle;
        popupsInstalled = GameSystem::Port<GameSystem::IPopupController>::IsInstalled() &&
                          dynamic_cast<Navigation::Popup::PopupController*>(
                              &GameSystem::Port<GameSystem::IPopupController>::Get()) != nullptr;
        if (platform::Camera* camera = platform::Camera::main()) {
            cameraSize = camera->orthographicSize();
            shaker = camera->gameObject().GetComponent<CameraShakerManager>() != nullptr;
        }
        return false;  // enough seen: stopped at the first waiting claw, as a screenshot is
    }));
    ASSERT_TRUE(looked) << report.ResultLine();
    EXPECT_EQ(report.result, BattleResultKind::Stopped);
    EXPECT_FLOAT_EQ(timeScale, 1.4f);
    EXPECT_FLOAT_EQ(tweenScale, 1.2f);
    EXPECT_TRUE(slotsFilled);
    EXPECT_TRUE(popupsInstalled);
    EXPECT_FLOAT_EQ(cameraSize, 10.8f);
    EXPECT_TRUE(shaker);
    EXPECT_FALSE(ItemImpactEffects::Current().showDamageNumber);
    EXPECT_FLOAT_EQ(platform::TweenManager::Main().timeScale, 1.0f);
    EXPECT_TRUE(Texts(report, platform::ConsoleLevel::Exception).empty());
}

// A press anywhere across the bottom of the screen takes the stick, on the window's screen as on
// the reference one: a person's thumb lands where it lands, not on the area's centre.
TEST(BattleSceneTest, TheStickAreaTakesAPressAcrossTheWholeWidth) {
    for (const platform::Vector2 screen : {platform::Vector2{540, 1080}, platform::Vector2{1080, 2160}}) {
        SCOPED_TRACE(screen.x);
        BattleScene* scene = nullptr;
        std::vector<std::string> missed;
        bool looked = false;
        BattleOptions options = Presented([&](const BattleFrame& frame) {
            if (!frame.clawWaiting) return true;
            looked = true;
            platform::GameObject* area = &scene->Controls().stickArea->gameObject();
            const float y = screen.y * 0.15f;
            for (const float share : {0.05f, 0.25f, 0.5f, 0.75f, 0.95f}) {
                const auto hits = platform::UiSystem::Main().RaycastAll({screen.x * share, y});
                if (hits.empty() || hits.front().gameObject != area)
                    missed.push_back(
                        std::to_string(share) + " took by " +
                        (hits.empty() ? std::string("nothing") : hits.front().gameObject->name()));
            }
            return false;
        });
        options.scene = MakesScene(scene);
        options.screenWidth = screen.x;
        options.screenHeight = screen.y;
        const BattleReport report = BattleHarness::Play(options);
        ASSERT_TRUE(looked) << report.ResultLine();
        EXPECT_TRUE(missed.empty()) << ::testing::PrintToString(missed);
    }
}

// The tutorial's targets on the screen: the machine's pool from its floor to its low wall and the
// shield area on the right of its floor, where the camera shows them, in the overlay's units (the
// screen's pixels), each enemy's intent row and the combat screen's rectangle; and the overlay on
// its own canvas, hidden until a tutorial runs.
TEST(BattleSceneTest, TheMachinesScreenAreasLieOverThePoolAndTheOverlayWaitsHidden) {
    BattleScene* scene = nullptr;
    GameSystem::FocusTarget pool, shield;
    bool looked = false, overlayHidden = false;
    int enemies = 0, intentRows = 0;
    float combatViewWidth = 0;
    BattleOptions options = Presented([&](const BattleFrame& frame) {
        if (!frame.clawWaiting) return true;
        looked = true;
        if (auto* rect = scene->Machine()->uiRectTransform())
            pool = GameSystem::FocusTarget::FromRectTransform(*rect);
        if (auto* rect = scene->Machine()->uiFocusShield())
            shield = GameSystem::FocusTarget::FromRectTransform(*rect);
        overlayHidden = scene->TutorialOverlay() &&
                        !scene->TutorialOverlay()->settings.rectContainer->gameObject().activeSelf();
        // The enemies' intent rows are reachable through the board's interface, slot by slot.
        for (int32_t slot = 0; slot < 6; ++slot) {
            auto found = static_cast<IBoard*>(scene->EnemyBoard())->GetGameWorldEntityAtIndex(slot);
            auto* enemy = found.IsErr() ? nullptr : dynamic_cast<IBoardEnemy*>(found.Value);
            if (!enemy) continue;
            ++enemies;
            if (enemy->IntentQueueRect() && enemy->IntentQueueRect()->size().x > 0) ++intentRows;
        }
        combatViewWidth = scene->World()->CombatViewScreenRect().width;
        return false;
    });
    options.scene = MakesScene(scene);
    options.screenWidth = 540;
    options.screenHeight = 1080;
    const BattleReport report = BattleHarness::Play(options);
    ASSERT_TRUE(looked) << report.ResultLine();
    // 50 pixels a unit; the camera at y 3.4, the machine at x 0.25.
    EXPECT_NEAR(pool.position.x, 282.5f, 0.01f);
    EXPECT_NEAR(pool.position.y, 272.5f, 0.01f);
    EXPECT_NEAR(pool.size.x * pool.scale.x * 0.5f, 550, 0.01f);
    EXPECT_NEAR(pool.size.y * pool.scale.y * 0.5f, 345, 0.01f);
    EXPECT_GT(shield.position.x, pool.position.x);
    EXPECT_LT(shield.position.y, pool.position.y);
    EXPECT_TRUE(overlayHidden);
    EXPECT_GT(enemies, 0);
    EXPECT_EQ(intentRows, enemies);
    EXPECT_GT(combatViewWidth, 0);
}

// A battle stopped in its first frame (a window closed at once) tears down without the day loop
// sending its next trigger to a tree that is gone. (The HUD's day track still reports its cancelled
// selection motion then.)
TEST(BattleSceneTest, ABattleStoppedAtOnceSendsNoTriggerToTheTreeItLeft) {
    const BattleReport report = BattleHarness::Play(Presented([](const BattleFrame&) { return false; }));
    EXPECT_EQ(report.result, BattleResultKind::Stopped) << report.ResultLine();
    EXPECT_EQ(report.frames, 1);
    for (const auto& text : Texts(report, platform::ConsoleLevel::Exception))
        EXPECT_EQ(text.find("was not consumed"), std::string::npos) << text;
}

// A tap on each living enemy's intent, pressed and released on separate frames as a finger does,
// reaches the popup port as the intent popup (21) selecting that enemy's slot; the HUD drawn over
// the board's top row does not take the taps.
TEST(BattleSceneTest, ATapOnAnEnemysIntentOpensTheIntentPopupForItsSlot) {
    BattleScene* scene = nullptr;
    auto popups = std::make_shared<GameSystem::RecordingPopupController>();
    platform::ScriptedPointer pointer;
    std::vector<std::pair<platform::Vector2, int32_t>> taps;  // where, and the slot it stands for
    size_t next = 0;
    bool down = false;
    std::vector<int32_t> shownSlots;
    BattleOptions options = Presented([&](const BattleFrame& frame) {
        if (taps.empty()) {
            if (!frame.clawWaiting) return true;
            for (Game::Board::Enemy* enemy : scene->EnemyBoard()->Enemies()) {
                if (!enemy || !enemy->Entity() || enemy->settings.btnIntent.empty()) continue;
                const auto& rect = dynamic_cast<const platform::RectTransform&>(
                    enemy->settings.btnIntent.front()->transform());
                const platform::Vector3 at = scene->MainCamera()->WorldToScreenPoint(rect.position());
                taps.push_back({{at.x, at.y}, enemy->Entity()->index});
            }
            GameSystem::Port<GameSystem::IPopupController>::Install(popups);
        }
        if (next == taps.size()) return false;
        if (!down) {
            pointer.Down(taps[next].first);
        } else {
            pointer.Up(taps[next].first);
            ++next;
        }
        down = !down;
        return true;
    });
    options.scene = MakesScene(scene);
    const BattleReport report = BattleHarness::Play(options);
    EXPECT_EQ(report.result, BattleResultKind::Stopped) << report.ResultLine();
    ASSERT_EQ(taps.size(), 3u);  // battle 101's first wave
    ASSERT_EQ(popups->shown.size(), taps.size());
    for (size_t i = 0; i < taps.size(); ++i) {
        EXPECT_EQ(popups->shown[i].index, GameSystem::PopupIndex::EnemyIntent);
        const auto* state =
            dynamic_cast<const GameSystem::EnemyIntentPopupState*>(popups->shown[i].state.get());
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->SelectionIndex, taps[i].second);
        EXPECT_EQ(state->Enemies.size(), taps.size());
    }
}

// A tap on a locked spell slot of the HUD shows the box toast "Spell is locked" on the scene's own
// toast: it fades in, holds and fades out, and its panel goes off.
TEST(BattleSceneTest, ATapOnALockedSpellSlotShowsTheBoxToast) {
    platform::ScriptedPointer pointer;
    std::optional<platform::Vector2> at;
    int step = 0;
    std::string text;
    float most = 0, last = 1;
    bool wentOff = false;
    BattleOptions options = Presented([&](const BattleFrame& frame) {
        if (!at) {
            if (!frame.clawWaiting) return true;
            for (auto* slot : platform::SceneManager::Main().FindObjectsOfType<Hud::SpellElement>()) {
                if (slot->ElementState.HasSpellInSlot() || !slot->settings.btnOnClick) continue;
                const auto& rect =
                    dynamic_cast<const platform::RectTransform&>(slot->settings.btnOnClick->transform());
                at = platform::ScriptedPointer::CenterOf(rect);  // the HUD's canvas: world = screen px
                break;
            }
            if (!at) return false;
        }
        ++step;
        if (step == 1) pointer.Down(*at);
        if (step == 2) pointer.Up(*at);
        auto* toast = Navigation::Common::ToastNotification::IsExist()
                          ? Navigation::Common::ToastNotification::Instance()
                          : nullptr;
        if (step > 2 && toast) {
            const auto& s = toast->settings;
            if (s.rectContent->gameObject().activeSelf()) {
                text = s.textDescription->text();
                most = std::max(most, s.alphaContent->alpha());
                last = s.alphaContent->alpha();
            } else if (most > 0) {
                wentOff = true;
            }
        }
        return step < 90 && !wentOff;
    });
    (void)BattleHarness::Play(options);
    ASSERT_TRUE(at.has_value()) << "no locked spell slot";
    EXPECT_EQ(text, "Spell is locked");
    EXPECT_FLOAT_EQ(most, 1);
    EXPECT_LT(last, 0.5f);  // faded out before the panel went off
    EXPECT_TRUE(wentOff);
}

// Every tap target of the battle, tapped through the pointer as a finger does: each living enemy's
// intent, the portrait, Settings and Bag open their popup (the stand-in where its screen has not
// landed) on the scene's own popup controller, and a tap on the stand-in closes it; nothing logs a
// critical line.
TEST(BattleSceneTest, EveryTapTargetOpensItsPopup) {
    using Navigation::Popup::PopupController;
    using Navigation::Popup::PopupIndex;
    BattleScene* scene = nullptr;
    platform::ScriptedPointer pointer;
    struct Tap {
        platform::Vector2 at;
        PopupIndex opens;
    };
    std::vector<Tap> taps;
    std::vector<PopupIndex> opened, shownBefore;
    size_t next = 0;
    int step = 0, wait = 0;
    BattleOptions options = Presented([&](const BattleFrame& frame) {
        if (taps.empty()) {
            if (!frame.clawWaiting) return true;
            for (Game::Board::Enemy* enemy : scene->EnemyBoard()->Enemies()) {
                if (!enemy || !enemy->Entity() || enemy->settings.btnIntent.empty()) continue;
                const auto& rect = dynamic_cast<const platform::RectTransform&>(
                    enemy->settings.btnIntent.front()->transform());
                const platform::Vector3 at = scene->MainCamera()->WorldToScreenPoint(rect.position());
                taps.push_back({{at.x, at.y}, PopupIndex::EnemyIntent});
            }
            auto* hud = scene->HudRoot()->GetComponent<Hud::IngameUIController>();
            auto* view = dynamic_cast<RunUI::CombatView*>(scene->World()->CombatView());
            if (!hud || !view) return false;
            auto centre = [](platform::Button* button) {
                return platform::ScriptedPointer::CenterOf(*platform::AsRect(&button->gameObject()));
            };
            taps.push_back(
                {centre(hud->settings.playerInformation->settings.btnPlayerInfo), PopupIndex::PlayerProfile});
            taps.push_back({centre(hud->settings.btnSetting), PopupIndex::Setting});
            taps.push_back({centre(view->settings.btnInventory), PopupIndex::Inventory});
        }
        if (step == 0 && wait == 0) shownBefore.push_back(PopupController::Instance()->GetTopPopup());
        if (next == taps.size()) return false;
        // Down, up, then wait for the popup to show; the same on the stand-in (or the close button)
        // to close it.
        if (wait > 0) {
            --wait;
            return true;
        }
        // The stand-ins close on any tap; the real profile and in-run settings by their close buttons.
        platform::Vector2 away{270, 200};
        std::shared_ptr<Game::GameSystem::IPopupView> top;
        const auto shown = PopupController::Instance()->GetTopPopup();
        if (step >= 2 && shown == PopupIndex::PlayerProfile &&
            PopupController::Instance()->TryGetPopup(PopupIndex::PlayerProfile, top))
            if (auto* popup = dynamic_cast<Game::MetaUI::Profile::PlayerProfilePopup*>(top.get()))
                away = platform::ScriptedPointer::CenterOf(*platform::AsRect(&popup->btnClose->gameObject()));
        if (step >= 2 && shown == PopupIndex::Setting &&
            PopupController::Instance()->TryGetPopup(PopupIndex::Setting, top))
            if (auto* settings = dynamic_cast<Game::MetaUI::Home::HomeSettings::SettingPopup*>(top.get()))
                away =
                    platform::ScriptedPointer::CenterOf(*platform::AsRect(&settings->btnHide->gameObject()));
        const platform::Vector2 at = step < 2 ? taps[next].at : away;
        if (step % 2 == 0) {
            pointer.Down(at);
        } else {
            pointer.Up(at);
            wait = 20;
        }
        if (step == 2) opened.push_back(PopupController::Instance()->GetTopPopup());
        if (++step == 4) {
            step = 0;
            ++next;
        }
        return true;
    });
    options.scene = MakesScene(scene);
    const BattleReport report = BattleHarness::Play(options);
    EXPECT_EQ(report.result, BattleResultKind::Stopped) << report.ResultLine();
    ASSERT_EQ(taps.size(), 6u);  // battle 101's first wave, the portrait, Settings, Bag
    ASSERT_EQ(opened.size(), taps.size());
    for (size_t i = 0; i < taps.size(); ++i) EXPECT_EQ(opened[i], taps[i].opens) << "tap " << i;
    // Nothing was open before each tap, nor after the last stand-in was tapped away.
    EXPECT_GE(shownBefore.size(), taps.size());
    for (const PopupIndex shown : shownBefore) EXPECT_EQ(shown, PopupIndex::None);
    for (const auto& text : Texts(report, platform::ConsoleLevel::Exception)) ADD_FAILURE() << text;
    for (const auto& text : Texts(report, platform::ConsoleLevel::Error))
        EXPECT_EQ(text.find("opup"), std::string::npos) << text;
}

// An item of the claw pool, asked for as the bag's row asks (the bag itself is still a stand-in),
// opens the real item information popup over the battle with its locate button. Then, through the
// pointer: a keyword's button opens the keyword tooltip above it, a tap on its mask closes it, the
// locate button reports the item and leaves the popup open, and the close button hides it.
TEST(BattleSceneTest, APoolItemOpensTheItemInformationPopupAndItsKeywordTheTooltip) {
    using Navigation::Popup::PopupController;
    using Navigation::Popup::PopupIndex;
    BattleScene* scene = nullptr;
    platform::ScriptedPointer pointer;
    RunUI::ItemInformationPopup* popup = nullptr;
    RunUI::KeywordTooltip* tooltip = nullptr;
    std::string itemId;
    platform::Vector2 at;
    int wait = 0;
    size_t next = 0;
    int32_t layers = -1;
    GameSystem::InfoTag layout = GameSystem::InfoTag::None, button = GameSystem::InfoTag::None;
    bool tooltipClosed = false, leftOpen = false, closed = false;
    const auto top = [] { return PopupController::Instance()->GetTopPopup(); };
    const auto centre = [](platform::Component* part) {
        return platform::ScriptedPointer::CenterOf(*platform::AsRect(&part->gameObject()));
    };
    // Each step runs on a frame of its own; false stops the battle.
    std::vector<std::function<bool(const BattleFrame&)>> steps;
    const auto tap = [&] {
        steps.push_back([&](const BattleFrame&) {
            pointer.Down(at);
            return true;
        });
        steps.push_back([&](const BattleFrame&) {
            pointer.Up(at);
            wait = 20;
            return true;
        });
    };
    steps.push_back([&](const BattleFrame& frame) {
        if (!frame.clawWaiting) {
            --next;  // this step again on the next frame
            return true;
        }
        // The first item of the pool with a keyword that links on.
        const auto& hand = scene->World()->Data()->combatData->hand;
        for (size_t i = 0; i < hand.size() && itemId.empty(); ++i)
            for (const auto& keyword :
                 hand[i] ? ItemInformationUtils::GetKeywords(hand[i]->configId, SelectionToken::Type::Item)
                         : std::vector<GameSystem::KeywordData>{})
                if (itemId.empty() && GameSystem::KeywordData::IsHasSubKeyword(keyword.Id)) {
                    itemId = hand[i]->configId.ToString();
                    scene->World()->OnClickItemInPool(static_cast<int32_t>(i), hand[i]->configId);
                }
        wait = 20;
        return !itemId.empty();
    });
    steps.push_back([&](const BattleFrame&) {
        PopupController::Instance()->TryGetPopup(PopupIndex::ItemInformation, popup);
        if (!popup || top() != PopupIndex::ItemInformation) return false;
        layout = popup->state().InfoTag;
        button = popup->state().ButtonState.InfoTag;
        if (!popup->settings.containerButton->btnLocateItem->gameObject().activeInHierarchy()) return false;
        for (auto* row : popup->settings.containerKeyword->keywordElements())
            if (row->gameObject().activeInHierarchy() &&
                row->settings.btnSubTooltip->gameObject().activeInHierarchy()) {
                at = centre(row->settings.btnSubTooltip);
                return true;
            }
        return false;
    });
    tap();
    steps.push_back([&](const BattleFrame&) {
        tooltip = dynamic_cast<RunUI::KeywordTooltip*>(
            Quendar::Core::Utils::TooltipSystem::Instance()->keywordTooltip());
        if (!tooltip || !tooltip->gameObject().activeInHierarchy()) return false;
        layers = tooltip->LayerMarkIndex();
        const auto corners = platform::AsRect(&tooltip->maskList()[0]->gameObject())->GetWorldCorners();
        at = {corners[0].x + 20, corners[0].y + 20};
        return true;
    });
    tap();
    steps.push_back([&](const BattleFrame&) {
        tooltipClosed = !tooltip->gameObject().activeSelf();
        at = centre(popup->settings.containerButton->btnLocateItem);
        return true;
    });
    tap();
    steps.push_back([&](const BattleFrame&) {
        leftOpen = top() == PopupIndex::ItemInformation;
        at = centre(popup->settings.btnHide);
        return true;
    });
    tap();
    steps.push_back([&](const BattleFrame&) {
        closed = top() == PopupIndex::None;
        return false;
    });
    BattleOptions options = Presented([&](const BattleFrame& frame) {
        if (wait > 0) {
            --wait;
            return true;
        }
        if (next >= steps.size()) return false;
        return steps[next++](frame);
    });
    options.scene = MakesScene(scene);
    const BattleReport report = BattleHarness::Play(options);
    EXPECT_EQ(report.result, BattleResultKind::Stopped) << report.ResultLine();
    ASSERT_FALSE(itemId.empty()) << "no item of the pool links a keyword that links on";
    EXPECT_EQ(layout, GameSystem::InfoTag::ItemMachineWithoutTransformLinked);
    EXPECT_EQ(button, GameSystem::InfoTag::LocateItem);
    EXPECT_EQ(layers, 1);
    EXPECT_TRUE(tooltipClosed);
    EXPECT_TRUE(leftOpen);
    EXPECT_TRUE(closed);
    const auto logs = Texts(report, platform::ConsoleLevel::Log);
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Locate item id: " + itemId), logs.end());
    for (const auto& text : Texts(report, platform::ConsoleLevel::Exception)) ADD_FAILURE() << text;
    for (const auto& text : Texts(report, platform::ConsoleLevel::Error)) ADD_FAILURE() << text;
}

// The first elite and the first boss row of the battle pools.
std::vector<int32_t> EliteAndBossBattles() {
    int32_t elite = -1, boss = -1;
    for (const auto& [id, pool] : Config::Loader::BattlePoolConfig()->Records()) {
        if (elite < 0 && !pool.elitePools.empty()) elite = pool.elitePools.front().data;
        if (boss < 0 && !pool.bossPools.empty()) boss = pool.bossPools.front().data;
    }
    return {elite, boss};
}

class PresentedBattleTest : public ::testing::TestWithParam<int> {};

// A battle on the presented scene, played by "highest" on the gamepad controls (battle 101, the
// first elite and the first boss row), ends as a battle does and leaves nothing behind; the trace
// holds its claws and the enemies' intents.
TEST_P(PresentedBattleTest, ItEndsCleanlyWithItsTrace) {
    BattleOptions options = Presented();
    if (GetParam() > 0) {
        options.battleId = EliteAndBossBattles()[static_cast<size_t>(GetParam() - 1)];
        ASSERT_GT(options.battleId, 0);
    }
    int64_t waitingFrame = -1;
    bool warned = false;
    options.afterFrame = [&](const BattleFrame& frame) {
        if (frame.clawWaiting && waitingFrame < 0) waitingFrame = frame.frame;
        return true;
    };
    const BattleReport report = BattleHarness::Play(options);
    warned = report.warningShown;
    ASSERT_TRUE(report.result == BattleResultKind::Win || report.result == BattleResultKind::Lose)
        << options.battleId << ": " << report.ResultLine();
    EXPECT_GT(waitingFrame, 0);
    EXPECT_TRUE(Texts(report, platform::ConsoleLevel::Exception).empty())
        << Texts(report, platform::ConsoleLevel::Exception).front();
    for (const auto& error : Texts(report, platform::ConsoleLevel::Error))
        EXPECT_NE(error.find("Animation ChangePoolWaterType not found"), std::string::npos) << error;
    EXPECT_TRUE(report.scopeAtRoot);
    EXPECT_TRUE(report.clipQueueIdle);
    EXPECT_EQ(report.tasksLeftWaiting, 0u);
    const std::string trace = report.trace.Text();
    EXPECT_NE(trace.find("grab 1"), std::string::npos) << trace.substr(0, 2000);
    EXPECT_NE(trace.find("clip 32 "), std::string::npos);  // an enemy's intent played
    EXPECT_GT(report.turns, 0);
    EXPECT_EQ(warned, GetParam() > 0);  // elites and bosses warn first
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PresentedBattleTest, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& info) {
        return std::string(info.param == 0 ? "Battle101" : info.param == 1 ? "Elite" : "Boss");
    });

// The HUD's settings in battle 101, through the pointer: the button opens the in-run settings, a
// drag of the music slider stores the volume it ends on, and "Yes" on the abandon question ends
// the battle as lost.
TEST(BattleSceneTest, TheInRunSettingsStoreADraggedVolumeAndTheirAbandonLosesTheBattle) {
    using Navigation::Popup::PopupController;
    using Navigation::Popup::PopupIndex;
    {
        BattleScene* scene = nullptr;
        platform::ScriptedPointer pointer;
        int phase = 0, wait = 0;
        float dragged = -1;
        std::vector<PopupIndex> tops;
        auto centre = [](platform::GameObject& node) {
            return platform::ScriptedPointer::CenterOf(*platform::AsRect(&node));
        };
        auto loaded = [](PopupIndex index) -> platform::GameObject* {
            std::shared_ptr<Game::GameSystem::IPopupView> popup;
            if (!PopupController::Instance()->TryGetPopup(index, popup)) return nullptr;
            auto* base = dynamic_cast<Navigation::Popup::BasePopup*>(popup.get());
            return base ? &base->gameObject() : nullptr;
        };
        BattleOptions options = Presented([&](const BattleFrame& frame) {
            if (wait > 0) {
                --wait;
                return true;
            }
            switch (phase) {
                case 0: {
                    if (!frame.clawWaiting) return true;
                    auto* hud = scene->HudRoot()->GetComponent<Hud::IngameUIController>();
                    pointer.Click(centre(hud->settings.btnSetting->gameObject()));
                    break;
                }
                case 1: {
                    tops.push_back(PopupController::Instance()->GetTopPopup());
                    platform::GameObject* popup = loaded(PopupIndex::Setting);
                    if (!popup) return false;
                    auto* music =
                        platform::FindByPath(popup, "Content/ContainerGameSetting/Game/Content/Music/Slider");
                    if (!music) return false;
                    auto corners = platform::AsRect(music)->GetWorldCorners();
                    const platform::Vector2 from = platform::Vector2::Lerp(corners[0], corners[2], 0.5f);
                    pointer.Drag(from, {corners[0].x + (corners[2].x - corners[0].x) * 0.2f, from.y});
                    break;
                }
                case 2: {
                    dragged = Game::GameSystem::Settings::API::GetVolume().second;
                    platform::GameObject* popup = loaded(PopupIndex::Setting);
                    pointer.Click(centre(*platform::FindByPath(popup, "Content/btn_abandon")));
                    break;
                }
                case 3: {
                    tops.push_back(PopupController::Instance()->GetTopPopup());
                    platform::GameObject* question = loaded(PopupIndex::Common);
                    if (!question) return false;
                    pointer.Click(centre(*platform::FindByPath(question, "Content/BtnAccept")));
                    break;
                }
                default:
                    return true;  // the battle plays on to its end
            }
            ++phase;
            wait = 30;
            return true;
        });
        options.scene = MakesScene(scene);
        const BattleReport report = BattleHarness::Play(options);
        EXPECT_NEAR(dragged, 0.2f, 0.05f);
        EXPECT_EQ(report.result, BattleResultKind::Lose) << report.ResultLine();
        EXPECT_EQ(tops, (std::vector<PopupIndex>{PopupIndex::Setting, PopupIndex::Common}));
        for (const auto& text : Texts(report, platform::ConsoleLevel::Exception)) ADD_FAILURE() << text;
    }
}

}  // namespace
}  // namespace Game::App::Scene
