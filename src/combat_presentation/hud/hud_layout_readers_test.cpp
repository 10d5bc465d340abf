/*
 * Loads the HUD's real layouts from the source tree's assets and checks that their fields are
 * bound, that the spell card sizes itself from its content, and that the day track hides and shows
 * properly. One more test builds a broken layout from inline JSON to check the error it gives. The
 * tests share a fixture that registers the readers first, and they advance animations by stepping
 * frames by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "combat_presentation/hud/button_game_speed.h"
#include "combat_presentation/hud/cast_spell_panel.h"
#include "combat_presentation/hud/chest_panel.h"
#include "combat_presentation/hud/container_day.h"
#include "combat_presentation/hud/cooldown_element.h"
#include "combat_presentation/hud/hud_layout_readers.h"
#include "combat_presentation/hud/icon_day_element.h"
#include "combat_presentation/hud/recruit_phase_panel.h"
#include "combat_presentation/hud/spell_container.h"
#include "combat_presentation/hud/spell_element.h"
#include "combat_presentation/hud/warning_enemy_panel.h"
#include "kit/ui/global_tooltip_controller.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::Hud {
namespace {

// Gives each test a canvas to build under, the asset root and the registered readers. The tooltip
// controller is global state, so it is reset on both sides of a test to keep one test's tooltip
// out of the next.
class HudLayoutTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The root must be set before Make is called, since layout addresses such as
        // "layouts/hud_day_track" are looked up beneath it.
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        RegisterHudLayoutReaders();
        Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
    }
    void TearDown() override {
        Quendar::Core::Utils::GlobalTooltipController::ResetForTesting();
        UiFixture::TearDown();
    }
    // Instantiates the layout under the canvas and returns the component found on the layout's
    // root object, so T must sit on the root and not on a child. The check is an EXPECT because a
    // fatal ASSERT cannot be used in a function that returns a value.
    template <class T>
    T* Make(const char* address) {
        platform::GameObject* made = platform::LayoutLoader::Instantiate(address, canvasObject);
        T* component = made->GetComponent<T>();
        EXPECT_NE(component, nullptr) << address;
        return component;
    }
};

// Every panel gets its own scope, so the short name s can be reused. Pointers that are
// dereferenced later are checked with ASSERT, which ends the test before a null is followed; the
// others use EXPECT, so that one run reports several unbound parts.
TEST_F(HudLayoutTest, EveryPanelsLayoutBindsEachPartItUses) {
    {
        auto& s = Make<SpellContainer>(kSpellBarLayout)->settings;
        EXPECT_TRUE(s.groupEventSpell && s.groupCombatSpell);
        for (SpellElement* button :
             {s.stageEventSpells[0], s.stageEventSpells[1], s.combatSpells[0], s.combatSpells[1]}) {
            ASSERT_NE(button, nullptr);
            const auto& b = button->settings;
            EXPECT_TRUE(b.icon && b.effectIcon && b.cooldownText && b.btnOnClick);
        }
        // Two keys pointing at the same node would pass the null checks above, so the groups are
        // also compared with each other.
        EXPECT_NE(s.stageEventSpells[0], s.combatSpells[0]);
    }
    {
        auto& s = Make<CastSpellPanel>(kCastSpellPanelLayout)->settings;
        EXPECT_TRUE(s.alphaContent && s.rectContent && s.rectTitle && s.rectCooldown &&
                    s.rectContainerButton && s.rectSelection && s.textTitle && s.textSpellDescription &&
                    s.bgAdventureObject && s.autoActivateObject);
        ASSERT_TRUE(s.initialCooldown && s.cooldown && s.btnActivate);
        // The card shows two cooldown lines side by side, which needs two separate elements.
        EXPECT_NE(s.initialCooldown, s.cooldown);
        EXPECT_TRUE(s.initialCooldown->settings.rectContent && s.initialCooldown->settings.textCooldown);
        // A plain number rather than a node path: it shows that the table reads values as well as
        // references.
        EXPECT_GT(s.initialCooldown->settings.minWidthContent, 0);
        EXPECT_TRUE(s.btnActivate->settings.btn && s.btnActivate->settings.btnImage);
    }
    {
        auto& s = Make<ChestPanel>(kChestPanelLayout)->settings;
        // The graphic being bound is not enough; its skeleton data must have loaded too.
        EXPECT_TRUE(s.content && s.alphaContainer && s.skeletonChest && s.skeletonChest->skeletonData());
    }
    {
        auto& s = Make<WarningEnemyPanel>(kWarningEnemyPanelLayout)->settings;
        EXPECT_TRUE(s.warningObject && s.alphaContent);
    }
    {
        auto& s = Make<RecruitPhasePanel>(kRecruitPhasePanelLayout)->settings;
        EXPECT_TRUE(s.rectContent && s.alphaContent && s.imageBg && s.imageGlow && s.imageIcon);
    }
    {
        auto& s = Make<ButtonGameSpeed>(kButtonGameSpeedLayout)->settings;
        EXPECT_TRUE(s.button && s.imageSpeed);
    }
    {
        auto& s = Make<ContainerDay>(kDayTrackLayout)->settings;
        EXPECT_TRUE(s.rectContent && s.alphaContent && s.maskToFinal && s.rectContentIcon && s.rectFill);
        // The prefab and the final day's icon are the same type and must have the same parts
        // bound.
        for (IconDayElement* icon : {s.iconPrefab, s.dayFinal}) {
            ASSERT_NE(icon, nullptr);
            EXPECT_TRUE(icon->settings.objectSelected && icon->settings.imageIconWave &&
                        icon->settings.imageBorder && icon->settings.textStage);
        }
    }
}

// Checks the card's layout arithmetic against the live rects, so the expected sizes follow the
// layout's own numbers and only the 24-unit spacing is fixed here.
TEST_F(HudLayoutTest, TheCardFromItsLayoutSetsItsLinesSideBySideAndItsHeight) {
    auto* panel = Make<CastSpellPanel>(kCastSpellPanelLayout);
    // Both tasks must finish without a frame being stepped, so the rects can be read straight
    // after setup.
    ASSERT_TRUE(panel->InitializeAsync().IsCompletedSuccessfully());
    CastSpellPanel::State state;
    state.spellId = 3;
    ASSERT_TRUE(panel->SetupAsync(state).IsCompletedSuccessfully());
    const auto& s = panel->settings;
    auto* a = s.initialCooldown->settings.rectContent;
    auto* b = s.cooldown->settings.rectContent;
    // "CD: Xs" is narrower than the line's minimum, which then holds.
    EXPECT_LT(s.cooldown->settings.textCooldown->preferredWidth(), s.cooldown->settings.minWidthContent);
    EXPECT_FLOAT_EQ(b->rect().width, s.cooldown->settings.minWidthContent);
    // The second line starts 24 units after the first one ends: a first line at x 0 and 100 wide
    // would put it at x 124.
    EXPECT_FLOAT_EQ(b->anchoredPosition().x, a->anchoredPosition().x + a->rect().width + 24);
    EXPECT_FLOAT_EQ(b->anchoredPosition().y, a->anchoredPosition().y);
    const float box = a->rect().height + std::abs(a->anchoredPosition().y) + 24;
    EXPECT_FLOAT_EQ(s.rectCooldown->rect().height, box);
    // The card's height is the sum of its title, cooldown box, description and button row, so a
    // longer description makes the card taller.
    EXPECT_FLOAT_EQ(s.rectContent->rect().height, s.rectTitle->rect().height + box +
                                                      s.textSpellDescription->preferredHeight() +
                                                      s.rectContainerButton->rect().height);
}

// The strip a battle opens with hidden is gone in the same frame, not faded over the enemies; a
// later show still fades and slides it in, and a hide during that show stops it where it is.
TEST_F(HudLayoutTest, TheDayTrackHiddenAtOnceStillShowsWithItsFade) {
    auto* track = Make<ContainerDay>(kDayTrackLayout);
    ASSERT_TRUE(track->InitializeAsync().IsCompletedSuccessfully());
    auto* alpha = track->settings.alphaContent;
    ASSERT_TRUE(track->IsActive());
    ASSERT_FLOAT_EQ(alpha->alpha(), 1);

    track->HideAtOnce();
    EXPECT_FALSE(track->IsActive());
    EXPECT_FLOAT_EQ(alpha->alpha(), 0);
    // Hiding again (the combat screen's own hide) has nothing left to do.
    EXPECT_TRUE(track->ActiveNextDayUIAsync(false).IsCompletedSuccessfully());
    // Thirty frames are 0.5 s at 60 frames a second, longer than the 0.3 s fade, so a fade wrongly
    // started by the second hide would have shown itself by now.
    Step(30);
    EXPECT_FLOAT_EQ(alpha->alpha(), 0);

    EXPECT_TRUE(track->ActiveNextDayUIAsync(true).IsCompletedSuccessfully());
    Step(9);  // 0.15 s of the 0.3 s fade
    // The wide bounds only ask that the fade is under way, whatever its easing curve.
    EXPECT_GT(alpha->alpha(), 0.05f);
    EXPECT_LT(alpha->alpha(), 0.95f);
    // The strip is still above its resting place of y 0, so the slide runs along with the fade.
    EXPECT_GT(track->settings.rectContent->anchoredPosition().y, 0);
    // With the 9 frames before, this makes 29 frames, about 0.48 s, past the end of the fade.
    Step(20);
    EXPECT_FLOAT_EQ(alpha->alpha(), 1);
    EXPECT_FLOAT_EQ(track->settings.rectContent->anchoredPosition().y, 0);

    // A hide and a show with no frame between them, then five frames, leave a show partly done
    // when HideAtOnce is called.
    ASSERT_TRUE(track->ActiveNextDayUIAsync(false).IsCompletedSuccessfully());
    ASSERT_TRUE(track->ActiveNextDayUIAsync(true).IsCompletedSuccessfully());
    Step(5);
    track->HideAtOnce();
    // Long enough for a show that had survived the hide to bring alpha back to 1.
    Step(30);
    EXPECT_FLOAT_EQ(alpha->alpha(), 0);
    EXPECT_FALSE(track->IsActive());
}

// "Plain" exists but has no components, so the textCooldown path finds a node of the wrong kind
// rather than no node at all.
TEST_F(HudLayoutTest, AFieldPointingAtTheWrongPartFailsTheLoadNamingIt) {
    const char* layout = R"({"name": "Line", "rect": {"size": [200, 40]},
        "components": [{"type": "CooldownElement", "props": {"rectContent": "", "textCooldown": "Plain"}}],
        "children": [{"name": "Plain", "rect": {"size": [10, 10]}}]})";
    try {
        platform::LayoutLoader::Build(layout, canvasObject, "test/bad_line");
        // FAIL records a failure and returns instead of throwing, so the handler below cannot
        // mistake it for the expected exception.
        FAIL() << "the load went through";
    } catch (const platform::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("textCooldown"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Game::Hud
