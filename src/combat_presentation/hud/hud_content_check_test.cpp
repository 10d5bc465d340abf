/*
 * Tests the HUD panels on a stepped frame loop, building the scene nodes by hand and moving time
 * to just before and just after a motion should end. The shared fixture registers placeholder
 * sprites; derived fixtures add a banner, a speed button with stored settings, or a day track.
 * Tween speed, engine speed and the bound services are global, so the teardowns put them back. The
 * last test uses no fixture and checks the shipped config and assets instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat_presentation/hud/button_game_speed.h"
#include "combat_presentation/hud/chest_panel.h"
#include "combat_presentation/hud/container_day.h"
#include "combat_presentation/hud/hud_content_check.h"
#include "combat_presentation/hud/icon_day_element.h"
#include "combat_presentation/hud/recruit_phase_panel.h"
#include "combat_presentation/hud/warning_enemy_panel.h"
#include "config/loader/loader.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/storage/testing/temp_folder.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/settings_api.h"

namespace Game::Hud {
namespace {

using platform::Vector2;

class HudPanelsTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // These addresses point at the same placeholder file, yet each loads as a sprite of its
        // own, which is what the banner test relies on when it compares sprites.
        for (const char* address :
             {"ctn_gen_30-01", "ctn_glow_cb-phase-01", "icon_txt_your-turn", "ctn_gen_30-02",
              "ctn_glow_cb-phase-02", "icon_txt_enemy-turn", "icon_btn_spdx1", "icon_btn_spdx2",
              "icon_btn_spdx3", "icon_event-stg-selected_01", "icon_event-stg-selected_02",
              "icon_event-stg_01", "icon_event-stg_03-04", "icon_event-stg_05", "icon_event-stg_06",
              "icon_event-stg_10"})
            Sprite(address);
    }
    void TearDown() override {
        // The manager is shared by the whole process, so a speed left at 2 would halve the tween
        // times of the next test.
        platform::TweenManager::Main().timeScale = 1;
        UiFixture::TearDown();
    }
    static void Sprite(const std::string& address) {
        platform::AssetCatalogue::Main().Register(
            {address, "sprite", "sprites/icon_item_placeholder.png", nlohmann::json::object()});
    }
    // Rounds to whole frames of 1/60 s: 0.1 is 6 frames, 1.15 is 69, and 0.17 is 10 frames, or
    // about 0.167 s.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
};

// --- Warning and turn banner ---

TEST_F(HudPanelsTest, TheWarningTakesAboutASecondAndAHalfAndACancelledHoldStaysShown) {
    auto* root = Node("warning", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* art = Node("art", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* panel = root->AddComponent<WarningEnemyPanel>();
    panel->settings.warningObject = art;
    panel->settings.alphaContent = art->AddComponent<platform::CanvasGroup>();
    ASSERT_TRUE(panel->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_FALSE(art->activeSelf());

    auto show = panel->OnShow();
    Run(1.15);
    EXPECT_FALSE(show.IsCompleted());
    Run(0.1);
    ASSERT_TRUE(show.IsCompletedSuccessfully());
    auto hide = panel->OnHide();
    Run(0.17);
    ASSERT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_FALSE(art->activeSelf());

    // A battle set-up cancelled at once: the fade-in still plays whole, then the hold ends.
    platform::CancellationTokenSource cancel;
    auto cut = panel->OnShow(cancel.Token());
    cancel.Cancel();
    // After 0.1 s the cancelled show is still fading in; after 13 frames, about 0.22 s, it has
    // ended as cancelled.
    Run(0.1);
    EXPECT_FALSE(cut.IsCompleted());
    Run(0.12);
    ASSERT_TRUE(cut.IsCanceled());
    cut.MarkObserved();
    EXPECT_FLOAT_EQ(panel->settings.alphaContent->alpha(), 1);
    EXPECT_TRUE(art->activeSelf());
}

class BannerTest : public HudPanelsTest {
protected:
    void SetUp() override {
        HudPanelsTest::SetUp();
        auto* root = Node("banner", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {});
        auto* content = Node("content", root, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {0, 20});
        panel = root->AddComponent<RecruitPhasePanel>();
        auto& s = panel->settings;
        s.rectContent = &R(content);
        s.alphaContent = content->AddComponent<platform::CanvasGroup>();
        s.imageBg =
            Node("bg", content, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Image>();
        s.imageGlow =
            Node("glow", content, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Image>();
        s.imageIcon = Node("icon", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10})
                          ->AddComponent<platform::Image>();
        // An ASSERT leaves just this SetUp, but after a fatal failure here gtest does not run the
        // test body, so panel is ready when a test starts.
        ASSERT_TRUE(panel->InitializeAsync().IsCompletedSuccessfully());
    }
    RecruitPhasePanel* panel = nullptr;
};

TEST_F(BannerTest, TwoBannersSwapAllThreeImagesAndReplayFromScaleZero) {
    auto& s = panel->settings;
    auto player = panel->ShowAsync(EntityType::Player);
    // One frame in, the scale must still be small; a banner that kept its full scale from an
    // earlier show would fail the second of these checks.
    Step(1);
    EXPECT_LT(s.rectContent->localScale().x, 0.5f);
    Run(0.32);
    ASSERT_TRUE(player.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(s.rectContent->sizeDelta().y, 185);
    EXPECT_FLOAT_EQ(s.alphaContent->alpha(), 1);
    const auto bg = s.imageBg->sprite(), glow = s.imageGlow->sprite(), icon = s.imageIcon->sprite();
    // Without this check the comparisons at the end could pass on a first background that had
    // never loaded, since null also differs from the enemy sprite.
    ASSERT_NE(bg, nullptr);
    auto hide = panel->HideAsync();
    Run(0.42);
    ASSERT_TRUE(hide.IsCompletedSuccessfully());
    EXPECT_FALSE(s.rectContent->gameObject().activeSelf());

    auto enemy = panel->ShowAsync(EntityType::Enemy);
    Step(1);
    EXPECT_LT(s.rectContent->localScale().x, 0.5f);
    Run(0.32);
    ASSERT_TRUE(enemy.IsCompletedSuccessfully());
    EXPECT_NE(s.imageBg->sprite(), bg);
    EXPECT_NE(s.imageGlow->sprite(), glow);
    EXPECT_NE(s.imageIcon->sprite(), icon);
}

TEST_F(BannerTest, OtherTypesShowNothingAndAMissingSpriteLeavesTheBannerInvisible) {
    auto& s = panel->settings;
    for (EntityType type : {EntityType::Item, EntityType::None, EntityType::Resource}) {
        auto task = panel->ShowAsync(type);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
        EXPECT_FALSE(s.rectContent->gameObject().activeSelf());
    }
    EXPECT_EQ(RecruitPhasePanel::SpriteAddresses(EntityType::Enemy)[2], "icon_txt_enemy-turn");

    // Registers the address again with a file that is not there, so the address still resolves and
    // it is the load that fails.
    platform::AssetCatalogue::Main().Register(
        {"icon_txt_your-turn", "sprite", "sprites/missing.png", nlohmann::json::object()});
    auto failed = panel->ShowAsync(EntityType::Player);
    Run(0.1);
    ASSERT_TRUE(failed.IsFaulted());
    failed.MarkObserved();
    // The content is already active when the load fails, but its alpha is still 0, so no
    // half-dressed banner is seen.
    EXPECT_TRUE(s.rectContent->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(s.alphaContent->alpha(), 0);
}

// --- Chest ---

TEST_F(HudPanelsTest, TheChestPlaysAtTheTweenSpeedAndReplaysFromTheStart) {
    auto* root = Node("chest_panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* content = Node("content", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* chestObject = Node("chest", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    auto* chest = chestObject->AddComponent<platform::SkeletonGraphic>();
    chest->SetSkeletonData(platform::SkeletonData::Read(
        nlohmann::json::parse(R"({"skins": ["default"], "animations": [{"name": "Show", "duration": 2}]})"),
        "chest_SkeletonData"));
    chest->Initialize(true);
    auto* panel = root->AddComponent<ChestPanel>();
    panel->settings = {content, content->AddComponent<platform::CanvasGroup>(), chest};
    ASSERT_TRUE(panel->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(chest->color(), platform::Color(0, 0, 0, 0));

    // Set before the show, which reads the speed once: the wait is 2 / 2 = 1 s, so 0.95 s is too
    // early and 1.05 s is enough.
    platform::TweenManager::Main().timeScale = 2;
    auto show = panel->OnShowAsync();
    EXPECT_FLOAT_EQ(chest->animationState()->timeScale, 2);
    Run(0.95);
    EXPECT_FALSE(show.IsCompleted());
    Run(0.1);
    ASSERT_TRUE(show.IsCompletedSuccessfully());
    EXPECT_EQ(chest->color(), platform::Color(1, 1, 1, 1));

    // Hidden mid-animation at once; shown again from the first frame.
    platform::TweenManager::Main().timeScale = 1;
    auto again = panel->OnShowAsync();
    Run(0.5);
    ASSERT_TRUE(panel->OnHideAsync().IsCompletedSuccessfully());
    EXPECT_FALSE(content->activeSelf());
    auto replay = panel->OnShowAsync();
    // No frame has run since the replay began, so the track must read exactly 0.
    EXPECT_FLOAT_EQ(chest->animationState()->GetCurrent(0)->trackTime(), 0);
    Run(2.05);
    EXPECT_TRUE(replay.IsCompletedSuccessfully());
    // The hide did not cancel the first wait; it has run out by itself, 2.55 s after it began.
    EXPECT_TRUE(again.IsCompleted());
}

// --- Speed button ---

class SpeedButtonTest : public HudPanelsTest {
protected:
    using Api = GameSystem::Settings::API;
    // Gives the settings API a real preferences file in a temporary folder and a recording
    // privilege service, so a test can grant or withdraw the x3 speed by setting owned.
    void SetUp() override {
        HudPanelsTest::SetUp();
        prefs = std::make_unique<platform::Preferences>(folder.Path() / "preferences.json");
        GameSystem::Port<GameSystem::IPrivilegeCardsApi>::Install(privileges);
        Api::Bind(prefs.get());
        Api::Slot::CreateNew();
        Api::Slot::Save();
        auto* object = Node("speed", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
        button = object->AddComponent<ButtonGameSpeed>();
        button->settings.button = object->AddComponent<platform::Button>();
        button->settings.imageSpeed = object->AddComponent<platform::Image>();
    }
    // Undoes the global bindings while prefs still lives, as the API was given a raw pointer to
    // it. The engine time scale is put back here because HudPanelsTest itself resets just the
    // tween speed.
    void TearDown() override {
        Api::Slot::ResetForTesting();
        GameSystem::Port<GameSystem::IPrivilegeCardsApi>::ResetForTesting();
        platform::Time::setTimeScale(1.0);
        HudPanelsTest::TearDown();
    }
    void Press() {
        button->settings.button->onClick.Invoke();
        Step(2);
    }
    float Engine() const { return static_cast<float>(platform::Time::timeScale()); }
    float Tween() const { return platform::TweenManager::Main().timeScale; }
    std::string Icon() const {
        const auto& sprite = button->settings.imageSpeed->sprite();
        return sprite ? sprite->name : "";
    }

    // Declared before prefs, so the folder is destroyed after the object that keeps a file in it.
    platform::testing::TempFolder folder;
    std::unique_ptr<platform::Preferences> prefs;
    std::shared_ptr<GameSystem::RecordingPrivilegeCardsApi> privileges =
        std::make_shared<GameSystem::RecordingPrivilegeCardsApi>();
    ButtonGameSpeed* button = nullptr;
};

TEST_F(SpeedButtonTest, PressesCycleTheSpeedsWithTheX3PrivilegeAndAlternateWithout) {
    privileges->owned = RetentionLayer::PrivilegeType::X3;
    ASSERT_TRUE(button->InitializeAsync().IsCompletedSuccessfully());
    // If this second call bound the click again, the first press below would move two steps, from
    // 1 to 3, and fail the check for index 2.
    ASSERT_TRUE(button->InitializeAsync().IsCompletedSuccessfully());  // bound once all the same
    EXPECT_EQ(button->CurrentSpeedIndex(), 1);
    // From here on the name Step means this struct inside the test; Press still calls the
    // fixture's Step.
    struct Step {
        int32_t index;
        float engine, tween;
    };
    // Starting from 1, the presses go to 2, to 3 and round to 1. The engine speed is 0.2 above the
    // tween speed at each index.
    for (const Step& s : {Step{2, 1.8f, 1.6f}, Step{3, 2.5f, 2.3f}, Step{1, 1.4f, 1.2f}}) {
        Press();
        EXPECT_EQ(button->CurrentSpeedIndex(), s.index);
        EXPECT_EQ(Api::GetSpeedIndex(), s.index);
        EXPECT_FLOAT_EQ(Engine(), s.engine);
        EXPECT_FLOAT_EQ(Tween(), s.tween);
    }
    // The privilege goes away without a new initialization, so it is the presses that must notice
    // it and skip 3.
    privileges->owned = RetentionLayer::PrivilegeType::None;
    std::vector<int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        Press();
        seen.push_back(button->CurrentSpeedIndex());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 1, 2, 1}));
}

TEST_F(SpeedButtonTest, AStoredThreeWithoutThePrivilegeStartsAtOneAndDisposeKeepsTheStoredChoice) {
    // Stores 3 while the privilege is owned, then takes it away, as if it had run out between two
    // sessions.
    privileges->owned = RetentionLayer::PrivilegeType::X3;
    Api::SetSpeedIndex(3);
    privileges->owned = RetentionLayer::PrivilegeType::None;
    ASSERT_TRUE(button->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(button->CurrentSpeedIndex(), 1);
    EXPECT_FLOAT_EQ(Engine(), 1.4f);
    EXPECT_FLOAT_EQ(Tween(), 1.2f);

    privileges->owned = RetentionLayer::PrivilegeType::X3;
    Api::SetSpeedIndex(3);
    ASSERT_TRUE(button->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(button->CurrentSpeedIndex(), 3);
    button->Dispose();
    Step(2);
    // Dispose returns both clocks to the speeds of index 1, while the stored index and the
    // button's own stay at 3, so the choice is there for the next start.
    EXPECT_FLOAT_EQ(Engine(), 1.4f);
    EXPECT_FLOAT_EQ(Tween(), 1.2f);
    EXPECT_EQ(Api::GetSpeedIndex(), 3);
    EXPECT_EQ(button->CurrentSpeedIndex(), 3);
}

// --- Day track ---

class DayTrackTest : public HudPanelsTest {
protected:
    // The prefab gets its parts before the container is initialized, because that is when the
    // container instantiates it.
    void SetUp() override {
        HudPanelsTest::SetUp();
        auto* root = Node("days", nullptr, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {600, 120});
        auto* mask = Node("mask", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* icons = Node("icons", mask, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* fill = Node("fill", root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {0, 24});
        auto* prefabObject = Node("icon_prefab", root, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {}, {120, 120});
        auto* final = Node("final", mask, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {}, {120, 120});
        container = root->AddComponent<ContainerDay>();
        auto& s = container->settings;
        s.rectContent = &R(root);
        s.alphaContent = root->AddComponent<platform::CanvasGroup>();
        s.maskToFinal = mask->AddComponent<platform::RectMask>();
        s.rectContentIcon = &R(icons);
        s.rectFill = &R(fill);
        s.iconPrefab = MakeIcon(prefabObject);
        s.dayFinal = MakeIcon(final);
        prefabObject->SetActive(false);
        ASSERT_TRUE(container->InitializeAsync().IsCompletedSuccessfully());
    }
    void TearDown() override {
        // Let the last day's selection motions end: a motion still awaited when the frame loop
        // goes holds its task, and the task the motion.
        Run(2.0);
        HudPanelsTest::TearDown();
    }
    // The border starts 97 wide, so the 104 checked on the boss icon can only have been set by the
    // icon itself.
    IconDayElement* MakeIcon(platform::GameObject* o) {
        auto* icon = o->AddComponent<IconDayElement>();
        icon->settings.objectSelected =
            Node("selected", o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Image>();
        icon->settings.imageIconWave = Node("wave", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {80, 80})
                                           ->AddComponent<platform::Image>();
        icon->settings.imageBorder = Node("border", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {97, 97})
                                         ->AddComponent<platform::Image>();
        icon->settings.textStage =
            Node("stage", o, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<platform::Text>();
        return icon;
    }
    // Runs one day's setup and lets its motions settle within 0.6 s. The third icon's slide waits
    // 0.17 s and moves for 0.4 s; at the goal, the reveal of 0.35 s and the fill of 0.2 s follow
    // one another and take 0.55 s. An ASSERT here leaves just this helper, and the calling test
    // goes on.
    void Day(int32_t stage, int32_t goal, std::vector<StageEventType> types = {}) {
        if (types.empty())
            types = {StageEventType::NormalBattle, StageEventType::Campfire, StageEventType::NormalBattle};
        auto task = container->SetupAsync(types, stage, goal);
        Run(0.6);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    std::vector<int32_t> Shown() const {
        std::vector<int32_t> days;
        for (size_t i = 0; i + 1 < container->Icons().size(); ++i)
            days.push_back(container->Icons()[i]->CurrentState().stage);
        return days;
    }
    // Gives the stage of the first active icon whose selection is more than half opaque, then
    // tries the final icon, and gives 0 if nothing is lit. The spare is inactive, so its old
    // highlight does not count.
    int32_t Selected() const {
        for (auto* icon : container->Icons())
            if (icon->gameObject().activeSelf() && icon->settings.objectSelected->color().a > 0.5f)
                return icon->CurrentState().stage;
        return container->settings.dayFinal->settings.objectSelected->color().a > 0.5f
                   ? container->settings.dayFinal->CurrentState().stage
                   : 0;
    }
    float Fill() const { return container->settings.rectFill->sizeDelta().x; }
    float Mask() const { return container->settings.maskToFinal->right(); }
    ContainerDay* container = nullptr;
};

TEST_F(DayTrackTest, MadeWithFourSlotsAtTheirPlacesAndTheFinalHidden) {
    ASSERT_EQ(container->Icons().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(container->Icons()[static_cast<size_t>(i)]->gameObject().name(),
                  "icon_" + std::to_string(i));
        EXPECT_EQ(R(&container->Icons()[static_cast<size_t>(i)]->gameObject()).anchoredPosition(),
                  ContainerDay::GetPosition(i));
    }
    // The spare's place: 3 * 136 + 64 = 472.
    EXPECT_EQ(ContainerDay::GetPosition(3), Vector2(472, 0));
    EXPECT_FLOAT_EQ(Mask(), 40);
    EXPECT_FLOAT_EQ(Fill(), 0);
}

TEST_F(DayTrackTest, GoalTenFromStageFiveToTheEnd) {
    struct Row {
        int32_t stage;
        std::vector<int32_t> shown;
        int32_t selected;
        float fill, mask;
    };
    // With goal 10 the days scroll through stage 7. The mask is open from 7, since 7 + 3 is not
    // below 10. From 8 the days stay at 7, 8 and 9 while the fill goes to 1 * 136, 2 * 136 and, at
    // the goal, 450.
    const std::vector<Row> rows = {{5, {5, 6, 7}, 5, 0, 40},     {6, {6, 7, 8}, 6, 0, 40},
                                   {7, {7, 8, 9}, 7, 0, -100},   {8, {7, 8, 9}, 8, 136, -100},
                                   {9, {7, 8, 9}, 9, 272, -100}, {10, {7, 8, 9}, 10, 450, -100}};
    // The rows share one container and must run in order, as each day starts from the icons, mask
    // and fill the day before left behind.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage);
        Day(row.stage, 10);
        EXPECT_EQ(Shown(), row.shown);
        EXPECT_EQ(Selected(), row.selected);
        EXPECT_FLOAT_EQ(Fill(), row.fill);
        EXPECT_FLOAT_EQ(Mask(), row.mask);
        EXPECT_FALSE(container->Icons().back()->gameObject().activeSelf());  // the spare
        // Scrolling reorders the vector, so the place belongs to the index and not to a particular
        // icon.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(R(&container->Icons()[static_cast<size_t>(i)]->gameObject()).anchoredPosition(),
                      ContainerDay::GetPosition(i));
    }
    EXPECT_EQ(container->settings.dayFinal->CurrentState(),
              (IconDayElement::State{10, StageEventType::BossBattle}));
    EXPECT_FLOAT_EQ(container->settings.dayFinal->settings.imageBorder->rectTransform().sizeDelta().x, 104);
}

TEST_F(DayTrackTest, AShortListShowsNoneAndASmallGoalCountsBelowZero) {
    // One type for three icons: indexes 1 and 2 lie past the end of the list.
    Day(1, 10, {StageEventType::Merchant});
    EXPECT_EQ(container->Icons()[0]->CurrentState().stageEventType, StageEventType::Merchant);
    EXPECT_EQ(container->Icons()[1]->CurrentState().stageEventType, StageEventType::None);
    EXPECT_EQ(container->Icons()[2]->CurrentState().stageEventType, StageEventType::None);
    EXPECT_FLOAT_EQ(container->Icons()[1]->settings.imageBorder->rectTransform().sizeDelta().x, 97);

    // The start is min(1, 2 - 3) = -1, so the icons show -1, 0 and 1. Stage 1 is at index 2, which
    // gives a fill of 2 * 136 = 272.
    Day(1, 2);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{-1, 0, 1}));
    EXPECT_EQ(Selected(), 1);
    EXPECT_FLOAT_EQ(Fill(), 272);
}

TEST_F(DayTrackTest, ShowsFromAboveHidesByFadeAndIgnoresNoChange) {
    ASSERT_TRUE(container->IsActive());
    ASSERT_TRUE(container->ActiveNextDayUIAsync(true).IsCompletedSuccessfully());
    // No running tween shows that the repeated request returned before it started anything.
    EXPECT_EQ(platform::TweenManager::Main().ActiveCount(), 0u);
    ASSERT_TRUE(container->ActiveNextDayUIAsync(false).IsCompletedSuccessfully());
    Run(0.22);
    EXPECT_FLOAT_EQ(container->settings.alphaContent->alpha(), 0);
    ASSERT_TRUE(container->ActiveNextDayUIAsync(true).IsCompletedSuccessfully());
    // Read before any frame runs: the row has jumped up to 85 and not yet begun to drop.
    EXPECT_EQ(container->settings.rectContent->anchoredPosition(), Vector2(0, 85));
    Run(0.32);
    EXPECT_FLOAT_EQ(container->settings.alphaContent->alpha(), 1);
    EXPECT_NEAR(container->settings.rectContent->anchoredPosition().y, 0, 1e-3);
}

}  // namespace
}  // namespace Game::Hud

namespace Game::Hud {
namespace {

TEST(HudContentTest, TheShippedCatalogueResolvesEveryHudAddress) {
    platform::FrameLoop::ResetForTesting();
    Config::Loader::ResetForTesting();
    // The tables must be in place before the addresses are gathered, or the spell icons would be
    // missing from the list.
    Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore(CLAWRUN_SOURCE_DIR "/data")));
    platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
    const auto addresses = HudContentAddresses();
    // Counts the distinct event icons by prefix. Names that begin with icon_event-stg-selected
    // have a hyphen where the prefix has an underscore, so they are not counted.
    EXPECT_EQ(std::count_if(addresses.begin(), addresses.end(),
                            [](const std::string& a) { return a.rfind("icon_event-stg_", 0) == 0; }),
              11);
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "icon_spell_02"), addresses.end());
    // Compared with an empty list instead of tested for emptiness, so a failure prints the faults
    // themselves.
    EXPECT_EQ(CheckHudContentAddresses(), std::vector<std::string>{});
    Config::Loader::ResetForTesting();
    platform::FrameLoop::ResetForTesting();
}

}  // namespace
}  // namespace Game::Hud
