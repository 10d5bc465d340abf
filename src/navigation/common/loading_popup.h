#pragma once

#include <memory>

#include "navigation/popup/base_popup.h"

namespace platform {
class CanvasGroup;
class RectTransform;
}  // namespace platform

namespace Game::Navigation::Common {

// The overlay over the screen while the game waits for a server or the store. It keeps no count:
// the first hide closes it.
class LoadingPopup : public Popup::BasePopup {
public:
    struct Settings {
        platform::CanvasGroup* canvasGroup = nullptr;
        platform::RectTransform* rectContent = nullptr;  // the indicator, on only while it is up
    };
    Settings settings;

    static constexpr float kFade = 0.15f;

    Popup::PopupIndex PopupIndex() const override { return Popup::PopupIndex::Loading; }

    platform::Task<> SetupAsync(std::shared_ptr<Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::Navigation::Common
