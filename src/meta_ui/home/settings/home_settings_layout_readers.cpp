/*
 * Ties the settings components to the layout data they are filled from: each field block pairs a
 * component's members with layout keys, and one function at the end registers all the types with
 * the layout loader. The filled members are raw pointers, and methods such as
 * LanguagePopup::InitializeAsync dereference them without a null test, so the Required marks are
 * what those methods lean on. The home settings popup and the report popup also get a count check,
 * because their toggles have meaning only by position.
 */
#include "meta_ui/home/settings/home_settings_layout_readers.h"

#include <string>

#include "meta_ui/home/settings/base_container_volume.h"
#include "meta_ui/home/settings/home_setting_popup.h"
#include "meta_ui/home/settings/home_setting_tabs.h"
#include "meta_ui/home/settings/language_popup.h"
#include "meta_ui/home/settings/redeem_code_popup.h"
#include "meta_ui/home/settings/report_popup.h"
#include "meta_ui/home/settings/setting_popup.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/switch_control.h"

namespace Game::MetaUI::Home::HomeSettings {

// A bracketed entry gives the member, its key in the layout and the Required mark. A bare name
// such as uiEffect carries no such mark, so code that uses the member has to allow for null. The
// keys are plain strings, so the compiler can't notice when a key and the layouts drift apart
// after a rename.
LAYOUT_FIELDS(BaseContainerVolume, (switchUI, "switchUI", platform::Required),
              (slider, "slider", platform::Required), uiEffect)
LAYOUT_FIELDS(ContainerVolumeSetting, (volumeSound, "volumeSound", platform::Required),
              (volumeBGM, "volumeBGM", platform::Required))

LAYOUT_FIELDS(HomeSettingToggle, (toggle, "toggle", platform::Required),
              (textTitle, "textTitle", platform::Required))

LAYOUT_FIELDS(HomeSettingTabAccount, (rectAccountPanels, "rectAccountPanels", platform::Required),
              (rectAccountDetails, "rectAccountDetails", platform::Required),
              (textUsername, "textUsername", platform::Required),
              (textGmail, "textGmail", platform::Required),
              (rectGameData, "rectGameData", platform::Required),
              (buttonAccount, "buttonAccount", platform::Required),
              (buttonSave, "buttonSave", platform::Required), (buttonLoad, "buttonLoad", platform::Required))

LAYOUT_FIELDS(HomeSettingTabGame, scrollRect, (volumeSound, "volumeSound", platform::Required),
              (volumeBGM, "volumeBGM", platform::Required),
              (textLanguage, "textLanguage", platform::Required),
              (buttonChange, "buttonChange", platform::Required),
              (buttonTutorial, "buttonTutorial", platform::Required),
              (buttonReportBugs, "buttonReportBugs", platform::Required))

LAYOUT_FIELDS(HomeSettingTabOthers, (buttonVisit, "buttonVisit", platform::Required),
              (buttonRedeem, "buttonRedeem", platform::Required),
              (buttonCredits, "buttonCredits", platform::Required))

// The tab toggles stand for the tab types by their place, so all three must be there.
void CheckHomeSettingToggles(const platform::ComponentEntry& e, HomeSettingPopup& popup) {
    // The place in the list equals the HomeSettingType value: 0 is Account, 1 is Game, 2 is Other.
    // A layout with two toggles fails with "toggles holds 2 tab toggles; it needs 3 (Account,
    // Game, Other)", and an empty list fails the same way. Only the count is compared, so toggles
    // in the wrong order pass.
    if (popup.toggles.size() != 3)
        e.Fail("toggles holds " + std::to_string(popup.toggles.size()) +
               " tab toggles; it needs 3 (Account, Game, Other)");
}
// The toggles entry has no Required mark, so its completeness rests on the check attached through
// LAYOUT_MORE below. Another tab would need a new HomeSettingType value, a new tab entry here and
// a higher count in that check.
LAYOUT_FIELDS(HomeSettingPopup, (popupTweening, "popupTweening", platform::Required), toggles,
              (homeSettingTabAccount, "homeSettingTabAccount", platform::Required),
              (homeSettingTabGame, "homeSettingTabGame", platform::Required),
              (homeSettingTabOthers, "homeSettingTabOthers", platform::Required),
              (buttonClose, "buttonClose", platform::Required),
              (buttonHide, "buttonHide", platform::Required))
LAYOUT_MORE(HomeSettingPopup, CheckHomeSettingToggles)

LAYOUT_FIELDS(SettingPopup, (popupTweening, "popupTweening", platform::Required),
              (tabGame, "tabGame", platform::Required), (btnHide, "btnHide", platform::Required),
              (btnAbandon, "btnAbandon", platform::Required), (btnQuit, "btnQuit", platform::Required))

LAYOUT_FIELDS(LanguageElement, (textLanguage, "textLanguage", platform::Required),
              (goSelected, "goSelected", platform::Required), (button, "button", platform::Required))
LAYOUT_FIELDS(LanguageCollection, scrollRect, (contentRect, "contentRect", platform::Required),
              (elementTemplate, "elementTemplate", platform::Required))
LAYOUT_FIELDS(LanguagePopup, (popupTweening, "popupTweening", platform::Required),
              (languageCollection, "languageCollection", platform::Required),
              (buttonSave, "buttonSave", platform::Required),
              (buttonCancel, "buttonCancel", platform::Required),
              (buttonHide, "buttonHide", platform::Required))

LAYOUT_FIELDS(ReportToggle, (toggle, "toggle", platform::Required))
// The kind toggles stand for the report types by their place.
void CheckReportToggles(const platform::ComponentEntry& e, ReportPopup& popup) {
    // The first toggle stands for Bug and the second for Suggestion. Three toggles give "toggles
    // holds 3 kind toggles; it needs 2 (Bug, Suggestion)". Swapped toggles pass, since their order
    // isn't looked at.
    if (popup.toggles.size() != 2)
        e.Fail("toggles holds " + std::to_string(popup.toggles.size()) +
               " kind toggles; it needs 2 (Bug, Suggestion)");
}
// Here too the toggles entry is unmarked and its count is left to the check function, which has to
// be declared before LAYOUT_MORE names it.
LAYOUT_FIELDS(ReportPopup, (popupTweening, "popupTweening", platform::Required), toggles,
              (rectContent, "rectContent", platform::Required), (textEmail, "textEmail", platform::Required),
              (textDescription, "textDescription", platform::Required),
              (inputFieldEmail, "inputFieldEmail", platform::Required),
              (inputFieldDescription, "inputFieldDescription", platform::Required),
              (buttonCancel, "buttonCancel", platform::Required),
              (buttonHide, "buttonHide", platform::Required), (buttonSend, "buttonSend", platform::Required))
LAYOUT_MORE(ReportPopup, CheckReportToggles)

LAYOUT_FIELDS(RedeemCodePopup, (popupTweening, "popupTweening", platform::Required),
              (rectContent, "rectContent", platform::Required), (textTitle, "textTitle", platform::Required),
              (inputField, "inputField", platform::Required),
              (buttonCancel, "buttonCancel", platform::Required),
              (buttonHide, "buttonHide", platform::Required), (buttonSend, "buttonSend", platform::Required))

void RegisterHomeSettingsLayoutReaders() {
    // Each type with a field block above appears in this list, including those that sit inside a
    // larger component, such as LanguageElement and ReportToggle. A component added above has to
    // be added here as well, or this call doesn't register it.
    platform::RegisterLayoutReaders<BaseContainerVolume, ContainerVolumeSetting, HomeSettingToggle,
                                    HomeSettingTabAccount, HomeSettingTabGame, HomeSettingTabOthers,
                                    HomeSettingPopup, SettingPopup, LanguageElement, LanguageCollection,
                                    LanguagePopup, ReportToggle, ReportPopup, RedeemCodePopup>();
}

}  // namespace Game::MetaUI::Home::HomeSettings
