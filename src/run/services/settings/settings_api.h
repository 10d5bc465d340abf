#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "core/data/rune.h"
#include "run/services/settings/settings_data.h"

namespace platform {
class Preferences;
}

namespace Game::GameSystem::Settings {

// The settings facade: volumes to the sound players, battle speed to the engine's and the
// tweening time scales.
class API {
public:
    using Slot = Quendar::Core::Rune<Data>;
    static constexpr int32_t VERSION = Data::kVersion;
    // Indexed by battle speed - 1.
    static constexpr std::array<float, 3> BattleTimeScaleList = {1.4f, 1.8f, 2.5f};
    static constexpr std::array<float, 3> UITimeScaleList = {1.2f, 1.6f, 2.3f};

    // Binds the slot to the stored preferences under "SettingData" (the shared ones unless given)
    // and reads the stored record. The app calls it once at start-up.
    static void Bind(platform::Preferences* preferences = nullptr);

    // Creates and saves the defaults when nothing is stored; a record of another version is
    // replaced by defaults (its text kept aside). Then the settings popup's services start and
    // the music volume is applied, then the sound volume.
    static void Initialize();
    static void UpdateVolumeSound(float volumeSound);
    static void UpdateVolumeMusic(float volumeMusic);
    // (volumeSound, volumeMusic)
    static std::pair<float, float> GetVolume();
    static int32_t GetSpeedIndex();
    // Limited to 1..3, applied, saved.
    static void SetSpeedIndex(int32_t speedIndex);
    // 1 -> 2 -> 3 -> 1, applied, saved; gives the index stored.
    static void IncreaseSpeedIndex(int32_t& speedIndex);
    // Applies the stored speed; 3 without the x3 privilege falls back to 1 (saved by the next save).
    static void UpdateTimeScale();
    static void UpdateTimeScale(Data& data);
    // The scales of speed 1, whatever is stored.
    static void DisposeCombat();

private:
    static Data& Record();
};

}  // namespace Game::GameSystem::Settings
