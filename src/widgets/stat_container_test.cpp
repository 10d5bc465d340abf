/*
 * Tests the stat widgets together on a simulated UI: the grid arithmetic, the progress bar, the
 * vitals panel, the effect row and the stat list. Small builders assemble each widget from bare
 * nodes, so sizes are round numbers and expected widths can be worked out by hand. Time passes
 * only when a test steps frames, which lets it look at a value before, during and after a tween or
 * a wait. The panel fixture extends the general one and adds an entity whose stats and passives
 * are written directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/entities/entity.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"
#include "run/entities/stat_manager.h"
#include "widgets/effect_collection.h"
#include "widgets/progress_bar.h"
#include "widgets/stat_collection.h"
#include "widgets/stat_container.h"
#include "widgets/ui_control_element.h"

namespace Game::Widgets {
namespace {

using platform::ConsoleLevel;
using platform::TextAnchor;
using platform::Vector2;

class StatWidgetsTest : public platform::testing::UiFixture {
protected:
    // A bar whose container is 300 wide; the text shows values.
    ProgressBar* MakeBar(const std::string& name, platform::GameObject* parent = nullptr) {
        auto* holder = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 40});
        // The fill is pinned to the holder's left edge and stretched over its height. Both
        // horizontal anchors are 0, so sizeDelta.x is its real width, while a sizeDelta.y of 0
        // means full height.
        auto* fill = Node(name + "_fill", holder, {0, 0}, {0, 1}, {0, 0.5f}, {}, {300, 0});
        auto* text = Node(name + "_text", holder, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* bar = holder->AddComponent<ProgressBar>();
        bar->settings.fillContainer = &R(holder);
        bar->settings.fill = &R(fill);
        bar->settings.isHasValueText = true;
        bar->settings.valueTxt = text->AddComponent<platform::Text>();
        return bar;
    }
    float FillWidth(ProgressBar* bar) const { return bar->settings.fill->sizeDelta().x; }
    std::string BarText(ProgressBar* bar) const { return bar->settings.valueTxt->text(); }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.3 gives 18 frames
    // and 0.1 gives 6. The added half keeps a product such as 17.999 from losing a frame.
    void Run(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }

    // An effect row whose element template is an icon with a stack label.
    EffectCollection* MakeEffectRow(platform::GameObject* parent = nullptr) {
        auto* row = Node("effects", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 64});
        auto* prefab = Node("effect_prefab", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {64, 64});
        auto* image = Node("image", prefab, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* stack = Node("stack", prefab, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* cooldown = Node("cooldown", prefab, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto* element = prefab->AddComponent<EffectElement>();
        element->settings.image = image->AddComponent<platform::Image>();
        element->settings.canvasGroup = prefab->AddComponent<platform::CanvasGroup>();
        element->settings.stackText = stack->AddComponent<platform::Text>();
        element->settings.cooldownText = cooldown->AddComponent<platform::Text>();
        // The template is switched off so that it does not count as a visible icon; the elements
        // made from it are expected to be active once they are set up.
        prefab->SetActive(false);
        auto* collection = row->AddComponent<EffectCollection>();
        collection->container = &R(row);
        collection->elementPrefab = element;
        return collection;
    }
    static std::string Label(const EffectElement* e) { return e->settings.stackText->text(); }
};

// ---- the grid rule ----

TEST_F(StatWidgetsTest, CellsPerRowFollowTheContainerWidth) {
    auto* container = Node("grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 100});
    struct Case {
        float elementWidth, spacing;
        int expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const int most = std::numeric_limits<int32_t>::max();
    // A cell with no room (its width plus spacing 0 or less) or a width that is not a number lays
    // one a row; a vanishing one is held at the integer range.
    for (const Case& c :
         {Case{252, 10, 3}, Case{900, 10, 1}, Case{-1, 10, 1}, Case{100, 0, 8}, Case{0, 0, 1},
          Case{10, -10, 1}, Case{0, -5, 1}, Case{nan, 10, 1}, Case{100, nan, 1}, Case{1e-30f, 0, most}}) {
        SCOPED_TRACE(::testing::Message() << c.elementWidth << " + " << c.spacing);
        EXPECT_EQ(UIControlElement::GetCellPerRow(&R(container), c.elementWidth, c.spacing), c.expected);
    }
    // The first argument is the cells per row and the second the item count, rounded up to whole
    // rows: 7 items in rows of 3 need 3 rows. No cells per row gives 1 row, and no items give 0.
    EXPECT_EQ(UIControlElement::GetRow(3, 7), 3);
    EXPECT_EQ(UIControlElement::GetRow(0, 7), 1);
    EXPECT_EQ(UIControlElement::GetRow(3, 0), 0);
}

TEST_F(StatWidgetsTest, FiveItemsMiddleCentreKeepAFullRowsSlots) {
    auto* container = Node("grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 100});
    std::vector<platform::RectTransform*> rects;
    for (int i = 0; i < 5; ++i)
        rects.push_back(&R(Node("cell" + std::to_string(i), container, {}, {}, {0.5f, 0.5f}, {}, {100, 50})));
    // The last argument fixes 3 cells a row; by width alone, 800 would hold seven cells of 100 +
    // 10 and the five items would form a single row.
    UIControlElement::Arrange(TextAnchor::MiddleCenter, &R(container), &rects, {100, 50}, {10, 10}, 5, 3);
    // Tx = 330, Ty = 2 x 50 + 3 x 10 = 130.
    EXPECT_FLOAT_EQ(R(container).size().y, 130);
    EXPECT_EQ(R(container).pivot(), Vector2(0.5f, 0.5f));
    // Columns are 110 apart and rows 60 apart, centred on the container. The fourth and fifth
    // cells take the first two slots of the second row, at -110 and 0, so the short row is not
    // centred by itself.
    const std::vector<Vector2> expected{{-110, 30}, {0, 30}, {110, 30}, {-110, -30}, {0, -30}};
    for (size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rects[i]->anchoredPosition(), expected[i]);
        EXPECT_EQ(rects[i]->anchorMin(), Vector2(0.5f, 0.5f));
    }
    // Lower-right: the first is at the bottom right, rows fill leftwards and upwards.
    UIControlElement::Arrange(TextAnchor::LowerRight, &R(container), &rects, {100, 50}, {10, 10}, 5, 3);
    // The first cell's centre lies one spacing and half a cell from the corner: 10 + 50 = 60 to
    // the left and 10 + 25 = 35 up. The third is two steps of 110 further left, at -280, and the
    // fourth one step of 60 higher, at 95.
    EXPECT_EQ(rects[0]->anchoredPosition(), Vector2(-60, 35));
    EXPECT_EQ(rects[2]->anchoredPosition(), Vector2(-280, 35));
    EXPECT_EQ(rects[3]->anchoredPosition(), Vector2(-60, 95));
}

TEST_F(StatWidgetsTest, ArrangeWithoutContainerWarnsAndAnEmptyListFlattens) {
    auto* container = Node("grid", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 100});
    std::vector<platform::RectTransform*> none;
    platform::ConsoleCapture capture;
    UIControlElement::Arrange(TextAnchor::UpperLeft, nullptr, &none, {10, 10}, {1, 1}, 3);
    // A missing list draws the same warning as a missing container and must not touch the
    // container, whose height is still 100 afterwards.
    UIControlElement::Arrange(TextAnchor::UpperLeft, &R(container), nullptr, {10, 10}, {1, 1}, 3);
    EXPECT_EQ(capture.Texts(ConsoleLevel::Warning),
              (std::vector<std::string>{"Sorting can't be called without container",
                                        "Sorting can't be called without container"}));
    EXPECT_FLOAT_EQ(R(container).size().y, 100);
    // An empty list is valid input, unlike a null one: the height drops to 0 although the item
    // count passed is 3, and the pivot still moves to the anchor's corner.
    UIControlElement::Arrange(TextAnchor::LowerLeft, &R(container), &none, {10, 10}, {1, 1}, 3);
    EXPECT_FLOAT_EQ(R(container).size().y, 0);
    EXPECT_EQ(R(container).pivot(), Vector2(0, 0));
}

// ---- the progress bar ----

TEST_F(StatWidgetsTest, TheBarClampsFloorsItsFillAndRoundsItsTextUp) {
    auto* bar = MakeBar("hp");
    bar->SetMaxValue(100).TweenCurrentValue(0);
    Run(0.3);
    // The lowest width drawn is 20, so an empty bar stays visible although its ratio is 0.
    EXPECT_FLOAT_EQ(FillWidth(bar), 20);  // a sliver at 0
    EXPECT_EQ(BarText(bar), "0/100");
    EXPECT_FLOAT_EQ(bar->settings.fill->sizeDelta().y, 0);

    bar->TweenCurrentValue(37.2f);
    // The text changes at once and rounds 37.2 up to 38, while the fill moves over time to 300 x
    // 37.2 / 100 = 111.6. The two checks at 0.1 seconds need a value strictly between the old and
    // the new width.
    EXPECT_EQ(BarText(bar), "38/100");
    Run(0.1);  // half-way from the present width
    EXPECT_GT(FillWidth(bar), 20);
    EXPECT_LT(FillWidth(bar), 111.6f);
    Run(0.2);
    EXPECT_NEAR(FillWidth(bar), 111.6f, 0.01f);

    bar->TweenCurrentValue(250);
    EXPECT_FLOAT_EQ(bar->CurrentValueStored(), 100);  // stored as the maximum

    // Lowering the maximum leaves the stored current value alone, so the ratio is 50 / 40 and the
    // fill becomes 300 x 1.25 = 375.
    bar->SetCurrentValueImmediate(50).TweenMaxValue(40);
    EXPECT_EQ(BarText(bar), "50/40");  // not re-clamped
    Run(0.3);
    EXPECT_FLOAT_EQ(FillWidth(bar), 375);  // wider than the container

    bar->SetMaxValue(0).SetCurrentValueImmediate(10);
    EXPECT_FLOAT_EQ(FillWidth(bar), 20);  // no ratio: the minimum
    // UpdateValue writes the numbers it is given, here behind the prefix. The MaxValue call after
    // it hides the text object instead of changing the text.
    bar->SetPrefix("HP ").UpdateValue(3, 9);
    EXPECT_EQ(BarText(bar), "HP 3/9");
    bar->MaxValue();
    EXPECT_FALSE(bar->settings.valueTxt->gameObject().activeSelf());
}

TEST_F(StatWidgetsTest, TheBarTextHoldsValuesOutsideTheIntegerRange) {
    auto* bar = MakeBar("hp");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float current, maximum;
        std::string text;
    };
    // Converting a float outside the int range is undefined in C++, so the text must hold the
    // value at the limits, and NaN prints as 0. The last case sits on the edge: 2147483520 is the
    // largest float below 2^31 and prints exactly, while 2^31 itself is one past the integer
    // maximum and is held there.
    for (const Case& c : {Case{nan, 100, "0/100"}, Case{3e9f, 3e9f, "2147483647/2147483647"},
                          Case{-3e9f, nan, "-2147483648/0"}, Case{inf, -inf, "2147483647/-2147483648"},
                          Case{2147483520.0f, 2147483648.0f, "2147483520/2147483647"}}) {
        SCOPED_TRACE(c.text);
        bar->UpdateValue(c.current, c.maximum);
        EXPECT_EQ(BarText(bar), c.text);
    }
    // A current value that is not a number is stored as 0 and draws the sliver.
    bar->SetMaxValue(100).TweenCurrentValue(nan);
    EXPECT_EQ(bar->CurrentValueStored(), 0);
    EXPECT_EQ(BarText(bar), "0/100");
    Run(0.3);
    EXPECT_FLOAT_EQ(FillWidth(bar), 20);
    // The text is cut off at the integer limit, but the bar still has a ratio of 1 and fills the
    // whole 300.
    bar->SetMaxValue(3e9f).TweenCurrentValue(3e9f);
    EXPECT_EQ(BarText(bar), "2147483647/2147483647");
    Run(0.3);
    EXPECT_FLOAT_EQ(FillWidth(bar), 300);
}

// ---- the stat container ----

class StatContainerTest : public StatWidgetsTest {
protected:
    // The base fixture must be set up first because Node and the two builders rely on it. Every
    // widget in Settings is supplied, so a test that wants one missing clears that pointer itself.
    void SetUp() override {
        StatWidgetsTest::SetUp();
        auto* panel = Node("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 200});
        container = panel->AddComponent<StatContainer>();
        auto& s = container->settings;
        s.alphaContainer = panel->AddComponent<platform::CanvasGroup>();
        s.shieldBorderObject = &R(Node("border", panel, {}, {}, {0.5f, 0.5f}, {}, {80, 80}));
        s.shieldIconObject = &R(Node("shield", panel, {}, {}, {0.5f, 0.5f}, {}, {40, 40}));
        s.textValueShield =
            Node("shield_text", panel, {}, {}, {0.5f, 0.5f}, {}, {40, 40})->AddComponent<platform::Text>();
        s.healthBar = MakeBar("hp", panel);
        s.manaBar = MakeBar("mp", panel);
        s.isHasMana = true;
        s.effectCollection = MakeEffectRow(panel);
        entity = std::make_shared<Entity>(EntityId(300000001), Id(10), EntityType::Enemy);
    }
    // Stats exist on the entity once a test sets them. This is what lets the set-up test below
    // leave Block absent instead of 0.
    void SetStat(StatType type, float value) { entity->StatManager().GetOrCreate(type).SetValue(value); }
    void AddPassive(PassiveType type, int32_t group, int32_t configId, int32_t stack) {
        auto passive =
            std::make_shared<Passive>(type, nullptr, configId, "logic_" + std::to_string(configId));
        passive->stackManager.CurrentStack = stack;
        // Writes straight into the manager's maps, by type, then group, then logic name. The name
        // is built from configId, so adding the same id twice to one group replaces the first
        // passive.
        entity->PassiveManager().passiveByTypes[type][group].insert_or_assign(passive->logic, passive);
    }
    bool ShieldShown() const { return container->settings.shieldIconObject->gameObject().activeSelf(); }

    StatContainer* container = nullptr;
    std::shared_ptr<Entity> entity;
};

TEST_F(StatContainerTest, TheShieldBadgeFloorsHidesAndPops) {
    struct Case {
        float block;
        bool shown;
        std::string text;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The cases share one panel and their order matters: a hidden badge keeps the text of the last
    // shown one. So 0.9 still reads "1" after 1.5, and the cases after 12345 still read "12.3K".
    for (const Case& c :
         {Case{1.5f, true, "1"}, Case{0.9f, false, "1"}, Case{12345, true, "12.3K"},
          Case{inf, false, "12.3K"}, Case{std::nanf(""), false, "12.3K"}, Case{-3, false, "12.3K"}}) {
        SCOPED_TRACE(c.block);
        container->UpdateBlock(c.block);
        EXPECT_EQ(ShieldShown(), c.shown);
        EXPECT_EQ(container->settings.shieldBorderObject->gameObject().activeSelf(), c.shown);
        EXPECT_EQ(container->settings.textValueShield->text(), c.text);
    }
    container->UpdateBlock(12345);
    // The pop grows for 0.2 seconds and shrinks for another 0.2. 12 frames reach the peak of 1.35,
    // and 15 more go past the end at 0.4 seconds, where the scale is back to 1.
    Run(0.2);
    EXPECT_NEAR(container->settings.shieldIconObject->localScale().x, 1.35f, 0.01f);
    Run(0.25);
    EXPECT_NEAR(container->settings.shieldIconObject->localScale().x, 1, 0.001f);
}

TEST_F(StatContainerTest, SetupFillsTheBarsAndListsConfiguredBuffsBeforeDebuffs) {
    SetStat(StatType::MaxHealth, 50);
    SetStat(StatType::CurrentHealth, 30);
    SetStat(StatType::MaxMana, 10);
    SetStat(StatType::CurrentMana, 0);
    // The debuff is added first and in a lower group than the buffs, so the order checked below
    // can come from the type alone.
    AddPassive(PassiveType::Debuff, 1, 7, 2);
    AddPassive(PassiveType::Buff, 2, 5, 3);
    AddPassive(PassiveType::Buff, 2, 0, 1);   // no configuration
    AddPassive(PassiveType::Buff, 2, -1, 1);  // no record
    // No Block stat: the badge keeps the look the panel had.
    container->settings.shieldIconObject->gameObject().SetActive(true);
    auto setup = container->SetupAsync(entity.get());
    Run(0.5);
    ASSERT_TRUE(setup.IsCompletedSuccessfully());
    EXPECT_TRUE(ShieldShown());
    EXPECT_EQ(BarText(container->settings.healthBar), "30/50");
    // 30 of 50 is 0.6 of the 300 wide container.
    EXPECT_FLOAT_EQ(FillWidth(container->settings.healthBar), 180);
    EXPECT_FALSE(container->settings.manaBar->gameObject().activeSelf());  // mana 0

    const auto& dict = container->settings.effectCollection->ElementDictionary();
    ASSERT_EQ(dict.size(), 2u);
    const auto& elements = container->settings.effectCollection->elements;
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(dict.at(5), elements[0]);  // the buff first
    EXPECT_EQ(dict.at(7), elements[1]);
    EXPECT_EQ(Label(elements[0]), "3");
    EXPECT_EQ(Label(elements[1]), "2");
    EXPECT_TRUE(elements[0]->gameObject().activeSelf());
    EXPECT_FALSE(elements[0]->settings.cooldownText->gameObject().activeSelf());

    // Single stats: mana comes back, an unrelated stat waits its frame and changes nothing.
    auto mana = container->UpdateStatAsync(entity.get(), StatType::CurrentMana, 2);
    // Checked before any Step: the bar reappears within the call itself, and the task stays open
    // for its one frame.
    EXPECT_TRUE(container->settings.manaBar->gameObject().activeSelf());
    EXPECT_FALSE(mana.IsCompleted());
    Step();
    EXPECT_TRUE(mana.IsCompletedSuccessfully());
    auto other = container->UpdateStatAsync(entity.get(), StatType::Attack, 99);
    EXPECT_FALSE(other.IsCompleted());
    Step();
    EXPECT_TRUE(other.IsCompletedSuccessfully());
    EXPECT_EQ(BarText(container->settings.healthBar), "30/50");
    auto hp = container->UpdateStatAsync(entity.get(), StatType::CurrentHealth, 0);
    Run(0.3);
    EXPECT_EQ(BarText(container->settings.healthBar), "0/50");
    // Health at 0 draws the 20 wide minimum, not an empty bar.
    EXPECT_FLOAT_EQ(FillWidth(container->settings.healthBar), 20);

    // No entity: nothing, at once.
    EXPECT_TRUE(container->UpdateStatAsync(nullptr, StatType::Block, 5).IsCompletedSuccessfully());
    EXPECT_TRUE(container->SetupAsync(nullptr).IsCompletedSuccessfully());
}

TEST_F(StatContainerTest, ManaUpdatesReachPanelsWithoutMana) {
    // The flag matters to SetupAsync and not to later updates, so the bar is still hidden at 0 and
    // shown at 2.
    container->settings.isHasMana = false;
    container->UpdateMana(0);
    EXPECT_FALSE(container->settings.manaBar->gameObject().activeSelf());
    container->UpdateMana(2);
    EXPECT_TRUE(container->settings.manaBar->gameObject().activeSelf());
    container->settings.manaBar = nullptr;
    container->UpdateMana(3);  // no bar: nothing
}

TEST_F(StatContainerTest, FadesStopTheLastOne) {
    container->OnHideImmediate();
    EXPECT_FLOAT_EQ(container->settings.alphaContainer->alpha(), 0);
    container->OnShow();
    // The show is cut off half-way through its 0.2 seconds, and the hide then gets 15 frames,
    // enough for its own 12, to bring alpha back to 0.
    Run(0.1);
    container->OnHide();
    Run(0.25);
    EXPECT_FLOAT_EQ(container->settings.alphaContainer->alpha(), 0);
}

// ---- the effect row ----

TEST_F(StatWidgetsTest, PassiveChangesTakeSlotsPulseAndHide) {
    auto* row = MakeEffectRow();
    // Running out without an element creates nothing.
    auto none = row->ChangePassiveAsync(9, -1, 0, false, {});
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_TRUE(row->elements.empty());

    auto first = row->ChangePassiveAsync(9, 2, 2, false, {});
    Run(0.2);
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_EQ(row->elements.size(), 1u);
    EXPECT_EQ(Label(row->elements[0]), "2");
    auto second = row->ChangePassiveAsync(4, 1, 1, false, {});
    Run(0.2);
    ASSERT_EQ(row->elements.size(), 2u);
    EXPECT_EQ(row->ElementDictionary().at(4), row->elements[1]);  // index = the count of known ids

    // With a trail a change of 0 is a removal: the label keeps its number until the pulse ends.
    auto removal = row->ChangePassiveAsync(9, 0, 1, true, {});
    EXPECT_EQ(Label(row->elements[0]), "2");
    Run(0.5);
    EXPECT_TRUE(removal.IsCompletedSuccessfully());
    EXPECT_EQ(Label(row->elements[0]), "1");
    // Without a trail a change of 0 is an addition: the number at once.
    auto addition = row->ChangePassiveAsync(9, 0, 3, false, {});
    Step();
    EXPECT_EQ(Label(row->elements[0]), "3");
    Run(0.5);

    // Running out shrinks the icon away; coming back inside the shrink keeps it active.
    auto hide = row->ChangePassiveAsync(9, -3, 0, false, {});
    Run(0.1);
    EXPECT_TRUE(row->elements[0]->gameObject().activeSelf());
    auto back = row->ChangePassiveAsync(9, 1, 1, false, {});
    Run(0.5);
    EXPECT_TRUE(row->elements[0]->gameObject().activeSelf());
    EXPECT_TRUE(hide.IsCompleted());

    // Running out for good deactivates it and moves it last.
    auto gone = row->ChangePassiveAsync(9, -1, 0, false, {});
    Run(0.4);
    EXPECT_TRUE(gone.IsCompletedSuccessfully());
    EXPECT_FALSE(row->elements[0]->gameObject().activeSelf());
    // The element keeps index 0 in the elements list; its place among the siblings is what
    // changes, from first to last of two.
    EXPECT_EQ(row->elements[0]->gameObject().GetSiblingIndex(), 1u);

    // An empty setup hides all and keeps every entry.
    auto empty = row->SetupAsync(EffectCollectionState{}, {});
    EXPECT_TRUE(empty.IsCompletedSuccessfully());
    EXPECT_FALSE(row->elements[1]->gameObject().activeSelf());
    EXPECT_EQ(row->ElementDictionary().size(), 2u);
}

TEST_F(StatWidgetsTest, PassivesWithoutConfigurationMakeNoState) {
    platform::OrderedMap<int32_t, std::shared_ptr<Passive>> passives;
    auto a = std::make_shared<Passive>(PassiveType::Buff, nullptr, 3, "a");
    a->stackManager.CurrentStack = 4;
    passives.insert_or_assign(3, a);
    passives.insert_or_assign(-1, std::make_shared<Passive>(PassiveType::Buff, nullptr, -1, "b"));
    // Of the two passives the one with id -1 is dropped. The other becomes an item with id 3 and
    // its current stack of 4.
    const auto state = EffectCollectionState::FromPassives(passives, {});
    ASSERT_EQ(state.items.size(), 1u);
    EXPECT_EQ(state.items[0], (EffectElement::State{3, 4, 0, {}}));
}

// ---- the stat list ----

TEST_F(StatWidgetsTest, TheStatListSizesItsContainerByTheItems) {
    auto* holder = Node("list", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {800, 100});
    auto* prefab = Node("stat_prefab", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {252, 64});
    auto* element = prefab->AddComponent<StatElement>();
    element->settings.title = prefab->AddComponent<platform::Text>();
    prefab->SetActive(false);
    auto* list = holder->AddComponent<StatCollection>();
    list->container = &R(holder);
    list->elementPrefab = element;

    // Never made an element: height 0.
    EXPECT_TRUE(list->SetupAsync({TextAnchor::UpperCenter, {}}, {}).IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(R(holder).size().y, 0);

    std::vector<std::shared_ptr<const StatElementState>> items;
    for (int i = 0; i < 7; ++i)
        items.push_back(std::make_shared<StatElementState>("line " + std::to_string(i)));
    EXPECT_TRUE(list->SetupAsync({TextAnchor::UpperCenter, items}, {}).IsCompletedSuccessfully());
    // Three cells of 252 + 10 fit into 800, so 7 items need 3 rows, and 3 x 64 + 4 x 10 = 232.
    EXPECT_FLOAT_EQ(R(holder).size().y, 232);  // 3 rows of 3
    ASSERT_EQ(list->elements.size(), 7u);
    EXPECT_EQ(list->elements[6]->settings.title->text(), "line 6");

    // An empty list after elements existed: one spacing, the hidden elements arranged too.
    EXPECT_TRUE(list->SetupAsync({TextAnchor::UpperCenter, {}}, {}).IsCompletedSuccessfully());
    // Zero rows still leave the one spacing of 10, unlike the first set-up, where there was no
    // element to arrange and the height was 0.
    EXPECT_FLOAT_EQ(R(holder).size().y, 10);
    EXPECT_FALSE(list->elements[0]->gameObject().activeSelf());
    // With every element hidden there is nothing to show, and the task must still complete at
    // once.
    EXPECT_TRUE(list->ShowAsync().IsCompletedSuccessfully());
}

}  // namespace
}  // namespace Game::Widgets
