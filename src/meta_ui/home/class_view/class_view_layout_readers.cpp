/*
 * Lists, for the components of the class screen, the fields that a layout can fill, and registers
 * the readers that fill them. A LAYOUT_FIELDS list describes one component type, and the function
 * at the end makes the types known to the layout loader, so a new component needs both. The
 * function has to run before a class layout is instantiated. Three containers are registered under
 * explicit names, the others by type alone.
 */
#include "meta_ui/home/class_view/class_view_layout_readers.h"

#include "meta_ui/home/class_view/class_icon_lists.h"
#include "meta_ui/home/class_view/class_toggle.h"
#include "meta_ui/home/class_view/class_view.h"
#include "meta_ui/home/class_view/container_available.h"
#include "meta_ui/home/class_view/container_claw.h"
#include "meta_ui/home/class_view/container_hero_info.h"
#include "meta_ui/home/class_view/container_notis.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"

namespace Game::MetaUI::Home::Items {

// Dotted paths reach into nested structs, so the general icon settings and the item-only ones are
// filled by one list. The amount text sits in itemSettings here, while the perk icon has it as a
// member of its own.
LAYOUT_FIELDS(ClassItemIconElement, settings._content, settings._canvasGroup, settings._shadeEffect,
              settings._imageRarity, settings._imageIcon, settings._btnOnClick, itemSettings.textAmount,
              itemSettings.starSlot, itemSettings.starFill, textLevel)
LAYOUT_FIELDS(ClassItemIconCollection, container, elementPrefab, elements)
LAYOUT_FIELDS(ContainerItem, grid.emptyItem, grid.scroller, grid.rowTemplate, grid.isSetupDynamicElement,
              grid.cellSize, grid.cellPerRow, grid.elementScale, grid.elementSpacing)

}  // namespace Game::MetaUI::Home::Items

namespace Game::MetaUI::Home::Perk {

// Differs from the item icon in having no star fields. The perk container below takes the same
// grid fields as the item container, so a change to the grid's fields touches both lists.
LAYOUT_FIELDS(ClassPerkIconElement, settings._content, settings._canvasGroup, settings._shadeEffect,
              settings._imageRarity, settings._imageIcon, settings._btnOnClick, textAmount, textLevel)
LAYOUT_FIELDS(ClassPerkIconCollection, container, elementPrefab, elements)
LAYOUT_FIELDS(ContainerPerk, grid.emptyItem, grid.scroller, grid.rowTemplate, grid.isSetupDynamicElement,
              grid.cellSize, grid.cellPerRow, grid.elementScale, grid.elementSpacing)

}  // namespace Game::MetaUI::Home::Perk

namespace Game::MetaUI::Home::Notis {

LAYOUT_FIELDS(ContainerNotis, imageNotiClass)

}  // namespace Game::MetaUI::Home::Notis

namespace Game::MetaUI::Home {

// An entry in parentheses gives the member, its layout key and the Required mark; bare entries
// carry no such mark. In the ClassView list the order of classToggles matters, because position i
// must be the tab of type value i.
LAYOUT_FIELDS(ClassToggle, (toggle, "toggle", platform::Required), textTitle)
LAYOUT_FIELDS(AvailableElement, (buttonClass, "buttonClass", platform::Required), selection, uiLockEffect,
              lockObject)
LAYOUT_FIELDS(ContainerAvailable, (elementContent, "elementContent", platform::Required),
              (elementTemplate, "elementTemplate", platform::Required), scrollRect)
LAYOUT_FIELDS(ContainerHeroInfo, textLv, textClassName, imageLv, btnInfo)
LAYOUT_FIELDS(ClawElement, content, button, imageIcon, textIcon, imageClaw)
LAYOUT_FIELDS(ContainerClaw, clawContent, clawElements)
LAYOUT_FIELDS(ContainerClawInfo, canvasGroup, (rectContainer, "rectContainer", platform::Required),
              rectContent, textDescription)
LAYOUT_FIELDS(ClassView, canvasGroup, (containerItem, "containerItem", platform::Required),
              (containerPerk, "containerPerk", platform::Required),
              (containerHeroInfo, "containerHeroInfo", platform::Required),
              (containerClawInfo, "containerClawInfo", platform::Required),
              (containerClaw, "containerClaw", platform::Required),
              (containerAvailable, "containerAvailable", platform::Required),
              (containerNotis, "containerNotis", platform::Required), classToggles, btnBack, btnSelect)

void RegisterClassViewLayoutReaders() {
    platform::RegisterLayoutReaders<ClassToggle, AvailableElement, ContainerAvailable, ContainerHeroInfo,
                                    ClawElement, ContainerClaw, ContainerClawInfo, ClassView>();
    // Only the icons and their collections go here; the two containers that show them are
    // registered by name below.
    platform::RegisterLayoutReaders<Items::ClassItemIconElement, Items::ClassItemIconCollection,
                                    Perk::ClassPerkIconElement, Perk::ClassPerkIconCollection>();
    // Each name is taken elsewhere: the widgets' item and perk lists and other views' red dots.
    platform::LayoutLoader::RegisterReader("ClassContainerItem",
                                           platform::ReadDeclaredComponent<Items::ContainerItem>);
    // The string is the name a layout has to use to get this container, and it differs from the
    // type's own name.
    platform::LayoutLoader::RegisterReader("ClassContainerPerk",
                                           platform::ReadDeclaredComponent<Perk::ContainerPerk>);
    platform::LayoutLoader::RegisterReader("ClassContainerNotis",
                                           platform::ReadDeclaredComponent<Notis::ContainerNotis>);
}

}  // namespace Game::MetaUI::Home
