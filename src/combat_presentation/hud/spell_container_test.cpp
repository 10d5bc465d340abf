/*
 * Drives the spell bar and its buttons through a small scene built in code, checking slots,
 * clicks, cooldown display, group swaps and the digit counter. The fixture wires four buttons into
 * two canvas groups and initialises the bar, so each test starts with the stage-event pair
 * showing. Tests fill the slots with Setup, start an action, then step frames with Run and read
 * the state part way through or after the animation. Presses end up in one shared list, which lets
 * a test check both their order and their number.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "combat_presentation/hud/spell_container.h"
#include "combat_presentation/hud/spell_element.h"

#include "platform/assets/asset_catalogue.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tween/text_counter.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"

namespace Game::Hud {
namespace {

class SpellBarTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The ids the tests place in slots need a registered icon address. All three share one
        // placeholder image, since no test compares pictures.
        for (int id : {1, 2, 7})
            platform::AssetCatalogue::Main().Register({"icon_spell_0" + std::to_string(id), "sprite",
                                                       "sprites/icon_item_placeholder.png",
                                                       nlohmann::json::object()});
        auto* root = Node("spells", nullptr, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {}, {600, 150});
        auto* events = Node("event_group", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* combat = Node("combat_group", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        bar = root->AddComponent<SpellContainer>();
        bar->settings.groupEventSpell = events->AddComponent<platform::CanvasGroup>();
        bar->settings.groupCombatSpell = combat->AddComponent<platform::CanvasGroup>();
        // Buttons 0 and 1 go to the stage-event group, 2 and 3 to the combat group, and the
        // remainder gives the place inside the group: button 3 becomes combatSpells[1]. The flat
        // array keeps the bar's own slot numbering for the checks.
        for (int i = 0; i < 4; ++i) {
            auto* parent = i < 2 ? events : combat;
            auto* button = Node("spell_" + std::to_string(i), parent, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0.5f, 0.5f}, {i * 140.0f, 0}, {120, 120});
            auto* icon = Node("icon", button, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
            auto* number = Node("cooldown", button, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
            auto* element = button->AddComponent<SpellElement>();
            element->settings.icon = icon->AddComponent<platform::Image>();
            element->settings.effectIcon = icon->AddComponent<platform::UIEffect>();
            element->settings.cooldownText = number->AddComponent<platform::Text>();
            element->settings.btnOnClick = button->AddComponent<platform::Button>();
            elements[static_cast<size_t>(i)] = element;
            (i < 2 ? bar->settings.stageEventSpells
                   : bar->settings.combatSpells)[static_cast<size_t>(i % 2)] = element;
        }
        // Initialisation has to finish without a single frame being stepped.
        ASSERT_TRUE(bar->InitializeAsync().IsCompletedSuccessfully());
    }

    // Both callbacks write to the same list: a filled button adds its spell id, a locked one adds
    // -1, which is also the id of an empty slot and so cannot be mistaken for a spell.
    ISpellBar::State StateOf(std::vector<int32_t> ids) {
        ISpellBar::State state;
        state.spellIndices = std::move(ids);
        state.onActiveButtonClicked = [this](int32_t id, platform::Vector3) { pressed.push_back(id); };
        state.onLockedButtonClicked = [this] { pressed.push_back(-1); };
        return state;
    }
    // The three frames give the icon loads time to finish. A failed ASSERT here leaves only this
    // helper, so the calling test still runs on.
    void Setup(std::vector<int32_t> ids) {
        auto task = bar->SetupAsync(StateOf(std::move(ids)), {});
        Step(3);
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Converts seconds to steps at 60 a second. Adding a half rounds to the nearest frame, so 0.25
    // gives 15 steps and a product that lands just under a whole number does not lose one.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    static bool Shown(const platform::Component* c) { return c->gameObject().activeSelf(); }

    SpellContainer* bar = nullptr;
    std::array<SpellElement*, 4> elements{};
    std::vector<int32_t> pressed;
};

TEST_F(SpellBarTest, InitialisesWithTheStageEventGroupShowing) {
    EXPECT_EQ(elements[0]->transform().localScale(), platform::Vector3(1, 1, 1));
    EXPECT_EQ(elements[1]->transform().localScale(), platform::Vector3(1, 1, 1));
    // A collapsed button is flattened in x only; y stays at 1.
    EXPECT_EQ(elements[2]->transform().localScale(), platform::Vector3(0, 1, 0));
    EXPECT_EQ(elements[3]->transform().localScale(), platform::Vector3(0, 1, 0));
}

TEST_F(SpellBarTest, FiveSlotsSetFourAndTheLockedOneHidesAndReportsItsPress) {
    // The list is longer than the bar: the fifth id has no button and must be ignored without
    // failing the setup.
    Setup({1, -1, 2, 7, 1});
    EXPECT_EQ(elements[0]->ElementState.configId, 1);
    EXPECT_EQ(elements[1]->ElementState.configId, -1);
    EXPECT_EQ(elements[2]->ElementState.configId, 2);
    EXPECT_EQ(elements[3]->ElementState.configId, 7);
    EXPECT_NE(elements[0]->settings.icon->sprite(), nullptr);
    EXPECT_TRUE(Shown(elements[0]->settings.icon));
    EXPECT_FALSE(Shown(elements[1]->settings.icon));
    EXPECT_FALSE(Shown(elements[1]->settings.cooldownText));

    // Set up twice, each button still reports once per press.
    Setup({1, -1, 2, 7});
    elements[1]->settings.btnOnClick->onClick.Invoke();
    elements[3]->settings.btnOnClick->onClick.Invoke();
    // A binding left over from the first setup would show up here as a repeated -1 or 7.
    EXPECT_EQ(pressed, (std::vector<int32_t>{-1, 7}));

    // The bar's state compares its slots only.
    EXPECT_TRUE(bar->CurrentState() == StateOf({1, -1, 2, 7}));
    // The same ids in another order make a different state, because position decides which button
    // holds which spell.
    EXPECT_FALSE(bar->CurrentState() == StateOf({1, 2, -1, 7}));
    // One state has empty callbacks and the other has real ones, yet both hold spell 5 and so
    // compare equal.
    SpellElement::State a{5, {}, {}}, b{5, [](int32_t, platform::Vector3) {}, [] {}};
    EXPECT_TRUE(a == b);
}

TEST_F(SpellBarTest, AnUpdateReachesTheFirstHolderAndAnUnknownSpellFails) {
    // Spell 2 sits in slots 1 and 2, so the update has two candidates and must stop at the lower
    // slot.
    Setup({-1, 2, 2, 7});
    auto update = bar->UpdateSpellAsync(2, 5, 2, {});
    Run(0.25);
    // The update waits for the button's 0.5 s cooldown sequence, so at 0.25 s it is still pending
    // and at 0.55 s it is done.
    EXPECT_FALSE(update.IsCompleted());
    Run(0.3);
    ASSERT_TRUE(update.IsCompletedSuccessfully());
    EXPECT_EQ(elements[1]->settings.cooldownText->text(), "2");
    EXPECT_TRUE(elements[1]->settings.cooldownText->richText());
    // Two turns left out of five fill 2 / 5 = 0.4 of the icon.
    EXPECT_FLOAT_EQ(elements[1]->settings.icon->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(elements[1]->settings.effectIcon->toneIntensity(), 1);
    EXPECT_FLOAT_EQ(elements[1]->settings.effectIcon->colorIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(elements[2]->settings.icon->fillAmount(), 1);  // the second holder untouched

    auto missing = bar->UpdateSpellAsync(9, 3, 1, {});
    // The lookup fails before anything is animated, so the task is already faulted with no frame
    // stepped.
    ASSERT_TRUE(missing.IsFaulted());
    missing.MarkObserved();
    try {
        // Reading the result rethrows the stored exception; FAIL is reached only if it does not.
        missing.Result();
        FAIL();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::Argument);
        EXPECT_EQ(e.Message(), "Spell with configId 9 not found.");
    }
}

TEST_F(SpellBarTest, CooldownsAtZeroClearTheLookAndAZeroMaximumEmptiesTheFill) {
    Setup({1, 2, -1, -1});
    struct Case {
        int32_t max, current;
        bool number;
        float tone, colour, fill;
    };
    // The cases run in turn on one button, each starting from the look the last one left. With 0/2
    // the number and grey tone appear although the fill stays empty, since a zero maximum is never
    // divided by; 4/1 fills 1 / 4 = 0.25.
    for (const Case& c : {Case{3, 0, false, 0, 0, 0}, Case{0, 0, false, 0, 0, 0},
                          Case{0, 2, true, 1, 0.5f, 0}, Case{4, 1, true, 1, 0.5f, 0.25f}}) {
        SCOPED_TRACE(std::to_string(c.max) + "/" + std::to_string(c.current));
        auto sequence = elements[0]->SetCooldown(c.max, c.current);
        Run(0.55);
        EXPECT_FALSE(sequence->IsActive());
        EXPECT_EQ(Shown(elements[0]->settings.cooldownText), c.number);
        // The counter writes its text even while the number's object is inactive, so a finished
        // cooldown reads "0" but is not shown.
        EXPECT_EQ(elements[0]->settings.cooldownText->text(), std::to_string(c.current));
        EXPECT_FLOAT_EQ(elements[0]->settings.effectIcon->toneIntensity(), c.tone);
        EXPECT_FLOAT_EQ(elements[0]->settings.effectIcon->colorIntensity(), c.colour);
        EXPECT_FLOAT_EQ(elements[0]->settings.icon->fillAmount(), c.fill);
    }
}

TEST_F(SpellBarTest, TheCounterScramblesItsDigitsUntilItLands) {
    auto* text = elements[0]->settings.cooldownText;
    // Rich text is switched off first so that the check below proves the counter turns it on
    // itself.
    text->SetRichText(false);
    auto tween = platform::Tweens::CountTo(text, 4821, 1.0f);
    tween->SetEase(platform::Ease::Linear);
    EXPECT_TRUE(text->richText());
    Run(0.5);
    ASSERT_EQ(text->text().size(), 4u);
    // Half way through a linear second, the first two of four digits have settled. The others are
    // still scrambled, so they are only checked to be digits.
    EXPECT_EQ(text->text().substr(0, 2), "48");
    for (char c : text->text()) EXPECT_TRUE(c >= '0' && c <= '9');
    Run(0.55);
    EXPECT_EQ(text->text(), "4821");
}

TEST_F(SpellBarTest, SwapsGroupsByScaleAndOtherScopesDoNothing) {
    for (UsageScope scope : {UsageScope::Turn, UsageScope::Usage, UsageScope::Permanent}) {
        bar->Swap(scope);
        Run(0.7);
        // Exact comparison works here because no tween may have touched the scale.
        EXPECT_EQ(elements[0]->transform().localScale().x, 1);
        EXPECT_EQ(elements[2]->transform().localScale().x, 0);
    }
    bar->Swap(UsageScope::Battle);
    // The hide takes 0.25 s and ends by deactivating the outgoing buttons, well before the
    // incoming ones start to grow.
    Run(0.25);
    EXPECT_NEAR(elements[0]->transform().localScale().x, 0, 1e-4);
    EXPECT_FALSE(elements[0]->gameObject().activeSelf());
    EXPECT_FALSE(elements[1]->gameObject().activeSelf());
    Run(0.15);  // 0.4 s: the gap, nothing shown yet
    EXPECT_NEAR(elements[2]->transform().localScale().x, 0, 1e-4);
    Run(0.25);  // 0.65 s
    EXPECT_NEAR(elements[2]->transform().localScale().x, 1, 1e-4);
    EXPECT_NEAR(elements[3]->transform().localScale().x, 1, 1e-4);
    EXPECT_TRUE(elements[2]->gameObject().activeSelf());

    // The stage-event buttons were deactivated by the first swap, so the way back must activate
    // them again as well as restore their scale.
    bar->Swap(UsageScope::Stage);
    Run(0.7);
    EXPECT_FALSE(elements[2]->gameObject().activeSelf());
    EXPECT_NEAR(elements[0]->transform().localScale().x, 1, 1e-4);
    EXPECT_TRUE(elements[0]->gameObject().activeSelf());
}

TEST_F(SpellBarTest, ActiveButtonSwitchesBothGroupsAndTriggerShowsNothing) {
    bar->ActiveButton(false);
    // Both groups are switched, including the combat group that is collapsed at this point, so a
    // later swap cannot reveal a group in the wrong state.
    EXPECT_FALSE(bar->settings.groupEventSpell->interactable());
    EXPECT_FALSE(bar->settings.groupCombatSpell->interactable());
    bar->ActiveButton(true);
    EXPECT_TRUE(bar->settings.groupCombatSpell->interactable());
    EXPECT_TRUE(bar->TriggerAsync(1).IsCompletedSuccessfully());
    // Checked without stepping a frame, so even a tween that had just been started would be
    // counted.
    EXPECT_EQ(platform::TweenManager::Main().ActiveCount(), 0u);
}

}  // namespace
}  // namespace Game::Hud
