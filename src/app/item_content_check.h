#pragma once

namespace clawrun {

// Prints every item row whose logic key no registered class serves; true when there is none.
// Needs the tables loaded and the registrations done.
bool CheckItemLogicKeys();

// Prints every asset address the rules form for a shipped row or claw id that does not resolve
// (a claw or item view template, or an icon sprite); true when all do. Needs the tables loaded.
bool CheckContentAddresses();

}  // namespace clawrun
