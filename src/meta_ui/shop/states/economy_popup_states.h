#pragma once

#include <memory>
#include <string>

#include "config/values/resource.h"
#include "run/mode/ports/exchanger.h"
#include "run/services/ports/popup_controller.h"

namespace Game::MetaUI::Shop {

// What the resource information popup explains: the resource, its amount shown as the stock. Two
// states of one resource kind are equal whatever their amounts.
struct EconomyInfoPopupState final : GameSystem::IPopupState {
    EconomyInfoPopupState() = default;
    explicit EconomyInfoPopupState(Resource resource_) : resource(std::move(resource_)) {}
    Resource resource;
    friend bool operator==(const EconomyInfoPopupState& a, const EconomyInfoPopupState& b) {
        return a.resource == b.resource;
    }
};

// The exchange the resource exchange popup confirms: a description already formatted by the caller
// and the exchanger that owns the exchange (goods 0 given, goods 1 received).
struct EconomyExchangePopupState final : GameSystem::IPopupState {
    EconomyExchangePopupState() = default;
    EconomyExchangePopupState(std::string description_, std::shared_ptr<IExchanger<Resource>> exchanger)
        : description(std::move(description_)), exchanger_(std::move(exchanger)) {}
    std::string description;
    const std::shared_ptr<IExchanger<Resource>>& Exchanger() const noexcept { return exchanger_; }

private:
    std::shared_ptr<IExchanger<Resource>> exchanger_;
};

}  // namespace Game::MetaUI::Shop
