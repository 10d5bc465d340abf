/*
 * Turns camera shake events on its own channel into motion on a list of wiggles, and has the
 * registered canvases wiggle along. It listens only while enabled. ShakeCamera starts everything,
 * and Update watches the first wiggle's remaining time to decide when the canvases are told to
 * stop.
 */
#include "combat_world/camera_shaker_manager.h"

#include "combat_world/canvas_wiggle.h"
#include "platform/scene/camera_shake.h"
#include "platform/scene/game_object.h"
#include "platform/scene/wiggle.h"

namespace Game {

void CameraShakerManager::Awake() {
    platform::Wiggle* own = gameObject().GetComponent<platform::Wiggle>();
    if (!own) own = gameObject().AddComponent<platform::Wiggle>();
    // The object's own wiggle goes to the front because Update uses the first entry as the clock
    // for the whole shake.
    settings_.listWiggle.insert(settings_.listWiggle.begin(), own);
}

void CameraShakerManager::OnEnable() {
    shakes_ = platform::CameraShakeBus::OnShake().Subscribe([this](const platform::CameraShake& shake) {
        OnCameraShakeEvent(shake.duration, shake.amplitude, shake.frequency, shake.infinite, shake.channel);
    });
}

void CameraShakerManager::OnDisable() {
    // The subscription's callback holds this object, so it must not outlast the enabled period;
    // OnEnable makes a new one.
    shakes_.Dispose();
}

void CameraShakerManager::RegisterCanvasWiggle(CanvasWiggle* wiggle) {
    listCanvasWiggle_.push_back(wiggle);
}

void CameraShakerManager::OnCameraShakeEvent(float duration, float amplitude, float frequency, bool,
                                             int32_t channel) {
    if (channel == settings_.Channel) ShakeCamera(duration, amplitude, frequency);
}

void CameraShakerManager::ShakeCamera(float duration, float amplitude, float frequency) {
    isWiggle_ = true;
    for (platform::Wiggle* wiggle : settings_.listWiggle) {
        // Listed wiggles are not owned here and may have been destroyed, so dead entries are
        // passed over.
        if (!platform::IsAlive(wiggle)) continue;
        wiggle->RereadRestPosition();
        platform::Wiggle::PositionSettings& position = wiggle->Position();
        // An amplitude of 0.5 lets each axis range from -0.5 to 0.5. Equal minimum and maximum
        // frequencies leave no spread, so every axis gets exactly the requested one.
        position.amplitudeMin = {-amplitude, -amplitude, -amplitude};
        position.amplitudeMax = {amplitude, amplitude, amplitude};
        position.frequencyMin = frequency;
        position.frequencyMax = frequency;
        position.noiseFrequencyMin = {frequency, frequency, frequency};
        position.noiseFrequencyMax = {frequency, frequency, frequency};
        wiggle->WigglePosition(duration);
    }
    for (CanvasWiggle* canvas : listCanvasWiggle_)
        if (platform::IsAlive(canvas)) canvas->StartWiggle();
}

void CameraShakerManager::Update() {
    // Once a shake has run, every frame after the first wiggle's time is out gives the canvases back.
    if (!isWiggle_ || settings_.listWiggle.empty()) return;
    platform::Wiggle* first = settings_.listWiggle.front();
    // A destroyed first wiggle counts as finished, so the canvases are still released.
    if (platform::IsAlive(first) && first->PositionRemainingTime() > 0) return;
    for (CanvasWiggle* canvas : listCanvasWiggle_)
        if (platform::IsAlive(canvas)) canvas->EndWiggle();
}

}  // namespace Game
