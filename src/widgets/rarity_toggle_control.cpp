/*
 * Keeps a set of chosen rarities in step with a row of toggles and reports each change to a
 * handler. Initialize routes the toggles into OnToggleFilterChange, which updates the set and the
 * icon before raising the event, so listeners see the final state.
 */
#include "widgets/rarity_toggle_control.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace Game::Widgets {

void RarityToggleControl::Initialize(Handler onFilterChanged) {
    // Removing first makes a repeated call replace the handler instead of adding a second one; an
    // empty handler just unsubscribes.
    OnFilterChanged.RemoveListener(this);
    if (onFilterChanged) OnFilterChanged.AddListener(this, std::move(onFilterChanged));
    for (size_t i = 0; i < toggleFilters.size(); ++i) {
        RarityToggle* toggle = toggleFilters[i];
        if (!toggle) continue;
        toggle->Initialize(static_cast<Rarity>(i));
        toggle->onValueChanged.RemoveAllListeners();
        toggle->onValueChanged.AddListener(
            this, [this](Rarity rarity, bool isOn) { OnToggleFilterChange(rarity, isOn); });
    }
}

void RarityToggleControl::Reset() {
    _filters.clear();
    _hasFilter = false;
    if (icon) icon->gameObject().SetActive(false);
    // Silent, because a notification would re-enter OnToggleFilterChange and insert the rarity
    // again.
    for (RarityToggle* toggle : toggleFilters)
        if (toggle) toggle->SetOn(false, false);
}

void RarityToggleControl::OnToggleFilterChange(Rarity rarity, bool isOn) {
    (void)isOn;  // membership flips whatever the toggle says
    // erase returns 0 when the rarity wasn't in the set, and only then is it inserted.
    if (!_filters.erase(rarity)) _filters.insert(rarity);
    if (_filters.empty()) Reset();
    _hasFilter = !_filters.empty();
    if (icon) icon->gameObject().SetActive(_hasFilter);
    OnFilterChanged.Invoke(_hasFilter, _filters);
}

// The set and the subscriptions aren't copied, so a clone needs its own Initialize. Its pointers
// still name the source's icon and toggles until RemapReferences runs.
std::shared_ptr<platform::Component> RarityToggleControl::Clone() const {
    auto copy = std::make_shared<RarityToggleControl>();
    copy->icon = icon;
    copy->toggleFilters = toggleFilters;
    return copy;
}

void RarityToggleControl::RemapReferences(const platform::CloneMap& map) {
    icon = map.MapComponent(icon);
    for (auto*& toggle : toggleFilters) toggle = map.MapComponent(toggle);
}

}  // namespace Game::Widgets
