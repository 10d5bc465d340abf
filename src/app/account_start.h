#pragma once

namespace Game::App {

// The game account, the purchase backups and the network popups joined to the layers below them:
// the meta start-up's two rows, the persistence's and the home screens' account links, the
// store's counters, backups, message popup and connectivity, the settings' cloud save and load,
// and the client's disposal. The game server's client is set up first when nothing has done it
// yet. A link a mode filled before (the store command's printers) is kept, but the counters always
// live in the account record.
void InstallAccountLinks();

// The settings' cloud save and load (`AccountService::links`) over the game server's save and load
// operations, the reachability check, the account server's session and the network popups; part
// of InstallAccountLinks.
void InstallCloudSaveLinks();

}  // namespace Game::App
