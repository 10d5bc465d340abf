#pragma once

namespace Game::Frontend::UI::Popup::SevenDays {

// The readers of the event popup's components (assets/layouts/popups/seven_day_quest_popup.json).
void RegisterSevenDayQuestLayoutReaders();

}  // namespace Game::Frontend::UI::Popup::SevenDays
