/*
 * Keeps the volumes and battle speed in one stored record and pushes them to the audio players and
 * time scales. Bind must supply the storage before Initialize, which also needs the home settings
 * port installed and AudioShortcut initialized. Initialize applies only the volumes; speed waits
 * for a speed call.
 */
#include "run/services/settings/settings_api.h"

#include <algorithm>
#include <memory>

#include "core/data/pref_data_storage.h"
#include "core/json/json_convert_data.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tween/tween_manager.h"
#include "run/services/ports/home_setting_operations.h"
#include "run/services/ports/privilege_cards_api.h"
#include "run/services/ports/service_port.h"
#include "run/services/settings/audio_shortcut.h"

namespace Game::GameSystem::Settings {
namespace {

constexpr const char* kKey = "SettingData";

// Speed indexes count from 1 and the lists from 0, so index 3 reads element 2. Callers check the
// range: 0 would wrap to a huge size_t.
void Apply(int32_t index) {
    platform::Time::setTimeScale(API::BattleTimeScaleList[static_cast<size_t>(index - 1)]);
    platform::TweenManager::Main().timeScale = API::UITimeScaleList[static_cast<size_t>(index - 1)];
}

}  // namespace

void API::Bind(platform::Preferences* preferences) {
    Slot::Initialize(std::make_shared<Quendar::Core::PrefDataStorage<Data>>(
        kKey, std::make_shared<Quendar::Core::JsonConvertData>(), preferences));
}

Data& API::Record() {
    if (!Slot::IsContains())
        platform::Throw(platform::ExceptionKind::InvalidOperation, "Settings.API is not initialized");
    return *Slot::Get();
}

void API::Initialize() {
    if (!Slot::IsContains()) {
        Slot::CreateNew();
        Slot::Save();
    } else if (Slot::Get()->Version != VERSION) {
        // A record of another version is reset, not migrated.
        Slot::Reset();
    }
    Port<IHomeSettingOperations>::Get().Initialize();
    const Data& data = Record();
    Audio::AudioShortcut::SetBgmVolume(data.volumeMusic);
    Audio::AudioShortcut::SetSfxVolume(data.volumeSound);
}

void API::UpdateVolumeSound(float volumeSound) {
    Record().volumeSound = volumeSound;
    Slot::Save();
    Audio::AudioShortcut::SetSfxVolume(volumeSound);
}

void API::UpdateVolumeMusic(float volumeMusic) {
    Record().volumeMusic = volumeMusic;
    Slot::Save();
    Audio::AudioShortcut::SetBgmVolume(volumeMusic);
}

std::pair<float, float> API::GetVolume() {
    const Data& data = Record();
    return {data.volumeSound, data.volumeMusic};
}

int32_t API::GetSpeedIndex() {
    return Record().battleSpeedIndex;
}

void API::SetSpeedIndex(int32_t speedIndex) {
    Data& data = Record();
    data.battleSpeedIndex = std::clamp(speedIndex, 1, 3);
    // Runs before the save because it may lower the stored index.
    UpdateTimeScale(data);
    Slot::Save();
}

void API::IncreaseSpeedIndex(int32_t& speedIndex) {
    Data& data = Record();
    const int32_t next = data.battleSpeedIndex + 1;
    // Wraps past the top speed: 2 gives 3, 3 gives 1.
    data.battleSpeedIndex = next >= 4 ? 1 : next;
    UpdateTimeScale(data);
    Slot::Save();
    // Read back from the record, as without the X3 privilege a step from 2 to 3 ends at 1.
    speedIndex = data.battleSpeedIndex;
}

void API::UpdateTimeScale() {
    UpdateTimeScale(Record());
}

void API::UpdateTimeScale(Data& data) {
    int32_t index = data.battleSpeedIndex;
    // Privileges are asked only at index 3, so slower speeds never need that port.
    if (index == 3 && !Port<IPrivilegeCardsApi>::Get().HasPrivilege(RetentionLayer::PrivilegeType::X3)) {
        data.battleSpeedIndex = 1;
        index = 1;
    }
    // An out-of-range stored index leaves both time scales unchanged.
    if (index < 1 || index > 3) return;
    Apply(index);
}

// Leaves the stored index alone, so the next UpdateTimeScale brings the chosen speed back.
void API::DisposeCombat() {
    Apply(1);
}

}  // namespace Game::GameSystem::Settings
