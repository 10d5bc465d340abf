#pragma once

namespace Game::Accounts::Screens {

// The readers of the account screens' layouts: the account center and the manage-account popup
// with its input fields and contents.
void RegisterAccountScreensLayoutReaders();

}  // namespace Game::Accounts::Screens
