// The character status popup from its shipped row, through the real popup controller and the
// scripted pointer: the icons' order and delays, the card over a tapped icon, the close button's
// two steps and the refresh on top.
#include "run_ui/popups/character_status/character_status_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/passive_config.h"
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
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/entities/passive.h"
#include "run/services/ports/service_port.h"
#include "run_ui/popups/character_status/character_status_layout_readers.h"
#include "run_ui/popups/character_status/status_effect_collection.h"
#include "run_ui/popups/character_status/status_effect_element.h"
#include "run_ui/popups/rows/status_keyword_element.h"
#include "run_ui/popups/tooltips/keyword_tooltip.h"
#include "run_ui/popups/tooltips/tooltips_layout_readers.h"
#include "widgets/economy_tooltip_layout_readers.h"
#include "widgets/effect_collection.h"

namespace Game::RunUI {
namespace {

using Navigation::Popup::PopupIndex;
using State = GameSystem::CharacterStatusPopupState;
using Passives = platform::OrderedMap<int32_t, std::shared_ptr<Passive>>;

// Ignores each play request, so the popup's code can ask for a sound while the tests need no audio
// device.
struct SilentSfx : Quendar::Audio::ISfxPlayer {
    void PlayAudio(Quendar::Audio::CoreSfxId) override {}
};

// Each test starts from freshly installed tables, registered layout readers and an open popup
// root. Show only starts an opening, and Open also steps until it has finished. Tap and
// TapBackdrop click at a position through the pointer instead of calling handlers, so the tests
// also cover which part receives the click.
class CharacterStatusPopupTest : public platform::testing::UiFixture,
                                 protected Navigation::Common::Testing::ShippedPopupRoot {
protected:
    // The order matters: OpenShippedRoot comes last because the audio player, the tables and the
    // layout readers must be installed before a popup is built from its layout.
    // ASSERT_NO_FATAL_FAILURE is needed since a fatal check inside the helper would otherwise
    // leave only the helper, not SetUp.
    void SetUp() override {
        UiFixture::SetUp();
        Quendar::Audio::GAudio::Initialize(std::make_shared<SilentSfx>());
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        Config::Loader::Install(std::make_shared<Config::TableSet>(*Config::Loader::BuildSet(store)));
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        Navigation::Common::RegisterCommonLayoutReaders();
        RegisterCharacterStatusLayoutReaders();
        RegisterTooltipsLayoutReaders();
        Widgets::RegisterEconomyTooltipLayoutReaders();
        ASSERT_NO_FATAL_FAILURE(OpenShippedRoot({PopupIndex::CharacterStatus}));
    }
    // The popup root closes first, while the tables, audio and readers it may use are still
    // installed, and the base fixture goes last. The resets are static state that outlives the
    // fixture, so whatever was left here would reach the next test.
    void TearDown() override {
        CloseShippedRoot();
        Quendar::Core::Utils::TooltipSystem::ResetForTesting();
        Config::Loader::ResetForTesting();
        Quendar::Audio::GAudio::ResetForTesting();
        platform::LayoutLoader::ResetForTesting();
        UiFixture::TearDown();
    }

    // Writes CurrentStack directly instead of going through TryAdd, so no instances are added.
    // That suits passives shown as a single icon, whose number is read from CurrentStack.
    static std::shared_ptr<Passive> Make(PassiveType type, int32_t id, int32_t stack) {
        auto passive = std::make_shared<Passive>(type, id, "");
        passive->stackManager.CurrentStack = stack;
        return passive;
    }
    // Strength 3 then Poison 1, as the HUD builds it: buffs first.
    static Passives HeroEffects() {
        Passives passives;
        // The map keeps insertion order and the row follows it, so 201 becomes icon 0 and 301 icon
        // 1. The tests index Icons() on that basis.
        passives.insert_or_assign(201, Make(PassiveType::Buff, 201, 3));
        passives.insert_or_assign(301, Make(PassiveType::Debuff, 301, 1));
        return passives;
    }
    // Asks the controller through its port, as the game would, and hands back the running task.
    // The caller must step the fixture before it checks for completion. The state is for character
    // 1.
    platform::Task<> Show(Passives passives) {
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::CharacterStatus, std::make_shared<State>(Id(1), std::move(passives)), {});
    }
    // Returns void because gtest's fatal assertions need that. The 60 steps have to cover the
    // whole opening, since the task is checked right after them.
    void Open(Passives passives) {
        auto shown = Show(std::move(passives));
        Step(60);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    CharacterStatusPopup* Popup() {
        CharacterStatusPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::CharacterStatus, popup);
        return popup;
    }
    // Returns the icons in the order the hierarchy gives them, without filtering by active state.
    // A test that wants only the visible ones checks activeSelf itself.
    std::vector<StatusEffectElement*> Icons() {
        std::vector<StatusEffectElement*> icons;
        for (auto* icon :
             Popup()->settings.effectCollection->gameObject().GetComponentsInChildren<StatusEffectElement>())
            icons.push_back(icon);
        return icons;
    }
    // Clicks the centre of the part's rectangle, then steps 30 times so that the card and the
    // scale tweens have settled before the test reads them.
    void Tap(platform::Component& part) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part.gameObject())));
        Step(30);
    }
    // The close button covers the area behind the row, so its centre could lie under an icon or
    // the card. The click goes 30 in and 30 down from the top left corner instead.
    void TapBackdrop() {
        const auto corners = platform::AsRect(&Popup()->settings.btnClose->gameObject())->GetWorldCorners();
        pointer.Click({corners[1].x + 30, corners[1].y - 30});
        Step(30);
    }

    platform::ScriptedPointer pointer;
};

TEST_F(CharacterStatusPopupTest, BuffsThenDebuffsWithTheirStacksAppearOneAfterAnother) {
    Open(HeroEffects());
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->CurrentState()->configId, 201);
    EXPECT_EQ(icons[0]->settings.stackText->text(), "3");
    EXPECT_EQ(icons[1]->CurrentState()->configId, 301);
    EXPECT_EQ(icons[1]->settings.stackText->text(), "1");
    // The delay grows with the sibling index: 0.15 + 0.08 × 0 = 0.15 for the first icon and 0.15 +
    // 0.08 × 1 = 0.23 for the second.
    EXPECT_FLOAT_EQ(icons[0]->ShowDelay(), 0.15f);
    EXPECT_FLOAT_EQ(icons[1]->ShowDelay(), 0.23f);
    EXPECT_FALSE(Popup()->IsShowingKeyword());
}

TEST_F(CharacterStatusPopupTest, AnIconShowsItsCardAndTheCloseButtonClosesCardThenPopup) {
    Open(HeroEffects());
    // Kept across the taps, so that the same icon can be checked both when it grows and when it
    // shrinks back.
    auto* strength = Icons()[0];
    Tap(*strength);
    ASSERT_TRUE(Popup()->IsShowingKeyword());
    EXPECT_EQ(Popup()->CurrentEffectId(), 201);
    auto* card = Popup()->settings.currentKeyword;
    EXPECT_TRUE(card->gameObject().activeSelf());
    // A fatal check, because the next line dereferences the state.
    ASSERT_NE(card->state(), nullptr);
    EXPECT_EQ(card->state()->KeywordData.Id, Id(201));
    EXPECT_NEAR(strength->transform().localScale().x, CharacterStatusPopup::kIconScale, 1e-3);
    // The card sits its own height + 24 over the row; the arrow stays on the icon.
    auto* rect = platform::AsRect(&card->gameObject());
    // For a card 300 high this expects y = 324.
    EXPECT_NEAR(rect->anchoredPosition().y, rect->rect().height + 24, 0.5);
    EXPECT_NEAR(Popup()->settings.rectArrowKeyword->position().x, strength->transform().position().x, 1.5);

    // Another icon: the first shrinks back, the card follows.
    Tap(*Icons()[1]);
    EXPECT_EQ(Popup()->CurrentEffectId(), 301);
    EXPECT_NEAR(strength->transform().localScale().x, 1, 1e-3);
    // The same icon again closes the card.
    platform::ConsoleCapture log;
    // The capture starts after the earlier taps, so the message must come from this one.
    Tap(*Icons()[1]);
    EXPECT_FALSE(Popup()->IsShowingKeyword());
    EXPECT_TRUE(log.Contains(platform::ConsoleLevel::Log, "This keyword has been shown"));
    EXPECT_NEAR(Icons()[1]->transform().localScale().x, 1, 1e-3);

    // A card has to be open again for the two steps to show: the first backdrop tap uses itself up
    // on the card and leaves the popup on top, and the second finds no card and closes the popup.
    Tap(*Icons()[0]);
    TapBackdrop();
    EXPECT_FALSE(Popup()->IsShowingKeyword());
    EXPECT_EQ(controller->GetTopPopup(), PopupIndex::CharacterStatus);
    TapBackdrop();
    EXPECT_NE(controller->GetTopPopup(), PopupIndex::CharacterStatus);
}

TEST_F(CharacterStatusPopupTest, TheCardStaysInsideTheCanvasAndScrollingClosesIt) {
    Open(HeroEffects());
    // As if the icon stood at the canvas's left edge.
    Popup()->OnClickEffect(201, {0, 300});
    Step(2);
    auto* card = platform::AsRect(&Popup()->settings.currentKeyword->gameObject());
    const auto corners = card->GetWorldCorners();
    const auto canvas = platform::AsRect(&Popup()->settings.btnClose->gameObject())->GetWorldCorners();
    // The margin of 24 is in layout units of a canvas 1080 wide, while the corners are in world
    // units. If the canvas is 540 wide in the world, the card must start at least 24 × 540 / 1080
    // = 12 from its left edge; the 0.5 allows for rounding.
    EXPECT_GE(corners[0].x - canvas[0].x, 24 * (canvas[2].x - canvas[0].x) / 1080 - 0.5f);
    // The arrow does not move in with the card: it stays at the tapped x of 0.
    EXPECT_NEAR(Popup()->settings.rectArrowKeyword->position().x, 0, 0.5);

    // Moving the row would leave the card pointing at the wrong place, so any scroll is expected
    // to close the card but not the popup.
    Popup()->settings.effectScrollRect->SetHorizontalNormalizedPosition(0.5f);
    Step(2);
    EXPECT_FALSE(Popup()->IsShowingKeyword());
    EXPECT_EQ(controller->GetTopPopup(), PopupIndex::CharacterStatus);
}

TEST_F(CharacterStatusPopupTest, AnOpeningOnTopRefreshesWithTheCardClosed) {
    Open(HeroEffects());
    Tap(*Icons()[0]);
    Passives more = HeroEffects();
    more.insert_or_assign(302, Make(PassiveType::Debuff, 302, 5));
    // The popup is already on top, so this second request takes the refresh path. The card opened
    // above must not survive it, because its icon may now stand for another passive.
    auto again = Show(std::move(more));
    Step(30);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_FALSE(Popup()->IsShowingKeyword());
    EXPECT_EQ(Popup()->PopupState().Passives.size(), 3u);
    int active = 0;
    // Each bool adds 0 or 1, so this counts the switched-on icons: two from the first opening and
    // one for 302.
    for (auto* icon : Icons()) active += icon->gameObject().activeSelf();
    EXPECT_EQ(active, 3);
    EXPECT_TRUE(Popup()->settings.alphaContent->interactable());
}

TEST_F(CharacterStatusPopupTest, TheCardsButtonOpensTheKeywordTooltipWithThePassive) {
    Open(HeroEffects());
    // The tooltip layer is not among the popups opened by the fixture. It must be instantiated
    // before Instance() is used, and its initialization is expected to finish at once, with no
    // steps in between.
    platform::LayoutLoader::Instantiate("layouts/tooltip_layer");
    ASSERT_TRUE(
        Quendar::Core::Utils::TooltipSystem::Instance()->InitializeAsync({}).IsCompletedSuccessfully());
    Tap(*Icons()[0]);
    auto* card = Popup()->settings.currentKeyword;
    // An empty function here would leave the card's button with nothing to call, and the tap below
    // would fail for a less obvious reason.
    ASSERT_TRUE(static_cast<bool>(card->state()->SubTooltipOnClick));
    Tap(*card->settings.btnSubTooltip);
    // The cast gives null both for a missing tooltip and for one of another type, so one assertion
    // covers the two cases.
    auto* tooltip =
        dynamic_cast<KeywordTooltip*>(Quendar::Core::Utils::TooltipSystem::Instance()->keywordTooltip());
    ASSERT_NE(tooltip, nullptr);
    // Checks the whole parent chain, since a tooltip under a switched-off parent would not be
    // visible.
    EXPECT_TRUE(tooltip->gameObject().activeInHierarchy());
}

// Needs no fixture: the record is built by hand with hasMultipleInstance set, and only the static
// FromPassives is called, with an empty click callback.
TEST(StatusEffectCollectionTest, APassiveOfSeveralInstancesGivesOneIconPerInstance) {
    auto record = std::make_shared<Config::PassiveRecord>();
    record->id = 305;
    record->hasMultipleInstance = true;
    auto several = std::make_shared<Passive>(PassiveType::Debuff, record, 305, "");
    ASSERT_TRUE(several->HasMultipleInstance());
    // Three counts from three different sources, so that the stack manager has a reason to keep
    // them apart.
    for (const auto& [count, source] : std::vector<std::pair<int32_t, int64_t>>{{2, 1}, {4, 2}, {1, 3}})
        ASSERT_TRUE(several->stackManager.TryAdd(count, false, "hit", EntityId(source)));
    auto one = std::make_shared<Passive>(PassiveType::Buff, 201, "");
    one->stackManager.CurrentStack = 3;
    Passives passives;
    passives.insert_or_assign(201, one);
    passives.insert_or_assign(305, several);
    const auto state = StatusEffectCollection::FromPassives(passives, {});
    // The instances are read back instead of assuming one per TryAdd. The test only insists on
    // more than one, then expects the row to repeat them in order after the single buff: three
    // instances would give 1 + 3 = 4 items.
    const auto& instances = several->stackManager.Stacks();
    ASSERT_GT(instances.size(), 1u);
    ASSERT_EQ(state.items.size(), 1 + instances.size());
    EXPECT_EQ(state.items[0].configId, 201);
    EXPECT_EQ(state.items[0].stack, 3);
    int32_t total = 0;
    for (size_t i = 0; i < instances.size(); ++i) {
        EXPECT_EQ(state.items[1 + i].configId, 305);
        EXPECT_EQ(state.items[1 + i].stack, instances[i].count);
        total += state.items[1 + i].stack;
    }
    // Splitting the passive over several icons must neither lose nor double stacks.
    EXPECT_EQ(total, several->stackManager.CurrentStack);
}

// The two passives serve only as distinct objects; equality is about the id, the entries and their
// order.
TEST(CharacterStatusPopupStateTest, EqualByIdAndTheSamePassivesInOrder) {
    auto a = std::make_shared<Passive>(PassiveType::Buff, -1, "x");
    auto b = std::make_shared<Passive>(PassiveType::Buff, -1, "y");
    Passives ab, ba;
    ab.insert_or_assign(1, a);
    ab.insert_or_assign(2, b);
    // The same pairs as in ab, inserted the other way round, so that only the order differs.
    ba.insert_or_assign(2, b);
    ba.insert_or_assign(1, a);
    EXPECT_EQ(State(Id(1), ab), State(Id(1), ab));
    // Equal states must hash alike. Nothing is asked of the hashes of unequal states, since they
    // may collide.
    EXPECT_EQ(std::hash<State>{}(State(Id(1), ab)), std::hash<State>{}(State(Id(1), ab)));
    EXPECT_FALSE(State(Id(1), ab) == State(Id(1), ba));
    EXPECT_FALSE(State(Id(1), ab) == State(Id(2), ab));
}

}  // namespace
}  // namespace Game::RunUI
