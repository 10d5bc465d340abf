/*
 * Tells the layout loader how to fill the components of the account screens from layout data. Each
 * field list ties a component's members to keys in the layout, and
 * RegisterAccountScreensLayoutReaders hands the listed types to the loader, which has to happen
 * before a layout using them is read. Two local readers turn values of a special form, a list of
 * check names and a pair of sprites, into members. Members the account center uses without a null
 * test are marked Required, while popupTweening, which it does test, is not.
 */
#include "accounts/screens/account_screens_layout_readers.h"

#include "accounts/screens/account_center_popup.h"
#include "accounts/screens/base_input_field.h"
#include "accounts/screens/button_sign_in.h"
#include "accounts/screens/login_container.h"
#include "accounts/screens/manage_account_popup.h"
#include "accounts/screens/password_input_group.h"
#include "accounts/screens/recovery_containers.h"
#include "accounts/screens/sign_up_container.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/button_general.h"

namespace Game::Accounts::Screens {
namespace {

// The checks as a list of names, "Empty, Minimum": run in their fixed order whatever the list's.
struct InputChecks {
    // Depends on Fail not returning: the conversion to a string needs a string value, and the last
    // line needs a parsed result.
    static void Read(const platform::LayoutSite& at, BaseInputField::InputCheck& slot) {
        if (!at.value.is_string()) at.Fail("is not a list of checks");
        // Several names combine into one set of flags: "Empty, Minimum" sets both bits, and
        // BaseInputField later tests each bit on its own. The order of the names is therefore lost
        // here and has no effect.
        const auto checks = platform::EnumTryParse<BaseInputField::InputCheck>(at.value.get<std::string>());
        if (!checks) at.Fail("names an unknown check " + at.value.dump());
        // Written only after the whole text has been parsed, so one unknown name leaves the slot
        // as it was.
        slot = *checks;
    }
};

// The eye's two sprites by address: hidden, then shown.
struct SpritePair {
    // The position carries the meaning: TriggerHiddenTextToggle uses entry 0 while its toggle is
    // off and entry 1 while it is on, so swapping the two in a layout would reverse the eye.
    static void Read(const platform::LayoutSite& at, std::array<platform::SpritePtr, 2>& slot) {
        if (!at.value.is_array() || at.value.size() != 2) at.Fail("is not a list of two sprites");
        // Each element goes through the ordinary sprite reader. The entry and field name of the
        // whole list are passed along, so both elements are read as part of the same field.
        for (size_t i = 0; i < 2; ++i)
            platform::LayoutKind<platform::SpritePtr>::Read(
                platform::LayoutSite{at.entry, at.value[i], at.name}, slot[i]);
    }
};

}  // namespace

// A member in parentheses gives its layout key and then either platform::Required or a reader of
// its own, as sprites does with SpritePair. The quoted keys are matched against layout data, so
// changing one here means changing the layouts too.
LAYOUT_FIELDS(TriggerHiddenTextToggle, (toggle, "toggle", platform::Required),
              (icon, "icon", platform::Required), (sprites, "sprites", SpritePair))
LAYOUT_FIELDS(BaseInputField, (inputField, "inputField", platform::Required), type,
              (inputCheck, "inputCheck", InputChecks), (imgBackground, "imgBackground", platform::Required),
              normalFrame, errorFrame, (textDescription, "textDescription", platform::Required), normalColor,
              correctColor, errorColor, (imgCheck, "imgCheck", platform::Required), checkMark, errorMark,
              placeHolder, showCheckMark, clearOnDisable, minimumCharacter, toggle)
LAYOUT_FIELDS(PasswordInputGroup, (inpPassword, "inpPassword", platform::Required),
              (inpConfirmPassword, "inpConfirmPassword", platform::Required))
LAYOUT_FIELDS(ManageAccountStep, (btnNext, "btnNext", platform::Required), btnPrevious)
LAYOUT_FIELDS(LoginContainer, steps, (inpUsername, "inpUsername", platform::Required),
              (inpPassword, "inpPassword", platform::Required), (btnLogin, "btnLogin", platform::Required),
              (btnSignUp, "btnSignUp", platform::Required), (btnRecovery, "btnRecovery", platform::Required))
LAYOUT_FIELDS(SignUpContainer, steps, (inpEmail, "inpEmail", platform::Required), inpUsername,
              (inpPassword, "inpPassword", platform::Required),
              (btnSwitchToLogin, "btnSwitchToLogin", platform::Required))
LAYOUT_FIELDS(RecoveryContainer, steps, (inpUsername, "inpUsername", platform::Required),
              (inpCode, "inpCode", platform::Required), (inpPassword, "inpPassword", platform::Required))
LAYOUT_FIELDS(ChangePasswordContainer, steps, (inpCurrentPassword, "inpCurrentPassword", platform::Required))
LAYOUT_FIELDS(ManageAccountPopup, (textTitle, "textTitle", platform::Required), contents, btnCloses)

LAYOUT_FIELDS(ButtonSignIn, (button, "button", platform::Required), (text, "text", platform::Required),
              (goTick, "goTick", platform::Required), (goDark, "goDark", platform::Required))

LAYOUT_FIELDS(AccountCenterPopup, popupTweening, (content, "content", platform::Required),
              (rectLinkAccount, "rectLinkAccount", platform::Required),
              (rectDeleteAccount, "rectDeleteAccount", platform::Required),
              (btnQuendar, "btnQuendar", platform::Required), (btnGoogle, "btnGoogle", platform::Required),
              (btnApple, "btnApple", platform::Required), (btnGuest, "btnGuest", platform::Required),
              (btnDelete, "btnDelete", platform::Required), (btnClose, "btnClose", platform::Required),
              (btnHide, "btnHide", platform::Required))

void RegisterAccountScreensLayoutReaders() {
    // Every component with a field list above is named in one of these two calls. A new component
    // needs both, its list and its place here.
    platform::RegisterLayoutReaders<ButtonSignIn, AccountCenterPopup>();
    // The input fields and their eye toggle are registered with the containers that refer to them,
    // so one call covers the whole manage-account popup.
    platform::RegisterLayoutReaders<TriggerHiddenTextToggle, BaseInputField, PasswordInputGroup,
                                    ManageAccountStep, LoginContainer, SignUpContainer, RecoveryContainer,
                                    ChangePasswordContainer, ManageAccountPopup>();
}

}  // namespace Game::Accounts::Screens
