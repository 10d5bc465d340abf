#pragma once

#include <memory>

#include "meta_ui/shop/tabs/shop_container.h"
#include "widgets/base/generic_toggle.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace Game::MetaUI::Shop {

// One tab button of the shop: its label's colour and its highlight follow the selection; its dot
// stays as the layout sets it (nothing in the shop calls ActiveNoti).
class ShopToggle final : public ::Game::Widgets::GenericToggle<ShopToggleType> {
public:
    platform::GameObject* notiObject = nullptr;
    platform::GameObject* selectObject = nullptr;
    platform::Text* textTitle = nullptr;

    void Initialize(ShopToggleType value) override;
    void SetGraphic(bool isOn);
    void ActiveNoti(bool active);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::MetaUI::Shop
