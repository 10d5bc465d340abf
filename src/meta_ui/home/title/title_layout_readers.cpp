/*
 * Ties the four buttons of the authentication view to their names in the layout and registers the
 * reader built from that table.
 */
#include "meta_ui/home/title/title_layout_readers.h"

#include "meta_ui/home/title/authentications_view.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/selectable.h"

namespace Game::Frontend::UI::View::Authentications {

// Each entry pairs a field with a layout name spelled the same way; renaming one side means
// renaming the other.
LAYOUT_FIELDS(AuthenticationsView, canvasGroup, (btnSignIn, "btnSignIn", platform::Required),
              (btnEnterGame, "btnEnterGame", platform::Required),
              (btnSetting, "btnSetting", platform::Required),
              (btnBugReport, "btnBugReport", platform::Required))

void RegisterTitleLayoutReaders() {
    platform::RegisterLayoutReaders<AuthenticationsView>();
}

}  // namespace Game::Frontend::UI::View::Authentications
