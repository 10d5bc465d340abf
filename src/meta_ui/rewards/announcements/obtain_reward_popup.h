#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "meta/rewards/resource_operations.h"
#include "navigation/popup/base_popup.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class RectMask;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace Game::Widgets {
class EconomyElement;
}

namespace Game::Frontend::UI::Popup {

// What the player has just received: a centred grid of resource icons rising into place one after
// another, in a scroll view that scrolls only when the grid is taller than the viewport may be. It
// grants nothing. The first tap ends the reveal, the next one closes; hiding starts the caller's
// close callback without waiting for it.
class ObtainRewardPopup : public Navigation::Popup::BasePopup {
public:
    using State = RetentionLayer::ObtainRewardPopup::State;

    struct Settings {
        platform::ScrollRect* scrollRect = nullptr;
        platform::RectMask* rectMask = nullptr;
        Widgets::EconomyElement* elementTemplate = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    static constexpr float ELEMENT_SIZE = 190;
    static constexpr float SPACING = 24;
    static constexpr float BASE_VIEW_SCROLL = 1250;
    static constexpr float kPitch = ELEMENT_SIZE + SPACING;
    static constexpr float kMoveDuration = 0.5f;
    static constexpr float kFadeDuration = 0.3f;
    static constexpr float kSkipDuration = 0.1f;
    static constexpr float kRiseFromY = -200;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::ObtainReward;
    }

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    platform::Task<> SetupElementsAsync(const std::vector<Resource>& rewards,
                                        platform::CancellationToken token);
    void OnScrollChanged();
    void OnClickClose();

    // The reveal is over (or was ended early); shared by every instance.
    static bool IsShowingReward() noexcept { return _isShowingReward; }
    int32_t CellPerRow() const noexcept { return _cellPerRow; }
    const std::vector<Widgets::EconomyElement*>& Elements() const noexcept { return _obtainElements; }
    const std::optional<State>& PopupState() const noexcept { return _state; }
    // The last reveal's timeline (for its length and its place).
    const platform::SequencePtr& RevealSequence() const noexcept { return _sequence; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void EndReveal();
    size_t ShownCount() const;

    std::vector<Widgets::EconomyElement*> _obtainElements;
    platform::RectTransform* _rectCanvasParent = nullptr;
    int32_t _cellPerRow = 0;
    std::optional<State> _state;
    platform::SequencePtr _sequence;
    // Layout's own reports of a new content size or position are not the player's scrolling.
    bool _layingOut = false;
    inline static bool _isShowingReward = false;
};

}  // namespace Game::Frontend::UI::Popup
