#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace Game::Widgets {
class CurrencyElement;
}

namespace Game::MetaUI::Shop {

// The base card of the shop's packs (the top-up packs and the daily equipment offers): a buy and a
// sold-out button bound once to the derived card's handlers, a price title and a cost display.
class BasePackElement : public platform::Component {
public:
    // One card: its index in its collection and what its buy button reports.
    class State {
    public:
        State() = default;
        State(int32_t packIndex_, std::function<void(int32_t)> onClickPack)
            : packIndex(packIndex_), _onClickPack(std::move(onClickPack)) {}
        virtual ~State() = default;

        int32_t packIndex = 0;
        void OnClickBuy() const {
            if (_onClickPack) _onClickPack(packIndex);
        }

    private:
        std::function<void(int32_t)> _onClickPack;
    };

    struct Settings {
        platform::Button* btnSoldOut = nullptr;
        platform::Button* btnBuy = nullptr;
        platform::Text* textTitleBtnBuy = nullptr;
        ::Game::Widgets::CurrencyElement* currencyElement = nullptr;
    };
    Settings settings;

    // Binds the buttons once, through the virtual handlers.
    virtual platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token);
    // Keeps the state; completes at once.
    virtual platform::Task<> SetupAsync(std::shared_ptr<State> state, platform::CancellationToken token);
    virtual void OnClickSoldOut() = 0;
    virtual void OnClickBuy() = 0;

    const std::shared_ptr<State>& PackState() const noexcept { return _state; }

    void RemapReferences(const platform::CloneMap& map) override;

protected:
    std::shared_ptr<State> _state;
};

}  // namespace Game::MetaUI::Shop
