#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "navigation/popup/base_popup.h"
#include "platform/draw/sprite.h"
#include "platform/tween/tween.h"
#include "run/services/ports/choose_reward_popup.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class ScrollRect;
class Text;
class Transform;
}  // namespace platform

namespace Game::Widgets {
class ButtonGeneral;
class CurrencyElement;
class ItemDescriptionElement;
}  // namespace Game::Widgets

namespace Game::StageEventPopups {

// One reward card: the description card of its token, a selection frame and a button over the
// whole card that reports taps on a selectable token.
class ItemRewardElement : public platform::Component {
public:
    struct Settings {
        Widgets::ItemDescriptionElement* description = nullptr;
        // The moving, scaling and fading part of the card (the description, the frame and the button).
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* alphaContent = nullptr;
        platform::Button* btnSelect = nullptr;
        platform::Image* imageSelected = nullptr;
        // The fly-in's easing.
        platform::Ease itemAnimationCurve = platform::Ease::OutCubic;
    };
    Settings settings;

    static constexpr float kFlyInDuration = 0.4f;
    static constexpr float kSelectFade = 0.25f;
    static constexpr float kDeselectFade = 0.2f;
    static constexpr float kScaleDuration = 0.2f;
    static constexpr float kSelectedScale = 1.03f;
    static constexpr float kLockAfterMotion = 0.1f;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(std::function<void(int32_t)> onClickItem,
                                                            platform::CancellationToken token);
    // Hidden pose: frame clear, content at scale 0, not interactable and transparent; the
    // description follows in the background.
    platform::Task<> SetupAsync(int32_t index, SelectionToken token, platform::CancellationToken ct);
    // Starts the fly-in after `delay`; the card takes taps once it is in place.
    void FlyIn(float delay);
    void ShowMotionSelected(bool selected);
    void OnClickItem();

    int32_t Index() const noexcept { return _index; }
    const SelectionToken& Token() const noexcept { return _selectionToken; }
    platform::RectTransform* RectContent() const;
    platform::CanvasGroup* AlphaContent() const;
    platform::RectTransform* RectIcon() const;
    platform::SpritePtr CurrentIcon() const;
    const platform::SequencePtr& FlyInSequence() const noexcept { return _flyIn; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    int32_t _index = 0;
    SelectionToken _selectionToken = SelectionToken::Empty;
    std::function<void(int32_t)> _onSelectItem;
    platform::SequencePtr _sequence;
    platform::SequencePtr _flyIn;
};

// The rewards of a run: a scrolling list of reward cards under a title naming their kind, the
// run's coins and perk gems, the claim button and, when the controller allows, the skip button
// with its reward and the reroll-by-advert button with its counter. It only forwards: the
// state's controller grants, skips and rerolls. One claim or skip is sent per set-up or refresh.
class ChooseRewardPopup : public Navigation::Popup::BasePopup, public GameSystem::IChooseRewardPopup {
public:
    using State = GameSystem::ChooseRewardPopupState;
    struct Settings {
        platform::Text* textTitle = nullptr;
        platform::ScrollRect* scrollRect = nullptr;
        ItemRewardElement* itemPrefab = nullptr;
        platform::RectTransform* itemContainer = nullptr;
        platform::RectTransform* positionShowItem = nullptr;
        Widgets::CurrencyElement* currencyElement = nullptr;
        Widgets::CurrencyElement* coinInventoryElement = nullptr;
        Widgets::CurrencyElement* gemPerkInventoryElement = nullptr;
        platform::Button* btnSkip = nullptr;
        platform::Button* btnInventory = nullptr;
        Widgets::ButtonGeneral* btnClaim = nullptr;
        platform::Button* btnWatchAd = nullptr;
        platform::Text* rerollAmountText = nullptr;
        platform::RectTransform* rectDivideBtnAd = nullptr;
        std::string rerollAmountTextFormat = "({0}/{1})";
    };
    Settings settings;

    static constexpr const char* TITLE_TEXT_ITEM = "choose-reward-items";
    static constexpr const char* TITLE_TEXT_PERK = "choose-reward-perks";
    static constexpr const char* TITLE_TEXT_CURSE = "choose-reward-curses";
    static constexpr const char* kClaimAll = "Claim All";
    static constexpr const char* kClaim = "Claim";
    static constexpr int32_t kTokensWithoutScrolling = 3;
    static constexpr float kSpacerWithAdvert = 200;
    static constexpr float kSpacerWithoutAdvert = 525;

    // The fly-in delay of card `i`.
    static float FlyInDelay(size_t i) { return 0.1f + 0.12f * static_cast<float>(i); }
    // The title key of a reward kind.
    static const char* TitleKey(Gameplay::Modes::Base::Rewards::Reward::RewardType type);

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::ChooseReward;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;

    // The rules' view of the open popup.
    platform::Task<> RefreshAsync(std::shared_ptr<State> state, platform::CancellationToken token) override;
    // The cards showing `options` (each matched to the first unmatched card showing that token)
    // fly to the inventory button, which then bounces; nothing for no options.
    platform::Task<> ShowTrailRewardAsync(const std::vector<SelectionToken>& options,
                                          platform::CancellationToken token) override;
    // The same cards fly to `position`, all at once, unrotated; cards without icon fly nothing.
    platform::Task<> ShowTrailRewardAsync(const std::vector<SelectionToken>& options,
                                          platform::Vector3 position,
                                          platform::CancellationToken token) override;
    platform::RectTransform* GetRewardContainerRect() override;
    platform::RectTransform* GetFirstRewardIconRect() override;
    void ClickFirstRewardIcon() override;

    void OnClickClaim();
    void OnClickSkip();
    void OnClickWatchAd();
    void OnClickItem(int32_t index);
    void OnClickInventory();

    const std::vector<ItemRewardElement*>& Items() const noexcept { return items; }
    int32_t CurrentIndex() const noexcept { return _currentIndex; }
    bool IsSelectAll() const noexcept { return _isSelectAll; }
    const std::shared_ptr<State>& PopupState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> LayoutCardsAsync(platform::CancellationToken token);
    void SetupSkipButton(platform::CancellationToken token);
    void SetupRerollButton();
    platform::Task<> SetupTitleAsync(platform::CancellationToken token);
    platform::Task<> SetupCurrenciesAsync(platform::CancellationToken token);
    // Sends one answer of this set-up to the selector; later ones are dropped.
    void Send(std::vector<int32_t> options);
    std::vector<int32_t> CardsShowing(const std::vector<SelectionToken>& options) const;

    std::vector<ItemRewardElement*> items;
    std::shared_ptr<State> _state;
    int32_t _currentIndex = -1;
    bool _isSelectAll = false;
    bool _answered = false;
};

}  // namespace Game::StageEventPopups
