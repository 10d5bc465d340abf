// The dialog and the materials row, on the ascension view's own instances of the shipped layouts.
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "meta_ui/ascension/container_ascend_dialog.h"
#include "meta_ui/ascension/container_materials.h"
#include "meta_ui/ascension/testing/ascension_fixture.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::Frontend::UI::View::AscendEquipment {
namespace {

using RetentionLayer::EquipmentMaterialTag;
using RetentionLayer::EquipmentRarity;
using Testing::AscensionFixture;
using DialogState = ContainerAscendDialog::State;
using Mode = ContainerAscendDialog::DialogShowMode;

// The tests drive the widgets frame by frame: Lay and LoadRow start a set-up, step the clock and
// check that it finished, and the tests then read the widgets' nodes. A failed ASSERT inside one
// of these helpers ends the helper, not the test.
class AscensionPartsTest : public AscensionFixture {
protected:
    void SetUp() override {
        AscensionFixture::SetUp();
        OpenAscension();
    }
    ContainerAscendDialog& Dialog() { return *ascend->containerAscendDialog; }
    ContainerMaterials& Row() { return *ascend->containerMaterials; }
    // Makes the two calls in the order the dialog needs: SetupAsync stores the state and the rows,
    // and OnShow lays out what it finds there. The set-up task is checked only after a frame has
    // passed, so the motions are already one frame in when Lay returns.
    void Lay(DialogState state, bool immediate) {
        auto setup = Dialog().SetupAsync(std::move(state), {});
        Dialog().OnShow(immediate);
        Step();
        ASSERT_TRUE(setup.IsCompletedSuccessfully());
    }
    static Meta::ContainerAscendDialog::StatList ThreeStats() {
        Meta::ContainerAscendDialog::StatList stats;
        stats.Add(StatType::Attack, 10, 12.5f);
        stats.Add(StatType::MaxHealth, 100, 130);
        stats.Add(StatType::CriticalDamage, 0.02f, 0.025f);
        return stats;
    }
    bool Active(platform::Component* c) { return c->gameObject().activeSelf(); }
    // Stands for a requirement not yet filled: index and guid are -1 and no callback is given, so
    // a tap on it has nothing to call.
    MaterialElementState Slot(int32_t configId, bool open, EquipmentFlag tag = EquipmentFlag::None) {
        return MaterialElementState(-1, open,
                                    Material(0, EquipmentModel(-1, configId, EquipmentRarity::Common)), tag);
    }
    // Without an item, from and to stay default-built, which the row treats as empty. With one,
    // the to piece carries the same id 101 at another rarity, and its presence is enough to switch
    // the prepare effect on.
    void LoadRow(std::vector<MaterialElementState> slots, bool ascendable, bool withItem = true) {
        MaterialElementState from, to;
        if (withItem) {
            from = MaterialElementState(
                -1, false, Material(0, EquipmentModel(1, 101, EquipmentRarity::Common)), EquipmentFlag::None);
            to = MaterialElementState(-1, false,
                                      Material(1, EquipmentModel(-1, 101, EquipmentRarity::Uncommon)),
                                      EquipmentFlag::None);
        }
        auto list = std::make_shared<const std::vector<MaterialElementState>>(std::move(slots));
        auto setup = Row().SetupMainMaterialAsync(ContainerMaterials::State(from, to, list, ascendable), {});
        Step(3);
        ASSERT_TRUE(setup.IsCompleted());
    }
};

TEST_F(AscensionPartsTest, TheEmptyDialogIsItsPaddingOrTheLowerLimit) {
    auto& dialog = Dialog();
    Lay(DialogState::Empty(), true);
    EXPECT_FALSE(Active(dialog.textName));
    EXPECT_FALSE(Active(dialog.textDescription));
    EXPECT_FLOAT_EQ(dialog.ContainerHeight(), dialog.minContainerSize);
    // Without the limit nothing is left to measure but the padding: no name, no rows and no
    // description give 0 + 20 = 20, which the first half of the test saw raised to
    // minContainerSize.
    dialog.isLimitContainerSize = false;
    Lay(DialogState::Empty(), true);
    EXPECT_FLOAT_EQ(dialog.ContainerHeight(), ContainerAscendDialog::kBottomPadding);
    EXPECT_FLOAT_EQ(dialog.rectContainer->sizeDelta().y, 20);
}

TEST_F(AscensionPartsTest, AShortPromptTakesTheLowerLimitAsItsMinimumHeight) {
    auto& dialog = Dialog();
    Lay(DialogState("", "Hi", Mode::Immediate), true);
    // Guards the next check: a prompt already taller than the limit would keep its own height, and
    // the rule would not be exercised.
    ASSERT_LT(dialog.textDescription->preferredHeight(), dialog.minContainerSize);
    EXPECT_FLOAT_EQ(dialog.layoutTextDescription->minHeight(), dialog.minContainerSize);
    // With a stat row the rule does not apply.
    Meta::ContainerAscendDialog::StatList one;
    one.Add(StatType::Attack, 1, 2);
    Lay(DialogState("", "Hi", Mode::Immediate, one), true);
    EXPECT_FLOAT_EQ(dialog.layoutTextDescription->minHeight(), dialog.textDescription->preferredHeight());
}

TEST_F(AscensionPartsTest, StatRowsComeInOneAfterAnotherAboveTheDescription) {
    auto& dialog = Dialog();
    Lay(DialogState("Sword", "New passive", Mode::Immediate, ThreeStats()), false);
    ASSERT_EQ(dialog.statElements().size(), 3u);
    EXPECT_EQ(dialog.textDescription->text(), "\nNew passive");
    // The rows share one height h and lie at 0, -h and -2h, so the description starts at -3h. The
    // name does not enter into it: it moves the scroll view, not what is inside.
    const float rowHeight = platform::AsRect(&dialog.statElements()[0]->gameObject())->rect().height;
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(platform::AsRect(&dialog.statElements()[i]->gameObject())->anchoredPosition().y,
                        -rowHeight * static_cast<float>(i));
    EXPECT_FLOAT_EQ(platform::AsRect(&dialog.textDescription->gameObject())->anchoredPosition().y,
                    -3 * rowHeight);
    EXPECT_EQ(dialog.statElements()[0]->textName->text(), "Attack");
    EXPECT_EQ(dialog.statElements()[0]->textToValue->text(), "12.5");
    EXPECT_EQ(dialog.statElements()[2]->textToValue->text(), "0.025");
    // Rows start at 0.07, 0.12 and 0.17 s (one frame has passed): at 0.1 s only the first moves.
    auto alpha = [&](int i) { return dialog.statElements()[i]->alphaContent->alpha(); };
    EXPECT_FLOAT_EQ(dialog.statElements()[1]->rectContent->anchoredPosition().x, 80);
    Step(5);  // 0.1 s
    // Six frames in, the first row is 0.03 s into its fade, while the second has 0.02 s left to
    // wait.
    EXPECT_GT(alpha(0), 0);
    EXPECT_EQ(alpha(1), 0);
    Step(3);  // 0.15 s
    EXPECT_GT(alpha(1), 0);
    EXPECT_EQ(alpha(2), 0);
    // 39 frames make 0.65 s, well past the last row's end at 0.17 + 0.22 = 0.39 s.
    Step(30);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(alpha(i), 1);
        EXPECT_FLOAT_EQ(dialog.statElements()[i]->rectContent->anchoredPosition().x, 0);
    }
    // The pool only grows: one stat later keeps three rows, two of them off.
    Meta::ContainerAscendDialog::StatList one;
    one.Add(StatType::Attack, 1, 2);
    Lay(DialogState("", "", Mode::Immediate, one), true);
    EXPECT_EQ(dialog.statElements().size(), 3u);
    EXPECT_FALSE(Active(dialog.statElements()[1]));
}

TEST_F(AscensionPartsTest, DoMoveRevealsTheDescriptionOverEightTenthsEvenWhenImmediate) {
    auto& dialog = Dialog();
    // Forty plain letters make the revealed count easy to work out: halfway through the 0.8 s, 20
    // are visible.
    const std::string text(40, 'a');
    Lay(DialogState("", text, Mode::DoMove), true);
    Step(23);  // 0.4 s with the frame of the set-up
    EXPECT_NEAR(dialog.textDescription->maxVisibleCharacters(), 20, 1);
    Step(30);
    EXPECT_EQ(dialog.textDescription->maxVisibleCharacters(), 40);
    Lay(DialogState("", text, Mode::Immediate), true);
    EXPECT_EQ(dialog.textDescription->maxVisibleCharacters(), 40);
}

TEST_F(AscensionPartsTest, ARingListsAttackFirstAndValuesAreInvariant) {
    const auto dialog = Meta::Operations::GetEquipmentDialog({1, 301, EquipmentRarity::Common});
    Lay(DialogState(std::get<0>(dialog), std::get<1>(dialog), std::get<2>(dialog)), true);
    EXPECT_EQ(Dialog().statElements()[0]->textName->text(), "Attack");
    EXPECT_EQ(Dialog().statElements()[1]->textName->text(), "CriticalDamage");
    for (const auto& [value, text] :
         std::vector<std::pair<float, std::string>>{{12.5f, "12.5"}, {100, "100"}, {0.025f, "0.025"}})
        EXPECT_EQ(StatElement::FormatValue(value), text);
    // Installing a copy of the current global locale changes nothing, but the call returns the old
    // one, which is kept to be put back.
    const std::locale before = std::locale::global(std::locale());
    try {
        // The named locale is built before it is installed, so when it does not exist the
        // exception leaves the global locale as it was and the test can be skipped.
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no German locale here";
    }
    // German writes a decimal comma, so a formatter that followed the global locale would give
    // 12,5.
    EXPECT_EQ(StatElement::FormatValue(12.5f), "12.5");
    // The global locale belongs to the whole process; left in place it would carry over into later
    // tests. EXPECT does not return on failure, so this line is reached either way.
    std::locale::global(before);
}

TEST_F(AscensionPartsTest, TheSlotRowWidensFromThreeSlotsAndShowsNoMoreThanItsElements) {
    const auto elements = Row().materialElements.size();
    for (const auto& [count, width] : std::vector<std::pair<size_t, float>>{{1, 725}, {2, 725}, {3, 900}}) {
        LoadRow(std::vector<MaterialElementState>(count, Slot(101, true, EquipmentFlag::ActiveDarken)),
                false);
        EXPECT_FLOAT_EQ(Row().rectMaterials->sizeDelta().x, width) << count;
        EXPECT_EQ(Row().CurrentStates().size(), count);
        for (size_t i = 0; i < elements; ++i) EXPECT_EQ(Row().materialElements[i]->IsShowing(), i < count);
        EXPECT_TRUE(Row().rectIconDecor->activeSelf());
    }
    // Two states more than there are elements: the surplus is dropped. This load also shows every
    // slot, which the empty load below depends on to prove that the flags survive it.
    LoadRow(std::vector<MaterialElementState>(elements + 2, Slot(101, true)), false);
    EXPECT_EQ(Row().CurrentStates().size(), elements);
    // No requirements: every slot off, their showing flags left as they were.
    LoadRow({}, false);
    for (auto* element : Row().materialElements) {
        EXPECT_FALSE(element->gameObject().activeSelf());
        EXPECT_TRUE(element->IsShowing());
    }
    EXPECT_FALSE(Row().rectIconDecor->activeSelf());
}

TEST_F(AscensionPartsTest, CardsAndGlowsFollowTheElementStates) {
    // The empty row: the from element glows, the to element shows nothing, both effects off.
    LoadRow({}, false, false);
    // The from and to states are both empty, so each element turns its own glow on; the row then
    // overrules the to element, because it is not ascendable.
    EXPECT_TRUE(Row().fromEquipment->glowObject->activeSelf());
    EXPECT_FALSE(Row().fromEquipment->equipment->gameObject().activeSelf());
    EXPECT_FALSE(Row().toEquipment->glowObject->activeSelf());
    EXPECT_FALSE(Row().IsPrepareEffectOn());
    EXPECT_FALSE(Row().IsCanAscendEffectOn());

    LoadRow({Slot(101, true, EquipmentFlag::ActiveDarken), MaterialElementState::Empty()}, false);
    EXPECT_TRUE(Row().IsPrepareEffectOn());
    auto* templ = Row().materialElements[0];
    EXPECT_TRUE(templ->equipment->gameObject().activeSelf());
    EXPECT_FALSE(templ->glowObject->activeSelf());
    EXPECT_TRUE(Row().materialElements[1]->glowObject->activeSelf());
    EXPECT_TRUE(Row().fromEquipment->equipment->gameObject().activeSelf());
    EXPECT_FALSE(Row().toEquipment->glowObject->activeSelf());

    // The last slot filled: the can-ascend effect fades in; the to element's glow is the row's.
    int taps = 0;
    MaterialElementState filled(
        3, false, Material(0, EquipmentModel(7, 101, EquipmentRarity::Common)), EquipmentFlag::None,
        [&taps](int32_t index, int32_t guid, platform::RectTransform*) { taps += index == 3 && guid == 7; });
    Row().SetupSubMaterial(0, filled, true);
    Step(12);
    EXPECT_TRUE(Row().IsCanAscendEffectOn());
    EXPECT_FLOAT_EQ(Row().alphaEffectAscentable->alpha(), 1);
    EXPECT_FALSE(Row().toEquipment->glowObject->activeSelf());
    EXPECT_EQ(Row().CurrentStates()[0], filled);
    TapSlot(0);
    EXPECT_EQ(taps, 1);
    // Putting the template back also replaces the state that holds the callback, so the tap below
    // has nothing to call.
    Row().SetupSubMaterial(0, Slot(101, true), false);
    // Ten frames, about 0.17 s, outlast the 0.12 s fade whose end switches the node off.
    Step(10);
    EXPECT_FALSE(Row().rectEffectAscendable->gameObject().activeSelf());
    // A template slot's tap does nothing; a slot outside the elements only switches the effect off.
    TapSlot(0);
    EXPECT_EQ(taps, 1);
    // True is passed on purpose: with no such slot the flag is ignored and the effect goes off.
    Row().SetupSubMaterial(99, filled, true);
    EXPECT_FALSE(Row().IsCanAscendEffectOn());
}

TEST_F(AscensionPartsTest, ATrailToASlotOutsideTheRowIsLoggedAndFliesNothing) {
    platform::ConsoleCapture capture;
    // The index is rejected before the source is looked at, so null will do here.
    Row().ShowTrailSubMaterial(7, nullptr);
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error, "Invalid selection index: 7"));
    EXPECT_FALSE(Row().raycastTrail->activeSelf());
    EXPECT_FALSE(Row().trailElement->gameObject().activeSelf());
}

}  // namespace
}  // namespace Game::Frontend::UI::View::AscendEquipment
