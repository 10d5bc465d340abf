#pragma once

namespace Game::RunUI {

// "EnemyIntentPopup", "ContainerSelections", "SelectionElement" and "StolenItemElement", with the
// rows' and item icons' readers they stand on.
void RegisterEnemyIntentLayoutReaders();

}  // namespace Game::RunUI
