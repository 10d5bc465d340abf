#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "meta/rewards/resource_operations.h"
#include "meta_ui/shop/model/shop_view_operation.h"
#include "meta_ui/shop/tabs/base_pack_element.h"
#include "meta_ui/shop/tabs/shop_container.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace platform

namespace Game::RetentionLayer::Timers {
class TimerCountdown;
}

namespace Game::MetaUI::Shop {

class TopUpDiamondPackService;
class TopUpGoldPackService;

// A top-up card: the amount, a bonus badge, and either the price (a store pack) or the advert
// button with the countdown to the next free pack (the advert card).
class TopUpPackElement final : public BasePackElement {
public:
    static constexpr const char* kFree = "Free";
    static constexpr const char* kBonusPrefix = "<size=34>Bonus</size>\n<size=42>+";
    static constexpr const char* kSoldOut = "Sold out";

    class State final : public BasePackElement::State {
    public:
        State(int32_t packIndex_, std::function<void(int32_t)> onClickPack, Resource reward_,
              std::string onClickTitle_, int32_t bonus_, GoodsState goodsState_, float timeToNextAds_)
            : BasePackElement::State(packIndex_, std::move(onClickPack)),
              reward(std::move(reward_)),
              cost(Resource::Free),
              bonus(bonus_),
              onClickTitle(std::move(onClickTitle_)),
              goodsState(goodsState_),
              timeToNextAds(timeToNextAds_) {}
        Resource reward;
        Resource cost;  // always free: the price is the store's text
        int32_t bonus = -1;
        std::string onClickTitle;
        GoodsState goodsState = GoodsState::CanBuy;
        float timeToNextAds = 0;
    };

    bool isPackAds = false;
    platform::Button* btnWatchAds = nullptr;
    RetentionLayer::Timers::TimerCountdown* timerDaily = nullptr;
    platform::Text* textAmount = nullptr;
    platform::RectTransform* rectBonus = nullptr;
    platform::Text* textBonus = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<BasePackElement::State> state,
                                platform::CancellationToken token) override;
    void OnClickSoldOut() override;
    void OnClickBuy() override;
    void SetupBonus(int32_t value);
    void SetupCost(const std::string& titleCost, const Resource& cost);
    void OnDailyRefresh();

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// A fixed row of cards placed in the layout; more items than cards are not shown, fewer leave the
// extra cards off.
class PackCollection final : public platform::Component {
public:
    struct State {
        std::vector<std::shared_ptr<BasePackElement::State>> Items;
        friend bool operator==(const State&, const State&) = default;
    };

    std::vector<BasePackElement*> packs;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The shop's top-up tab: the gold row (the daily advert pack and two store packs) and the diamond
// row (six store packs), each card's tap handed to its service. It takes every grant from its
// set-up until it hides.
class ContainerTopUp final
    : public platform::Component,
      public IShopContainer,
      public RetentionLayer::Economy::GResources::Operations::ResourceOperations::IGainingResourceListener {
public:
    static constexpr const char* kInvalid = "Invalid";

    struct State {
        std::shared_ptr<ShopViewOperation::TopUp> TopUpOperationOperation;
        friend bool operator==(const State&, const State&) = default;
    };

    platform::CanvasGroup* alphaContent = nullptr;
    platform::RectTransform* rectContent = nullptr;
    PackCollection* goldPacks = nullptr;
    PackCollection* diamondPacks = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);

    platform::RectTransform* Container() override;
    void Show() override;
    void Hide() override;
    // Rebuilds the gold row only.
    void UpdateDailyTopup();

    std::vector<std::shared_ptr<BasePackElement::State>> GetStateDiamond(
        const TopUpDiamondPackService& service);
    std::vector<std::shared_ptr<BasePackElement::State>> GetStateGold(const TopUpGoldPackService& service);
    void OnClickBuyDiamondPack(int32_t packIndex);
    void OnClickBuyGoldPack(int32_t packIndex);

    bool CanClaimProfitsImmediately(const std::string& key) override;

    const State& TabState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override;

private:
    State _state;
};

}  // namespace Game::MetaUI::Shop
