/*
 * Ties the fields of the item, perk, curse, queue and card widgets to the properties a layout file
 * may set. Each class has a field list, and some add a function for what a plain list cannot
 * express, such as a range check or a colour that belongs on a material. The lists take effect
 * once RegisterItemWidgetLayoutReaders has run, so it must be called before a layout with these
 * widgets is built.
 */
#include "widgets/item_widget_layout_readers.h"

#include <memory>
#include <string>

#include "kit/ui/advance_button.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/scene/material.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/container_item.h"
#include "widgets/container_perk.h"
#include "widgets/item_description_element.h"
#include "widgets/item_icon_element.h"
#include "widgets/item_queue_collection.h"
#include "widgets/item_queue_element.h"
#include "widgets/perk_icon_element.h"
#include "widgets/queue/element_queue.h"

namespace Game::Widgets {

// The parts every icon tile carries.
#define ITEM_WIDGET_ICON_PARTS                                                              \
    settings._content, settings._canvasGroup, settings._shadeEffect, settings._imageRarity, \
        settings._imageIcon, settings._btnOnClick
// A layout names a part by the last piece of its path: itemSettings.starFill is written as
// "starFill".
LAYOUT_FIELDS(ItemIconElement, ITEM_WIDGET_ICON_PARTS, itemSettings.textAmount, itemSettings.starSlot,
              itemSettings.starFill)
LAYOUT_FIELDS(PerkIconElement, ITEM_WIDGET_ICON_PARTS, textAmount)
LAYOUT_FIELDS(CurseIconElement, ITEM_WIDGET_ICON_PARTS, textAmount)
#undef ITEM_WIDGET_ICON_PARTS

LAYOUT_FIELDS(ItemIconCollection, container, elementPrefab, elements)
LAYOUT_FIELDS(PerkIconCollection, container, elementPrefab, elements)
LAYOUT_FIELDS(CurseIconCollection, container, elementPrefab, elements)

#define ITEM_WIDGET_GRID_FIELDS                                                                 \
    grid.emptyItem, grid.scroller, grid.rowTemplate, grid.isSetupDynamicElement, grid.cellSize, \
        grid.cellPerRow, grid.elementScale, grid.elementSpacing
template <class TGrid>
void CheckGrid(const platform::ComponentEntry& e, TGrid& g) {
    // Items are laid out in rows of cellPerRow, nine at 4 per row making 4, 4 and 1, so 0 or less
    // could form no row. The load fails here, where the message can name the field.
    if (g.grid.cellPerRow < 1) e.Fail("cellPerRow is below 1");
}
LAYOUT_FIELDS(ContainerItem, ITEM_WIDGET_GRID_FIELDS)
LAYOUT_MORE(ContainerItem, CheckGrid<ContainerItem>)
LAYOUT_FIELDS(ContainerPerk, ITEM_WIDGET_GRID_FIELDS)
LAYOUT_MORE(ContainerPerk, CheckGrid<ContainerPerk>)
#undef ITEM_WIDGET_GRID_FIELDS

// The authored outline colour rides on the image's material, which each icon copies: set once the
// image is bound (its binding was queued first).
void ReadOutlineColor(const platform::ComponentEntry& e, ItemQueueElement& element) {
    // Without the property the image keeps whatever material it has.
    if (!e.props.contains("outlineColor")) return;
    platform::Color color;
    // A value that is no colour, such as "gold", fails the load with the property's name in the
    // message.
    platform::LayoutKind<platform::Color>::Read({e, e.props["outlineColor"], "outlineColor"}, color);
    // The new material carries just this colour and takes the place of the image's former one.
    auto material = std::make_shared<platform::Material>();
    material->SetColor(ItemQueueElement::OutlineColor(), color);
    // The image pointer is not filled in yet, so its address is captured and read when the
    // resolver runs. The element must therefore stay where it is until then. The material is
    // shared into the lambda, which keeps it alive.
    e.ctx.resolvers.push_back([image = &element.settings.image, material] {
        // A layout that binds no image drops the colour without an error.
        if (*image) (*image)->SetMaterial(material);
    });
}
// outlineColor is no member of Settings, so it is named beside ReadOutlineColor instead of in this
// list.
LAYOUT_SETTINGS(ItemQueueElement, imageMaxSize, canvasGroup, triggerTimesText, triggerTimesFormat, image)
LAYOUT_MORE(ItemQueueElement, ReadOutlineColor, "outlineColor")

LAYOUT_FIELDS(ItemQueueCollection, container, elementPrefab, elements, settings.dropRect, settings.startRect,
              settings.endRect, settings.itemDropDuration, settings.minDurationBeforeSpawnOtherItems,
              ELEMENT_QUEUE_LAYOUT_FIELDS)
LAYOUT_MORE(ItemQueueCollection, CheckQueueSpeeds<ItemQueueCollection>)

LAYOUT_SETTINGS(ItemDescriptionElement, uiStyle, rectContent, alphaContent, rarityBackground, nameText,
                descriptionText, scrollRectDescription, rectDivide, rectIcon, itemIconElement,
                perkIconElement, curseIconElement, consumableIcon, rectMaterial, rectTag, keywordIconTemplate)

void RegisterItemWidgetLayoutReaders() {
    // A new widget needs both a field list above and its type in this call.
    platform::RegisterLayoutReaders<ItemQueueElement, ItemQueueCollection, ItemIconElement, PerkIconElement,
                                    CurseIconElement, ItemIconCollection, PerkIconCollection,
                                    CurseIconCollection, ContainerItem, ContainerPerk,
                                    ItemDescriptionElement>();
}

}  // namespace Game::Widgets
