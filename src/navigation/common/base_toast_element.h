#pragma once

#include <memory>
#include <string>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {

// A strip that shows itself and frees itself: it grows in, holds, drifts off while it fades and is
// free again (IsValid) 0.8 s after it started. Panels of other screens derive from it too.
class BaseToastElement : public platform::Component {
public:
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        platform::Vector2 initPos{0, 0};
        platform::Vector2 targetPos{0, 80};
        platform::Vector2 initSize{200, 96};
        platform::Vector2 targetSize{900, 96};
    };
    Settings settings;

    static constexpr float kAppear = 0.25f;
    static constexpr float kHold = 0.25f;
    static constexpr float kDrift = 0.35f;
    static constexpr float kFadeOut = 0.3f;

    bool IsValid() const noexcept { return isValid_; }

    // Plays the whole appearance and disappearance; the appearance timeline is returned.
    platform::SequencePtr Show();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void CopyBaseTo(BaseToastElement& copy) const { copy.settings = settings; }
    void RemapBase(const platform::CloneMap& map);

private:
    bool isValid_ = false;  // a new strip is used at once
};

// The one-line strip of the toast.
class ToastElement : public BaseToastElement {
public:
    platform::Text* text = nullptr;

    platform::SequencePtr OnShow(const std::string& description);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Navigation::Common
