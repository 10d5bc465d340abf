#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "navigation/common/base_toast_element.h"
#include "navigation/popup/base_popup.h"
#include "platform/tween/tween.h"
#include "stage_events/events/stage_event_popups.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class CurrencyElement;
class ItemDescriptionElement;
class PerkIconElement;
}  // namespace Game::Widgets

namespace Game::StageEventPopups {

// The refund after a failed upgrade: "Return" and the amount in green, the perk that pays it and
// the refunded currency's icon.
class ReturnPanel : public Navigation::Common::BaseToastElement {
public:
    using State = StageEvents::ReturnPanelState;
    platform::Text* currencyText = nullptr;
    platform::Image* currencyIcon = nullptr;
    Widgets::PerkIconElement* perkIcon = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// One upgrade attempt of a run item: the item at its rank and one rank up, the chance, the cost
// and the upgrade button, which hands the offer's index to the upgrade service and reads nothing
// back; the service answers through the failed and refund panels and the cost.
class UpgradeItemPopup : public Navigation::Popup::BasePopup, public StageEvents::IUpgradeItemPopup {
public:
    using State = StageEvents::UpgradeItemPopupState;
    struct Settings {
        platform::CanvasGroup* alphaPopup = nullptr;
        Widgets::ItemDescriptionElement* fromItem = nullptr;
        Widgets::ItemDescriptionElement* toItem = nullptr;
        Widgets::CurrencyElement* currencyElement = nullptr;
        platform::Ease itemAnimationCurve = platform::Ease::OutCubic;
        platform::Image* imageArrow = nullptr;
        platform::Text* textDes = nullptr;
        platform::RectTransform* rectPanel = nullptr;
        Navigation::Common::BaseToastElement* failedPanelPrefab = nullptr;
        ReturnPanel* returnPanelPrefab = nullptr;
        platform::Button* btnHide = nullptr;
        platform::Button* btnUpgrade = nullptr;
    };
    Settings settings;

    static constexpr float kFade = 0.15f;
    static constexpr float kArrowDelay = 0.45f;
    static constexpr float kArrowDuration = 0.5f;
    static constexpr float kCardDuration = 0.5f;
    static constexpr float kUpgradedCardDelay = 0.15f;

    // "<#FFD490>label:</color> 62.5%".
    static std::string SuccessRateLine(const std::string& label, float rate);

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::UpgradeItem;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    platform::SequencePtr ShowFailedPanel() override;
    platform::SequencePtr OnShowReturnPanel(const StageEvents::ReturnPanelState& state) override;
    platform::Task<> UpdateCostAsync(const Resource& cost, GoodsState state,
                                     platform::CancellationToken token) override;
    void OnClickUpgrade();

    const std::vector<Navigation::Common::BaseToastElement*>& FailedPanels() const noexcept {
        return _failedPanels;
    }
    const std::vector<ReturnPanel*>& ReturnPanels() const noexcept { return _returnPanels; }
    const std::shared_ptr<State>& PopupState() const noexcept { return _popupState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetupMotion();
    template <class Panel>
    Panel* TakePanel(std::vector<Panel*>& pool, Panel* prefab);

    std::vector<Navigation::Common::BaseToastElement*> _failedPanels;
    std::vector<ReturnPanel*> _returnPanels;
    std::shared_ptr<State> _popupState;
    platform::SequencePtr _show;
};

}  // namespace Game::StageEventPopups
