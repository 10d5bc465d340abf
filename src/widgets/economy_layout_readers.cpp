/*
 * Declares, widget by widget, which fields a layout may fill, and registers the resulting readers
 * with the platform's layout loader. Most fields use the platform's own conversion; the pop-in
 * curve has a converter here, and the grid gets an extra check on its values. Registration has to
 * happen before a layout naming these widgets is instantiated.
 */
#include "widgets/economy_layout_readers.h"

#include <string>
#include <vector>

#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/container_economy.h"
#include "widgets/economy_collection.h"
#include "widgets/economy_element.h"
#include "widgets/item_world_icon_collection.h"
#include "widgets/item_world_icon_element.h"

namespace Game::Widgets {

// A curve as its Hermite keys: [[time, value, inTangent, outTangent], ...].
struct CurveKeysConverter {
    // The whole shape of a key is checked before it is used, because the conversion at the end
    // indexes four entries and takes each as a number.
    static void Read(const platform::LayoutSite& at, std::vector<platform::CurveKey>& keys) {
        if (!at.value.is_array()) at.Fail("is not a list of keys");
        // The layout's keys replace whatever curve the settings held before; an empty list leaves
        // an empty curve.
        keys.clear();
        for (const auto& key : at.value) {
            if (!key.is_array() || key.size() != 4)
                at.Fail("holds a key other than [t, v, inTangent, outTangent]");
            for (const auto& n : key)
                if (!n.is_number()) at.Fail("holds a key that is not four numbers");
            keys.push_back(
                {key[0].get<float>(), key[1].get<float>(), key[2].get<float>(), key[3].get<float>()});
        }
    }
};

LAYOUT_SETTINGS(EconomyElement, rectContent, alphaContent, imageRarity, imageIcon, textValue, rectEquipment,
                imageEquipmentType, imageEquipmentTypeDarken, imageEquipmentTierS, imageEquipmentRarity,
                textEquipmentRarity, btnOnClick, tickObject)
LAYOUT_FIELDS(EconomyCollection, container, elementPrefab, elements)

void CheckEconomyGrid(const platform::ComponentEntry& e, ContainerEconomy& grid) {
    // A row must hold at least one element; SetCellPerRow keeps the same limit at run time.
    if (grid.settings.cellPerRow < 1) e.Fail("cellPerRow is below 1");
}
LAYOUT_SETTINGS(ContainerEconomy, scroller, cellPrefab, isSetupDynamicElement, cellPerRow, cellSize,
                elementScale, elementSpacing)
LAYOUT_MORE(ContainerEconomy, CheckEconomyGrid)

LAYOUT_SETTINGS(ItemWorldIconElement, rectContent, alphaContent,
                (curveDoShow, "curveDoShow", CurveKeysConverter), toneEffect, imageRarity, imageIcon,
                textValue, btnOnClick)
LAYOUT_FIELDS(ItemWorldIconCollection, container, elementPrefab, elements)

void RegisterEconomyLayoutReaders() {
    platform::RegisterLayoutReaders<EconomyElement, EconomyCollection, ContainerEconomy, ItemWorldIconElement,
                                    ItemWorldIconCollection>();
}

}  // namespace Game::Widgets
