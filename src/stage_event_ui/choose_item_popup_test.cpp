// The item chooser from its shipped layout through the real popup controller, driven by the
// scripted pointer: its four layouts, what each tap sends, the rarity filter, the marks and the
// long press.
#include "stage_event_ui/choose_item_popup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/audio/g_audio.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/mode/ports/toast_notification.h"
#include "stage_event_ui/testing/stage_event_popup_fixture.h"
#include "widgets/button_general.h"
#include "widgets/rarity_toggle_control.h"

namespace Game::StageEventPopups {
namespace {

using Navigation::Popup::PopupIndex;

struct ChooserSilentSfx : Quendar::Audio::ISfxPlayer {
    void PlayAudio(Quendar::Audio::CoreSfxId) override {}
};

// Records each list it is given and answers with a finished task, so a test can read the result
// right after a tap. An empty list is recorded too, which lets a test tell "sent nothing chosen"
// from "sent nothing".
class ChooserSelector final : public ISelectorAsync<int32_t> {
public:
    platform::Task<> SelectAsync(const std::vector<int32_t>& options, platform::CancellationToken) override {
        sent.push_back(options);
        return platform::CompletedTask();
    }
    // One entry per SelectAsync call, oldest first. The inner vector is the list exactly as it was
    // passed.
    std::vector<std::vector<int32_t>> sent;
};

// Stores each reported pair of list position and item id, so a test can check both what was held
// and how often.
class ChooserHolding final : public IItemHoldingController {
public:
    void OnHolding(int32_t itemIndex, const Id& itemId) override { held.emplace_back(itemIndex, itemId); }
    std::vector<std::pair<int32_t, Id>> held;
};

class ChooseItemPopupTest : public Testing::StageEventPopupFixture {
protected:
    // The toast port and the sound player are global, so both are in place before the popup opens
    // and any tap can reach them.
    void SetUp() override {
        UiFixture::SetUp();
        ToastNotification::Install(toasts);
        Quendar::Audio::GAudio::Initialize(std::make_shared<ChooserSilentSfx>());  // the toggles click
        OpenRoot({PopupIndex::ChooseItem});
    }
    // Takes the global ports down again before the base fixture goes, so the next test does not
    // inherit these recorders.
    void TearDown() override {
        ToastNotification::Uninstall();
        Quendar::Audio::GAudio::ResetForTesting();
        StageEventPopupFixture::TearDown();
    }
    // Uncommon 0, Rare 1, Common 2, Rare 3, and an Epic 4 that cannot be chosen.
    std::shared_ptr<ChooseItemPopupState> StateOf(bool filter, bool button) {
        // A new state on every call, so a test may change its copy, by adding or clearing items,
        // before it hands it to Open.
        auto state = std::make_shared<ChooseItemPopupState>();
        state->titlePopup = "Available items";
        state->requirementTitle = "Offer an item";
        // The order of ids sets the positions the tests use as itemIndex: 1001 is item 0, 1005 is
        // 1, 1003 is 2 and 1023 is 3. The locked token pushed afterwards becomes item 4.
        for (int id : {1001, 1005, 1003, 1023})
            state->items.push_back(SelectionToken::FromItemConfigId(Id(id), 0, 1, true));
        state->items.push_back(SelectionToken::FromItemConfigId(Id(1002), 0, 1, false));
        state->selectorAsync = &selector;
        state->isRarityFilterOption = filter;
        state->isShowButton = button;
        state->buttonTitle = "Confirm";
        return state;
    }
    // Shows the popup and runs simulated time until the show has finished. The assertion sits
    // after the run because the returned task needs those frames to complete.
    void Open(std::shared_ptr<ChooseItemPopupState> state) {
        auto shown = GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            PopupIndex::ChooseItem, std::move(state), {});
        // The icons rise in after the panel's show.
        Run(1.2);
        ASSERT_TRUE(shown.IsCompletedSuccessfully());
    }
    // Looks the popup up afresh on each call, so no test keeps a pointer across a hide and a
    // second show. Open must have run first.
    ChooseItemPopup& Popup() {
        ChooseItemPopup* popup = nullptr;
        controller->TryGetPopup(PopupIndex::ChooseItem, popup);
        return *popup;
    }
    // Takes a position in the whole list, not in the filtered view. The item must be on show: one
    // that the rarity filter hides has no element.
    ChooseItemElement& Icon(int32_t itemIndex) {
        auto* element = Popup().ElementFor(itemIndex);
        EXPECT_NE(element, nullptr) << "no icon shows item " << itemIndex;
        return *element;
    }
    void TapIcon(int32_t itemIndex) { Tap(Icon(itemIndex)); }
    // The toggles are found by the numeric value of the rarity. The extra second lets the grid
    // settle after filtering before the test looks for icons again.
    void TapRarity(Rarity rarity) {
        Tap(*Popup().settings.filterToggleControl->toggleFilters[static_cast<size_t>(rarity)]->toggle);
        Run(1);
    }
    // Reads the grey look from the image's tone effect, the visible sign that confirm has no
    // pending choice.
    bool Greyed() { return Popup().settings.btnChoose->settings.btnImage->toneIntensity() > 0; }
    bool Marked(int32_t itemIndex) {
        return Icon(itemIndex).choose.selectedObject->gameObject().activeSelf();
    }

    ChooserSelector selector;
    std::shared_ptr<RecordingToastNotification> toasts = std::make_shared<RecordingToastNotification>();
};

TEST_F(ChooseItemPopupTest, EachLayoutPlacesTheGridFilterAndButton) {
    struct Case {
        bool filter, button;
        float bottom;
        float filterY;
    };
    const Case cases[] = {
        {true, true, 385, 200}, {false, true, 225, 200}, {true, false, 195, 40}, {false, false, 40, 40}};
    for (const auto& c : cases) {
        // Names the case in any failure as filter/button, so "1/0" is the layout with the filter
        // but no button.
        SCOPED_TRACE(std::to_string(c.filter) + "/" + std::to_string(c.button));
        Open(StateOf(c.filter, c.button));
        auto& s = Popup().settings;
        // Only the bottom edge of the grid moves between layouts, making room for what lies under
        // it. The top stays at -200 and the sides at 0 in all four.
        EXPECT_FLOAT_EQ(s.rectItemContent->offsetMin().y, c.bottom);
        EXPECT_FLOAT_EQ(s.rectItemContent->offsetMax().y, -200);
        EXPECT_FLOAT_EQ(s.rectItemContent->offsetMin().x, 0);
        EXPECT_FLOAT_EQ(s.rectItemContent->offsetMax().x, 0);
        // The filter sits at 200 when the button is below it and drops to 40 without it. The
        // position is checked even in the layouts where the filter is inactive.
        EXPECT_FLOAT_EQ(s.rectFilter->anchoredPosition().y, c.filterY);
        EXPECT_EQ(s.rectFilter->gameObject().activeSelf(), c.filter);
        EXPECT_EQ(s.rectButton->gameObject().activeSelf(), c.button);
        EXPECT_EQ(s.rectBackButton->gameObject().activeSelf(), c.button);
        EXPECT_EQ(s.titleText->text(), "Available items");
        EXPECT_EQ(s.descriptionText->text(), "Offer an item");
        // Each case hides the popup again, so the next Open starts a new show with its own state.
        // The loop stops if the hide has not finished.
        auto hidden =
            GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::ChooseItem, {});
        Run(0.5);
        ASSERT_TRUE(hidden.IsCompletedSuccessfully());
    }
}

TEST_F(ChooseItemPopupTest, WithoutTheButtonATapChoosesAtOnceAndALockedItemSendsNothingChosen) {
    Open(StateOf(false, false));
    // The item that cannot be chosen: an empty list, no mark.
    TapIcon(4);
    Run(0.1);
    ASSERT_EQ(selector.sent.size(), 1u);
    EXPECT_TRUE(selector.sent[0].empty());
    EXPECT_FALSE(Marked(4));
    EXPECT_EQ(Popup().CurrentElement(), nullptr);
    // The locked item is shaded while a selectable one, here item 2, has no shade at all.
    EXPECT_GT(Icon(4).ShadeEffect()->colorIntensity(), 0);
    EXPECT_EQ(Icon(2).ShadeEffect()->colorIntensity(), 0);
    TapIcon(2);
    // The earlier empty answer does not block a later one: the tap on item 2 arrives as a second,
    // separate call.
    ASSERT_EQ(selector.sent.size(), 2u);
    EXPECT_EQ(selector.sent[1], std::vector<int32_t>{2});
}

TEST_F(ChooseItemPopupTest, TheConfirmButtonSendsThePendingChoiceOrSaysNoneIsChosen) {
    Open(StateOf(false, true));
    EXPECT_TRUE(Greyed());
    EXPECT_EQ(Popup().settings.btnChoose->settings.textTitle->text(), "Confirm");
    Tap(*Popup().settings.btnChoose->Btn());
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0], ToastNotification::State(kChooseItemNotSelected, 0.5f, ToastStyle::Box));
    // Chosen, then tapped again: no choice, the button grey, confirm says so again.
    TapIcon(1);
    EXPECT_FALSE(Greyed());
    EXPECT_TRUE(Marked(1));
    // A second tap on the same icon works as a toggle, taking back the mark and the pending choice
    // without sending anything.
    TapIcon(1);
    EXPECT_TRUE(Greyed());
    EXPECT_FALSE(Marked(1));
    Tap(*Popup().settings.btnChoose->Btn());
    EXPECT_EQ(toasts->shown.size(), 2u);
    EXPECT_TRUE(selector.sent.empty());
    // Another item moves the mark; confirm sends it.
    TapIcon(0);
    TapIcon(3);
    EXPECT_FALSE(Marked(0));
    EXPECT_TRUE(Marked(3));
    // Tapping 0 and then 3 leaves a single pending choice, so confirm sends {3} and not {0, 3}.
    Tap(*Popup().settings.btnChoose->Btn());
    ASSERT_EQ(selector.sent.size(), 1u);
    EXPECT_EQ(selector.sent[0], std::vector<int32_t>{3});
}

TEST_F(ChooseItemPopupTest, TheRarityFilterSendsPositionsInTheWholeList) {
    Open(StateOf(true, true));
    TapIcon(0);
    EXPECT_EQ(Popup().CurrentItemIndex(), 0);
    TapRarity(Rarity::Rare);
    // The filter clears the pending choice; the second Rare shown is item 3 of the list.
    EXPECT_EQ(Popup().CurrentItemIndex(), -1);
    EXPECT_TRUE(Greyed());
    // Items 1 and 3 are the Rare ones, so two states remain and item 0 has no element.
    ASSERT_EQ(Popup().FilterItemStates().size(), 2u);
    EXPECT_EQ(Popup().ElementFor(0), nullptr);
    TapIcon(3);
    Tap(*Popup().settings.btnChoose->Btn());
    ASSERT_EQ(selector.sent.size(), 1u);
    // Item 3 is the second icon in the filtered grid. An answer of {1} here would mean the popup
    // had sent the position in the filtered view.
    EXPECT_EQ(selector.sent[0], std::vector<int32_t>{3});
    // The last toggle off: every item again, no choice.
    TapIcon(1);
    TapRarity(Rarity::Rare);
    EXPECT_EQ(Popup().FilterItemStates().size(), 5u);
    EXPECT_EQ(Popup().CurrentItemIndex(), -1);
    EXPECT_EQ(Popup().CurrentItemId(), Id::Invalid);
    EXPECT_TRUE(Greyed());
}

// The current item is matched by id, so items 1 and 5, both 1005, are marked. It is not a pending
// choice: the id is set but the index stays -1.
TEST_F(ChooseItemPopupTest, TheCurrentItemMarksEveryTokenSharingIt) {
    auto state = StateOf(false, false);
    state->items.push_back(SelectionToken::FromItemConfigId(Id(1005), 1, 1, true));
    state->currentItemId = Id(1005);
    Open(state);
    EXPECT_TRUE(Marked(1));
    EXPECT_TRUE(Marked(5));
    EXPECT_FALSE(Marked(0));
    EXPECT_EQ(Popup().CurrentItemId(), Id(1005));
    EXPECT_EQ(Popup().CurrentItemIndex(), -1);
}

TEST_F(ChooseItemPopupTest, AHoldReachesTheHoldingController) {
    ChooserHolding holding;
    auto state = StateOf(true, true);
    state->itemHoldingController = &holding;
    Open(state);
    const auto centre = platform::ScriptedPointer::CenterOf(*platform::AsRect(&Icon(3).gameObject()));
    // Presses without lifting and runs 0.4 s, past the hold time, so the report must come while
    // the finger is still down.
    pointer.Down(centre);
    Run(0.4);
    // The hold ended at 0.3 s, before the finger lifts (whether the lift then also clicks is the
    // input manager's call, which this fixture leaves out).
    ASSERT_EQ(holding.held.size(), 1u);
    EXPECT_EQ(holding.held[0].first, 3);
    EXPECT_EQ(holding.held[0].second, Id(1023));
    EXPECT_TRUE(selector.sent.empty());
    pointer.Up(centre);
    Run(0.1);
    // Lifting the finger must not report the same hold a second time.
    EXPECT_EQ(holding.held.size(), 1u);
}

TEST_F(ChooseItemPopupTest, AnEmptyListShowsThePlaceholder) {
    auto state = StateOf(false, false);
    state->items.clear();
    Open(state);
    EXPECT_TRUE(Popup().settings.containerItem->grid.emptyItem->activeSelf());
    EXPECT_TRUE(Popup().BaseItemStates().empty());
}

}  // namespace
}  // namespace Game::StageEventPopups
