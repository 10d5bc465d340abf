#pragma once

#include <cstdint>

#include "core/data/i_data.h"
#include "platform/json/fields.h"

namespace Game::GameSystem::Settings {

// The player's device settings, kept in the stored preferences under "SettingData".
struct Data : Quendar::Core::IData {
    static constexpr int32_t kVersion = 1;

    Data() { Version = kVersion; }

    float volumeSound = 0.5f;      // 0..1
    float volumeMusic = 0.4f;      // 0..1
    int32_t battleSpeedIndex = 1;  // 1..3
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(volumeSound), FIELD(volumeMusic),
                      FIELD(battleSpeedIndex))

}  // namespace Game::GameSystem::Settings
