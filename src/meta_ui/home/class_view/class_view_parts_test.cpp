// The class view's parts on the shipped layouts: the class row, the hero info, the two lists and
// their lock marks, the claw strip and its panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "meta/testing/progression_fixture.h"
#include "meta_ui/home/class_view/class_view.h"
#include "meta_ui/home/class_view/testing/class_view_fixture.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_effect.h"
#include "run/services/class_operations.h"

namespace Game::MetaUI::Home {
namespace {

using GameSystem::Operations::ClassOperations;
using Quendar::Core::Result;

// Checks the parts of the class screen one by one on the shipped layouts, without opening the
// screen through the menu. SetUp installs a class table with extra rows, MakeView builds and
// initialises the view on a canvas of a chosen width, and a test then hands a part its own state
// through SetupAsync, steps time and reads the elements. The installed tables and the screen size
// are global, so they must be in place before a view is made. SetupRow supplies a choice function
// that refuses class 3 and can record which ids it was asked about.
class ClassViewPartsTest : public Testing::MainMenuFixture {
protected:
    using Classes = RetentionLayer::Progressions::Classes::API;

    void SetUp() override {
        // The base goes first, because the tables copied below are the ones it leaves installed.
        MainMenuFixture::SetUp();
        // The shipped classes and three of the tests' own: no claws, six claws, one claw listed
        // apart and a perk listed twice.
        auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
        // The item and perk tables are the shipped ones, so the ids named by the class rows find
        // their records.
        set->ItemConfig = Testing::ShippedTableSet()->ItemConfig;
        set->Passive.PerkConfig = Testing::ShippedTableSet()->Passive.PerkConfig;
        // The added rows are classes 4 to 7: 4 has no claws and perk 1017 twice, 5 has six claws,
        // 6 has claw 1 three times with claw 3 in between, and 7 starts with item 99999, which has
        // no row. They are glued to the shipped text, which therefore has to end in a line break.
        set->Class.Config = RetentionLayer::Testing::CsvTable<Config::ClassConfig>(
            RetentionLayer::Testing::ShippedTableText("Configuration/Class") +
            "4,,1017;1017,,Starter,Starter,,class-unlock-default\n"
            "5,1;2;3;4;5;6,1017,,Starter,Starter,,class-unlock-default\n"
            "6,1;3;1;1,1017,,Starter,Starter,,class-unlock-default\n"
            "7,1,1017,99999~1;1020~1,Starter,Starter,,class-unlock-default\n");
        Config::Loader::Install(set);
        RegisterClassViewLayoutReaders();
    }

    // The shipped view on a canvas `width` wide, initialised.
    ClassView& MakeView(float width = 1080) {
        // The size is set before the canvas is placed, because the row's scrolling and the panel's
        // limits are measured against it.
        platform::Screen::SetSize({width, width * 2});
        auto* canvas = platform::CreateUiObject("ClassCanvas");
        canvas->AddComponent<platform::Canvas>()->UpdatePlacement();
        auto* made = platform::LayoutLoader::Instantiate("layouts/views/class_view", canvas);
        auto* view = made->GetComponent<ClassView>();
        auto init = view->InitializeAsync({});
        // Initialising is asynchronous; two steps must be enough for it to finish, and the check
        // after them fails if it is still running or has failed.
        Step(2);
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        return *view;
    }
    // Ids run from 1 to n and only class 1 gets true, which the row shows as unlocked; the others
    // carry the lock.
    static std::vector<GameSystem::Class> ClassList(int n) {
        std::vector<GameSystem::Class> out;
        for (int i = 1; i <= n; ++i) out.push_back({i, i == 1, 0, -1, {}, {}});
        return out;
    }
    void SetupRow(ContainerAvailable& row, int n, std::vector<int32_t>* asked = nullptr) {
        ContainerAvailable::State state;
        state.Classes = ClassList(n);
        state.currentSelectedClassId = 1;
        // The row keeps this function beyond the call, and it captures a bare pointer, so a vector
        // passed as `asked` must outlive the row's last choice. Without one nothing is recorded.
        state.onClickSelectClass = [asked](int32_t id) {
            if (asked) asked->push_back(id);
            return id == 3 ? Result<>::Err("refused") : Result<>::Ok();
        };
        (void)row.SetupAsync(std::move(state), {});
        // Lets the set-up and the highlight's scaling finish, so tests start from a row at rest.
        Step(30);
    }
};

TEST_F(ClassViewPartsTest, TheRowIsCentredAndScrollsOnlyWhenWiderThanTheCanvas) {
    struct Case {
        float canvas;
        int n;
        std::vector<float> xs;
        bool scrolls;
        float contentWidth;  // never below the canvas; the class table has 7 rows here
    };
    // Content width: W·m + 120 + 64(m − 1) with m the table's 7 rows = 1848, not the n shown.
    for (const Case& c :
         {Case{540, 3, {-256, 0, 256}, true, 1848}, Case{1080, 3, {-256, 0, 256}, false, 1848},
          Case{1080, 1, {0}, false, 1848}, Case{540, 1, {0}, false, 1848}}) {
        // A new view for each case, since the canvas width is fixed when the view is made.
        ClassView& view = MakeView(c.canvas);
        ContainerAvailable& row = *view.containerAvailable;
        SetupRow(row, c.n);
        // Stops here on a wrong count, because the loop below indexes both the elements and the
        // expected positions.
        ASSERT_EQ(row.elements().size(), static_cast<size_t>(c.n)) << c.canvas << " " << c.n;
        for (int i = 0; i < c.n; ++i)
            EXPECT_FLOAT_EQ(
                platform::AsRect(&row.elements()[static_cast<size_t>(i)]->gameObject())->anchoredPosition().x,
                c.xs[static_cast<size_t>(i)]);
        // Scrolling follows the classes shown, not the content width, which is 1848 in all four
        // cases. Buttons are 192 wide with gaps of 64, so three span 3·192 + 2·64 = 704: more than
        // 540, less than 1080.
        EXPECT_EQ(row.scrollRect->settings().horizontal, c.scrolls) << c.canvas << " " << c.n;
        EXPECT_FLOAT_EQ(row.elementContent->sizeDelta().x, c.contentWidth);
        EXPECT_EQ(row.selectedIndex(), 0);
    }
}

TEST_F(ClassViewPartsTest, OnTheShippedTableTheContentIsTheCanvasOrTheRowOfThree) {
    auto set = std::make_shared<Config::TableSet>(*Config::Loader::Current());
    set->Class.Config = RetentionLayer::Testing::CsvTable<Config::ClassConfig>(
        RetentionLayer::Testing::ShippedTableText("Configuration/Class"));
    // Replaces the table from SetUp, leaving the three shipped rows, so the content width is
    // worked out for three classes.
    Config::Loader::Install(set);
    // Three rows need 3·192 + 120 + 2·64 = 824. That exceeds a canvas of 540 and is used as it is;
    // on 1080 the canvas width wins.
    for (auto [canvas, width] : {std::pair{540.0f, 824.0f}, std::pair{1080.0f, 1080.0f}}) {
        ContainerAvailable& row = *MakeView(canvas).containerAvailable;
        SetupRow(row, 3);
        EXPECT_FLOAT_EQ(row.elementContent->sizeDelta().x, width) << canvas;
    }
}

TEST_F(ClassViewPartsTest, ElementsOnlyGrowAndTheChoiceFunctionDecidesTheHighlight) {
    ContainerAvailable& row = *MakeView().containerAvailable;
    std::vector<int32_t> asked;
    SetupRow(row, 3, &asked);
    // Set-up itself puts the current class to the choice function, once.
    EXPECT_EQ(asked, std::vector<int32_t>{1});
    SetupRow(row, 1, &asked);
    // A shorter list hides the surplus elements instead of removing them, so the count stays 3 and
    // the next longer list can use them again.
    ASSERT_EQ(row.elements().size(), 3u);
    EXPECT_TRUE(row.elements()[0]->gameObject().activeSelf());
    EXPECT_FALSE(row.elements()[1]->gameObject().activeSelf());
    EXPECT_FALSE(row.elements()[2]->gameObject().activeSelf());
    SetupRow(row, 3, &asked);
    // The set-ups above were recorded too; only the direct choices below should count.
    asked.clear();
    // The highlighted one again: not even asked. A refusal keeps the highlight.
    row.SelectClassChoice(0, 1);
    row.SelectClassChoice(2, 3);
    EXPECT_EQ(asked, std::vector<int32_t>{3});
    EXPECT_EQ(row.selectedIndex(), 0);
    EXPECT_TRUE(row.elements()[0]->selection->activeSelf());
    EXPECT_FALSE(row.elements()[2]->selection->activeSelf());
    // An accepted one moves it, scaling the chosen button up in 0.3 s.
    row.SelectClassChoice(1, 2);
    Step(20);
    EXPECT_EQ(row.selectedIndex(), 1);
    // The chosen button ends at 1.1 and the one that lost the highlight is back at 1.
    EXPECT_FLOAT_EQ(row.elements()[1]->buttonClass->transform().localScale().x, 1.1f);
    EXPECT_FLOAT_EQ(row.elements()[0]->buttonClass->transform().localScale().x, 1.0f);
    // Locked classes carry the lock sign and the grey tone.
    EXPECT_FALSE(row.elements()[0]->lockObject->activeSelf());
    EXPECT_TRUE(row.elements()[1]->lockObject->activeSelf());
    EXPECT_FLOAT_EQ(row.elements()[0]->uiLockEffect->toneIntensity(), 0);
    EXPECT_FLOAT_EQ(row.elements()[1]->uiLockEffect->toneIntensity(), 1);
}

TEST_F(ClassViewPartsTest, HeroInfoShowsTheLevelOrMaxAndTheClassName) {
    ContainerHeroInfo& info = *MakeView().containerHeroInfo;
    (void)info.SetupAsync({1, {3, 30, 40, 20, false}, {}}, {});
    EXPECT_EQ(info.textLv->text(), "3");
    // The bar shows progress within the level: 30 xp between 20 and 40 is (30 − 20) / (40 − 20) =
    // 0.5.
    EXPECT_FLOAT_EQ(info.imageLv->fillAmount(), 0.5f);
    EXPECT_EQ(info.textClassName->text(), "Warrior");
    (void)info.SetupAsync({3, {10, 500, 500, 400, true}, {}}, {});
    // The true flag replaces the number with MAX, so level 10 does not appear, and the bar is
    // full.
    EXPECT_EQ(info.textLv->text(), "<size=62>MAX");
    EXPECT_FLOAT_EQ(info.imageLv->fillAmount(), 1);
    EXPECT_EQ(info.textClassName->text(), "Mage");
    // Ids 0 to 3 have word keys. Others, negative ones included, put the number itself into the
    // key, so an unknown class still gets a key and raises no error.
    for (auto [id, key] : {std::pair{0, "exp_class_player_name"}, std::pair{1, "exp_class_warrior_name"},
                           std::pair{2, "exp_class_rogue_name"}, std::pair{3, "exp_class_mage_name"},
                           std::pair{7, "exp_class_7_name"}, std::pair{-1, "exp_class_-1_name"}})
        EXPECT_EQ(ContainerHeroInfo::ClassNameKey(id), key);
}

TEST_F(ClassViewPartsTest, IconsBelowTheirUnlockLevelAreDarkenedAndSayTheLevel) {
    auto* canvas = platform::CreateUiObject("Icons", canvasObject);
    auto* item = platform::LayoutLoader::Instantiate("layouts/class_item_icon", canvas)
                     ->GetComponent<Items::ClassItemIconElement>();
    auto* perk = platform::LayoutLoader::Instantiate("layouts/class_perk_icon", canvas)
                     ->GetComponent<Perk::ClassPerkIconElement>();
    // The icons unlock at level 5. Level 5 itself counts as open, so the lock needs a class level
    // strictly below. The locked case runs first on the same two icons, which shows that a later
    // set-up clears the shade and hides the text.
    for (auto [classLevel, locked] : {std::pair{3, true}, std::pair{5, false}, std::pair{6, false}}) {
        (void)item->SetupAsync(
            {::Game::Widgets::ItemIconElementState(0, Id(1020), 1, 0, true), classLevel, 5}, {});
        (void)perk->SetupAsync({::Game::Widgets::PerkIconElementState(0, 1017, 0), classLevel, 5}, {});
        Step(2);
        for (auto [effect, text] : {std::pair{item->ShadeEffect(), item->textLevel},
                                    std::pair{perk->ShadeEffect(), perk->textLevel}}) {
            EXPECT_FLOAT_EQ(effect->colorIntensity(), locked ? 0.5f : 0.0f) << classLevel;
            EXPECT_EQ(text->gameObject().activeSelf(), locked) << classLevel;
            // The text is compared only while locked, since an open icon hides it.
            if (locked) {
                EXPECT_EQ(text->text(), "Lv.5");
            }
        }
    }
    // An item without a row: empty pictures, no failure.
    (void)item->SetupAsync({::Game::Widgets::ItemIconElementState(0, Id(99999), 1, 0, true), 1, 0}, {});
    Step(2);
    // The icon stays empty, yet the state keeps the id it was given.
    EXPECT_EQ(item->SpriteIcon(), nullptr);
    EXPECT_EQ(item->state().ConfigId(), Id(99999));
}

TEST_F(ClassViewPartsTest, TheItemListHoldsEachItemOnceByUnlockLevelStartingItemsFirst) {
    for (int32_t classId : {1, 2, 3}) {
        const ItemList items = ClassView::BuildItemList(classId);
        ASSERT_FALSE(items.empty());
        std::vector<Id> ids;
        int32_t last = 0;
        for (const auto& item : items) {
            // Counts among the ids seen so far, so a second appearance fails at the entry that
            // repeats.
            EXPECT_EQ(std::count(ids.begin(), ids.end(), item->configId), 0) << item->configId.ToString();
            ids.push_back(item->configId);
            EXPECT_EQ(item->rank, 1);
            EXPECT_EQ(item->ownerGuid, EntityId::Empty);
            const auto record = FindItemRecord(item->configId);
            // The unlock level is worked out again from the item's categories, because the list
            // carries only entities. It reads the item's record, so the rowless item of class 7 is
            // checked separately below.
            const int32_t level =
                ClassOperations::GetItemCategoriesUnlockedLevel(classId, record->categories);
            // Equal levels are allowed; the level may only never fall from one entry to the next.
            EXPECT_GE(level, last);
            last = level;
        }
        // The starting items come first, in record order, once each (1020 is listed twice, and
        // is also in the class's categories).
        std::vector<Id> initial;
        // Builds the expected start by keeping the first appearance of each id, so a starting item
        // listed twice counts once.
        for (const Id& id : (*Config::Loader::Class::Config())[classId]->initialItems)
            if (std::find(initial.begin(), initial.end(), id) == initial.end()) initial.push_back(id);
        // Guards the range below, which would run past the end of a shorter list.
        ASSERT_GE(ids.size(), initial.size());
        EXPECT_EQ(std::vector<Id>(ids.begin(), ids.begin() + static_cast<long>(initial.size())), initial);
    }
    // A starting item without a table row stays in the list, as a bare entity; the rest follow.
    const ItemList odd = ClassView::BuildItemList(7);
    ASSERT_GE(odd.size(), 2u);
    EXPECT_EQ(odd[0]->configId, Id(99999));
    EXPECT_EQ(odd[1]->configId, Id(1020));
    // Class 1 meets items its progression opens later: some list entries have a level above 0.
    const ItemList warrior = ClassView::BuildItemList(1);
    // The list rises by level, so its last entry has the highest; if that is above 0, at least one
    // item opens later.
    EXPECT_GT(ClassOperations::GetItemCategoriesUnlockedLevel(
                  1, FindItemRecord(warrior.back()->configId)->categories),
              0);
}

TEST_F(ClassViewPartsTest, APerkListedTwiceIsListedTwiceAndTheListSortsByUnlockLevel) {
    const auto perks = ClassView::BuildPerkList(4);
    ASSERT_GE(perks.size(), 2u);
    EXPECT_EQ(perks[0].first.MainId(), 1017);
    EXPECT_EQ(perks[1].first.MainId(), 1017);
    // Exactly 2: the repeats in the class's own perk column are kept, while the categories add
    // only perks not listed yet and so bring no third 1017.
    EXPECT_EQ(
        std::count_if(perks.begin(), perks.end(), [](const auto& p) { return p.first.MainId() == 1017; }), 2);
    ClassView& view = *&MakeView();
    Perk::ContainerPerk::State state;
    state.perks = ClassView::BuildPerkList(1);
    state.classId = 1;
    state.classLevel = 1;
    (void)view.containerPerk->SetupAsync(state, {});
    const auto& shown = view.containerPerk->States();
    // The container may reorder the perks but not drop or merge them.
    ASSERT_EQ(shown.size(), state.perks.size());
    // BuildPerkList gives no level order; the sorting happens in the container, so the order is
    // read from its states.
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1].unlockLevel, shown[i].unlockLevel);
    for (const auto& s : shown) EXPECT_EQ(s.Amount(), 0);
}

TEST_F(ClassViewPartsTest, TheClawStripMergesRepeatsAndCountsEveryClawInItsWidth) {
    ContainerClaw& strip = *MakeView().containerClaw;
    // The slot width is read from the layout, so the expected positions and widths follow it if
    // the layout changes.
    const float slot = platform::AsRect(&strip.clawElements[0]->gameObject())->rect().width;
    ASSERT_EQ(strip.clawElements.size(), 4u);
    // The third slot lies two slot widths plus 40 in: the slots touch, and the strip has a margin
    // of 40 before the first.
    EXPECT_FLOAT_EQ(platform::AsRect(&strip.clawElements[2]->gameObject())->anchoredPosition().x,
                    slot * 2 + 40);
    struct Case {
        int32_t classId;
        std::vector<std::pair<int32_t, int32_t>> claws;
        size_t shown;
    };
    // In class 6 the claws 1;3;1;1 become (1, 3) and (3, 1): repeats join the first appearance
    // even when another claw stands between them. Class 5 has six different claws but only four
    // slots to show them.
    for (const Case& c :
         {Case{2, {{1, 2}, {3, 1}}, 2}, Case{3, {{1, 2}, {2, 1}}, 2}, Case{4, {}, 0},
          Case{5, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}, 4}, Case{6, {{1, 3}, {3, 1}}, 2}}) {
        ContainerClaw::State state;
        state.heroId = c.classId;
        (void)strip.SetupAsync(state, {});
        std::vector<std::pair<int32_t, int32_t>> got;
        for (const auto& s : strip.clawElementStates()) got.emplace_back(s.clawId, s.clawNumber);
        EXPECT_EQ(got, c.claws) << c.classId;
        // The same strip serves all cases, so class 4 also shows that slots lit for the class
        // before are switched off again.
        for (size_t i = 0; i < strip.clawElements.size(); ++i)
            EXPECT_EQ(strip.clawElements[i]->gameObject().activeSelf(), i < c.shown) << c.classId << " " << i;
        if (c.shown > 0) {
            EXPECT_EQ(strip.clawElements[0]->textIcon->text(), "x" + std::to_string(c.claws[0].second));
        }
        // The width counts the different claws, shown or not: six slot widths plus 80 for class 5,
        // though four are visible, and just the 80 for class 4.
        EXPECT_FLOAT_EQ(strip.clawContent->rect().width, slot * static_cast<float>(c.claws.size()) + 80)
            << c.classId;
    }
    // Two claws do not add up: the first stays, and the error log says so.
    ClawElement::State a{1, 2, {}, {}}, b{3, 1, {}, {}};
    platform::ConsoleCapture console;
    const auto sum = a + b;
    EXPECT_EQ(sum.clawId, 1);
    EXPECT_EQ(sum.clawNumber, 2);
    EXPECT_TRUE(console.Contains(platform::ConsoleLevel::Error, "invalid item state"));
    // With equal ids the counts add up, 2 + 5 = 7, which is how repeats are merged.
    EXPECT_EQ((a + ClawElement::State{1, 5, {}, {}}).clawNumber, 7);
}

TEST_F(ClassViewPartsTest, ThePanelStaysInsideTheCanvasAndGrowsFadesAndHides) {
    ContainerClawInfo& panel = *MakeView().containerClawInfo;
    EXPECT_FALSE(panel.IsShown());
    // A slot near the left edge: the panel's left edge comes to 24 units inside.
    (void)panel.SetupAsync({1, {10, 1000, 0}, {0.5f, 0.5f}, {156, 156}}, {});
    // SetupAsync places and fills the panel; Show is what makes it visible and starts the growth.
    panel.Show();
    EXPECT_TRUE(panel.IsShown());
    // The limit is worked out with the full width of 820, not the 620 the content starts at, so
    // the panel still fits once grown. Centred on x = 10 its left edge would be at 10 − 410 =
    // −400; it is moved to a centre of 434, leaving 24.
    EXPECT_FLOAT_EQ(panel.rectContainer->position().x - 0.5f * ContainerClawInfo::MAX_CONTAINER_WIDTH, 24);
    EXPECT_FLOAT_EQ(panel.rectContent->rect().width, 620);
    Step(6);
    // After 6 steps the growth must be under way but not over, so neither a jump to 820 nor a
    // standstill at 620 passes.
    EXPECT_GT(panel.rectContent->rect().width, 620);
    EXPECT_LT(panel.rectContent->rect().width, 820);
    Step(12);
    EXPECT_FLOAT_EQ(panel.rectContent->rect().width, 820);
    EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 1);
    // And near the right edge, 24 inside on that side.
    (void)panel.SetupAsync({1, {1075, 1000, 0}, {0.5f, 0.5f}, {156, 156}}, {});
    panel.Show();
    // The mirror case: a slot at 1075 would put the right edge at 1485, so the centre moves back
    // to 1080 − 24 − 410 = 646.
    EXPECT_FLOAT_EQ(panel.rectContainer->position().x + 0.5f * ContainerClawInfo::MAX_CONTAINER_WIDTH,
                    1080 - 24);

    // Hiding fades out in 0.15 s, then hides; a show during the fade keeps it.
    panel.Hide();
    // Short enough to land inside the fade, while the panel still counts as shown.
    Step(4);
    EXPECT_TRUE(panel.IsShown());
    panel.Show();
    // Waits well past the end of the fade, so a hide that Show had not called off would have taken
    // effect by now.
    Step(30);
    EXPECT_TRUE(panel.IsShown());
    EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 1);
    panel.Hide();
    // Now the fade runs to its end, and only then is the panel hidden.
    Step(12);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FLOAT_EQ(panel.canvasGroup->alpha(), 0);
}

TEST_F(ClassViewPartsTest, ATabValueOutsideTheTwoIsAnOutOfRangeErrorForType) {
    ClassView& view = MakeView();
    try {
        // The cast makes a value one past the last tab, since the two tabs are 0 and 1.
        view.OnChangeType(static_cast<ClassToggleType>(2), true);
        FAIL() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::ArgumentOutOfRange);
        // The message has to name the parameter, so the log tells which argument was wrong.
        EXPECT_NE(std::string(e.what()).find("'type'"), std::string::npos);
    }
    // Off is never an error.
    view.OnChangeType(static_cast<ClassToggleType>(2), false);
}

}  // namespace
}  // namespace Game::MetaUI::Home
