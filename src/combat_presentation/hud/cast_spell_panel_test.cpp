/*
 * Runs the spell card against a small spell table and a hand-built node tree, and checks its
 * motion, texts, layout and dealings with the shared tooltip controller. The fixture installs its
 * own table set, builds the card and initialises the panel; tests then open spells and step frames
 * to a chosen moment. The tooltip controller and the installed tables are global, so both are
 * restored after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_presentation/hud/cast_spell_panel.h"
#include "combat_presentation/hud/cooldown_element.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/spell_config.h"
#include "kit/ui/global_tooltip_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/button_general.h"

namespace Game::Hud {
namespace {

using Quendar::Core::Utils::GlobalTooltipController;

// A second tooltip with no rect of its own, enough to push the card out of the controller.
class OtherTooltip : public Quendar::Core::Utils::ITooltipProcessor {
public:
    platform::RectTransform* RectTransform() override { return nullptr; }
    Quendar::Core::Utils::SpaceType SpaceType() override {
        return Quendar::Core::Utils::SpaceType::ScreenSpace;
    }
    Quendar::Core::Utils::TooltipTurnOffType TurnOffType() override {
        return Quendar::Core::Utils::TooltipTurnOffType::Normal;
    }
    void Hide() override { ++hidden; }
    int hidden = 0;
};

class CastSpellPanelTest : public platform::testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GlobalTooltipController::ResetForTesting();
        // Kept so that TearDown can put the same set back. The test's set starts as a copy of it,
        // so tables other than the spells stay available.
        previous = Config::Loader::Current();
        auto set =
            previous ? std::make_shared<Config::TableSet>(*previous) : std::make_shared<Config::TableSet>();
        auto spells = std::make_shared<Config::SpellConfig>();
        // The last two numbers are the initial cooldown and the cooldown. Spell 2 is the automatic
        // one, and spell 9 has a row but no description text.
        ASSERT_FALSE(spells
                         ->SetRecords({Config::SpellRecord(1, UsageScope::Battle, TriggerType::Manual, 2, 5),
                                       Config::SpellRecord(2, UsageScope::Battle, TriggerType::Auto, 0, 3),
                                       Config::SpellRecord(9, UsageScope::Stage, TriggerType::Manual, 1, 1)})
                         .IsErr());
        set->SpellConfig = spells;
        Config::Loader::Install(set);

        // A 600-wide card in the middle of the screen, its parts stacked from the top.
        auto* root = Node("cast_spell", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        // The pivot sits on the top edge, so the card grows downwards when SetupPosition sets its
        // height.
        auto* card = Node("content", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 200}, {600, 400});
        auto* title = Node("title", card, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 60});
        // Starts with no height, as does the description; SetupPosition sizes the box, so the
        // heights checked later are its work.
        auto* box = Node("cooldowns", card, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
        auto* description = Node("description", card, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0});
        auto* buttonBox = Node("button_box", card, {0, 0}, {1, 0}, {0.5f, 0}, {}, {0, 90});
        auto* button = Node("activate", buttonBox, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 80});
        auto* selection = Node("selection", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
        panel = root->AddComponent<CastSpellPanel>();
        auto& s = panel->settings;
        s.alphaContent = card->AddComponent<platform::CanvasGroup>();
        s.rectContent = &R(card);
        s.rectTitle = &R(title);
        s.rectCooldown = &R(box);
        s.rectContainerButton = &R(buttonBox);
        s.rectSelection = &R(selection);
        s.textTitle = title->AddComponent<platform::Text>();
        s.textSpellDescription = description->AddComponent<platform::Text>();
        s.initialCooldown = Line("initial", box, 12);
        s.cooldown = Line("cooldown", box, 12);
        s.btnActivate = button->AddComponent<Widgets::ButtonGeneral>();
        s.btnActivate->settings.btn = button->AddComponent<platform::Button>();
        s.btnActivate->settings.btnImage = button->AddComponent<platform::UIEffect>();
        s.bgAdventureObject = Node("adventure", card, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        s.autoActivateObject = Node("auto", card, {1, 1}, {1, 1}, {1, 1}, {}, {40, 40});
        // Nothing in the initialisation waits, so it is complete on return, with the card and the
        // selection hidden.
        ASSERT_TRUE(panel->InitializeAsync().IsCompletedSuccessfully());
    }
    void TearDown() override {
        // The controller lets go of the panel while the panel still exists, before the base
        // fixture takes the nodes down.
        GlobalTooltipController::ResetForTesting();
        Config::Loader::Install(previous);
        UiFixture::TearDown();
    }
    CooldownElement* Line(const std::string& name, platform::GameObject* box, float y) {
        // Width 0 and height 40: a line gets its width from its text or the minimum of 100 once it
        // is set up.
        auto* o = Node(name, box, {0, 1}, {0, 1}, {0, 1}, {12, -y}, {0, 40});
        auto* line = o->AddComponent<CooldownElement>();
        line->settings.minWidthContent = 100;
        line->settings.rectContent = &R(o);
        line->settings.textCooldown = o->AddComponent<platform::Text>();
        return line;
    }
    CastSpellPanel::State Spell(int32_t id, UsageScope scope = UsageScope::Battle, bool canActivate = true) {
        CastSpellPanel::State state;
        state.scope = scope;
        state.spellId = id;
        state.canActivate = canActivate;
        state.worldClickPosition = {300, 500, 0};
        // Presses are collected in order, so a test sees both which spell was cast and how often.
        state.onActivateAction = [this](int32_t spell) { activated.push_back(spell); };
        return state;
    }
    void Open(CastSpellPanel::State state) {
        auto task = panel->SetupAsync(std::move(state));
        // Complete without a frame, because the panel does not await its loads or its tweens.
        ASSERT_TRUE(task.IsCompletedSuccessfully());
    }
    // Adding a half rounds to the nearest whole frame, so 0.1 s becomes 6 frames and a product
    // just under a whole number does not lose one.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
    bool CardShown() const { return panel->settings.rectContent->gameObject().activeSelf(); }
    float Alpha() const { return panel->settings.alphaContent->alpha(); }
    float Scale() const { return panel->settings.rectContent->localScale().x; }
    const std::string& Description() const { return panel->settings.textSpellDescription->text(); }

    std::shared_ptr<const Config::TableSet> previous;
    CastSpellPanel* panel = nullptr;
    std::vector<int32_t> activated;
};

TEST_F(CastSpellPanelTest, OpensFromSmallAndTransparentAndClosesByFadingOut) {
    EXPECT_FALSE(CardShown());
    EXPECT_FALSE(panel->settings.rectSelection->gameObject().activeSelf());
    Open(Spell(1));
    EXPECT_TRUE(CardShown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0.4f);
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), panel);
    EXPECT_EQ(panel->settings.rectSelection->position(), platform::Vector3(300, 500, 0));
    EXPECT_TRUE(panel->settings.rectSelection->gameObject().activeSelf());
    Run(0.1);
    // The fade lasts 0.2 s, so this is its middle, where the ease gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_GT(Alpha(), 0.5f);  // OutQuad: well past half way at half time
    // At 0.4 s in total both the 0.2 s fade and the 0.33 s scale are over.
    Run(0.3);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(Scale(), 1);

    panel->Hide();
    EXPECT_FALSE(panel->settings.rectSelection->gameObject().activeSelf());
    // The closing fade takes 0.125 s: at 0.1 s the card must still be active, and at 0.15 s it
    // must be gone.
    Run(0.1);
    EXPECT_TRUE(CardShown());
    Run(0.05);
    EXPECT_FALSE(CardShown());
    // Hiding keeps the state, which is why opening the same spell again has to ask the controller
    // whether the card is open.
    ASSERT_TRUE(panel->ShownState().has_value());
    EXPECT_EQ(panel->ShownState()->spellId, 1);
}

TEST_F(CastSpellPanelTest, TheTooltipControllerKeepsTheSamePressRefillsAnotherAndClosesOnOutsidePresses) {
    GlobalTooltipController::Initialize();
    Open(Spell(1));
    Run(0.5);
    GlobalTooltipController::OnPointerPressed({540, 1080});  // the release that opened it

    // The second press on the same spell leaves the open card as it is.
    Open(Spell(1));
    // Checked without stepping a frame: a replayed opening would show alpha 0 and scale 0.4 here.
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FLOAT_EQ(Scale(), 1);

    // Another spell is refilled in place and replays its opening motion, never closing first.
    Open(Spell(2));
    EXPECT_TRUE(CardShown());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0.4f);
    EXPECT_EQ(Description(), "Shuffle all items in your machine.");
    // Also long enough for a stray closing fade to finish and hide the card, which the next check
    // would catch.
    Run(0.5);
    EXPECT_TRUE(CardShown());
    EXPECT_FLOAT_EQ(Alpha(), 1);

    // A press inside the card keeps it; one outside closes it.
    GlobalTooltipController::OnPointerPressed({540, 1080});
    // The card's top edge is 200 above the centre. On a screen 1080 by 2160 that is y 1280, with x
    // from 240 to 840, so this press lies 80 below the top and the one at (20, 20) is well
    // outside.
    GlobalTooltipController::OnPointerPressed({540, 1200});
    Run(0.3);
    EXPECT_TRUE(CardShown());
    GlobalTooltipController::OnPointerPressed({20, 20});
    Run(0.3);
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);

    // The same spell after closing opens anew.
    Open(Spell(2));
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), panel);

    // Another tooltip closes it.
    OtherTooltip other;
    ASSERT_FALSE(GlobalTooltipController::SetTooltipProcessor(&other).IsErr());
    Run(0.3);
    EXPECT_FALSE(CardShown());
    // The other tooltip is a local, so the controller has to drop its pointer before the scope
    // ends.
    GlobalTooltipController::ResetForTesting();
}

// One panel goes through the rows in order, so a row can inherit what the one before it left
// behind. The unknown spell 42 relies on that: it expects the visible, coloured button that spell
// 9 set.
TEST_F(CastSpellPanelTest, FillsTheCardBySpellAndScope) {
    struct Case {
        int32_t id;
        UsageScope scope;
        bool canActivate;
        const char* title;
        bool adventure, autoMarker, button, grey;
        const char* initial;
        const char* cooldown;
        const char* description;
    };
    const Case cases[] = {
        {1, UsageScope::Battle, false, "<#FFCD8C>Tiny Time", false, false, true, true,
         "Initial CD: <#427F11>2s", "CD: <#427F11>5s", "Shrink 5 items in the machine this turn."},
        {1, UsageScope::Stage, true, "<#B2F8FE>Tiny Time", true, false, true, false,
         "Initial CD: <#427F11>2s", "CD: <#427F11>5s", "Shrink 5 items in the machine this turn."},
        {2, UsageScope::Battle, true, "<#FFCD8C>Tiny Time", false, true, false, false,
         "Initial CD: <#427F11>0s", "CD: <#427F11>3s", "Shuffle all items in your machine."},
        {9, UsageScope::Turn, true, "<#B2F8FE>Tiny Time", false, false, true, false,
         "Initial CD: <#427F11>1s", "CD: <#427F11>1s", "<#427F11>Spell not found!!"},
        // Not in the table: the button keeps the last spell's look.
        {42, UsageScope::Battle, true, "<#FFCD8C>Tiny Time", false, false, true, false,
         "Initial CD: <#FF5752>Xs", "CD: <#FF5752>Xs", "TODO: RECORD NOT FOUND"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The scope comes from the row, not from the spell's record, which is how spell 1 is shown
        // in both colours.
        Open(Spell(c.id, c.scope, c.canActivate));
        const auto& s = panel->settings;
        EXPECT_EQ(s.textTitle->text(), c.title);
        EXPECT_EQ(s.bgAdventureObject->activeSelf(), c.adventure);
        EXPECT_EQ(s.autoActivateObject->activeSelf(), c.autoMarker);
        EXPECT_EQ(s.btnActivate->gameObject().activeSelf(), c.button);
        // Grey shows as a tone intensity of 1. The automatic spell can be activated, so its hidden
        // button is expected without it.
        EXPECT_FLOAT_EQ(s.btnActivate->settings.btnImage->toneIntensity(), c.grey ? 1.0f : 0.0f);
        EXPECT_EQ(s.initialCooldown->settings.textCooldown->text(), c.initial);
        EXPECT_EQ(s.cooldown->settings.textCooldown->text(), c.cooldown);
        EXPECT_EQ(Description(), c.description);
        // Lets the opening finish, then closes the card for longer than the 0.125 s fade, so the
        // next row starts from a hidden card.
        Run(0.5);
        GlobalTooltipController::HideTooltip();
        Run(0.2);
    }
}

TEST_F(CastSpellPanelTest, TheCooldownLinesSitSideBySideOnlyWhenTheBoxHoldsBothAndTheGap) {
    Open(Spell(1));
    auto& s = panel->settings;
    auto* a = s.initialCooldown->settings.rectContent;
    auto* b = s.cooldown->settings.rectContent;
    // Each box is its text's width (the fixed test font), at least the minimum.
    EXPECT_FLOAT_EQ(a->rect().width, s.initialCooldown->settings.textCooldown->preferredWidth());
    // Proves that the text sets the width here, not the minimum.
    EXPECT_GT(a->rect().width, 100);
    const float wa = a->rect().width, wb = b->rect().width;
    const float title = 60, lineHeight = 40, lineY = 12, button = 90;

    // Exactly both widths and the gap, the smallest box that still keeps one row.
    s.rectCooldown->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, wa + wb + 24);
    panel->SetupPosition();
    // The second line starts after the first line's inset of 12, its width and the gap, at the
    // same height.
    EXPECT_EQ(b->anchoredPosition(), platform::Vector2(12 + wa + 24, -lineY));
    // 40 + 12 + 24 = 76.
    const float oneLine = lineHeight + lineY + 24;
    EXPECT_FLOAT_EQ(s.rectCooldown->rect().height, oneLine);
    EXPECT_EQ(s.rectCooldown->anchoredPosition(), platform::Vector2(0, -title));
    const float description = s.textSpellDescription->preferredHeight();
    EXPECT_GT(description, 0);
    EXPECT_FLOAT_EQ(s.rectContent->rect().height, title + oneLine + description + button);

    // One unit narrower is enough to wrap. The first line has not moved, so the second call starts
    // from the same base as the first.
    s.rectCooldown->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, wa + wb + 23);
    panel->SetupPosition();
    // Back at the left inset, and down by a line and a gap: -12 - 40 - 24 = -76.
    EXPECT_EQ(b->anchoredPosition(), platform::Vector2(12, -lineY - lineHeight - 24));
    // The second row adds 40 + 24, so the box goes from 76 to 140.
    const float twoLines = oneLine + lineHeight + 24;
    EXPECT_FLOAT_EQ(s.rectCooldown->rect().height, twoLines);
    // The description moves down with the box, to -60 - 140 = -200.
    EXPECT_EQ(platform::AsRect(&s.textSpellDescription->gameObject())->anchoredPosition(),
              platform::Vector2(0, -title - twoLines));
    EXPECT_FLOAT_EQ(s.rectContent->rect().height,
                    title + twoLines + s.textSpellDescription->preferredHeight() + button);
}

TEST_F(CastSpellPanelTest, TheActivateButtonHandsBackTheShownSpellAndDoesNothingBeforeAnyState) {
    // The action is connected during initialisation, so this press does reach the panel and finds
    // no state.
    panel->settings.btnActivate->Btn()->Press();
    EXPECT_TRUE(activated.empty());
    Open(Spell(1));
    panel->settings.btnActivate->Btn()->Press();
    EXPECT_EQ(activated, std::vector<int32_t>{1});
    // Casting leaves the card open; the panel does not close itself on a press.
    EXPECT_TRUE(CardShown());
}

TEST_F(CastSpellPanelTest, ADestroyedPanelIsNoLongerTheOpenTooltip) {
    Open(Spell(1));
    platform::GameObject::Destroy(&panel->gameObject());
    // The check comes a frame after the destroy call, once OnDestroy has cleared the controller.
    Step();
    EXPECT_EQ(GlobalTooltipController::tooltipProcessor(), nullptr);
    // With no processor left, this must not reach the destroyed panel.
    GlobalTooltipController::HideTooltip();
}

}  // namespace
}  // namespace Game::Hud
