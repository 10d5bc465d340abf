#pragma once

#include <memory>
#include <string>
#include <vector>

#include "run/entities/item_entity.h"

namespace clawrun {
class SaveStore;
}

namespace Game::App {

// The end of a headless run settled on the player's save as the game settles it: the meta game
// started on the save file (its run slot bound as the record registry binds it, holding the run's
// last save), the campaign completion run over it, the result and level-up popups answered by a
// recording popup port, the back request ending the run. What was settled goes out as lines.
struct SettledRun {
    bool settled = false;
    // "settled: Win, chapter 0 stage 30 (record 30)", a line per granted resource
    // ("Currency~0 120"), the class and account level series; or the failure.
    std::vector<std::string> lines;
    std::string error;
    // Open until the command's quit path flushes it.
    std::shared_ptr<clawrun::SaveStore> saves;
};
SettledRun SettleStoredRun(const BattleResult& result);

}  // namespace Game::App
