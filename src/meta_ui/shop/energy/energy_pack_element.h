#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "config/tables/meta/goods.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class GameObject;
class Text;
class UIEffect;
}  // namespace platform

namespace Game::Widgets {
class CurrencyElement;
class EconomyElement;
}  // namespace Game::Widgets

namespace Game::MetaUI::Shop {

// One energy pack of the recharge popup: the energy it grants, how many are left today, its
// price, and the greyed sold-out look. A buy tap hands the pack id to the state's callback.
class EnergyPackElement final : public platform::Component {
public:
    struct State {
        int32_t packIndex = 0;
        int32_t remainingPackage = 0;  // purchases left today
        Goods<Resource> energyGood;
        std::function<void(int32_t)> onClickBuy;

        // The state after one purchase: one fewer left, sold out at none.
        static State BuyPack(const State& state);

        // The callback takes no part.
        friend bool operator==(const State& a, const State& b) {
            return a.packIndex == b.packIndex && a.remainingPackage == b.remainingPackage &&
                   a.energyGood == b.energyGood;
        }
    };

    struct Settings {
        ::Game::Widgets::EconomyElement* economyElement = nullptr;
        platform::Text* textPackage = nullptr;
        platform::Button* button = nullptr;
        ::Game::Widgets::CurrencyElement* currencyElement = nullptr;  // may be absent
        platform::GameObject* rectSoldOut = nullptr;
        platform::GameObject* iconNoti = nullptr;  // may be absent
        platform::UIEffect* uiEffect = nullptr;
    };
    Settings settings;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void OnClickBuy();

    const State& PackState() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void SetupGoodsState();

    State _state;
};

}  // namespace Game::MetaUI::Shop
