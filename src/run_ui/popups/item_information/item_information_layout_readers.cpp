/*
 * Ties the names used in layout data to the members of the popup, its sections and their elements,
 * so that the layout loader can create them and fill in their references. The macros declare which
 * members can be read, and the function at the end makes those declarations known to the loader.
 * It has to run before the popup's layout is instantiated.
 */
#include "run_ui/popups/item_information/item_information_layout_readers.h"

#include "platform/layout/layout_fields.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run_ui/popups/item_information/container_button.h"
#include "run_ui/popups/item_information/container_enhancement.h"
#include "run_ui/popups/item_information/container_item.h"
#include "run_ui/popups/item_information/container_item_type.h"
#include "run_ui/popups/item_information/container_keyword.h"
#include "run_ui/popups/item_information/container_transform_linked.h"
#include "run_ui/popups/item_information/enhancement_element.h"
#include "run_ui/popups/item_information/item_information_popup.h"
#include "run_ui/popups/item_information/item_transform_element.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/rows/rows_layout_readers.h"
#include "run_ui/popups/rows/ui_tooltip_element.h"
#include "widgets/control_layout_readers.h"
#include "widgets/currency_element.h"
#include "widgets/item_description_element.h"
#include "widgets/item_widget_layout_readers.h"

namespace Game::RunUI {

// The popup keeps its references in a nested settings struct, unlike the sections, which list
// direct members. A reference added to that struct must be named here too, or the layout cannot
// fill it.
LAYOUT_SETTINGS(ItemInformationPopup, rectContent, alphaContent, containerEnhancement, containerItemType,
                containerItem, containerKeyword, containerButton, containerTransformLinked, btnHide)
LAYOUT_FIELDS(ContainerItemType, rectContent, alphaContent, tooltipElements)
LAYOUT_FIELDS(ContainerKeyword, rectContent, alphaContent, scrollRectKeyword, keywordPrefab,
              rectContainerKeyword, btnLinkedItem)
LAYOUT_FIELDS(ContainerEnhancement, rectContent, alphaContent, elementPrefab, rectContainerEnhance)
LAYOUT_FIELDS(EnhancementElement, rectContent, textDescription, btnSubTooltip, imageIcon, imageBorder)
LAYOUT_FIELDS(ContainerTransformLinked, rectContent, alphaContent, itemIcon)
LAYOUT_FIELDS(ItemTransformElement, rectContent, imageSelection, imageRarity, imageIcon, btnOnClick)

namespace ItemInformation {
// Declared inside the nested namespace so that the unqualified class names mean the popup's own
// sections.
LAYOUT_FIELDS(ContainerItem, rectContent, alphaContent, item)
LAYOUT_FIELDS(ContainerButton, rectContent, alphaContent, btnLocateItem, btnPurchase, purchaseCurrency,
              textTitleBtnPurchase, btnOffer, textTitleBtnOffer, textDescriptionBtnOffer, maskDetail)
}  // namespace ItemInformation

void RegisterItemInformationLayoutReaders() {
    // The sections are built from rows, item widgets and controls, so their readers are registered
    // along with the popup's and a caller needs no separate calls for them.
    RegisterRowsLayoutReaders();
    Widgets::RegisterItemWidgetLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    // A new section or element type has to join this list as well as get its field declaration
    // above.
    platform::RegisterLayoutReaders<ItemInformationPopup, ContainerItemType, ContainerKeyword,
                                    ContainerEnhancement, EnhancementElement, ContainerTransformLinked,
                                    ItemTransformElement>();
    // The two sections whose names the widgets already use elsewhere read under the popup's name.
    platform::LayoutLoader::RegisterReader("ItemInformationContainerItem",
                                           platform::ReadDeclaredComponent<ItemInformation::ContainerItem>);
    platform::LayoutLoader::RegisterReader("ItemInformationContainerButton",
                                           platform::ReadDeclaredComponent<ItemInformation::ContainerButton>);
}

}  // namespace Game::RunUI
