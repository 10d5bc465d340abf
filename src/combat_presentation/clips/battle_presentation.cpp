/*
 * Fills a combat world's settings with a new clip handler and presentation plus the canvas and
 * drop point held here, then sets two process-wide callbacks for item impacts. Each callback
 * forwards to EffectController and moves the indicator it is handed to the impact position. The
 * callbacks keep nothing of the BattlePresentation, so they stay usable after it is gone.
 */
#include "combat_presentation/clips/battle_presentation.h"

#include <memory>
#include <string>

#include "claw_machine/visuals/item_impact_effects.h"
#include "combat_presentation/clips/clip_handler.h"
#include "combat_presentation/clips/combat_world_presentation.h"
#include "combat_presentation/effects/effect_controller.h"
#include "combat_world/combat_world_settings.h"
#include "platform/scene/transform.h"

namespace Game {

using Effects::EffectController;

void BattlePresentation::InstallInto(CombatWorldSettings& settings) const {
    settings.clipHandler = std::make_shared<ClipHandler>();
    settings.presentation = std::make_shared<CombatWorldPresentation>();
    settings.canvasEffects = canvasEffects;
    settings.rectItemDropPos = rectItemDropPos;
    InstallItemImpactEffects();
}

void BattlePresentation::InstallItemImpactEffects() {
    ItemImpactEffects& slots = ItemImpactEffects::Current();
    slots.showDamageNumber = [](platform::Transform* anchor, const AttackClip& hit,
                                platform::Vector3 position, platform::CancellationToken token) {
        return EffectController::ShowDamageScreenIndicatorAsync(
            anchor, hit,
            [position](Effects::TextUIIndicator* number) {
                // The position is captured by value, so this step does not depend on how long the
                // slot's own argument lives. A null indicator is skipped and nothing is moved.
                if (number) number->transform().SetPosition(position);
            },
            token);
    };
    slots.showParticle = [](platform::Transform* anchor, const std::string& path, platform::Vector3 position,
                            platform::CancellationToken token) {
        return EffectController::ShowParticleAsync<Effects::ParticleIndicator>(
            anchor, path,
            [position](Effects::ParticleIndicator* particle) {
                if (particle) particle->transform().SetPosition(position);
            },
            token);
    };
}

}  // namespace Game
