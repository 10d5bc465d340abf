#pragma once

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

namespace Game {

struct CombatWorldSettings;

// What a battle scene with views hands its combat world so that clips play on the real views:
// the clip handler, the drawing over the effect controller, the effects canvas and the item drop
// point. The headless battles never call it and keep the headless handler and no drawing.
struct BattlePresentation {
    platform::Canvas* canvasEffects = nullptr;
    platform::RectTransform* rectItemDropPos = nullptr;

    // Fills the settings' clip handler, presentation and the two placements, and points the item
    // visuals' impact effects at the effect controller (a process-wide slot, filled again at each
    // call).
    void InstallInto(CombatWorldSettings& settings) const;
    // The item visuals' damage numbers and particles through the effect controller.
    static void InstallItemImpactEffects();
};

}  // namespace Game
