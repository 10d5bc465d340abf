/*
 * Writes a cooldown's text into its label and sizes the box to fit it, or to the minimum width if
 * that is greater; without a label the box takes the minimum.
 */
#include "combat_presentation/hud/cooldown_element.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::Hud {

platform::Task<> CooldownElement::SetupAsync(State state, platform::CancellationToken) {
    float width = settings.minWidthContent;
    if (settings.textCooldown) {
        // The text goes in before the width is read, since preferredWidth measures what the label
        // holds at that moment.
        settings.textCooldown->SetText(std::move(state.description));
        width = std::max(width, settings.textCooldown->preferredWidth());
    }
    if (settings.rectContent)
        settings.rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
    co_return;
}

std::shared_ptr<platform::Component> CooldownElement::Clone() const {
    auto copy = std::make_shared<CooldownElement>();
    copy->settings = settings;
    return copy;
}

void CooldownElement::RemapReferences(const platform::CloneMap& map) {
    if (settings.rectContent)
        settings.rectContent = platform::AsRect(map.Map(&settings.rectContent->gameObject()));
    settings.textCooldown = map.MapComponent(settings.textCooldown);
}

}  // namespace Game::Hud
