/*
 * Exercises the small controls on nodes built in code rather than from layouts: the currency
 * element, the run currency bar, the general button and the lock element. The shared fixture
 * builds a currency element with all its parts, which also serves as the bar's prefab. Clicks are
 * sent straight to the button with Press, and Step advances frames where a setup has asynchronous
 * work to finish.
 */
#include "widgets/currency_element.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "platform/ui/text_assets.h"
#include "platform/ui/ui_effect.h"
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/container_game_currency.h"

namespace Game::Widgets {
namespace {

using Quendar::Core::Utils::ITooltipPointerProcessor;
using Quendar::Core::Utils::ITooltipProcessor;

class SmallControlsTest : public platform::testing::UiFixture {
protected:
    // Builds root, icon and value nodes and fills in every setting. InitializeAsync is not called
    // here, so a test that needs clicks must call it.
    CurrencyElement* MakeCurrency(platform::GameObject* parent = nullptr) {
        auto* root = Node("currency", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 60});
        auto* icon = Node("icon", root, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {}, {56, 56});
        auto* text = Node("value", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* element = root->AddComponent<CurrencyElement>();
        element->settings.rectContent = &R(root);
        element->settings.btnOnclick = root->AddComponent<platform::Button>();
        element->settings.textValue = text->AddComponent<platform::Text>();
        element->settings.imageIcon = icon->AddComponent<platform::Image>();
        return element;
    }
    static std::string Text(const CurrencyElement* e) { return e->settings.textValue->text(); }
};

// One element goes through formatting, prefix, click and hide in turn, so later checks build on
// what earlier steps left behind.
TEST_F(SmallControlsTest, TheAmountIsShortenedAndColouredByAffordability) {
    auto* element = MakeCurrency();
    struct Case {
        GoodsState state;
        std::string text;
    };
    // 12345 is shortened to 12.3K in each case. CannotAfford and OutOfStock share the red, since
    // only CanBuy is treated differently.
    for (const Case& c : {Case{GoodsState::CanBuy, "<color=#FFFCDC>12.3K</color>"},
                          Case{GoodsState::CannotAfford, "<color=#FF5752>12.3K</color>"},
                          Case{GoodsState::OutOfStock, "<color=#FF5752>12.3K</color>"}}) {
        element->UpdateValue(12345, c.state);
        EXPECT_EQ(Text(element), c.text);
    }
    element->AddPrefix("x");
    // The red comes from OutOfStock, the last case of the loop, and the prefix is placed before
    // the opening tag.
    EXPECT_EQ(Text(element), "x<color=#FF5752>12.3K</color>");

    // The click hands the element over as both processors; the hide reaches its callback.
    std::vector<Resource> clicked;
    ITooltipProcessor* processor = nullptr;
    ITooltipPointerProcessor* pointer = nullptr;
    int hides = 0;
    CurrencyElement::State state{Resource::GameCurrency(CurrencyType::Coin, 999), GoodsState::CanBuy,
                                 [&](Resource r, ITooltipProcessor* p, ITooltipPointerProcessor* q) {
                                     clicked.push_back(r);
                                     processor = p;
                                     pointer = q;
                                 },
                                 [&] { ++hides; }};
    auto init = element->InitializeAsync({});
    auto twice = element->InitializeAsync({});  // still one binding
    auto setup = element->SetupAsync(state, {});
    Step(2);
    // 999 is below the first shortening step and stays whole. Setup has replaced the earlier text,
    // so the "x" is gone too.
    EXPECT_EQ(Text(element), "<color=#FFFCDC>999</color>");
    element->settings.btnOnclick->Press();
    // Exactly one entry, although InitializeAsync ran twice. A second listener would have recorded
    // two.
    ASSERT_EQ(clicked.size(), 1u);
    // The casts matter: with multiple inheritance each interface may sit at a different address
    // inside the element, so each pointer is compared as its own type.
    EXPECT_EQ(processor, static_cast<ITooltipProcessor*>(element));
    EXPECT_EQ(pointer, static_cast<ITooltipPointerProcessor*>(element));
    EXPECT_EQ(element->RectTransform(), &R(&element->settings.imageIcon->gameObject()));
    // Called through the interface because the class also exposes the collection's Hide under the
    // same name.
    static_cast<ITooltipProcessor*>(element)->Hide();
    EXPECT_EQ(hides, 1);

    // Equality covers the callbacks.
    CurrencyElement::State copy = state;
    EXPECT_EQ(copy, state);
    // Only the hide callback changes, so the inequality can come from nothing else.
    copy.onHideTooltip = [] {};
    EXPECT_NE(copy, state);
}

TEST_F(SmallControlsTest, TheRunCurrencyBarShowsItsTypesInMapOrder) {
    auto* bar = Node("bar", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 60});
    auto* prefab = MakeCurrency();
    // The prefab is a live node in the scene, so it is switched off to keep it from showing as an
    // extra entry.
    prefab->gameObject().SetActive(false);
    auto* container = bar->AddComponent<ContainerGameCurrency>();
    container->rectContentPrefab = &R(bar);
    container->elementPrefab = prefab;

    // Both currencies get an element, but only Coin's is active. CraftGem keeps its place in the
    // list as a hidden entry.
    auto setup = container->SetupAsync({{{CurrencyType::Coin, 5}, {CurrencyType::CraftGem, 3}}});
    Step(3);
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    ASSERT_EQ(container->Currencies().size(), 2u);
    EXPECT_EQ(Text(container->Currencies()[0]), "<color=#FFFCDC>5</color>");
    EXPECT_TRUE(container->Currencies()[0]->gameObject().activeSelf());
    EXPECT_FALSE(container->Currencies()[1]->gameObject().activeSelf());

    // CraftGem has an element that is not shown, so the update finishes at once and adds nothing.
    EXPECT_TRUE(
        container->UpdateAmountAsync(CurrencyType::CraftGem, 9).IsCompletedSuccessfully());  // not shown
    EXPECT_EQ(container->Currencies().size(), 2u);
    // PerkGem was not in the setup map. Its first amount creates a third element at the end of the
    // list, which takes frames to arrive.
    auto gem = container->UpdateAmountAsync(CurrencyType::PerkGem, 7);
    Step(2);
    ASSERT_EQ(container->Currencies().size(), 3u);
    EXPECT_EQ(Text(container->Currencies()[2]), "<color=#FFFCDC>7</color>");
    (void)container->UpdateAmountAsync(CurrencyType::PerkGem, 8);
    // Checked without a Step: once the element exists, a new amount is written during the call
    // itself.
    EXPECT_EQ(Text(container->Currencies()[2]), "<color=#FFFCDC>8</color>");
    (void)container->UpdateAmountAsync(CurrencyType::Coin, 12345);
    EXPECT_EQ(Text(container->Currencies()[0]), "<color=#FFFCDC>12.3K</color>");
}

// Grey is a look, not a disabled state: the button must still take clicks, for example to explain
// why it is grey.
TEST_F(SmallControlsTest, TheGreyButtonKeepsItsInteractability) {
    auto* node = Node("button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 80});
    auto* label = Node("label", node, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* button = node->AddComponent<ButtonGeneral>();
    button->settings.btn = node->AddComponent<platform::Button>();
    button->settings.textTitle = label->AddComponent<platform::Text>();
    button->settings.btnImage = node->AddComponent<platform::UIEffect>();
    button->settings.outlineActive = std::make_shared<platform::FontMaterial>();
    button->settings.outlineInactive = std::make_shared<platform::FontMaterial>();

    int clicks = 0;
    // Both actions are registered under the same owner, so the single press below must count one
    // click, not two.
    button->SetTitle("Buy").SetAction(this, [&] { ++clicks; }).SetAction(this, [&] { ++clicks; });
    button->SetGrayscale(true);
    EXPECT_FLOAT_EQ(button->settings.btnImage->toneIntensity(), 1);
    EXPECT_EQ(button->settings.textTitle->fontSharedMaterial(), button->settings.outlineInactive);
    // 224 of 255 on each channel is a light grey, given as fractions because Color holds floats.
    EXPECT_EQ(button->settings.textTitle->color(),
              (platform::Color{224.0f / 255, 224.0f / 255, 224.0f / 255, 1}));
    EXPECT_TRUE(button->Btn()->interactable());
    button->Btn()->Press();
    EXPECT_EQ(clicks, 1);  // bound once

    button->SetGrayscale(false);
    EXPECT_FLOAT_EQ(button->settings.btnImage->toneIntensity(), 0);
    EXPECT_EQ(button->settings.textTitle->fontSharedMaterial(), button->settings.outlineActive);
    // Times 255 these channels are 255, 252 and 220, which is #FFFCDC, the colour used for
    // affordable amounts.
    EXPECT_EQ(button->settings.textTitle->color(), (platform::Color{1, 0.9882353f, 0.8627451f, 1}));
    EXPECT_EQ(button->settings.textTitle->text(), "Buy");
    button->RemoveAction(this).SetInteractable(false);
    EXPECT_FALSE(button->Btn()->interactable());
}

// Grey and dark are separate channels: grey drives toneIntensity and dark drives colorIntensity. A
// registered effect follows only the channels named by its flags.
TEST_F(SmallControlsTest, TheLockLookSwapsObjectsAndTonesRegisteredEffectsByTheirFlags) {
    auto* node = Node("lock", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100, 100});
    auto* lock = node->AddComponent<BaseLockElement>();
    lock->settings.toneEffect = node->AddComponent<platform::UIEffect>();
    lock->settings.grayScale = 0.8f;
    lock->settings.colorIntensity = 0.5f;
    auto* locked = Node("locked", node, {}, {}, {}, {}, {});
    auto* open = Node("open", node, {}, {}, {}, {}, {});
    lock->settings.lockObjects = {locked};
    lock->settings.unlockObjects = {open};
    auto* grey = Node("grey", node, {}, {}, {}, {}, {})->AddComponent<platform::UIEffect>();
    auto* dark = Node("dark", node, {}, {}, {}, {}, {})->AddComponent<platform::UIEffect>();

    // Both looks are switched on before any effect is registered, so the checks below show that
    // AddToneEffect applies the current values straight away.
    lock->SetGrayScale(true);
    lock->SetDarken(true);
    // Registered after: each takes the own effect's present values for its flags only.
    lock->AddToneEffect(grey, ToneEffectFeatureFlag::GrayScale);
    lock->AddToneEffect(dark, ToneEffectFeatureFlag::Darken);
    EXPECT_FLOAT_EQ(grey->toneIntensity(), 0.8f);
    EXPECT_FLOAT_EQ(grey->colorIntensity(), 0);
    EXPECT_FLOAT_EQ(dark->toneIntensity(), 0);
    EXPECT_FLOAT_EQ(dark->colorIntensity(), 0.5f);
    // Turning grey off resets the grey follower from 0.8 to 0 and leaves the dark one at 0.5.
    lock->SetGrayScale(false);
    EXPECT_FLOAT_EQ(grey->toneIntensity(), 0);
    EXPECT_FLOAT_EQ(dark->colorIntensity(), 0.5f);
    // Removing an effect does not reset it. It keeps 0.5, while the lock's own effect returns to 0
    // on the next line.
    lock->RemoveToneEffect(dark);
    lock->SetDarken(false);
    EXPECT_FLOAT_EQ(dark->colorIntensity(), 0.5f);  // no longer follows
    EXPECT_FLOAT_EQ(lock->settings.toneEffect->colorIntensity(), 0);

    // True means locked: the lock objects appear and the unlock objects disappear. False swaps
    // them back.
    lock->ActiveObjects(true);
    EXPECT_TRUE(locked->activeSelf());
    EXPECT_FALSE(open->activeSelf());
    lock->ActiveObjects(false);
    EXPECT_FALSE(locked->activeSelf());
    EXPECT_TRUE(open->activeSelf());
}

}  // namespace
}  // namespace Game::Widgets
