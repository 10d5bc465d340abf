#include "accounts/screens/account_screens_layout_readers.h"

namespace Game::Accounts::Screens {

void RegisterAccountScreensLayoutReaders() {}

}  // namespace Game::Accounts::Screens
