#pragma once

#include <memory>

#include "widgets/item_icon_element.h"

namespace platform {
class GameObject;
}

namespace Game::RunUI {

// An item an enemy took from the hero: the item icon with its stolen mark, whose pulse restarts
// on every set-up.
class StolenItemElement : public Widgets::ItemIconElement {
public:
    platform::GameObject* iconStolenMotion = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::RunUI
