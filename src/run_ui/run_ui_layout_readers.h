#pragma once

namespace platform {
class GameObject;
}  // namespace platform

namespace Game {
class ICombatView;
}  // namespace Game

namespace Game::RunUI {

// The layout readers of the run's screens: "CombatView" (props "runProgressText",
// "btnInventory", "tokenQueue", "tokenPortal", "itemQueueCollection", "itemPortal": node paths),
// "EmptyView", "TokenQueueCollection" ("container", "elementPrefab", "dropRect", "startRect",
// "endRect", "useRect"; "minDurationBeforeSpawnOtherItems", "spacing", "enqueueSpeed",
// "queueUpSpeed", "rotationAmount"), "TokenQueueElement" ("image") and "Portal"
// ("transitionDuration"; its animator is on its own node). Repeatable.
void RegisterRunUiLayoutReaders();

// The battle's screen layer: header, inventory button, token and item queues, two portals.
inline constexpr const char* kCombatViewAddress = "layouts/combat_view";
// The placeholder view of a run's start.
inline constexpr const char* kEmptyViewAddress = "layouts/empty_view";

// Builds the combat view's layout under `parent` and hands out the screen, as the combat world's
// `combatViewFactory` wants it. A layout without a CombatView at its root is an error.
ICombatView* MakeCombatView(platform::GameObject& parent);

}  // namespace Game::RunUI
