#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "config/types/currency_type.h"
#include "config/values/id.h"
#include "config/values/resource.h"
#include "navigation/popup/base_popup.h"
#include "platform/tween/tween.h"
#include "stage_events/events/merchant.h"
#include "stage_events/events/stage_event_popups.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::Widgets {
class CurrencyElement;
class ItemIconElement;
class PerkIconElement;
}  // namespace Game::Widgets

namespace Game::StageEventPopups {

enum class GoodsType : uint8_t { Item = 0, Perk = 1 };

// One goods cell of the merchant: an item or a perk with its price, a buy button, a sold-out
// stamp and a sale mark. Clicks go back to the store through the callbacks of its state.
class MerchantElement : public platform::Component {
public:
    struct State {
        int32_t itemIndex = 0;
        Id itemId;
        int32_t rank = -1;
        Resource cost;
        GoodsState goodsState = GoodsState::CanBuy;
        GoodsType goodsType = GoodsType::Item;
        bool haveGoldMember = false;
        std::function<void(int32_t, Id, int32_t)> onClickInfoItem;
        std::function<void(int32_t, Id)> onClickBuy;

        // The callbacks take no part.
        friend bool operator==(const State& a, const State& b) {
            return a.itemIndex == b.itemIndex && a.itemId == b.itemId && a.rank == b.rank &&
                   a.cost == b.cost && a.cost.amount == b.cost.amount && a.goodsState == b.goodsState &&
                   a.goodsType == b.goodsType && a.haveGoldMember == b.haveGoldMember;
        }
    };
    struct Settings {
        Widgets::ItemIconElement* itemIcon = nullptr;
        Widgets::PerkIconElement* perkIcon = nullptr;
        platform::Button* btnBuy = nullptr;
        platform::Button* btnSoldOut = nullptr;
        Widgets::CurrencyElement* currency = nullptr;
        platform::GameObject* objectSale = nullptr;
    };
    Settings settings;

    static constexpr const char* kSoldOutToast = "Item sold out !!!";
    static constexpr float kStampDuration = 0.4f;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // Pops the sold-out stamp in when the last set-up found the goods newly sold out, on a
    // refresh only (`isShow` false).
    void OnShowMotion(float delay, bool isShow);
    void OnHide();
    void OnClickIcon(int32_t itemIndex, Id itemId, int32_t rank);
    void OnClickBuy();
    void OnClickSoldOut();

    const std::optional<State>& CellState() const noexcept { return _state; }
    bool StampMotionPending() const noexcept { return _isShowSoldOutMotion; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    bool _isShowSoldOutMotion = false;
    std::optional<State> _state;
};

// A row of three goods cells. Every row gets the store's whole cell list and the index of its
// first cell; cells past the list are hidden.
class MerchantCollection : public platform::Component {
public:
    struct State {
        int32_t StartIndex = 0;
        bool IsShowMotion = false;
        std::vector<MerchantElement::State> Items;
        friend bool operator==(const State&, const State&) = default;
    };
    struct Settings {
        std::vector<MerchantElement*> elements;
    };
    Settings settings;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void OnHide();
    MerchantElement* GetElementByIndex(int32_t index) const;
    int32_t StartIndex() const noexcept { return _startIndex; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    int32_t _startIndex = 0;
};

// The gold membership's button: "Active" or "Inactive" with its two sets of objects.
class BtnGoldMembership : public platform::Component {
public:
    struct State {
        bool isActive = false;
        std::function<void()> onClick;
    };
    struct Settings {
        platform::Button* btnGoldMembership = nullptr;
        platform::RectTransform* objectAnimation = nullptr;
        platform::Text* textInactive = nullptr;
        std::vector<platform::GameObject*> objectsInactive;
        std::vector<platform::GameObject*> objectsActive;
    };
    Settings settings;

    static constexpr const char* kActive = "<#9ce357>Active</color>";
    static constexpr const char* kInactive = "<#828A92>Inactive</color>";

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void OnClickGoldMembership();
    // A swing of the badge: 10°, then -5° in 0.5 s, 2.5° in 0.2 s and 0° in 0.1 s (in-out back).
    void ShakeAnimation();
    const platform::SequencePtr& Shake() const noexcept { return _shake; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    platform::SequencePtr _shake;
};

// The panel beside the membership button: title, description with the discount in green, the
// price and, while it can be bought, the unlock button; its height fits what it shows.
class GoldMembershipTooltipElement : public platform::Component {
public:
    struct State {
        std::vector<std::string> contents;  // title key, description key, description amount
        std::string title;
        std::string description;
        std::string descriptionAmount;
        CurrencyType currencyType = CurrencyType::Coin;
        int32_t currencyAmount = 0;
        GoodsState goodsState = GoodsState::CanBuy;
        std::function<void()> onClickUnlock;

        State() = default;
        State(std::vector<std::string> contents_, CurrencyType type, int32_t amount, GoodsState state,
              std::function<void()> onUnlock);
    };
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::CanvasGroup* canvasGroup = nullptr;
        platform::Text* title = nullptr;
        platform::Text* description = nullptr;
        platform::Button* btnUnlock = nullptr;
        Widgets::CurrencyElement* currencyElement = nullptr;
    };
    Settings settings;

    static constexpr float BTN_PADDING = 50.0f;
    static constexpr float PADDING_Y = 100.0f;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    bool IsShowing() const;
    void Show();
    void Hide();
    void OnClickUnlock();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

// The merchant's store: items in rows of three, a row of perks, the run's coins and perk gems,
// the reroll and upgrade buttons with their charges, the gold membership and the inventory
// button. Every purchase, reroll, upgrade and membership goes to the merchant, which refreshes
// the open store. Goods index i < n is item i, n + k is perk k.
class MerchantStorePopup : public Navigation::Popup::BasePopup, public StageEvents::IStorePopup {
public:
    using State = StageEvents::MerchantStorePopupState;
    struct Settings {
        Navigation::Common::PopupTweening* popupTweening = nullptr;
        platform::Button* btnInventory = nullptr;
        platform::Button* btnWatchAd = nullptr;
        platform::GameObject* imgAd = nullptr;
        platform::Text* remainingRerollChargesText = nullptr;
        platform::Button* btnHide = nullptr;
        platform::Text* remainingUpgradeChargesText = nullptr;
        platform::Button* btnUpgrade = nullptr;
        Widgets::CurrencyElement* currentCoin = nullptr;
        std::vector<MerchantCollection*> items;
        Widgets::CurrencyElement* currentPerkGem = nullptr;
        MerchantCollection* perks = nullptr;
        GoldMembershipTooltipElement* goldMembershipTooltipElement = nullptr;
        BtnGoldMembership* btnBuyGoldMemberShip = nullptr;
    };
    Settings settings;

    static constexpr int32_t CELL_PER_ROW = 3;
    static constexpr int32_t kMembershipPrice = 50;
    static constexpr const char* kMembershipDiscount = "50%";
    static constexpr const char* kTypeNotSupported = "Type not supported";

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::MerchantStore;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickBuyItem(int32_t itemIndex, Id itemId);
    void OnClickInfoItem(int32_t itemIndex, Id itemId, int32_t rank);
    void OnClickBuyItemWithInfoPopup(int32_t itemIndex, Id itemId);
    void OnClickWatchAd();
    void OnClickUpgrade();
    void OnClickShowGoldMemberShip();
    void OnClickBuyGoldMemberShip();
    void OnClickInventory();
    // The cell of a goods index: items by the row whose start index holds it, perks in the perk row.
    MerchantElement* GetMerchantElement(int32_t index) const;
    platform::Task<> PlayBuyItemParticleAsync(int32_t itemIndex, Id itemId,
                                              platform::CancellationToken token);

    const std::vector<MerchantElement::State>& ItemStates() const noexcept { return _itemStates; }
    const std::shared_ptr<State>& PopupState() const noexcept { return _state; }
    bool IsMotion() const noexcept { return _isMotion; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    StageEvents::IMerchantStorePopupController* Controller() const;
    int32_t ItemCount() const;
    void UpdateGoldMemberShipState();
    void LoadData();
    platform::Task<> SetupAllAsync(platform::CancellationToken token);
    platform::Task<> SetupGoldMemberShipAsync(platform::CancellationToken token);
    platform::Task<> SetupItemsAsync(platform::CancellationToken token);
    platform::Task<> UpdateCurrencies(platform::CancellationToken token);
    void UpdateRemainingUpgradeCharges();
    void UpdateRerollCharges();
    platform::Task<> BuyAsync(int32_t itemIndex, Id itemId);

    std::shared_ptr<State> _state;
    bool _isMotion = false;
    std::vector<MerchantElement::State> _itemStates;
    std::optional<GoodsState> _shownMembership;
};

}  // namespace Game::StageEventPopups
