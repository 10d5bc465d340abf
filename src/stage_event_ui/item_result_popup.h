#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "navigation/popup/base_popup.h"
#include "platform/math/color.h"
#include "platform/tween/tween.h"
#include "run/mode/ports/alchemist_popups.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class ItemDescriptionElement;
}

namespace Game::StageEventPopups {

// The outcome of an exchange: the items, perks or curses just received, kept or lost, as a row of
// description cards under a title, in the positive, negative or removal style. Closing it runs
// the opener's callback once, without waiting for it.
class ItemResultPopup : public Navigation::Popup::BasePopup {
public:
    using State = ItemResultPopupState;
    using EffectUI = State::EffectUI;

    struct Settings {
        platform::CanvasGroup* alphaContent = nullptr;
        platform::Text* textTitlePopup = nullptr;
        platform::Text* tipText = nullptr;
        platform::Image* imageGlow = nullptr;
        platform::Image* imageItemGlow = nullptr;
        platform::Ease animationCurveTitle = platform::Ease::OutBack;
        // A card's slot in the row; its "Card" child is the description that rises into place.
        platform::RectTransform* itemPrefab = nullptr;
        platform::RectTransform* itemContainer = nullptr;
        platform::Image* imageDecorPositive = nullptr;
        platform::Button* btnHide = nullptr;
    };
    Settings settings;

    // What a style draws with.
    struct Style {
        const char* glow;
        const char* cardGlow;
        const char* titleMaterial;
        platform::Color tipColour;
        const char* titlePrefix;
        bool titleGradient;
    };
    // The style of `effect`; null for a value outside the three.
    static const Style* StyleOf(EffectUI effect);
    // Every sprite and font material the styles load (for the content check).
    static std::vector<std::string> StyleSprites();
    static std::vector<std::string> StyleMaterials();
    // "<address>: <why>" for each style asset that does not resolve.
    static std::vector<std::string> ContentFaults();

    static constexpr float kRiseFromY = -300;
    static constexpr float kCardStep = 0.1f;
    static constexpr float kHideFade = 0.15f;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::ItemResult;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    struct Card {
        platform::RectTransform* slot = nullptr;
        Widgets::ItemDescriptionElement* description = nullptr;
        platform::RectTransform* content = nullptr;
        platform::CanvasGroup* group = nullptr;
    };
    const std::vector<Card>& Cards() const noexcept { return _itemElements; }
    const std::shared_ptr<State>& PopupState() const noexcept { return _popupState; }
    // Whether the title is drawn with the positive style's gradient.
    bool TitleGradient() const noexcept { return _titleGradient; }
    bool Showing() const noexcept { return IsShowing(); }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetupCards(platform::CancellationToken token);
    platform::Task<> SetupUIAsync(EffectUI effect, platform::CancellationToken token);
    Card CardOf(platform::RectTransform* slot) const;

    std::vector<Card> _itemElements;
    std::shared_ptr<State> _popupState;
    bool _titleGradient = false;
};

}  // namespace Game::StageEventPopups
