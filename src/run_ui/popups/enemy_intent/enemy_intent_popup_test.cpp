// The enemy intent popup from its shipped row, through the real popup controller and the scripted
// pointer: the avatar row, the intent panel's heights, the stolen items and the switch, with the
// numbers worked out by hand.
#include "run_ui/popups/enemy_intent/enemy_intent_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/binding/binded.h"
#include "config/binding/binder.h"
#include "config/binding/binders.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/link_keyword_config.h"
#include "kit/audio/g_audio.h"
#include "kit/ui/interaction_layout_readers.h"
#include "kit/ui/tooltip_system.h"
#include "navigation/asset_collection.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/common/testing/shipped_popup_root.h"
#include "navigation/navigation_layout_readers.h"
#include "navigation/popup/popup_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/console.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/entities/enemy_entity.h"
#include "run/entities/inventory.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "run_ui/popups/enemy_intent/container_selections.h"
#include "run_ui/popups/enemy_intent/enemy_intent_layout_readers.h"
#include "run_ui/popups/enemy_intent/selection_element.h"
#include "run_ui/popups/enemy_intent/stolen_item_element.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/tooltips/tooltips_layout_readers.h"
#include "widgets/economy_tooltip_layout_readers.h"

namespace Game::RunUI {
namespace {

using Navigation::Popup::PopupIndex;
using State = GameSystem::EnemyIntentPopupState;

// An intent that carries nothing but its key. The popup reads Id to build the text keys and does
// not execute the intent, so Execute can stay empty.
struct NamedIntent final : IIntent {
    explicit NamedIntent(std::string key) : key_(std::move(key)) {}
    std::string Id() const override { return key_; }
    void Execute(BaseGameplayModeData&, EventContext&) override {}
    std::string key_;
};

// Accepts every sound and plays none, so clicks work without an audio device.
struct SilentSfx : Quendar::Audio::ISfxPlayer {
    void PlayAudio(Quendar::Audio::CoreSfxId) override {}
};

// Neighbours are 298 apart, so the first of n avatars stands at -149 * (n - 1): 0 for one, -149
// for two, -298 for three.
TEST(ContainerSelectionsTest, AvatarsAreCentredOnZero) {
    EXPECT_FLOAT_EQ(ContainerSelections::FirstX(1), 0);
    EXPECT_FLOAT_EQ(ContainerSelections::FirstX(2), -149);
    EXPECT_FLOAT_EQ(ContainerSelections::FirstX(3), -298);
}

// Opens the popup through the same controller port the game uses, so a test covers state, layout
// and clicks together. The helpers read the live objects and not copies of what was asked for.
class EnemyIntentPopupTest : public platform::testing::UiFixture,
                             protected Navigation::Common::Testing::ShippedPopupRoot {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Quendar::Audio::GAudio::Initialize(std::make_shared<SilentSfx>());
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        // The shipped tables, with intent 112 linking a keyword in the general table.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::BuildSet(store));
        // The table is rebuilt from the shipped records without the one for 112, and a new one is
        // added, so the key occurs once. The link is what gives intent 112 its tooltip button in
        // the last popup test.
        auto general = std::make_shared<Config::LinkKeywordConfig>();
        std::vector<Config::LinkKeywordRecord> links;
        for (const auto& [key, record] : set->GeneralLinkKeywordConfig->Records())
            if (!(key == Id(112))) links.push_back(record);
        links.push_back({Id(112), {201}});
        ASSERT_FALSE(general->SetRecords(links).IsErr());
        set->GeneralLinkKeywordConfig = general;
        Config::Loader::Install(set);
        using namespace Quendar::Core::TypeBinder;
        // The bindings are static and outlive a test, so they are emptied before the keys are
        // registered. Init comes after the registrations it has to find.
        Binder<IIntent>::ResetForTesting();
        Binded<IIntent>::ResetForTesting();
        // The factory keeps only the pointer, which is fine for string literals, as they live for
        // the whole program.
        for (const char* key : {"101", "102", "104", "108", "112"})
            Binder<IIntent>::Register(key, [key] { return std::make_shared<NamedIntent>(key); });
        Binded<IIntent>::Init(std::make_shared<Config::IntentBinder>());
        // The readers have to be known before the root is opened, because that is when the layouts
        // using them are loaded.
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        RegisterEnemyIntentLayoutReaders();
        RegisterTooltipsLayoutReaders();
        Widgets::RegisterEconomyTooltipLayoutReaders();
        // The wrapper makes a fatal failure inside the helper stop SetUp too; a plain call would
        // carry on.
        ASSERT_NO_FATAL_FAILURE(OpenShippedRoot({PopupIndex::EnemyIntent}));
    }
    // The root is closed first, while the tables, bindings and readers its popups were built with
    // are still installed.
    void TearDown() override {
        CloseShippedRoot();
        Quendar::Core::Utils::TooltipSystem::ResetForTesting();
        Quendar::Core::TypeBinder::Binder<IIntent>::ResetForTesting();
        Quendar::Core::TypeBinder::Binded<IIntent>::ResetForTesting();
        Config::Loader::ResetForTesting();
        Quendar::Audio::GAudio::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }

    // An enemy in board slot `slot` whose one step holds `intents`, holding `items` stolen ids.
    static std::shared_ptr<Entity> Enemy(int32_t slot, std::vector<std::string> intents,
                                         std::vector<int32_t> items = {}) {
        // The enemies share one config id, so the tests tell them apart by slot, intents and
        // items.
        auto enemy = std::make_shared<EnemyEntity>(EntityId::Empty, Id(1001));
        enemy->index = slot;
        enemy->intentManager = IntentManager({intents});
        // Makes the single step current; SetupIntent asks for the current intents.
        enemy->intentManager.CalculateNextIntents();
        // Static, so each item gets an id of its own across all the enemies a test builds,
        // starting at 101.
        static int64_t guid = 100;
        for (int32_t id : items)
            (void)enemy->Inventory().AddItem(
                std::make_shared<ItemEntity>(EntityId(++guid), Id(id), EntityId::Empty, 1));
        return enemy;
    }
    // The selection is a board slot, as in the game. An ASSERT here ends only this helper, not the
    // calling test.
    void Open(int32_t selection, std::vector<std::shared_ptr<Entity>> enemies) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::EnemyIntent, std::make_shared<State>(selection, std::move(enemies)), {});
        // The show task completes only after the 0.4 second growth of the panel, so time has to
        // pass before the check.
        Step(40);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    // Stays null if the controller has no such popup; the tests use the result without checking.
    EnemyIntentPopup* Popup() {
        EnemyIntentPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::EnemyIntent, popup);
        return popup;
    }
    // Skips inactive slots, so the size is the number of avatars on show.
    std::vector<SelectionElement*> Avatars() {
        std::vector<SelectionElement*> shown;
        for (auto* slot : Popup()->settings.containerSelections->selections)
            if (slot->gameObject().activeSelf()) shown.push_back(slot);
        return shown;
    }
    // Looks through all the pools, so an icon left on from another enemy would be counted as well.
    // The panel's scale is not considered: icons in a folded panel still count.
    std::vector<StolenItemElement*> StolenShown() {
        std::vector<StolenItemElement*> shown;
        for (const auto& pool : Popup()->StolenElements())
            for (auto* icon : pool)
                if (icon->gameObject().activeSelf()) shown.push_back(icon);
        return shown;
    }
    // The part of the panel's height that title and margins take, computed as in SetupIntent but
    // from the offsets now in the scene.
    float Offsets() {
        auto* scroll = platform::AsRect(&Popup()->settings.scrollRectIntent->gameObject());
        return std::fabs(scroll->offsetMin().y) + std::fabs(scroll->offsetMax().y);
    }
    // Steps after the click so that the tweens can finish. A switch between two enemies with items
    // needs 0.15 + 0.065 + 0.15 = 0.365 seconds.
    void Tap(platform::Component& part) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part.gameObject())));
        Step(30);
    }

    platform::ScriptedPointer pointer;
};

TEST_F(EnemyIntentPopupTest, ThreeEnemiesWithTheSecondSelected) {
    // Slot 3 is second in the list, so the test would fail if slot and list position were mixed
    // up.
    Open(3, {Enemy(0, {"101"}), Enemy(3, {"101", "108", "102"}), Enemy(1, {})});
    const auto avatars = Avatars();
    ASSERT_EQ(avatars.size(), 3u);
    // Expected x values are -298, 0 and 298.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(platform::AsRect(&avatars[i]->gameObject())->anchoredPosition().x,
                        -298.0f + 298.0f * static_cast<float>(i));
    EXPECT_EQ(Popup()->settings.containerSelections->CurrentSelection(), avatars[1]);
    EXPECT_NEAR(avatars[1]->transform().localScale().x, SelectionElement::kSelectedScale, 1e-3);
    // Three rows, two arrows between them.
    int rows = 0, arrows = 0;
    for (auto* row : Popup()->IntentElements()) rows += row->gameObject().activeSelf();
    for (auto* arrow : Popup()->ArrowElements()) arrows += arrow->gameObject().activeSelf();
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(arrows, 2);
    // One arrow is made for each row, but the third has no row after it and stays hidden.
    EXPECT_EQ(Popup()->ArrowElements().size(), 3u);
    // Rebuilds the content height by hand: the 12 above the first row, three rows and two arrows.
    // Rows of 100 and arrows of 30 would give 12 + 300 + 60 = 372.
    float content = 12;
    for (int i = 0; i < 3; ++i)
        content += platform::AsRect(&Popup()->IntentElements()[i]->gameObject())->rect().height;
    content += 2 * Popup()->ArrowElements()[0]->rect().height;
    EXPECT_NEAR(Popup()->ContainerIntentSize().y, Offsets() + content + 24, 0.5);
    EXPECT_FLOAT_EQ(Popup()->ContainerIntentSize().x, 555);
    // The panel has really reached the computed size, which shows that the growth ran to its end.
    EXPECT_NEAR(Popup()->settings.rectContainerIntent->sizeDelta().y, Popup()->ContainerIntentSize().y, 0.5);
}

TEST_F(EnemyIntentPopupTest, AnEnemyWithoutIntentsHasTheOffsetsAndALongListStopsAtTheCap) {
    // Without rows the content is 0 and only the 24 of padding is added to the offsets.
    Open(0, {Enemy(0, {})});
    EXPECT_NEAR(Popup()->ContainerIntentSize().y, Offsets() + 24, 0.5);
    // The popup has to be hidden first, since opening it again while it is on top is ignored.
    auto hidden = controller->HidePopupAsync(PopupIndex::EnemyIntent);
    Step(30);
    // Twelve rows are enough to pass the limit, and the exact comparison shows that the height is
    // clamped to it.
    std::vector<std::string> many(12, "104");
    Open(0, {Enemy(0, many)});
    EXPECT_FLOAT_EQ(Popup()->ContainerIntentSize().y, EnemyIntentPopup::CONTAINER_INTENT_MAX_SIZE);
}

TEST_F(EnemyIntentPopupTest, StolenItemsStackAndTheSwitchShowsTheOtherEnemys) {
    // List positions 0 and 2 have items and position 1 has none, so the two taps below cover
    // folding the panel and unfolding it.
    Open(0, {Enemy(0, {"101"}, {1001, 1002}), Enemy(3, {"102"}), Enemy(1, {"104"}, {1003})});
    auto shown = StolenShown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FLOAT_EQ(platform::AsRect(&shown[0]->gameObject())->anchoredPosition().y, -110);
    // One pitch below the first: -110 - 216 = -326.
    EXPECT_FLOAT_EQ(platform::AsRect(&shown[1]->gameObject())->anchoredPosition().y, -326);
    // Two icons at 216 each.
    EXPECT_FLOAT_EQ(Popup()->settings.contentStolen->rect().height, 432);
    EXPECT_EQ(shown[0]->state().Amount(), -1);

    // To an enemy without items: the panel folds to x scale 0.
    Tap(*Avatars()[1]);
    EXPECT_EQ(Popup()->settings.containerSelections->CurrentSelection(), Avatars()[1]);
    EXPECT_FLOAT_EQ(Popup()->settings.rectContainerStolen->localScale().x, 0);
    // To one with an item: its icon shows and the panel grows back.
    Tap(*Avatars()[2]);
    // One icon only: filling the third pool also switched off the two icons of the first enemy,
    // which had stayed active in the folded panel.
    shown = StolenShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->state().ConfigId(), Id(1003));
    EXPECT_NEAR(Popup()->settings.rectContainerStolen->localScale().x, 1, 1e-3);
    // The highlighted avatar again changes nothing.
    Tap(*Avatars()[2]);
    EXPECT_EQ(StolenShown().size(), 1u);
}

// Covers the limit of three pools: an enemy past it logs an error and shows nothing, while the
// ones before it still work.
TEST_F(EnemyIntentPopupTest, FiveEnemiesShowNoStolenItemsPastTheThird) {
    std::vector<std::shared_ptr<Entity>> five;
    for (int i = 0; i < 5; ++i) five.push_back(Enemy(i, {"101"}, {1001}));
    // Created before the opening, because the error is logged during setup.
    platform::ConsoleCapture log;
    // Slot and list position are equal here, so selecting slot 4 asks for position 4, past the
    // last pool.
    Open(4, five);
    EXPECT_TRUE(log.Contains(platform::ConsoleLevel::Error, "Index: 4 out of range"));
    EXPECT_TRUE(StolenShown().empty());
    // The third pool was filled although its enemy was not shown, as setup makes icons for every
    // position that has a pool.
    EXPECT_EQ(Popup()->StolenElements()[2].size(), 1u);
    auto hidden = controller->HidePopupAsync(PopupIndex::EnemyIntent);
    Step(30);
    // Position 2 is the last one with a pool, so the same list now shows its icon.
    Open(2, five);
    EXPECT_EQ(StolenShown().size(), 1u);
}

TEST_F(EnemyIntentPopupTest, ASlotNamingNoEnemyShowsTheFirstAndTheCloseButtonHides) {
    platform::ConsoleCapture log;
    // No enemy stands in slot 5, so the popup warns once and falls back to the enemy in slot 0.
    Open(5, {Enemy(0, {"101"}), Enemy(3, {"102"})});
    EXPECT_EQ(log.Count(platform::ConsoleLevel::Warning), 1u);
    // The avatar row is given the slot of the enemy shown, not the 5 that was asked for.
    EXPECT_EQ(Popup()->settings.containerSelections->CurrentSelection(), Avatars()[0]);
    // A second opening while it is on top changes nothing.
    auto again = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
        PopupIndex::EnemyIntent,
        std::make_shared<State>(3, std::vector<std::shared_ptr<Entity>>{Enemy(3, {})}), {});
    Step(10);
    // Still the two enemies of the first opening; the second state had one.
    EXPECT_EQ(Popup()->PopupState().Enemies.size(), 2u);
    // The backdrop, below the panels.
    const auto corners = platform::AsRect(&Popup()->settings.btnHide->gameObject())->GetWorldCorners();
    // Aims 40 units in from a corner of the button, not at its centre as Tap does.
    pointer.Click({corners[0].x + 40, corners[0].y + 40});
    Step(30);
    EXPECT_NE(controller->GetTopPopup(), PopupIndex::EnemyIntent);
}

TEST_F(EnemyIntentPopupTest, AStolenIconOpensTheItemAndAnIntentButtonTheTooltip) {
    // Opened while the real controller is still the port; the recording one installed next would
    // not show the popup.
    Open(0, {Enemy(0, {"112"}, {1004})});
    // Records the request for the item popup, so the test can read the state passed along without
    // opening it.
    auto popups = std::make_shared<GameSystem::RecordingPopupController>();
    GameSystem::Port<GameSystem::IPopupController>::Install(popups);
    Tap(*StolenShown()[0]);
    auto info = popups->LastState<GameSystem::ItemInformationPopupState>(PopupIndex::ItemInformation);
    ASSERT_NE(info, nullptr);
    // Puts the real controller back for the rest of the test and for closing the root.
    controller->InstallAsPort();

    // The tooltip system has to exist before the tap, because the popup ignores the click without
    // one.
    platform::LayoutLoader::Instantiate("layouts/tooltip_layer");
    ASSERT_TRUE(
        Quendar::Core::Utils::TooltipSystem::Instance()->InitializeAsync({}).IsCompletedSuccessfully());
    auto* row = Popup()->IntentElements()[0];
    ASSERT_NE(row->state(), nullptr);
    // Bound only because SetUp linked a keyword to intent 112.
    ASSERT_TRUE(static_cast<bool>(row->state()->SubTooltipOnClick));
    EXPECT_TRUE(row->settings.btnSubTooltip->gameObject().activeInHierarchy());
    Tap(*row->settings.btnSubTooltip);
    auto* tooltip = Quendar::Core::Utils::TooltipSystem::Instance()->enemyIntentTooltip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_TRUE(tooltip->gameObject().activeInHierarchy());
}

// The two enemies are built from the same values, so the unequal result for the swapped list shows
// that identity and order count, not content. Equal states must also hash alike.
TEST(EnemyIntentPopupStateTest, EqualBySlotAndTheSameEnemiesInOrder) {
    auto a = std::make_shared<EnemyEntity>(EntityId::Empty, Id(0));
    auto b = std::make_shared<EnemyEntity>(EntityId::Empty, Id(0));
    const State one(1, {a, b});
    EXPECT_EQ(one, State(1, {a, b}));
    EXPECT_EQ(std::hash<State>{}(one), std::hash<State>{}(State(1, {a, b})));
    EXPECT_FALSE(one == State(1, {b, a}));
    EXPECT_FALSE(one == State(0, {a, b}));
}

}  // namespace
}  // namespace Game::RunUI
