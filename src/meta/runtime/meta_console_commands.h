#pragma once

namespace Game::RetentionLayer::MetaConsole {

// The development console's "meta." group, for trying the meta screens on a save: currencies,
// account and class experience and equipment, each granted through the wallet as a reward would
// be. Absent from shipping builds; registering twice adds nothing.
void RegisterConsoleCommands();

}  // namespace Game::RetentionLayer::MetaConsole
