#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "config/types/rarity.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_event.h"
#include "widgets/base/generic_toggle.h"

namespace platform {
class Image;
}

namespace Game::Widgets {

using RarityToggle = GenericToggle<Rarity>;

// A row of rarity filters. A tap flips the rarity's membership whatever the toggle says; clearing
// the last one resets the row (silently), then the change is reported with the empty set.
class RarityToggleControl : public platform::Component {
public:
    using Handler = std::function<void(bool hasFilter, const std::set<Rarity>& filters)>;

    platform::Image* icon = nullptr;  // shown while a filter is on
    std::vector<RarityToggle*> toggleFilters;
    platform::UiEvent<bool, const std::set<Rarity>&> OnFilterChanged;

    // Toggle i stands for the rarity of value i; the handler is subscribed once.
    void Initialize(Handler onFilterChanged);
    // Empties the set, hides the indicator and switches every toggle off silently; raises nothing.
    void Reset();
    void OnToggleFilterChange(Rarity rarity, bool isOn);

    const std::set<Rarity>& Filters() const noexcept { return _filters; }
    bool HasFilter() const noexcept { return _hasFilter; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::set<Rarity> _filters;
    bool _hasFilter = false;
};

}  // namespace Game::Widgets
