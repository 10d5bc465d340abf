#pragma once

namespace Game::Board {

// The layout readers of the enemy board's parts: "Board", "Enemy", "EnemyLayoutSetting",
// "IntentQueue", "IntentQueueElement". Safe to call more than once.
void RegisterBoardLayoutReaders();

}  // namespace Game::Board
