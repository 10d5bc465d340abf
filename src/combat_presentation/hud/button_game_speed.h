#pragma once

#include <cstdint>

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace Game::Hud {

// The battle-speed button: each press steps the stored speed (1, 2, 3, 1...) and its icon; the
// settings service applies the engine's and the tweens' time scales.
class ButtonGameSpeed : public platform::Component {
public:
    struct Settings {
        platform::Button* button = nullptr;
        platform::Image* imageSpeed = nullptr;
        // The speed in words ("x2"), over the icon or in place of one not drawn yet.
        platform::Text* textSpeed = nullptr;
    };
    Settings settings;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    void OnClickChangeGameSpeed();
    // The icon of the index in force, loaded without waiting; the last load to finish wins.
    void UpdateGameSpeed();
    // The first speed's time scales and icon; the stored choice stays for the next run.
    void Dispose();

    int32_t CurrentSpeedIndex() const noexcept { return _currentSpeedIndex; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override { lifetime_.Cancel(); }

private:
    void ShowIcon(int32_t index);

    int32_t _currentSpeedIndex = 1;
    platform::CancellationTokenSource lifetime_;
};

}  // namespace Game::Hud
