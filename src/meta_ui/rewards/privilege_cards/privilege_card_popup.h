#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/meta/goods.h"
#include "config/values/resource.h"
#include "meta/rewards/resource_operations.h"
#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace Game::Frontend::UI::Popup {

class BasePrivilegeCardElement;

// One privilege card as the popup shows it. Equal over every field but the button's callback,
// which is neither compared nor hashed.
struct PrivilegeCardElementState {
    std::string packId;
    std::string price;
    std::vector<std::string> goldPrivilege;
    std::vector<std::string> normalPrivilege;
    Goods<std::vector<Resource>> instantGoods;
    Goods<std::vector<Resource>> dailyGoods;
    int32_t daysRemaining = -1;
    std::function<void(const std::string&)> onBuyPack;

    friend bool operator==(const PrivilegeCardElementState& a, const PrivilegeCardElementState& b);
    size_t Hash() const;
};

// The privilege cards (PrivilegeCard, 45): one card element per row of the card table, in the
// table's order, entering one after another; each card's one button buys it or claims its daily
// reward. While on top it takes a card purchase's rewards at once and rebuilds its cards.
class PrivilegeCardPopup final
    : public Navigation::Popup::BasePopup,
      public RetentionLayer::Economy::GResources::Operations::ResourceOperations::IGainingResourceListener {
public:
    // The card kinds the elements report. A screen enumeration: the feature's privilege flags of
    // the same name are another type.
    enum class PrivilegeType : int32_t { Daily = 0, AdFree = 1, Monthly = 2 };

    struct State final : Navigation::Popup::IPopupState {
        std::vector<PrivilegeCardElementState> basePrivilegeCardElements;

        State() = default;
        explicit State(std::vector<PrivilegeCardElementState> records)
            : basePrivilegeCardElements(std::move(records)) {}
        friend bool operator==(const State& a, const State& b) {
            return a.basePrivilegeCardElements == b.basePrivilegeCardElements;
        }
        size_t Hash() const;
    };

    static constexpr float kEntranceSpacing = 0.15f;

    platform::ScrollRect* scrollRect = nullptr;
    std::vector<BasePrivilegeCardElement*> basePrivilegeCardElements;
    platform::Button* buttonClose = nullptr;
    platform::Button* buttonHide = nullptr;

    ~PrivilegeCardPopup() override;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::PrivilegeCard;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    // The card icon of the first element of that kind; none for the free card or a missing kind.
    platform::RectTransform* GetRectCardWithType(PrivilegeType type) const;
    void OnClickClose();
    // A preview of the purchase motion from the monthly card's icon; bound to nothing.
    void Test();

    bool CanClaimProfitsImmediately(const std::string& key) override;
    void OnGainingResources(const std::string& key, const std::vector<Resource>& resources) override;

    bool isShowMotion() const noexcept { return _isShowMotion; }
    const std::shared_ptr<State>& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::Task<> SetupUIAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                  platform::CancellationToken token);

    std::shared_ptr<State> _state;
    bool _isShowMotion = false;
    bool _listening = false;
};

}  // namespace Game::Frontend::UI::Popup
