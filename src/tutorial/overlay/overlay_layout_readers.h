#pragma once

namespace platform {
class GameObject;
}

namespace Game::Tutorial {

class TutorialsController;

// Lets layouts carry "TutorialsController" (the node paths of its parts) and the speech bubble it
// holds. Repeatable.
void RegisterOverlayLayoutReaders();

// Builds "layouts/tutorial_overlay" under `parent` (readers registered first) and returns its
// controller, the scene's overlay; its container starts hidden.
TutorialsController* InstantiateTutorialOverlay(platform::GameObject* parent);

}  // namespace Game::Tutorial
