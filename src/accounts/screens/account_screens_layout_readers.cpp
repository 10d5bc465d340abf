#include "accounts/screens/account_screens_layout_readers.h"

#include "accounts/screens/account_center_popup.h"
#include "accounts/screens/button_sign_in.h"
#include "navigation/common/popup_tweening.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Game::Accounts::Screens {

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
    platform::RegisterLayoutReaders<ButtonSignIn, AccountCenterPopup>();
}

}  // namespace Game::Accounts::Screens
