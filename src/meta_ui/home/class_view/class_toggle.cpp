/*
 * Colours a tab's title by whether the tab is open and blocks taps on the open one. Both methods
 * paint before they call the base, so the title already has its new colour when the base does its
 * part.
 */
#include "meta_ui/home/class_view/class_toggle.h"

#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/color_utils.h"

namespace Game::MetaUI::Home {
namespace {

void Paint(platform::Text* title, bool isOn) {
    if (platform::IsAlive(title))
        title->SetColor(::Game::Widgets::ColorUtils::ColorToggleByActive().at(isOn));
}

}  // namespace

void ClassToggle::Initialize(ClassToggleType value) {
    Paint(textTitle, false);
    GenericToggle::Initialize(value);
}

void ClassToggle::OnToggleChange(platform::Toggle& control) {
    // Follows the new value both ways: opening stops taps, closing allows them again.
    control.SetInteractable(!control.isOn());
    Paint(textTitle, control.isOn());
    GenericToggle::OnToggleChange(control);
}

std::shared_ptr<platform::Component> ClassToggle::Clone() const {
    auto copy = std::make_shared<ClassToggle>();
    copy->toggle = toggle;
    copy->textTitle = textTitle;
    return copy;
}

void ClassToggle::RemapReferences(const platform::CloneMap& map) {
    GenericToggle::RemapReferences(map);
    textTitle = map.MapComponent(textTitle);
}

}  // namespace Game::MetaUI::Home
