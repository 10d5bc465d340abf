#pragma once

#include <memory>

#include "navigation/popup/base_popup.h"
#include "platform/math/vector.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class UIEffect;
class UIParticle;
}  // namespace platform

namespace Game::Frontend::UI::Popup {

// A bought card's flourish (PrivilegeCardPurchaseMotion, 55): a copy of the card leaves the icon's
// place for the centre, turns edge-on in a flash of light and rises back with a burst. The show
// ends as the rise starts.
class PrivilegeCardPurchaseMotionPopup final : public Navigation::Popup::BasePopup {
public:
    // Where the card starts: the icon's world position, local Euler degrees, local scale, size.
    struct State final : Navigation::Popup::IPopupState {
        platform::Vector3 position;
        platform::Vector3 rotation;
        platform::Vector3 scale{1, 1, 1};
        platform::Vector2 size;

        State() = default;
        State(platform::Vector3 position_, platform::Vector3 rotation_, platform::Vector3 scale_,
              platform::Vector2 size_)
            : position(position_), rotation(rotation_), scale(scale_), size(size_) {}
    };

    static constexpr platform::Vector2 kLineStartSize{40, 1000};
    static constexpr platform::Vector2 kLineEndSize{40, 4000};
    static constexpr platform::Vector2 kRiseStart{0, -150};

    platform::RectTransform* rectCard = nullptr;
    platform::Image* imageIconCard = nullptr;
    platform::UIEffect* uiEffectCard = nullptr;
    platform::Image* imageGlow = nullptr;
    platform::Image* imageLine = nullptr;
    platform::UIParticle* particleExplosion = nullptr;
    platform::Button* btnClose = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::PrivilegeCardPurchaseMotion;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // Each set-up and show starts a new run; an older show stops at its next step.
    int _showRun = 0;
};

}  // namespace Game::Frontend::UI::Popup
