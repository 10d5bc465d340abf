/*
 * Gives a drawer option its tap and its locked or normal look, and lets it be cloned with its
 * layout. Clone copies the raw widget pointers, and RemapReferences exchanges them for their
 * counterparts in the map.
 */
#include "meta_ui/home/drawer/drawer_option_element.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"

namespace Game::MetaUI::Home::Drawers {

void DrawerOptionElement::Initialize(std::function<void()> onClick) {
    Quendar::Core::Utils::UIUtils::Inject(*btnOnClick, this, std::move(onClick));
}

void DrawerOptionElement::SetLockOption(LockState state) {
    // Any state other than Locked gets the normal look, and all three widgets are set both ways,
    // so a later call undoes an earlier one.
    const bool locked = state == LockState::Locked;
    imageIcon->SetColor(locked ? DisabledColor : platform::Color::white());
    imageLocked->gameObject().SetActive(locked);
    uiEffect->SetEnabled(locked);
}

std::shared_ptr<platform::Component> DrawerOptionElement::Clone() const {
    auto copy = std::make_shared<DrawerOptionElement>();
    // Copies pointers, not widgets; a widget field added to the class has to be added here and in
    // RemapReferences.
    copy->textTitle = textTitle;
    copy->imageIcon = imageIcon;
    copy->imageLocked = imageLocked;
    copy->btnOnClick = btnOnClick;
    copy->uiEffect = uiEffect;
    return copy;
}

void DrawerOptionElement::RemapReferences(const platform::CloneMap& map) {
    textTitle = map.MapComponent(textTitle);
    imageIcon = map.MapComponent(imageIcon);
    imageLocked = map.MapComponent(imageLocked);
    btnOnClick = map.MapComponent(btnOnClick);
    uiEffect = map.MapComponent(uiEffect);
}

}  // namespace Game::MetaUI::Home::Drawers
