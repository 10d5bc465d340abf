/*
 * Adds a pulsing mark to the base item icon: set-up restarts the pulse and leaves the rest to
 * ItemIconElement, and cloning and remapping carry the extra pointer along with the base's own.
 */
#include "run_ui/popups/enemy_intent/stolen_item_element.h"

#include <utility>

#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"

namespace Game::RunUI {

platform::Task<> StolenItemElement::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    if (iconStolenMotion) {
        auto* mark = &iconStolenMotion->transform();
        platform::Tweens::Kill(mark);
        // A pulse killed halfway leaves the mark at some scale above 1, and the new one would then
        // start from there and return to it.
        mark->SetLocalScale({1, 1, 1});
        // Two yoyo loops make one swell to 1.15 and one return to 1, 0.6 seconds together.
        platform::Tweens::Scale(mark, 1.15f, 0.3f)
            ->SetEase(platform::Ease::InOutSine)
            .SetLoops(2, platform::LoopType::Yoyo);
    }
    return ItemIconElement::SetupAsync(std::move(state), std::move(cancellationToken));
}

std::shared_ptr<platform::Component> StolenItemElement::Clone() const {
    auto copy = std::make_shared<StolenItemElement>();
    CopyBaseIconTo(*copy);
    copy->itemSettings = itemSettings;
    copy->iconStolenMotion = iconStolenMotion;
    return copy;
}

void StolenItemElement::RemapReferences(const platform::CloneMap& map) {
    ItemIconElement::RemapReferences(map);
    if (iconStolenMotion) iconStolenMotion = map.Map(iconStolenMotion);
}

}  // namespace Game::RunUI
