#include "widgets/item_widget_layout_readers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/ui/advance_button.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
#include "platform/layout/layout_parts.h"
#include "platform/layout/layout_reader.h"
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

namespace Game::Widgets {

namespace {

using platform::ComponentEntry;
using platform::GameObject;

using platform::BindPart;
using platform::BindParts;

int32_t Int(const ComponentEntry& e, const char* field, int32_t fallback) {
    if (!e.props.contains(field)) return fallback;
    if (!e.props[field].is_number_integer()) e.Fail(std::string(field) + " is not a whole number");
    return e.props[field].get<int32_t>();
}

bool Flag(const ComponentEntry& e, const char* field, bool fallback) {
    if (!e.props.contains(field)) return fallback;
    if (!e.props[field].is_boolean()) e.Fail(std::string(field) + " is not true or false");
    return e.props[field].get<bool>();
}

template <class TIcon>
void ReadBaseIconParts(const ComponentEntry& e, TIcon& icon) {
    auto& s = icon.settings;
    BindPart(e, "_content", s._content);
    BindPart(e, "_canvasGroup", s._canvasGroup);
    BindPart(e, "_shadeEffect", s._shadeEffect);
    BindPart(e, "_imageRarity", s._imageRarity);
    BindPart(e, "_imageIcon", s._imageIcon);
    BindPart(e, "_btnOnClick", s._btnOnClick);
}

void ReadItemIconElement(const ComponentEntry& e) {
    auto* icon = e.node.AddComponent<ItemIconElement>();
    ReadBaseIconParts(e, *icon);
    BindPart(e, "textAmount", icon->itemSettings.textAmount);
    BindPart(e, "starSlot", icon->itemSettings.starSlot);
    BindPart(e, "starFill", icon->itemSettings.starFill);
}

template <class TTile>
void ReadTile(const ComponentEntry& e) {
    auto* tile = e.node.AddComponent<TTile>();
    ReadBaseIconParts(e, *tile);
    BindPart(e, "textAmount", tile->textAmount);
}

template <class TCollection>
void ReadCollectionParts(const ComponentEntry& e, TCollection& c) {
    BindPart(e, "container", c.container);
    BindPart(e, "elementPrefab", c.elementPrefab);
    BindParts(e, "elements", c.elements);
}

template <class TRow>
void ReadRow(const ComponentEntry& e) {
    ReadCollectionParts(e, *e.node.AddComponent<TRow>());
}

template <class TGrid>
void ReadGrid(const ComponentEntry& e) {
    auto& g = e.node.AddComponent<TGrid>()->grid;
    BindPart(e, "emptyItem", g.emptyItem);
    BindPart(e, "scroller", g.scroller);
    BindPart(e, "rowTemplate", g.rowTemplate);
    g.isSetupDynamicElement = Flag(e, "isSetupDynamicElement", g.isSetupDynamicElement);
    g.cellSize = e.Float("cellSize", g.cellSize);
    g.cellPerRow = Int(e, "cellPerRow", g.cellPerRow);
    if (g.cellPerRow < 1) e.Fail("cellPerRow is below 1");
    g.elementScale = e.Float("elementScale", g.elementScale);
    g.elementSpacing = e.Float("elementSpacing", g.elementSpacing);
}

void ReadItemQueueElement(const ComponentEntry& e) {
    auto* element = e.node.AddComponent<ItemQueueElement>();
    auto& s = element->settings;
    s.imageMaxSize = e.Float("imageMaxSize", s.imageMaxSize);
    BindPart(e, "canvasGroup", s.canvasGroup);
    BindPart(e, "triggerTimesText", s.triggerTimesText);
    if (e.props.contains("triggerTimesFormat")) {
        if (!e.props["triggerTimesFormat"].is_string()) e.Fail("triggerTimesFormat is not a text");
        s.triggerTimesFormat = e.props["triggerTimesFormat"].get<std::string>();
    }
    // The authored outline colour rides on the image's material, which each icon copies.
    std::shared_ptr<platform::Material> material;
    if (e.props.contains("outlineColor")) {
        const auto& value = e.props["outlineColor"];
        auto color = value.is_string() ? platform::Color::FromHex(value.get<std::string>()) : std::nullopt;
        if (!color) e.Fail("outlineColor is not a colour " + value.dump());
        material = std::make_shared<platform::Material>();
        material->SetColor(ItemQueueElement::OutlineColor(), *color);
    }
    auto* slot = &s.image;
    e.Reference("image", [slot, material, what = platform::WrongPartMessage(e, "image")](GameObject* o) {
        auto* image = o->GetComponent<platform::Image>();
        if (!image) platform::Throw(platform::ExceptionKind::InvalidOperation, what);
        if (material) image->SetMaterial(material);
        *slot = image;
    });
}

void ReadItemQueueCollection(const ComponentEntry& e) {
    auto* queue = e.node.AddComponent<ItemQueueCollection>();
    ReadCollectionParts(e, *queue);
    auto& s = queue->settings;
    BindPart(e, "dropRect", s.dropRect);
    BindPart(e, "startRect", s.startRect);
    BindPart(e, "endRect", s.endRect);
    s.itemDropDuration = e.Float("itemDropDuration", s.itemDropDuration);
    s.minDurationBeforeSpawnOtherItems =
        e.Float("minDurationBeforeSpawnOtherItems", s.minDurationBeforeSpawnOtherItems);
    ReadElementQueueConfig(e, s.config);
}

void ReadItemDescriptionElement(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<ItemDescriptionElement>()->settings;
    using Style = ItemDescriptionElement::UIStyle;
    s.uiStyle =
        e.Enum("uiStyle", s.uiStyle, {{"Vertical", Style::Vertical}, {"Horizontal", Style::Horizontal}});
    BindPart(e, "rectContent", s.rectContent);
    BindPart(e, "alphaContent", s.alphaContent);
    BindPart(e, "rarityBackground", s.rarityBackground);
    BindPart(e, "nameText", s.nameText);
    BindPart(e, "descriptionText", s.descriptionText);
    BindPart(e, "scrollRectDescription", s.scrollRectDescription);
    BindPart(e, "rectDivide", s.rectDivide);
    BindPart(e, "rectIcon", s.rectIcon);
    BindPart(e, "itemIconElement", s.itemIconElement);
    BindPart(e, "perkIconElement", s.perkIconElement);
    BindPart(e, "curseIconElement", s.curseIconElement);
    BindPart(e, "consumableIcon", s.consumableIcon);
    BindPart(e, "rectMaterial", s.rectMaterial);
    BindPart(e, "rectTag", s.rectTag);
    BindPart(e, "keywordIconTemplate", s.keywordIconTemplate);
}

}  // namespace

void RegisterItemWidgetLayoutReaders() {
    using platform::LayoutLoader;
    LayoutLoader::RegisterReader("ItemQueueElement", ReadItemQueueElement);
    LayoutLoader::RegisterReader("ItemQueueCollection", ReadItemQueueCollection);
    LayoutLoader::RegisterReader("ItemIconElement", ReadItemIconElement);
    LayoutLoader::RegisterReader("PerkIconElement", ReadTile<PerkIconElement>);
    LayoutLoader::RegisterReader("CurseIconElement", ReadTile<CurseIconElement>);
    LayoutLoader::RegisterReader("ItemIconCollection", ReadRow<ItemIconCollection>);
    LayoutLoader::RegisterReader("PerkIconCollection", ReadRow<PerkIconCollection>);
    LayoutLoader::RegisterReader("CurseIconCollection", ReadRow<CurseIconCollection>);
    LayoutLoader::RegisterReader("ContainerItem", ReadGrid<ContainerItem>);
    LayoutLoader::RegisterReader("ContainerPerk", ReadGrid<ContainerPerk>);
    LayoutLoader::RegisterReader("ItemDescriptionElement", ReadItemDescriptionElement);
}

}  // namespace Game::Widgets
