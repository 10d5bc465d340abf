#pragma once

namespace Game::Widgets {

// Lets layouts carry the widgets and their parts: "ActorDialogue" (avatarStyle and the node paths
// of its parts) and "CanvasSafeArea" (the node path of its canvas scaler). Repeatable; the first
// call registers.
void RegisterWidgetLayoutReaders();

}  // namespace Game::Widgets
