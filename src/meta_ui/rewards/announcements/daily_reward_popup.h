#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/values/resource.h"
#include "core/result.h"
#include "navigation/popup/base_popup.h"
#include "platform/assets/asset_handle.h"
#include "platform/draw/sprite.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace platform

namespace Game::Widgets {
class EconomyElement;
}
namespace Game::MetaUI::Widgets {
class EquipmentElement;
}

namespace Game::Frontend::UI::Popup {

// One reward card of the daily row: the reward (an equipment card or a resource) over the two
// faces of a privilege card pack. Its reveal raises the reward, then turns the card from its front
// face to its back face.
class DailyRewardElement : public platform::Component {
public:
    struct State {
        int32_t cardVisualId = 0;
        int32_t daysLeft = 0;  // carried, not shown
        Resource resource;
        friend bool operator==(const State&, const State&) = default;
    };

    struct Settings {
        platform::RectTransform* rectFrontCard = nullptr;
        platform::RectTransform* rectBackCard = nullptr;
        platform::Image* frontCard = nullptr;
        std::vector<platform::Image*> backCards;
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        Widgets::EconomyElement* economyElement = nullptr;
        MetaUI::Widgets::EquipmentElement* equipmentElement = nullptr;
    };
    Settings settings;

    static constexpr float kRiseFromY = -600;
    static constexpr float kRevealDuration = 1.15f;
    static constexpr const char* kComingSoon = "Coming soon";

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    platform::Task<> ShowAsync(float delay, platform::CancellationToken token);
    void CompleteShow();
    void OnClickEquipment(int32_t index, int32_t configId, platform::RectTransform* rect);

    const State& CardState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetBackAsync(int32_t cardVisualId);

    State _state;
    platform::SequencePtr _sequence;
    // The back face's load, kept for the card's life.
    platform::AssetHandle<platform::Sprite> _back;
};

// A row of reward cards revealed one after another; the hide button skips the reveal, then closes.
// It grants and reports nothing.
class DailyRewardPopup : public Navigation::Popup::BasePopup {
public:
    struct State : GameSystem::IPopupState {
        State() = default;
        explicit State(std::vector<DailyRewardElement::State> elementStates_)
            : elementStates(std::move(elementStates_)) {}
        std::vector<DailyRewardElement::State> elementStates;
        friend bool operator==(const State& a, const State& b) { return a.elementStates == b.elementStates; }
    };

    struct Settings {
        std::vector<DailyRewardElement*> elements;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    static constexpr float SPACING = 24;
    static constexpr float ELEMENT_SIZE = 360;
    static constexpr float kStagger = 0.2f;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::DailyReward;
    }

    // Binds the button and, once, the cards (their economy and equipment elements bind their taps
    // only there).
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    void OnClickHide();

    bool IsShowMotion() const noexcept { return _isShowMotion; }
    const State& PopupState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupElementsAsync(platform::CancellationToken token);
    size_t ShownCount() const;

    State _state;
    bool _isShowMotion = false;
    bool _cardsInitialized = false;
};

}  // namespace Game::Frontend::UI::Popup
