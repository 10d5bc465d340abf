#pragma once

#include <memory>
#include <vector>

#include "core/singletons/mono_singleton.h"
#include "navigation/common/base_toast_element.h"
#include "platform/tween/tween.h"
#include "run/mode/ports/toast_notification.h"

namespace platform {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {

// The app-wide transient message: one box at a time (a new one restarts it), or one-line strips,
// several at once, reused once free. It never catches touches.
class ToastNotification : public Quendar::Core::MonoSingleton<ToastNotification>, public IToastNotification {
public:
    struct Settings {
        platform::RectTransform* rectContent = nullptr;  // the box panel
        platform::CanvasGroup* alphaContent = nullptr;
        platform::Text* textDescription = nullptr;
        ToastElement* stripTemplate = nullptr;
    };
    Settings settings;

    static constexpr float kMinBoxHeight = 120;
    static constexpr float kBoxAppear = 0.2f;
    static constexpr float kBoxFade = 0.15f;

    void Show(const State& state) override;

    // Makes this the toast port (in place of the headless printing or recording one); the port lets
    // go of it when it is destroyed.
    void InstallAsPort();

    // Diagnostics and tests.
    const std::vector<ToastElement*>& Elements() const noexcept { return _elements; }
    const platform::SequencePtr& BoxSequence() const noexcept { return _sequence; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Initialize() override;
    void OnDestroy() override;

private:
    void ShowBox(const State& state);
    void ShowStrip(const State& state);

    std::vector<ToastElement*> _elements;
    platform::SequencePtr _sequence;
};

}  // namespace Game::Navigation::Common
