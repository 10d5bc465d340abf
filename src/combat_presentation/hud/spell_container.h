#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "combat_world/spell_bar.h"
#include "config/types/usage_scope.h"
#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/tween/tween.h"

namespace platform {
class CanvasGroup;
}

namespace Game::Hud {

class SpellElement;

// The hero's spell buttons: slots 0-1 are the stage-event group (shown between battles), 2-3 the
// combat group; a scale swap changes groups when a battle starts or ends.
class SpellContainer : public platform::Component, public ISpellBar {
public:
    struct Settings {
        platform::CanvasGroup* groupEventSpell = nullptr;
        platform::CanvasGroup* groupCombatSpell = nullptr;
        std::array<SpellElement*, 2> stageEventSpells{};
        std::array<SpellElement*, 2> combatSpells{};
    };
    Settings settings;

    static constexpr float kSwapScaleDuration = 0.25f;
    static constexpr float kSwapGap = 0.15f;

    // Stage-event group shown, combat group collapsed.
    platform::Task<Quendar::Core::Result<>> InitializeAsync(
        platform::CancellationToken cancellationToken = {});
    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;
    platform::Task<> SetSpellAtSlotAsync(int32_t slot, int32_t configId,
                                         platform::CancellationToken cancellationToken);
    platform::Task<> AddSpellAsync(int32_t slot, int32_t configId,
                                   platform::CancellationToken cancellationToken) override;
    platform::Task<> UpdateSpellAsync(int32_t configId, int32_t maxCooldown, int32_t currentCooldown,
                                      platform::CancellationToken cancellationToken) override;
    // A triggered spell shows nothing on the bar.
    platform::Task<> TriggerAsync(int32_t configId, platform::CancellationToken cancellationToken = {});
    // Battle: stage-event group out, combat group in; Stage: the other way; other scopes nothing.
    // Not awaited (0.65 s in all).
    void Swap(UsageScope scope);
    void ActiveButton(bool active) override;

    const State& CurrentState() const noexcept { return _state; }
    SpellElement* ButtonAt(int32_t slot) const noexcept;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDestroy() override { lifetime_.Cancel(); }

private:
    void SwapGroups(const std::array<SpellElement*, 2>& hide, const std::array<SpellElement*, 2>& show);

    State _state;
    platform::CancellationTokenSource lifetime_;
};

}  // namespace Game::Hud
