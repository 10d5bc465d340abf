#pragma once

#include <cstdint>
#include <memory>

#include "config/values/id.h"
#include "navigation/popup/base_popup.h"
#include "platform/math/vector.h"
#include "run/services/ports/character_status_popup_state.h"
#include "run/services/ports/item_information_popup_state.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace Game::Widgets {
class EffectCollection;
class EffectElement;
}  // namespace Game::Widgets

namespace Game::RunUI {

class SelectionElement;
class StatusEffectCollection;
class StatusKeywordElement;

inline constexpr const char* kCharacterStatusPopupAddress = "layouts/popups/character_status_popup";

// The buffs and debuffs on one character: its avatar and a row of effect icons; a tapped icon
// grows to 1.1 and shows its keyword card above the row, kept 24 inside the canvas, with the
// arrow on the icon. The close button closes the card first, then the popup.
class CharacterStatusPopup : public Navigation::Popup::BasePopup {
public:
    using State = GameSystem::CharacterStatusPopupState;
    static constexpr float kCardMargin = 24;
    static constexpr float kIconScale = 1.1f;

    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        platform::Image* imageBackground = nullptr;
        platform::ScrollRect* effectScrollRect = nullptr;
        StatusEffectCollection* effectCollection = nullptr;
        SelectionElement* avatar = nullptr;
        StatusKeywordElement* currentKeyword = nullptr;
        platform::RectTransform* rectArrowKeyword = nullptr;
        platform::Button* btnClose = nullptr;
    };
    Settings settings;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::CharacterStatus;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    // The HUD's refresh while the popup is on top: set up again, icons at once, interactable.
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnScrollChange(platform::Vector2 position);
    void OnClickClosePopup();
    void OnClickEffect(int32_t configId, platform::Vector2 worldPosition);
    void LoadKeywords(const Id& keywordId);
    void OnClickSubKeyword(const GameSystem::KeywordData& keywordData, platform::Vector3 worldPosition,
                           platform::Vector2 sizeDelta);

    const State& PopupState() const noexcept { return _popupState; }
    bool IsShowingKeyword() const noexcept { return _isShowingKeyword; }
    int32_t CurrentEffectId() const noexcept { return _currentEffectId; }
    Widgets::EffectElement* CurrentEffectElement() const noexcept { return _currentEffectElement; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void HideCard();

    State _popupState{Id(), {}};
    Widgets::EffectElement* _currentEffectElement = nullptr;
    int32_t _currentEffectId = -1;
    bool _isShowingKeyword = false;
    platform::RectTransform* _rectCanvasParent = nullptr;
};

}  // namespace Game::RunUI
