// The resource grid, the merge screens build their lists with, and the popping reward row, from
// their shipped layouts, tapped through the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/meta/equipment_config.h"
#include "kit/ui/interaction_layout_readers.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scripted_pointer.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/services/ports/recording_ports.h"
#include "run/services/ports/service_port.h"
#include "widgets/base/collection_operations.h"
#include "widgets/container_economy.h"
#include "widgets/economy_collection.h"
#include "widgets/economy_element.h"
#include "widgets/economy_layout_readers.h"
#include "widgets/item_icon_element.h"
#include "widgets/item_world_icon_collection.h"
#include "widgets/item_world_icon_element.h"

namespace Game::Widgets {
namespace {

using Quendar::Core::Utils::ITooltipProcessor;
using RetentionLayer::CurrencyType;
using RetentionLayer::EquipmentRarity;
using ResourceOperationsPort = GameSystem::Port<GameSystem::IResourceOperations>;

Resource Gold(int32_t amount) {
    return Resource::Currency(CurrencyType::Gold, amount);
}
Resource Diamond(int32_t amount) {
    return Resource::Currency(CurrencyType::Diamond, amount);
}

// A state whose `+` says which operand it was handed on which side.
struct Probe {
    int32_t key = 0;
    std::string trace;
    // Equality looks at the key alone, so probes with different traces still match and get added.
    // The joined trace and the log line then show which one stood on the left.
    friend bool operator==(const Probe& a, const Probe& b) { return a.key == b.key; }
    friend Probe operator+(const Probe& a, const Probe& b) {
        platform::Console::Log("add " + a.trace + " + " + b.trace);
        return {a.key, a.trace + b.trace};
    }
};

TEST(CollectionOperationsTest, EachStateTypeMergesByItsOwnRuleInFirstAppearanceOrder) {
    // Items: one entry per id and rank, amounts summed, the first index kept.
    std::vector<ItemIconElementState> items;
    // The first two entries share id 7 and rank 1, so 2 + 3 gives 5 in entry 0. The third differs
    // only in rank and opens entry 1.
    CollectionOperations::AddOrMerge(items, ItemIconElementState(0, Id(7), 1, 2, true));
    CollectionOperations::AddOrMerge(items, ItemIconElementState(1, Id(7), 1, 3, true));
    CollectionOperations::AddOrMerge(items, ItemIconElementState(2, Id(7), 2, 1, true));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Amount(), 5);
    EXPECT_EQ(items[0].Index(), 0);
    EXPECT_EQ(items[1].Rank(), 2);

    // World icons: the first amount stays; two kinds stay two entries.
    platform::ConsoleCapture capture;
    std::vector<ItemWorldIconElementState> world;
    CollectionOperations::AddOrMerge(world, ItemWorldIconElementState(Gold(100)));
    CollectionOperations::AddOrMerge(world, ItemWorldIconElementState(Gold(50)));
    CollectionOperations::AddOrMerge(world, ItemWorldIconElementState(Diamond(3)));
    ASSERT_EQ(world.size(), 2u);
    EXPECT_EQ(world[0].resource.amount, 100);
    EXPECT_EQ(world[1].resource, Diamond(3));
    // Merging adds only states that compare equal, so no mismatch is logged up to here. The single
    // error counted below therefore belongs to the sum made by hand.
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 0u);
    // Added by hand, two kinds log and give the left state.
    const auto kept = ItemWorldIconElementState(Gold(100)) + ItemWorldIconElementState(Diamond(7));
    EXPECT_EQ(kept.resource, Gold(100));
    EXPECT_EQ(kept.resource.amount, 100);
    EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error, "invalid item state"));

    // The listed entry is the left operand.
    std::vector<Probe> probes{{1, "old"}};
    CollectionOperations::AddOrMerge(probes, Probe{1, "new"});
    EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Log, "add old + new"));
    EXPECT_EQ(probes[0].trace, "oldnew");
    // Items of different things refuse to add.
    EXPECT_THROW(
        (void)(ItemIconElementState(0, Id(7), 1, 2, true) + ItemIconElementState(0, Id(8), 1, 2, true)),
        platform::Exception);
}

// Gives each test a canvas, the layout readers, a recording resource port and a small equipment
// table, so that layouts, taps and icon rules run together without the game's own services.
class EconomyWidgetsTest : public platform::testing::UiFixture {
protected:
    // The base fixture comes first because it provides the canvas. Readers, port and tables must
    // all be in place before a test instantiates a layout or sets up a widget, as those look them
    // up globally.
    void SetUp() override {
        UiFixture::SetUp();
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();
        RegisterEconomyLayoutReaders();
        // The fixture shares ownership with the port, so a test can read the recorded calls after
        // the widgets have made them.
        recording = std::make_shared<GameSystem::RecordingResourceOperations>();
        ResourceOperationsPort::Install(recording);
        auto set = std::make_shared<Config::TableSet>();
        auto table = std::make_shared<Config::EquipmentConfig>();
        // Row 101 is an ordinary weapon and row 504 a pair of tier-S boots; the equipment test
        // relies on exactly these ids and on that difference.
        std::vector<Config::EquipmentRecord> rows(2);
        rows[0].id = 101;
        rows[0].type = RetentionLayer::EquipmentType::Weapon;
        rows[0].rarity = EquipmentRarity::Common;
        rows[1].id = 504;
        rows[1].type = RetentionLayer::EquipmentType::Boots;
        rows[1].rarity = EquipmentRarity::Common;
        rows[1].isTierS = true;
        EXPECT_FALSE(table->SetRecords(rows).IsErr());
        set->Equipments.EquipmentConfig = table;
        Config::Loader::Install(set);
    }
    // The loader and the port are global, so both are reset to keep one test's table and recorder
    // from reaching the next. The base fixture goes last, mirroring SetUp.
    void TearDown() override {
        Config::Loader::ResetForTesting();
        ResourceOperationsPort::ResetForTesting();
        UiFixture::TearDown();
    }
    // The widget is placed under the fixture's canvas, where the scripted pointer can reach it.
    platform::GameObject* Make(const std::string& address) {
        return platform::LayoutLoader::Instantiate(address, canvasObject);
    }
    // A missing image or sprite reads as an empty name, so a comparison fails with a readable
    // message instead of a crash.
    static std::string SpriteOf(const platform::Image* image) {
        return image && image->sprite() ? image->sprite()->name : "";
    }
    // The rows in view, top first.
    static std::vector<EconomyCollection*> Rows(ContainerEconomy& grid) {
        std::vector<EconomyCollection*> rows;
        // The list knows its rows only by their base type. The cast holds because this grid's cell
        // prefab is an EconomyCollection.
        for (auto* view : grid.settings.scroller->ActiveCellViews())
            rows.push_back(static_cast<EconomyCollection*>(view));
        return rows;
    }
    std::shared_ptr<GameSystem::RecordingResourceOperations> recording;
    platform::ScriptedPointer pointer;
};

// A highlight that says what it was told.
struct RecordingHighlight : IElementHighlight {
    std::string name;
    // Not owned; the vector must outlive the highlight. Two highlights can share one log, which
    // makes the order of calls between them visible.
    std::vector<std::string>* log;
    RecordingHighlight(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Activate(bool isImmediate) override { log->push_back(name + (isImmediate ? " on at once" : " on")); }
    void Deactivate() override { log->push_back(name + " off"); }
};

TEST_F(EconomyWidgetsTest, NineResourcesFillThreeRowsAndATapChoosesThenTakesBack) {
    auto* grid = Make("layouts/container_economy")->GetComponent<ContainerEconomy>();
    ASSERT_NE(grid, nullptr);
    // Initialization finishes without waiting, so the set-up can follow directly with no frame in
    // between.
    ASSERT_TRUE(grid->InitializeAsync({}).IsCompletedSuccessfully());
    std::vector<Resource> resources;
    // Even positions hold gold of 1000 + i and odd ones diamonds of 10 + i. Position 2 is thus
    // 1002 gold and position 5 is 15 diamonds, which lets the checks below tell resources apart by
    // value.
    for (int i = 0; i < 9; ++i) resources.push_back(i % 2 ? Diamond(10 + i) : Gold(1000 + i));
    struct Choice {
        int32_t index;
        Resource resource;
        ITooltipProcessor* processor;
    };
    // The callbacks write to these locals by reference, so taps may only be made while this test's
    // scope is alive.
    std::vector<Choice> choices;
    int hides = 0;
    (void)grid->SetupAsync(ContainerEconomyState(
                               false, resources,
                               [&](int32_t i, Resource r, ITooltipProcessor* p) {
                                   choices.push_back({i, r, p});
                               },
                               [&] { ++hides; }),
                           {});
    Step(3);
    const auto rows = Rows(*grid);
    ASSERT_EQ(rows.size(), 3u);
    std::vector<int> shown;
    for (auto* row : rows) {
        int n = 0;
        // A row keeps its spare elements but deactivates them, so only active ones count. Nine
        // resources at four per row give 4, 4 and 1.
        for (auto* e : row->elements) n += e->gameObject().activeSelf() ? 1 : 0;
        shown.push_back(n);
    }
    EXPECT_EQ(shown, (std::vector<int>{4, 4, 1}));
    EXPECT_EQ(rows[0]->elements[2]->settings.textValue->text(), "1002");  // no shortening

    EconomyElement* third = rows[0]->elements[2];
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&third->gameObject())));
    Step();
    ASSERT_EQ(choices.size(), 1u);
    // The index counts through the whole grid, not within the row; the two agree here only because
    // this is the first row.
    EXPECT_EQ(choices[0].index, 2);
    EXPECT_EQ(choices[0].resource, Gold(1002));
    EXPECT_EQ(choices[0].processor, static_cast<ITooltipProcessor*>(third));
    EXPECT_EQ(grid->SelectedIndex(), 2);

    // Tapping the chosen cell again takes the choice back. The callback still runs, with index -1,
    // the Free resource and no tooltip anchor to mark that nothing is selected.
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&third->gameObject())));
    Step();
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1].index, -1);
    EXPECT_EQ(choices[1].resource, Resource::Free);
    EXPECT_EQ(choices[1].processor, nullptr);
    EXPECT_FALSE(grid->IsSelection());

    // The tooltip's hide reaches the state's callback.
    third->Hide();
    EXPECT_EQ(hides, 1);

    // Tap 2, then 5: the selection moves; with highlights, the old one goes off first.
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&third->gameObject())));
    Step();
    // Second row, second element: 1 · 4 + 1 = 5.
    pointer.Click(
        platform::ScriptedPointer::CenterOf(*platform::AsRect(&rows[1]->elements[1]->gameObject())));
    Step();
    // Four taps, four calls: choose, take back, choose 2, choose 5. Moving the selection reports
    // just the new choice, with no separate call for the one given up.
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[3].index, 5);
    EXPECT_EQ(grid->SelectedIndex(), 5);
    std::vector<std::string> log;
    RecordingHighlight a("a", &log), b("b", &log);
    // Called directly because an element's own tap passes no highlight. The selection stands at 5,
    // so 2 is a new choice rather than a take-back, and 5 then replaces it. The plain " on" also
    // shows that the activation was not immediate.
    grid->OnClickResource(2, Gold(1002), third, &a);
    grid->OnClickResource(5, Diamond(15), nullptr, &b);
    EXPECT_EQ(log, (std::vector<std::string>{"a on", "a off", "b on"}));
    // Hiding forgets the highlight and the states, but the choice stands until the next set-up.
    grid->Hide();
    EXPECT_EQ(log.back(), "b off");
    EXPECT_TRUE(grid->ElementStates().empty());
    EXPECT_TRUE(grid->IsSelection());
    // The list asks the grid for its row count, which comes from the states; with those gone it
    // must report none.
    EXPECT_EQ(grid->GetNumberOfCells(*grid->settings.scroller), 0);

    // Fewer than one per row is refused, the old value kept.
    EXPECT_THROW(grid->SetCellPerRow(0), platform::Exception);
    EXPECT_EQ(grid->settings.cellPerRow, 4);
    EXPECT_THROW((void)EconomyCollectionState::Dynamic(nullptr, 0, 0, 1, 24, false, {}), platform::Exception);
}

TEST_F(EconomyWidgetsTest, StaticRowsRiseInStaggeredUntilAScrollSnapsThem) {
    auto* grid = Make("layouts/container_economy")->GetComponent<ContainerEconomy>();
    ASSERT_TRUE(grid->InitializeAsync({}).IsCompletedSuccessfully());
    // Sixteen equal resources fill four whole rows, so each element checked below has something to
    // show.
    std::vector<Resource> resources(16, Gold(5));
    (void)grid->SetupAsync(ContainerEconomyState(true, resources, {}, {}), {});
    // Read straight after the set-up, before any frame is run, so the times below count from the
    // very start of the motion.
    auto rows = Rows(*grid);
    ASSERT_GE(rows.size(), 2u);
    // The second row's third element: 0.05·2 + 0.05·(2 + 4) = 0.4 s; its first: 0.2 s.
    platform::RectTransform* late = rows[1]->elements[2]->settings.rectContent;
    platform::RectTransform* early = rows[1]->elements[0]->settings.rectContent;
    // An element waits 100 below its resting place until its delay has passed.
    EXPECT_FLOAT_EQ(late->anchoredPosition().y, -100);
    // 38 frames of 0.01 s stop just short of the late element's 0.4 s but well past the early
    // one's 0.2 s, so one has moved and the other has not.
    platform::FrameLoop::Main().RunFrames(38, 0.01);  // 0.38 s
    EXPECT_FLOAT_EQ(late->anchoredPosition().y, -100);
    EXPECT_GT(early->anchoredPosition().y, -100);
    // Five more frames reach 0.43 s, past the late delay, yet the rise is still under way and the
    // row does not count as shown.
    platform::FrameLoop::Main().RunFrames(5, 0.01);  // 0.43 s
    EXPECT_GT(late->anchoredPosition().y, -100);
    EXPECT_FALSE(rows[1]->IsShowing());

    // A scroll ends every motion in view and turns motion off for rows made later.
    const auto* list = platform::AsRect(&grid->settings.scroller->gameObject());
    const platform::Vector2 centre = platform::ScriptedPointer::CenterOf(*list);
    // The drag starts at the centre of the list so that the scroller receives it; 60 units are
    // enough to count as a scroll.
    pointer.Drag(centre, centre + platform::Vector2{0, 60});
    Step();
    EXPECT_FALSE(grid->IsMotion());
    for (auto* row : Rows(*grid)) {
        EXPECT_TRUE(row->IsShowing());
        for (auto* e : row->elements) {
            // Inactive elements carry no resource and are left out of the check.
            if (!e->gameObject().activeSelf()) continue;
            EXPECT_FLOAT_EQ(e->settings.rectContent->anchoredPosition().y, 0);
            EXPECT_FLOAT_EQ(e->settings.alphaContent->alpha(), 1);
        }
    }
}

TEST_F(EconomyWidgetsTest, DynamicRowsMakeTheirElementsAndCentreThemWithoutMotion) {
    auto* grid = Make("layouts/container_economy")->GetComponent<ContainerEconomy>();
    // These settings are changed before initialization and set-up, so that the rows are built with
    // them from the beginning.
    grid->settings.isSetupDynamicElement = true;
    grid->settings.cellPerRow = 5;
    grid->settings.elementScale = 0.8f;
    ASSERT_TRUE(grid->InitializeAsync({}).IsCompletedSuccessfully());
    (void)grid->SetupAsync(ContainerEconomyState(true, std::vector<Resource>(7, Gold(1)), {}, {}), {});
    Step(3);
    const auto rows = Rows(*grid);
    ASSERT_EQ(rows.size(), 2u);
    // The row prefab brings four elements and the count per row asks for five, so one has to be
    // cloned. This also exercises EconomyElement's Clone and RemapReferences.
    ASSERT_EQ(rows[0]->elements.size(), 5u);  // the row's four and one made from the template
    std::vector<float> xs;
    for (auto* e : rows[0]->elements) xs.push_back(platform::AsRect(&e->gameObject())->anchoredPosition().x);
    // x0 = 24/2 + 200/2 − (200·5 + 24·5)/2, then 224 apart.
    EXPECT_EQ(xs, (std::vector<float>{-448, -224, 0, 224, 448}));
    // Checked on the cloned element, so the scale is known to reach the ones made at run time too.
    EXPECT_FLOAT_EQ(platform::AsRect(&rows[0]->elements[4]->gameObject())->localScale().x, 0.8f);
    int shown = 0;
    for (auto* e : rows[1]->elements) shown += e->gameObject().activeSelf() ? 1 : 0;
    // Seven resources at five per row leave two for the second row; its other elements must be
    // hidden.
    EXPECT_EQ(shown, 2);
    // The state asked for motion, as in the static test where elements start at −100, but a
    // dynamic row has its elements at rest.
    EXPECT_FLOAT_EQ(rows[0]->elements[3]->settings.rectContent->anchoredPosition().y, 0);
}

TEST_F(EconomyWidgetsTest, ATapOpensTheRulesResourceInformationByDefault) {
    auto* grid = Make("layouts/container_economy")->GetComponent<ContainerEconomy>();
    ASSERT_TRUE(grid->InitializeAsync({}).IsCompletedSuccessfully());
    (void)grid->SetupAsync(ContainerEconomyState(false, {Gold(7), Diamond(2)}), {});
    Step(3);
    // Position 1 is taken rather than 0, so that a default index of zero could not pass for the
    // right one.
    EconomyElement* second = Rows(*grid)[0]->elements[1];
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&second->gameObject())));
    Step();
    ASSERT_EQ(recording->infoCalls.size(), 1u);
    EXPECT_EQ(recording->infoCalls[0].call, "ShowInfo");
    EXPECT_EQ(recording->infoCalls[0].index, 1);
    EXPECT_EQ(recording->infoCalls[0].resource, Diamond(2));
    EXPECT_EQ(recording->infoCalls[0].processor, static_cast<ITooltipProcessor*>(second));
    // Hiding the element goes through its state to the default callback, which calls HideInfo on
    // the port.
    second->Hide();
    EXPECT_EQ(recording->hides, 1);

    // An element state made alone takes the same defaults, with the highlight passed on.
    EconomyElementState alone(3, Gold(1));
    // No grid is involved here: the state alone is called, with the element standing in as both
    // anchor and highlight, since it implements the two interfaces.
    alone.OnClick(second, second);
    ASSERT_EQ(recording->infoCalls.size(), 2u);
    // The casts matter in these comparisons: the recorder holds interface pointers, and an element
    // has several bases at different addresses.
    EXPECT_EQ(recording->infoCalls[1].highlight, static_cast<IElementHighlight*>(second));
}

TEST_F(EconomyWidgetsTest, EquipmentShowsItsTierTagAndLevelAndACurrencyItsAmount) {
    auto* element = Make("layouts/economy_element")->GetComponent<EconomyElement>();
    ASSERT_NE(element, nullptr);
    auto& s = element->settings;
    // The same element is set up again and again, so anything a previous resource left behind
    // would show. Two frames give the sprite loads time to finish.
    auto setup = [&](Resource resource) {
        (void)element->SetupAsync(std::make_shared<const EconomyElementState>(0, resource), {});
        Step(2);
    };
    // Epic2 splits into tier Epic and level 2: the frame, badge and tag use the tier's sprites,
    // while the text shows the level.
    setup(Resource::Equipment(101, EquipmentRarity::Epic2, 1));
    EXPECT_TRUE(s.rectEquipment->activeSelf());
    EXPECT_FALSE(s.textValue->gameObject().activeSelf());
    EXPECT_EQ(SpriteOf(s.imageRarity), "ctn_equip_E");
    EXPECT_EQ(SpriteOf(s.imageEquipmentType), "icon_equip-tag_weapon_E");
    EXPECT_EQ(SpriteOf(s.imageEquipmentRarity), "ctn_equip-tag_E");
    EXPECT_EQ(SpriteOf(s.imageIcon), "icon_e-set_01_weapon");
    EXPECT_TRUE(s.imageEquipmentRarity->gameObject().activeSelf());
    EXPECT_EQ(s.textEquipmentRarity->text(), "+2");
    EXPECT_FALSE(s.imageEquipmentTierS->gameObject().activeSelf());

    // Plain Legendary has level 0, so the tag image disappears although the text is still written
    // as "+0".
    setup(Resource::Equipment(504, EquipmentRarity::Legendary, 1));
    EXPECT_FALSE(s.imageEquipmentRarity->gameObject().activeSelf());
    EXPECT_EQ(s.textEquipmentRarity->text(), "+0");
    EXPECT_TRUE(s.imageEquipmentTierS->gameObject().activeSelf());
    EXPECT_EQ(SpriteOf(s.imageRarity), "ctn_equip_L");
    // With equipment showing, the tick also brings up the darkened type badge.
    element->ActiveTick(true);
    EXPECT_TRUE(s.tickObject->activeSelf());
    EXPECT_TRUE(s.imageEquipmentTypeDarken->gameObject().activeSelf());

    // An id without its rarity: no tier, the empty frame addresses logged, no read past the id.
    {
        platform::ConsoleCapture capture;
        // The id has a single part, so the rarity falls back to None and the level to 0, while row
        // 101 is still found by its main id.
        setup(Resource(ResourceType::Equipment, Id(101), 1));
        EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Error, "Load failed, key is null or empty."));
        EXPECT_EQ(s.textEquipmentRarity->text(), "+0");
    }

    setup(Gold(12345));
    EXPECT_FALSE(s.rectEquipment->activeSelf());
    EXPECT_FALSE(s.imageEquipmentType->gameObject().activeSelf());
    EXPECT_TRUE(s.textValue->gameObject().activeSelf());
    EXPECT_EQ(s.textValue->text(), "12345");
    EXPECT_EQ(SpriteOf(s.imageIcon), "icon_ccy_gold_256");
    // The element now holds a currency, so ActiveTick takes its other branch and turns the tier-S
    // mark off along with the tick.
    element->ActiveTick(false);
    EXPECT_FALSE(s.tickObject->activeSelf());
    EXPECT_FALSE(s.imageEquipmentTierS->gameObject().activeSelf());
}

// Reuses the readers, port and tables of the grid tests and adds helpers that measure the pop-in
// of the reward icons.
class WorldIconsTest : public EconomyWidgetsTest {
protected:
    ItemWorldIconCollection* Row() {
        auto* row = Make("layouts/item_world_icon_collection")->GetComponent<ItemWorldIconCollection>();
        // EXPECT is used because GoogleTest's fatal ASSERT macros need a function returning void,
        // and this one returns the row.
        EXPECT_TRUE(row->InitializeAsync({}).IsCompletedSuccessfully());
        return row;
    }
    static std::vector<ItemWorldIconElementState> Golds(int n) {
        std::vector<ItemWorldIconElementState> items;
        // Amounts rise by one from 100, so an icon's amount tells which item landed in its slot.
        for (int i = 0; i < n; ++i) items.emplace_back(Gold(100 + i));
        return items;
    }
    // Marks every icon half faded and half grown, so the start of a pop-in (alpha and scale to 0)
    // shows; call before the set-up.
    static void Prime(ItemWorldIconCollection& row) {
        for (auto* e : row.elements) {
            e->settings.alphaContent->SetAlpha(0.5f);
            e->settings.rectContent->SetLocalScale({0.5f, 0.5f, 0.5f});
        }
    }
    // Per shown icon, the time from the start of its pop-in to the start of its growth, in 5 ms
    // steps; `tappable` tells whether each took taps when its pop-in started.
    std::vector<float> GrowthDelays(ItemWorldIconCollection& row, size_t count,
                                    std::vector<bool>* tappable = nullptr) {
        // −1 means not seen yet; each time is written once, at the first step where its condition
        // holds.
        std::vector<float> startAt(count, -1), growAt(count, -1);
        if (tappable) tappable->assign(count, true);
        for (int step = 0; step < 200; ++step) {
            const float t = static_cast<float>(step) * 0.005f;
            for (size_t i = 0; i < count; ++i) {
                auto* e = row.elements[i];
                // Alpha was primed to exactly 0.5, so dropping below it marks the moment the
                // pop-in resets the icon.
                if (startAt[i] < 0 && e->settings.alphaContent->alpha() < 0.5f) {
                    startAt[i] = t;
                    if (tappable) (*tappable)[i] = e->settings.alphaContent->interactable();
                }
                // Growth counts only after the start was seen; otherwise the primed scale of 0.5
                // would be taken for growth at once.
                if (startAt[i] >= 0 && growAt[i] < 0 && e->settings.rectContent->localScale().x > 0)
                    growAt[i] = t;
            }
            // The frame runs after the sampling, so step 0 sees the icons just as the set-up left
            // them. The 200 steps cover one second.
            platform::FrameLoop::Main().RunFrames(1, 0.005);
        }
        std::vector<float> delays;
        for (size_t i = 0; i < count; ++i) delays.push_back(growAt[i] - startAt[i]);
        return delays;
    }
};

TEST_F(WorldIconsTest, IconsTakeTheSlotsOfAFullRowAndPopInOneAfterAnother) {
    ItemWorldIconCollection* row = Row();
    Prime(*row);
    (void)row->SetupAsync(ItemWorldIconCollectionState(0, true, 3, 20, Golds(3), 1), {});
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i)
        xs.push_back(platform::AsRect(&row->elements[i]->gameObject())->anchoredPosition().x);
    // Icons 200 wide with a spacing of 20 sit 220 apart, and three of them centre on 0.
    EXPECT_EQ(xs, (std::vector<float>{-220, 0, 220}));
    EXPECT_FALSE(row->elements[3]->gameObject().activeSelf());
    auto* rect = platform::AsRect(&row->gameObject());
    EXPECT_EQ(rect->pivot(), platform::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(rect->size().y, 200);
    std::vector<bool> tappable;
    const auto delays = GrowthDelays(*row, 3, &tappable);
    // Icons must refuse taps while they pop in; the check after the measurement shows that they
    // accept them once grown.
    EXPECT_EQ(tappable, (std::vector<bool>{false, false, false}));
    // Each icon follows the one before by 0.025 s. The tolerance is just over one 5 ms sampling
    // step, the finest the measurement can tell.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(delays[i], 0.025f * static_cast<float>(i), 0.0051f) << i;
    EXPECT_TRUE(row->elements[2]->settings.alphaContent->interactable());  // grown
    EXPECT_EQ(SpriteOf(row->elements[0]->settings.imageRarity), "ctn_equip_L");
    EXPECT_EQ(SpriteOf(row->elements[0]->settings.imageIcon), "icon_ccy_gold_256");

    // Two at four per row without spacing keep the left slots; nothing shown: no height.
    (void)row->SetupAsync(ItemWorldIconCollectionState(0, false, 4, 0, Golds(2), 1), {});
    // Four slots of 200 centre on −300, −100, 100 and 300. Two items take the first two and are
    // not centred among themselves.
    EXPECT_FLOAT_EQ(platform::AsRect(&row->elements[0]->gameObject())->anchoredPosition().x, -300);
    EXPECT_FLOAT_EQ(platform::AsRect(&row->elements[1]->gameObject())->anchoredPosition().x, -100);
    EXPECT_FALSE(row->elements[2]->gameObject().activeSelf());
    (void)row->SetupAsync(ItemWorldIconCollectionState(0, false, 4, 0, {}, 1), {});
    // The rectangle is the one fetched earlier, so this shows the same row collapsing from 200 to
    // 0.
    EXPECT_FLOAT_EQ(rect->size().y, 0);

    // From the third item, two per row: items 2 and 3, at 0.05 and 0.075 s.
    Prime(*row);
    (void)row->SetupAsync(ItemWorldIconCollectionState(2, true, 2, 0, Golds(5), 1), {});
    // Starting at item 2, the first element shows 100 + 2 = 102: elements are filled from the
    // front, whatever the start index.
    EXPECT_EQ(row->elements[0]->state().resource.amount, 102);
    EXPECT_EQ(row->elements[1]->state().resource.amount, 103);
    EXPECT_FALSE(row->elements[2]->gameObject().activeSelf());
    const auto later = GrowthDelays(*row, 2);
    // The delay follows the item's place in the whole list, not its slot: 2 · 0.025 = 0.05 and 3 ·
    // 0.025 = 0.075.
    EXPECT_NEAR(later[0], 0.05f, 0.0051f);
    EXPECT_NEAR(later[1], 0.075f, 0.0051f);
}

TEST_F(WorldIconsTest, AmountsShortenOnlyCurrenciesDrawAndATapHandsTheWorldPosition) {
    ItemWorldIconCollection* row = Row();
    std::vector<ItemWorldIconElementState> items{ItemWorldIconElementState(Gold(12345)),
                                                 ItemWorldIconElementState(Diamond(9999))};
    (void)row->SetupAsync(ItemWorldIconCollectionState(0, false, 2, 0, items, 1), {});
    Step(2);
    // The reward row shortens 12345 to "12.3K" but leaves 9999 whole, unlike the grid's element,
    // which writes 12345 in full.
    EXPECT_EQ(row->elements[0]->settings.textValue->text(), "12.3K");
    EXPECT_EQ(row->elements[1]->settings.textValue->text(), "9999");
    EXPECT_EQ(SpriteOf(row->elements[1]->settings.imageIcon), "icon_ccy_diamond_256");

    // An item resource: its amount, its pictures left as they were, a plain log line.
    {
        platform::ConsoleCapture capture;
        (void)row->SetupAsync(
            ItemWorldIconCollectionState(0, false, 2, 0,
                                         {ItemWorldIconElementState(Resource::ItemWithConfigId(1001, 4))}, 1),
            {});
        Step();
        EXPECT_TRUE(capture.Contains(platform::ConsoleLevel::Log, "Type not supported"));
        EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 0u);
    }
    // The amount is new while the icon is still the gold of the previous set-up. That is why the
    // same row is reused here instead of a fresh one.
    EXPECT_EQ(row->elements[0]->settings.textValue->text(), "4");
    EXPECT_EQ(SpriteOf(row->elements[0]->settings.imageIcon), "icon_ccy_gold_256");

    // Without a click callback a tap does nothing; with one it hands the content's world point.
    ItemWorldIconElement* icon = row->elements[0];
    // Computed once and used for both taps; the later set-up keeps two per row without spacing, so
    // the first icon stays in its place.
    const auto at = platform::ScriptedPointer::CenterOf(*platform::AsRect(&icon->gameObject()));
    {
        platform::ConsoleCapture capture;
        pointer.Click(at);
        Step();
        EXPECT_EQ(capture.Count(platform::ConsoleLevel::Error), 0u);
        EXPECT_EQ(capture.Count(platform::ConsoleLevel::Exception), 0u);
    }
    std::vector<platform::Vector3> taps;
    std::vector<ITooltipProcessor*> processors;
    (void)row->SetupAsync(
        ItemWorldIconCollectionState(
            0, false, 2, 0,
            {ItemWorldIconElementState(Gold(1),
                                       [&](platform::Vector3 p, Resource, ITooltipProcessor* t) {
                                           // Only the position and the anchor are kept; the
                                           // resource argument is unnamed because this test does
                                           // not check it.
                                           taps.push_back(p);
                                           processors.push_back(t);
                                       })},
            1),
        {});
    Step();
    pointer.Click(at);
    Step();
    ASSERT_EQ(taps.size(), 1u);
    // The callback receives the position of the icon's content, not the point that was pressed.
    EXPECT_EQ(taps[0], icon->settings.rectContent->position());
    EXPECT_EQ(processors[0], static_cast<ITooltipProcessor*>(icon));
    // Here the reward icon differs from the grid's element, whose tooltip needs a press outside
    // the object to close.
    EXPECT_EQ(icon->TurnOffType(), Quendar::Core::Utils::TooltipTurnOffType::Normal);

    icon->SetDarken(true);
    EXPECT_FLOAT_EQ(icon->settings.toneEffect->colorIntensity(), 0.25f);
}

}  // namespace
}  // namespace Game::Widgets
