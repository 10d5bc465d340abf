#pragma once

namespace Game::Widgets {

// Lets layouts carry the widgets and their parts: "ActorDialogue" (avatarStyle and the node paths
// of its parts) and "CanvasSafeArea" (the node path of its canvas scaler). Repeatable.
void RegisterWidgetLayoutReaders();

}  // namespace Game::Widgets
