#pragma once

#include <memory>

#include "navigation/popup/base_popup.h"
#include "platform/tween/tween.h"
#include "stage_events/events/stage_event_popups.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
class ItemDescriptionElement;
}  // namespace Game::Widgets

namespace Game::StageEventPopups {

// One trade with the collector: the item given on the left (none yet while the player chooses),
// the treasure on the right and a warning when the trade loses rarity. The popup only forwards:
// the collector's service hides it to ask for an item and opens it anew with the choice.
class TradingItemPopup : public Navigation::Popup::BasePopup {
public:
    using State = StageEvents::TradingItemPopupState;
    struct Settings {
        platform::CanvasGroup* alphaPopup = nullptr;
        platform::RectTransform* rectFromItem = nullptr;
        platform::CanvasGroup* alphaFromItem = nullptr;
        Widgets::ItemDescriptionElement* fromItem = nullptr;
        Widgets::ItemDescriptionElement* toItem = nullptr;
        platform::Ease itemAnimationCurve = platform::Ease::OutCubic;
        platform::GameObject* perkCollection = nullptr;
        platform::GameObject* warningObject = nullptr;
        platform::Image* imageArrow = nullptr;
        platform::Button* btnAdd = nullptr;
        platform::Button* btnHide = nullptr;
        platform::Button* btnChange = nullptr;
        Widgets::ButtonGeneral* btnTrade = nullptr;
    };
    Settings settings;

    static constexpr float kShowFade = 0.2f;
    static constexpr float kHideFade = 0.15f;
    static constexpr float kArrowDelay = 0.45f;
    static constexpr float kArrowDuration = 0.5f;
    static constexpr float kSideDuration = 0.55f;
    static constexpr float kReceivedSideDelay = 0.15f;
    static constexpr float kChoosingButtonX = 0;
    static constexpr float kTradeButtonX = 180;
    static constexpr float kButtonY = 270;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::TradingItem;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickAddItem();
    void OnClickTradeItem();

    // Whether the trade gives a rarer item than it receives (the warning's rule).
    static bool LosesRarity(const SelectionToken& from, const SelectionToken& to);

    const std::shared_ptr<State>& PopupState() const noexcept { return _popupState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetupMotion();

    std::shared_ptr<State> _popupState;
    platform::SequencePtr _show;
};

}  // namespace Game::StageEventPopups
