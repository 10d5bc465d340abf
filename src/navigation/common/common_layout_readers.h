#pragma once

namespace Game::Navigation::Common {

// The readers of the shared popup parts: "PopupTweening", "BlackBlankMotion",
// "ToastNotification", "ToastElement", "CommonPopup" and "LoadingPopup".
void RegisterCommonLayoutReaders();

}  // namespace Game::Navigation::Common
