/*
 * Shows a shop tab button's selection through its label colour and highlight object, with a
 * separate switch for its notification dot. Parts that are missing or destroyed are skipped.
 */
#include "meta_ui/shop/tabs/shop_toggle.h"

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "widgets/color_utils.h"

namespace Game::MetaUI::Shop {

void ShopToggle::Initialize(ShopToggleType value) {
    // The button is drawn as off before the base runs, so this reset cannot overwrite anything the
    // base sets.
    SetGraphic(false);
    GenericToggle::Initialize(value);
}

void ShopToggle::SetGraphic(bool isOn) {
    if (platform::IsAlive(textTitle))
        textTitle->SetColor(::Game::Widgets::ColorUtils::ColorToggleByActive().at(isOn));
    if (platform::IsAlive(selectObject)) selectObject->SetActive(isOn);
}

void ShopToggle::ActiveNoti(bool active) {
    if (platform::IsAlive(notiObject)) notiObject->SetActive(active);
}

std::shared_ptr<platform::Component> ShopToggle::Clone() const {
    // Parts still belong to the source until RemapReferences.
    auto copy = std::make_shared<ShopToggle>();
    copy->toggle = toggle;
    copy->notiObject = notiObject;
    copy->selectObject = selectObject;
    copy->textTitle = textTitle;
    return copy;
}

void ShopToggle::RemapReferences(const platform::CloneMap& map) {
    GenericToggle::RemapReferences(map);
    notiObject = map.Map(notiObject);
    selectObject = map.Map(selectObject);
    textTitle = map.MapComponent(textTitle);
}

}  // namespace Game::MetaUI::Shop
