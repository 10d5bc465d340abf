// The shipped layouts of the run's item widgets, read with their parts bound and put to work.
#include "widgets/item_widget_layout_readers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "kit/audio/g_audio.h"
#include "kit/ui/interaction_layout_readers.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/material.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/testing/ui_fixture.h"
#include "platform/ui/text.h"
#include "run/entities/item_entity.h"
#include "widgets/container_item.h"
#include "widgets/container_perk.h"
#include "widgets/item_description_element.h"
#include "widgets/item_queue_collection.h"
#include "widgets/item_queue_element.h"
#include "widgets/perk_icon_element.h"

namespace Game::Widgets {
namespace {

// Gives the icons' buttons a player to call, one that makes no sound.
struct SilentSfx : Quendar::Audio::ISfxPlayer {
    void PlayAudio(Quendar::Audio::CoreSfxId) override {}
};

// Registers the readers the shipped layouts need and clears the global state afterwards, so each
// test starts from the same point. Tests build their widgets with Make, under the base fixture's
// canvas.
class ItemWidgetLayoutsTest : public platform::testing::UiFixture {
protected:
    // The readers must be in place before the first Make, since a layout's component types are
    // looked up while it is built.
    void SetUp() override {
        UiFixture::SetUp();
        Quendar::Audio::GAudio::Initialize(std::make_shared<SilentSfx>());  // the icons' buttons click
        Quendar::Core::Utils::RegisterInteractionLayoutReaders();           // the icons' buttons
        RegisterItemWidgetLayoutReaders();
    }
    void TearDown() override {
        // One test installs its own item table; without this reset the tables would leak into the
        // tests after it.
        Config::Loader::ResetForTesting();
        Quendar::Audio::GAudio::ResetForTesting();
        UiFixture::TearDown();
    }
    // Builds a shipped layout as a child of the canvas and returns its root, on which the tests
    // look for the widget.
    platform::GameObject* Make(const std::string& address) {
        return platform::LayoutLoader::Instantiate(address, canvasObject);
    }
    // A template, because the item, perk and curse icons are separate classes that share these
    // part names.
    template <class T>
    static void ExpectEveryIconPart(const T& icon) {
        EXPECT_NE(icon.settings._content, nullptr);
        EXPECT_NE(icon.settings._canvasGroup, nullptr);
        EXPECT_NE(icon.settings._imageRarity, nullptr);
        EXPECT_NE(icon.settings._imageIcon, nullptr);
        // Catches a layout that points the frame and the picture at the same node.
        EXPECT_NE(icon.settings._imageIcon, icon.settings._imageRarity);
        EXPECT_NE(icon.settings._btnOnClick, nullptr);
    }
};

// Reads each shipped layout once and looks at its bound parts, without setting any widget up.
// ASSERT is used where a later line dereferences the pointer, EXPECT where the test can go on.
TEST_F(ItemWidgetLayoutsTest, TheShippedLayoutsBindEveryPart) {
    auto* icon = Make("layouts/item_icon")->GetComponent<ItemIconElement>();
    ASSERT_NE(icon, nullptr);
    ExpectEveryIconPart(*icon);
    EXPECT_NE(icon->itemSettings.textAmount, nullptr);
    ASSERT_NE(icon->itemSettings.starFill, nullptr);
    // The fill must sit directly under the slot, not merely somewhere below it.
    EXPECT_EQ(icon->itemSettings.starFill->gameObject().parent(), icon->itemSettings.starSlot);
    for (const char* tile : {"layouts/perk_icon", "layouts/curse_icon"}) {
        SCOPED_TRACE(tile);
        platform::GameObject* made = Make(tile);
        // The loop serves two layouts with different components: whatever does not hold a perk
        // icon must hold a curse icon.
        if (auto* perk = made->GetComponent<PerkIconElement>()) {
            ExpectEveryIconPart(*perk);
            EXPECT_NE(perk->textAmount, nullptr);
        } else {
            auto* curse = made->GetComponent<CurseIconElement>();
            ASSERT_NE(curse, nullptr);
            ExpectEveryIconPart(*curse);
            EXPECT_NE(curse->textAmount, nullptr);
        }
    }

    auto* queue = Make("layouts/item_queue")->GetComponent<ItemQueueCollection>();
    ASSERT_NE(queue->elementPrefab, nullptr);
    EXPECT_NE(queue->settings.dropRect, nullptr);
    // Start and end have to be two separate marks, or the track would have no length.
    EXPECT_NE(queue->settings.endRect, queue->settings.startRect);
    // The slot positions expected in the queue test further down rest on this spacing.
    EXPECT_FLOAT_EQ(queue->settings.config.spacing, 150);
    EXPECT_FLOAT_EQ(queue->settings.itemDropDuration, 0.5f);
    const auto& element = queue->elementPrefab->settings;
    ASSERT_NE(element.image, nullptr);
    // The queue's icons copy this material, and with it the authored outline colour.
    ASSERT_NE(element.image->material(), nullptr);
    EXPECT_NE(element.triggerTimesText, nullptr);

    for (const char* address : {"layouts/container_item", "layouts/container_perk"}) {
        SCOPED_TRACE(address);
        platform::GameObject* made = Make(address);
        // The same split as for the tiles: a grid that is not for items must be for perks.
        if (auto* items = made->GetComponent<ContainerItem>()) {
            ASSERT_NE(items->grid.rowTemplate, nullptr);
            EXPECT_NE(items->grid.rowTemplate->elementPrefab, nullptr);
            EXPECT_NE(items->grid.scroller, nullptr);
            EXPECT_TRUE(items->grid.isSetupDynamicElement);
        } else {
            auto* perks = made->GetComponent<ContainerPerk>();
            ASSERT_NE(perks, nullptr);
            ASSERT_NE(perks->grid.rowTemplate, nullptr);
            EXPECT_NE(perks->grid.rowTemplate->elementPrefab, nullptr);
        }
    }

    for (const char* address : {"layouts/item_description_vertical", "layouts/item_description_horizontal"}) {
        SCOPED_TRACE(address);
        // The reference stays good after this statement because the canvas, not the temporary
        // pointer, keeps the card alive.
        const auto& card = Make(address)->GetComponent<ItemDescriptionElement>()->settings;
        EXPECT_NE(card.nameText, nullptr);
        // Name and description must be two labels; bound to one, the second text would overwrite
        // the first.
        EXPECT_NE(card.descriptionText, card.nameText);
        EXPECT_NE(card.scrollRectDescription, nullptr);
        EXPECT_NE(card.rectDivide, nullptr);
        EXPECT_NE(card.itemIconElement, nullptr);
        EXPECT_NE(card.perkIconElement, nullptr);
        EXPECT_NE(card.curseIconElement, nullptr);
        EXPECT_NE(card.consumableIcon, nullptr);
        EXPECT_NE(card.keywordIconTemplate, nullptr);
        ASSERT_NE(card.rectMaterial, nullptr);
        // The horizontal card lays materials and tags in one strip.
        EXPECT_EQ(card.rectMaterial == card.rectTag,
                  card.uiStyle == ItemDescriptionElement::UIStyle::Horizontal);
    }
}

// The queue's icons are copies of its template: each takes its own material with the authored
// outline colour, so one icon's outline never shows on another.
TEST_F(ItemWidgetLayoutsTest, QueueIconsCopiedFromTheTemplateKeepTheAuthoredOutline) {
    auto* queue = Make("layouts/item_queue")->GetComponent<ItemQueueCollection>();
    auto* a = platform::GameObject::Instantiate(&queue->elementPrefab->gameObject(), canvasObject);
    auto* b = platform::GameObject::Instantiate(&queue->elementPrefab->gameObject(), canvasObject);
    // The copies are switched on explicitly, whatever the template's own state, so that they wake
    // and make their materials.
    a->SetActive(true);
    b->SetActive(true);
    Step();
    auto* first = a->GetComponent<ItemQueueElement>();
    auto* second = b->GetComponent<ItemQueueElement>();
    ASSERT_NE(first->material(), nullptr);
    EXPECT_NE(first->material(), second->material());
    // Having a copy is not enough: the image has to be drawn with it, or changes to the outline
    // would not show.
    EXPECT_EQ(first->settings.image->material(), first->material());
    // Has to match the colour written in the shipped queue layout; each channel may differ by
    // 0.01.
    const platform::Color authored{1, 0.8f, 0.2f, 1};
    for (float got :
         {first->originalOutlineColor().r - authored.r, first->originalOutlineColor().g - authored.g,
          first->originalOutlineColor().b - authored.b, first->originalOutlineColor().a - authored.a})
        EXPECT_NEAR(got, 0, 0.01f);
}

// The element's own layout, made outright on a live canvas: the icon wakes before its image is
// bound, and still shades its own copy of the image's material at its first set-up.
TEST_F(ItemWidgetLayoutsTest, AQueueIconMadeStraightFromItsLayoutShadesItsOwnCopy) {
    auto* element = Make("layouts/item_queue_element")->GetComponent<ItemQueueElement>();
    auto entity = std::make_shared<ItemEntity>(EntityId(1), Id(1001), EntityId::Empty, 0);
    // Sets up the temporary data in which the icon looks for the trigger count and the enemy tag.
    entity->ResetTemporaryData();
    (void)element->SetupAsync(ItemQueueElementState{entity}, {});
    // The set-up task is not awaited; these steps give it time to run on.
    Step(2);
    ASSERT_NE(element->material(), nullptr);
    EXPECT_EQ(element->settings.image->material(), element->material());
    // The stored colour starts as all zeros, so a green of 0.8 and an alpha of 1 can only have
    // come from the layout's material.
    EXPECT_NEAR(element->originalOutlineColor().g, 0.8f, 0.01f);
    EXPECT_NEAR(element->originalOutlineColor().a, 1, 0.01f);
}

// Two grabbed items on the shipped track: each rolls to its slot from the layout's end mark, 150
// apart, and a use slides the head out.
TEST_F(ItemWidgetLayoutsTest, TheShippedQueueRollsItemsToTheirSlotsAndSlidesTheUsedOneOut) {
    auto* queue = Make("layouts/item_queue")->GetComponent<ItemQueueCollection>();
    Step();
    // The guid tells two entities apart, while the id picks the item and so its icon.
    auto item = [](int64_t guid, int32_t id) {
        auto entity = std::make_shared<ItemEntity>(EntityId(guid), Id(id), EntityId::Empty, 0);
        entity->ResetTemporaryData();
        return entity;
    };
    auto first = queue->PushAsync(item(1, 1001), {});
    // The second push follows 12 steps later without waiting for the first task, so the queue may
    // have both on the way at once.
    Step(12);
    auto second = queue->PushAsync(item(2, 1002), {});
    Step(180);
    // Checked before the positions, which mean little while an icon is still rolling.
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    ASSERT_EQ(queue->elements.size(), 2u);
    // Slot n lies at the end mark plus n times 150: the first icon rests at -170 and the second at
    // -20, each within half a unit.
    const float end = queue->endLocalPos().x;
    EXPECT_FLOAT_EQ(end, -170);
    EXPECT_NEAR(queue->elements[0]->RectTransform()->localPosition().x, end, 0.5f);
    EXPECT_NEAR(queue->elements[1]->RectTransform()->localPosition().x, end + 150, 0.5f);
    ASSERT_NE(queue->elements[1]->settings.image->sprite(), nullptr);
    // The second icon shows the second item's picture, so the two pushes did not mix up their
    // sprites.
    EXPECT_EQ(queue->elements[1]->settings.image->sprite()->name, "icon_item_1002");

    // The queue is first in, first out: the pop removes guid 1, and guid 2 is what remains.
    auto pop = queue->PopAsync({});
    Step(60);
    EXPECT_TRUE(pop.IsCompletedSuccessfully());
    ASSERT_EQ(queue->elements.size(), 1u);
    EXPECT_EQ(queue->elements[0]->CurrentState().itemEntity->guid, EntityId(2));
}

// Five items on the shipped grid: two rows made from the layout's row template, four and one
// icons, each with its sprite; an empty list shows the empty look alone.
TEST_F(ItemWidgetLayoutsTest, AnItemGridFromItsLayoutLaysFiveItemsInTwoRows) {
    // A table with just the two items used here; it has to be installed before the grid is set up
    // with them.
    auto set = std::make_shared<Config::TableSet>();
    auto table = std::make_shared<Config::ItemConfig>();
    std::vector<Config::ItemRecord> rows(2);
    rows[0].id = Id(1001);
    rows[1].id = Id(1002);
    ASSERT_FALSE(table->SetRecords(rows).IsErr());
    set->ItemConfig = table;
    Config::Loader::Install(set);

    auto* grid = Make("layouts/container_item")->GetComponent<ContainerItem>();
    (void)grid->InitializeAsync({});
    std::vector<ItemIconElementState> items;
    // The ids alternate 1001, 1002, 1001, 1002, 1001, so neighbouring tiles must show different
    // pictures.
    for (int i = 0; i < 5; ++i) items.emplace_back(i, Id(1001 + i % 2), 0, 1, true);
    (void)grid->SetupAsync(ContainerItemState(items, false, {}), {});
    Step(3);
    EXPECT_FALSE(grid->grid.emptyItem->activeSelf());
    std::vector<size_t> shown;
    for (auto* view : grid->grid.scroller->ActiveCellViews()) {
        // The cast holds because the grid makes its rows from a template of this type.
        auto* row = static_cast<ItemIconCollection*>(view);
        size_t n = 0;
        for (auto* e : row->elements) {
            // A row may keep more icons than it shows, so the hidden ones are left out of the
            // count.
            if (!e->gameObject().activeInHierarchy()) continue;
            ++n;
            ASSERT_NE(e->settings._imageIcon->sprite(), nullptr);
            // Each tile is compared with its own state's id, which would reveal a sprite left over
            // from another item.
            EXPECT_EQ(e->settings._imageIcon->sprite()->name,
                      "icon_item_" + std::to_string(e->state().ConfigId().MainId()));
        }
        shown.push_back(n);
    }
    // Five items at four to a row fill one row and leave one icon for the next.
    EXPECT_EQ(shown, (std::vector<size_t>{4, 1}));

    (void)grid->SetupAsync(ContainerItemState(std::vector<ItemIconElementState>{}, false, {}), {});
    // The same grid is set up again with no items, so the two earlier rows must go and the empty
    // look must return.
    Step(2);
    EXPECT_TRUE(grid->grid.emptyItem->activeSelf());
    EXPECT_TRUE(grid->grid.scroller->ActiveCellViews().empty());
}

// Nine perks on the shipped grid: three rows whose tiles are centred on their anchors, four to a
// row, the last row holding one.
TEST_F(ItemWidgetLayoutsTest, APerkGridFromItsLayoutCentresItsTiles) {
    auto* grid = Make("layouts/container_perk")->GetComponent<ContainerPerk>();
    (void)grid->InitializeAsync({});
    ContainerPerkState state;
    // Perks 1 to 9, each held once.
    for (int32_t id = 1; id <= 9; ++id) state.perks.emplace_back(Id(id), 1);
    (void)grid->SetupAsync(state, {});
    Step(2);
    std::vector<size_t> shown;
    for (auto* view : grid->grid.scroller->ActiveCellViews()) {
        auto* row = static_cast<PerkIconCollection*>(view);
        size_t n = 0;
        // Adds 1 for each tile that is switched on, so the unused tiles of the last row count
        // nothing.
        for (auto* e : row->elements) n += e->gameObject().activeSelf() ? 1 : 0;
        shown.push_back(n);
    }
    EXPECT_EQ(shown, (std::vector<size_t>{4, 4, 1}));
    auto* first = static_cast<PerkIconCollection*>(grid->grid.scroller->ActiveCellViews()[0])->elements[0];
    // With both anchors at 0.5 the position is measured from the middle of the parent, so the
    // first tile lies 186 to the left of it.
    EXPECT_EQ(R(&first->gameObject()).anchorMin(), (platform::Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(R(&first->gameObject()).anchoredPosition().x, -186);
    // An amount of 1 is written out here, unlike the queue icon's trigger count, which is hidden
    // below 2.
    EXPECT_EQ(first->textAmount->text(), "x1");
}

// Each case is a small layout with one mistake, and the build has to fail with a message that
// names the field at fault.
TEST_F(ItemWidgetLayoutsTest, ABadLayoutFailsNamingTheField) {
    // In the first case both parts name a node without components: that will do for starFill, but
    // textAmount needs a text, so textAmount is the field expected.
    struct Case {
        const char* layout;
        const char* field;
    } cases[] = {
        {R"({"name": "Icon", "components": [{"type": "ItemIconElement", "props": {"starFill": "Plain",
             "textAmount": "Plain"}}], "children": [{"name": "Plain"}]})",
         "textAmount"},
        {R"({"name": "Queue", "components": [{"type": "ItemQueueCollection",
             "props": {"enqueueSpeed": 0, "queueUpSpeed": 10}}]})",
         "enqueueSpeed"},
        {R"({"name": "Grid", "components": [{"type": "ContainerPerk", "props": {"cellPerRow": 0}}]})",
         "cellPerRow"},
        {R"({"name": "Card", "components": [{"type": "ItemDescriptionElement",
             "props": {"uiStyle": "Diagonal"}}]})",
         "uiStyle"},
        {R"({"name": "Q", "components": [{"type": "ItemQueueElement", "props": {"outlineColor": "gold"}}]})",
         "outlineColor"},
    };
    for (const Case& c : cases) {
        // Adds the field to a failure's output, telling which case broke.
        SCOPED_TRACE(c.field);
        try {
            // Build takes the layout's text itself, where Make goes by the address of a shipped
            // one.
            platform::LayoutLoader::Build(c.layout, canvasObject, "test/item_widget");
            // Reached only when the bad layout was accepted.
            ADD_FAILURE() << "built";
        } catch (const platform::Exception& e) {
            // Looks for the field name anywhere in the message, so the wording around it may
            // change freely.
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Game::Widgets
