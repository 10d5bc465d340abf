#pragma once

namespace platform {
struct ComponentEntry;
}

namespace Game::MetaUI::Widgets {

// The layout readers of the equipment card ("EquipmentElement"), its grid row
// ("EquipmentCollection") and the meta clock's countdown label ("TimerCountdown"). Repeatable.
void RegisterMetaUiWidgetsLayoutReaders();

// The countdown writes the text on its own node, which must come first.
void ReadTimerCountdown(const platform::ComponentEntry& e);

}  // namespace Game::MetaUI::Widgets
