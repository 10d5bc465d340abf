#include "widgets/item_widget_layout_readers.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "kit/ui/advance_button.h"
#include "platform/exception.h"
#include "platform/layout/layout_loader.h"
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

template <class T>
T* PartOn(GameObject* o) {
    if constexpr (std::is_same_v<T, platform::RectTransform>)
        return platform::AsRect(o);
    else if constexpr (std::is_same_v<T, GameObject>)
        return o;
    else
        return o->GetComponent<T>();
}

std::string WrongNode(const ComponentEntry& e, const char* field) {
    return e.ctx.source + ": " + e.type + " on " + e.node.name() + ": " + field +
           " names a node without the part it needs";
}

template <class T>
void Part(const ComponentEntry& e, const char* field, T*& slot) {
    T** at = &slot;
    e.Reference(field, [at, what = WrongNode(e, field)](GameObject* o) {
        T* part = PartOn<T>(o);
        if (!part) platform::Throw(platform::ExceptionKind::InvalidOperation, what);
        *at = part;
    });
}

template <class T>
void Parts(const ComponentEntry& e, const char* field, std::vector<T*>& slots) {
    if (!e.props.contains(field)) return;
    if (!e.props[field].is_array()) e.Fail(std::string(field) + " is not a list of node paths");
    std::vector<std::string> paths;
    for (const auto& p : e.props[field]) {
        if (!p.is_string()) e.Fail(std::string(field) + " holds something other than a node path");
        paths.push_back(p.get<std::string>());
    }
    std::vector<T*>* at = &slots;
    platform::LayoutContext* ctx = &e.ctx;
    ctx->resolvers.push_back([at, paths, ctx, what = WrongNode(e, field)] {
        at->clear();
        for (const std::string& path : paths) {
            T* part = PartOn<T>(ctx->Resolve(path));
            if (!part) platform::Throw(platform::ExceptionKind::InvalidOperation, what);
            at->push_back(part);
        }
    });
}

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
    Part(e, "_content", s._content);
    Part(e, "_canvasGroup", s._canvasGroup);
    Part(e, "_shadeEffect", s._shadeEffect);
    Part(e, "_imageRarity", s._imageRarity);
    Part(e, "_imageIcon", s._imageIcon);
    Part(e, "_btnOnClick", s._btnOnClick);
}

void ReadItemIconElement(const ComponentEntry& e) {
    auto* icon = e.node.AddComponent<ItemIconElement>();
    ReadBaseIconParts(e, *icon);
    Part(e, "textAmount", icon->itemSettings.textAmount);
    Part(e, "starSlot", icon->itemSettings.starSlot);
    Part(e, "starFill", icon->itemSettings.starFill);
}

template <class TTile>
void ReadTile(const ComponentEntry& e) {
    auto* tile = e.node.AddComponent<TTile>();
    ReadBaseIconParts(e, *tile);
    Part(e, "textAmount", tile->textAmount);
}

template <class TCollection>
void ReadCollectionParts(const ComponentEntry& e, TCollection& c) {
    Part(e, "container", c.container);
    Part(e, "elementPrefab", c.elementPrefab);
    Parts(e, "elements", c.elements);
}

template <class TRow>
void ReadRow(const ComponentEntry& e) {
    ReadCollectionParts(e, *e.node.AddComponent<TRow>());
}

template <class TGrid>
void ReadGrid(const ComponentEntry& e) {
    auto& g = e.node.AddComponent<TGrid>()->grid;
    Part(e, "emptyItem", g.emptyItem);
    Part(e, "scroller", g.scroller);
    Part(e, "rowTemplate", g.rowTemplate);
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
    Part(e, "canvasGroup", s.canvasGroup);
    Part(e, "triggerTimesText", s.triggerTimesText);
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
    e.Reference("image", [slot, material, what = WrongNode(e, "image")](GameObject* o) {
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
    Part(e, "dropRect", s.dropRect);
    Part(e, "startRect", s.startRect);
    Part(e, "endRect", s.endRect);
    s.itemDropDuration = e.Float("itemDropDuration", s.itemDropDuration);
    s.minDurationBeforeSpawnOtherItems =
        e.Float("minDurationBeforeSpawnOtherItems", s.minDurationBeforeSpawnOtherItems);
    s.config.spacing = e.Float("spacing", s.config.spacing);
    s.config.enqueueSpeed = e.Float("enqueueSpeed", s.config.enqueueSpeed);
    s.config.queueUpSpeed = e.Float("queueUpSpeed", s.config.queueUpSpeed);
    s.config.rotationAmount = e.Float("rotationAmount", s.config.rotationAmount);
    if (const std::string fault = CheckElementQueueConfig(s.config); !fault.empty()) e.Fail(fault);
}

void ReadItemDescriptionElement(const ComponentEntry& e) {
    auto& s = e.node.AddComponent<ItemDescriptionElement>()->settings;
    using Style = ItemDescriptionElement::UIStyle;
    s.uiStyle =
        e.Enum("uiStyle", s.uiStyle, {{"Vertical", Style::Vertical}, {"Horizontal", Style::Horizontal}});
    Part(e, "rectContent", s.rectContent);
    Part(e, "alphaContent", s.alphaContent);
    Part(e, "rarityBackground", s.rarityBackground);
    Part(e, "nameText", s.nameText);
    Part(e, "descriptionText", s.descriptionText);
    Part(e, "scrollRectDescription", s.scrollRectDescription);
    Part(e, "rectDivide", s.rectDivide);
    Part(e, "rectIcon", s.rectIcon);
    Part(e, "itemIconElement", s.itemIconElement);
    Part(e, "perkIconElement", s.perkIconElement);
    Part(e, "curseIconElement", s.curseIconElement);
    Part(e, "consumableIcon", s.consumableIcon);
    Part(e, "rectMaterial", s.rectMaterial);
    Part(e, "rectTag", s.rectTag);
    Part(e, "keywordIconTemplate", s.keywordIconTemplate);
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
