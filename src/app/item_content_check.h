#pragma once

namespace clawrun {

// Prints every item row whose logic key no registered class serves; true when there is none.
// Needs the tables loaded and the registrations done.
bool CheckItemLogicKeys();

}  // namespace clawrun
