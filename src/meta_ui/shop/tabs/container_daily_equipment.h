#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "config/values/resource.h"
#include "meta_ui/shop/tabs/base_pack_element.h"
#include "run/mode/ports/exchanger.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace Game::MetaUI::Widgets {
class EquipmentElement;
}

namespace Game::MetaUI::Shop {

// One daily offer's card: the piece of equipment (its preview on a tap), the price, or sold out.
class DailyEquipmentPackElement final : public BasePackElement {
public:
    static constexpr const char* kSoldOut = "Sold out";
    static constexpr const char* kNoEquipment = "No equipment available.";

    // A card's offer. Equality starts from the base state's, which is identity: two state objects
    // never compare equal.
    class State final : public BasePackElement::State {
    public:
        State(int32_t packIndex_, std::function<void(int32_t)> onClickPack, Resource cost_,
              Resource equipment_, GoodsState goodsState_, int32_t saleOff_)
            : BasePackElement::State(packIndex_, std::move(onClickPack)),
              equipment(std::move(equipment_)),
              goodsState(goodsState_),
              saleOff(saleOff_),
              cost(std::move(cost_)) {}

        Resource equipment;
        GoodsState goodsState = GoodsState::CanBuy;
        int32_t saleOff = 0;
        Resource cost;

        friend bool operator==(const State& a, const State& b) noexcept { return &a == &b; }
    };

    ::Game::MetaUI::Widgets::EquipmentElement* equipmentElement = nullptr;
    platform::GameObject* saleObject = nullptr;
    platform::Text* textValueSale = nullptr;

    // The equipment card's initialisation runs on its own (a failure is logged); the buttons bind.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<BasePackElement::State> state,
                                platform::CancellationToken token) override;
    void OnClickSoldOut() override;
    void OnClickBuy() override;
    void OnClickEquipment(int32_t idx, int32_t guid, platform::RectTransform* rect);

    const std::shared_ptr<State>& EquipmentState() const noexcept { return _equipmentState; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::shared_ptr<State> _equipmentState;
};

// The day's equipment offers at the bottom of the chest tab, one card per offer; a tap on a
// card's price buys it.
class ContainerDailyEquipment final : public platform::Component {
public:
    struct State {
        std::shared_ptr<IExchanger<Resource>> Controller;
    };

    std::vector<DailyEquipmentPackElement*> dailyPackElements;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Cards beyond the offers hide; offers beyond the cards are not shown.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    // Buys one offer (with no cancellation) and redraws its card on success.
    platform::Task<> OnClickPack(int32_t packIndex);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::shared_ptr<DailyEquipmentPackElement::State> MakeState(const std::vector<Goods<Resource>>& goods,
                                                                size_t index);
    State _state;
};

}  // namespace Game::MetaUI::Shop
