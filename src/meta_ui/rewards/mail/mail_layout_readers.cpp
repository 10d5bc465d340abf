/*
 * Declares which fields of the mail components are read from layout data and registers those
 * components with the platform's layout loader. Components that hold their widgets as direct
 * members use LAYOUT_FIELDS, while the two reward types, whose Clone copies a whole settings
 * object, use LAYOUT_SETTINGS. A component needs both its declaration here and its place in the
 * registration list at the end.
 */
#include "meta_ui/rewards/mail/mail_layout_readers.h"

#include "meta_ui/rewards/mail/container_mail_element.h"
#include "meta_ui/rewards/mail/mail_element.h"
#include "meta_ui/rewards/mail/mail_info_popup.h"
#include "meta_ui/rewards/mail/mail_popup.h"
#include "navigation/common/popup_tweening.h"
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
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/economy_collection.h"

namespace Game::Frontend::UI::Popup {

// An entry in brackets gives the member, its name in the layout and the Required mark; a bare
// entry gives the member alone. Here lockElement is the one bare entry, so it is not marked as
// required. The quoted name is separate from the member: renaming a member in C++ leaves the
// string as it is, and the string has to keep matching the layouts. In the two popups every entry
// is marked as required, in line with their code, which uses most of these pointers without a
// check.
LAYOUT_FIELDS(MailElement, (contentRect, "contentRect", platform::Required),
              (canvasGroup, "canvasGroup", platform::Required), lockElement,
              (textTitle, "textTitle", platform::Required),
              (textDescription, "textDescription", platform::Required),
              (textTimer, "textTimer", platform::Required),
              (economyTemplate, "economyTemplate", platform::Required),
              (rectEconomies, "rectEconomies", platform::Required),
              (rectUnread, "rectUnread", platform::Required), (rectRead, "rectRead", platform::Required),
              (rectNoti, "rectNoti", platform::Required), (button, "button", platform::Required))

LAYOUT_FIELDS(ContainerMailElement, (cellTemplate, "cellTemplate", platform::Required),
              (scroller, "scroller", platform::Required))

LAYOUT_FIELDS(MailPopup, (popupTweening, "popupTweening", platform::Required),
              (goEmpty, "goEmpty", platform::Required),
              (containerMailElement, "containerMailElement", platform::Required),
              (buttonDeleteAll, "buttonDeleteAll", platform::Required),
              (buttonClaimAll, "buttonClaimAll", platform::Required),
              (buttonBack, "buttonBack", platform::Required), (buttonHide, "buttonHide", platform::Required))

LAYOUT_SETTINGS(MailRewardElement, rectContent, alphaContent, imageRarity, imageIcon, textValue,
                rectEquipment, imageEquipmentType, imageEquipmentTypeDarken, imageEquipmentTierS,
                imageEquipmentRarity, textEquipmentRarity, btnOnClick, tickObject)

LAYOUT_SETTINGS(ContainerMailReward, scroller, cellPrefab, isSetupDynamicElement, cellPerRow, cellSize,
                elementScale, elementSpacing)

LAYOUT_FIELDS(MailInfoPopup, (popupTweening, "popupTweening", platform::Required),
              (textTitle, "textTitle", platform::Required), (textSender, "textSender", platform::Required),
              (textTimer, "textTimer", platform::Required), (textExpire, "textExpire", platform::Required),
              (scrollRectDescription, "scrollRectDescription", platform::Required),
              (textDescription, "textDescription", platform::Required),
              (containerRewards, "containerRewards", platform::Required),
              (containerMailReward, "containerMailReward", platform::Required),
              (buttonClaimAll, "buttonClaimAll", platform::Required),
              (buttonClose, "buttonClose", platform::Required),
              (buttonHide, "buttonHide", platform::Required))

void RegisterMailLayoutReaders() {
    // The list holds the same six types that are declared above. It spans the list popup with its
    // rows and the detail popup with its reward cells, so one call covers both layouts.
    platform::RegisterLayoutReaders<MailElement, ContainerMailElement, MailPopup, MailRewardElement,
                                    ContainerMailReward, MailInfoPopup>();
}

}  // namespace Game::Frontend::UI::Popup
