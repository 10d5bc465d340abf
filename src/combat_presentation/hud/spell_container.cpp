/*
 * Runs four spell buttons as two pairs, slots 0 and 1 for stage events and slots 2 and 3 for
 * combat, and swaps one pair for the other with a scale animation. SetupAsync stores the callbacks
 * that later single-slot setups reuse, so it has to come before AddSpellAsync. Cooldown updates
 * find their button by spell id, not by slot. Slot setups and cooldown waits end with the caller's
 * token or the container's own lifetime token.
 */
#include "combat_presentation/hud/spell_container.h"

#include <string>
#include <utility>

#include "combat_presentation/hud/spell_element.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"

namespace Game::Hud {

platform::Task<Quendar::Core::Result<>> SpellContainer::InitializeAsync(platform::CancellationToken) {
    for (SpellElement* button : settings.stageEventSpells)
        if (button) button->transform().SetLocalScale({1, 1, 1});
    // The combat pair starts at x scale 0, the value from which a swap grows it. Only scales are
    // set here; the active flags stay as they are.
    for (SpellElement* button : settings.combatSpells)
        if (button) button->transform().SetLocalScale({0, 1, 0});
    co_return Quendar::Core::Result<>::Ok();
}

SpellElement* SpellContainer::ButtonAt(int32_t slot) const noexcept {
    if (slot == 0 || slot == 1) return settings.stageEventSpells[static_cast<size_t>(slot)];
    // Combat slots start at 2, so slot 3 reads combatSpells[1]. Any slot outside 0 to 3 gives
    // null, which SetSpellAtSlotAsync takes as nothing to do.
    if (slot == 2 || slot == 3) return settings.combatSpells[static_cast<size_t>(slot - 2)];
    return nullptr;
}

platform::Task<> SpellContainer::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    // Stored before the slots are set, because SetSpellAtSlotAsync takes both callbacks from
    // _state.
    _state = std::move(state);
    std::vector<platform::Task<>> slots;
    const auto indices = _state.spellIndices;
    for (size_t i = 0; i < indices.size(); ++i)
        slots.push_back(SetSpellAtSlotAsync(static_cast<int32_t>(i), indices[i], cancellationToken));
    co_await platform::WhenAll(std::move(slots));
}

platform::Task<> SpellContainer::SetSpellAtSlotAsync(int32_t slot, int32_t configId,
                                                     platform::CancellationToken cancellationToken) {
    SpellElement* button = ButtonAt(slot);
    if (!button) co_return;
    // The linked source is a local of the coroutine, so it lives until the button's setup has
    // ended.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken, lifetime_.Token()});
    SpellElement::State element;
    element.configId = configId;
    element.onActiveButtonClicked = _state.onActiveButtonClicked;
    element.onLockedButtonClicked = _state.onLockedButtonClicked;
    co_await button->SetupAsync(std::move(element), linked.Token());
}

platform::Task<> SpellContainer::AddSpellAsync(int32_t slot, int32_t configId,
                                               platform::CancellationToken cancellationToken) {
    return SetSpellAtSlotAsync(slot, configId, cancellationToken);
}

platform::Task<> SpellContainer::UpdateSpellAsync(int32_t configId, int32_t maxCooldown,
                                                  int32_t currentCooldown,
                                                  platform::CancellationToken cancellationToken) {
    SpellElement* holder = nullptr;
    // Event buttons are searched first: if both pairs hold the same spell, the event button gets
    // the cooldown.
    for (const auto* group : {&settings.stageEventSpells, &settings.combatSpells}) {
        for (SpellElement* button : *group) {
            if (button && button->ElementState.configId == configId) {
                holder = button;
                break;
            }
        }
        if (holder) break;
    }
    // Unlike an unknown slot, an unknown spell is an error. As this is a coroutine, the exception
    // reaches the caller through the task.
    if (!holder)
        platform::Throw(platform::ExceptionKind::Argument,
                        "Spell with configId " + std::to_string(configId) + " not found.");
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken, lifetime_.Token()});
    auto sequence = holder->SetCooldown(maxCooldown, currentCooldown);
    co_await sequence->AwaitCompletion(linked.Token());
}

platform::Task<> SpellContainer::TriggerAsync(int32_t, platform::CancellationToken) {
    co_return;
}

// The scope names the pair to bring in: Battle hides the event pair and shows the combat pair,
// Stage does the reverse. Another scope changes nothing.
void SpellContainer::Swap(UsageScope scope) {
    if (scope == UsageScope::Battle)
        SwapGroups(settings.stageEventSpells, settings.combatSpells);
    else if (scope == UsageScope::Stage)
        SwapGroups(settings.combatSpells, settings.stageEventSpells);
}

void SpellContainer::SwapGroups(const std::array<SpellElement*, 2>& hide,
                                const std::array<SpellElement*, 2>& show) {
    auto hiding = platform::Tweens::Sequence();
    hiding->SetTarget(this);
    // Both halves go with the bar: a HUD torn down mid-swap (a window closed) runs neither.
    hiding->SetLink(&gameObject());
    // Marks the first button that is not null, not index 0. That one is appended and the next
    // joined to it, so both shrink together even when the first slot is empty.
    bool first = true;
    for (SpellElement* button : hide) {
        if (!button) continue;
        // An earlier swap may still be scaling this button, and two tweens would fight over its x.
        platform::Tweens::Kill(&button->transform());
        auto out = platform::Tweens::ScaleX(&button->transform(), 0, kSwapScaleDuration);
        // Deactivated only once x has reached 0, so the shrink is seen to its end.
        out->OnComplete([button] { button->gameObject().SetActive(false); });
        if (first)
            hiding->Append(out);
        else
            hiding->Join(out);
        first = false;
    }
    // With no button to hide, an empty interval takes the place of the shrink, so the other pair
    // comes in after the usual delay.
    if (first) hiding->AppendInterval(kSwapScaleDuration);
    hiding->AppendInterval(kSwapGap);
    // The array is captured by value, since this runs after SwapGroups has returned. The second
    // sequence is built only now, so the pairs do not overlap.
    hiding->OnComplete([this, show] {
        auto showing = platform::Tweens::Sequence();
        showing->SetTarget(this);
        showing->SetLink(&gameObject());
        bool firstIn = true;
        for (SpellElement* button : show) {
            if (!button) continue;
            platform::Tweens::Kill(&button->transform());
            // Activated before it grows. After InitializeAsync or a finished hide its x is 0, so a
            // combat button does not flash up at full width.
            button->gameObject().SetActive(true);
            auto in = platform::Tweens::ScaleX(&button->transform(), 1, kSwapScaleDuration);
            if (firstIn)
                showing->Append(in);
            else
                showing->Join(in);
            firstIn = false;
        }
    });
}

void SpellContainer::ActiveButton(bool active) {
    // Sets both groups, shown or not, so a pair swapped in later already has the right state.
    for (platform::CanvasGroup* group : {settings.groupEventSpell, settings.groupCombatSpell})
        if (group) group->SetInteractable(active);
}

std::shared_ptr<platform::Component> SpellContainer::Clone() const {
    auto copy = std::make_shared<SpellContainer>();
    // The stored state is not copied, so a clone needs its own SetupAsync to get callbacks. Its
    // pointers lead to the source's buttons until RemapReferences runs.
    copy->settings = settings;
    return copy;
}

void SpellContainer::RemapReferences(const platform::CloneMap& map) {
    settings.groupEventSpell = map.MapComponent(settings.groupEventSpell);
    settings.groupCombatSpell = map.MapComponent(settings.groupCombatSpell);
    // Goes through pointers to the arrays and references to their elements, so the settings
    // themselves are rewritten and not copies.
    for (auto* group : {&settings.stageEventSpells, &settings.combatSpells})
        for (SpellElement*& button : *group) button = map.MapComponent(button);
}

}  // namespace Game::Hud
