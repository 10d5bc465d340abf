/*
 * Passes each played feedback's shake to the subscribers of one bus, created on first use of
 * OnShake().
 */
#include "platform/scene/camera_shake.h"

namespace platform {

namespace CameraShakeBus {
Event<const CameraShake&>& OnShake() {
    static Event<const CameraShake&> bus;
    return bus;
}
void Raise(const CameraShake& shake) {
    OnShake().Invoke(shake);
}
}  // namespace CameraShakeBus

void FeedbackPlayer::Play() {
    ++playCount_;
    CameraShakeBus::Raise(shake);
}

}  // namespace platform
