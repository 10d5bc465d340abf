#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/collections/ordered_map.h"
#include "run/entities/passive.h"
#include "widgets/effect_collection.h"

namespace Game::RunUI {

// The status popup's effect row: one icon per shown row, in order, so a passive of several
// instances gives one icon per instance (each with its count); any other passive one icon with
// its stack. The first icon of each passive id answers for it.
class StatusEffectCollection : public Widgets::EffectCollection {
public:
    static State FromPassives(const platform::OrderedMap<int32_t, std::shared_ptr<Passive>>& passives,
                              const Widgets::EffectElement::OnClicked& onClickEffect);

    platform::Task<> SetupAsync(State state, platform::CancellationToken cancellationToken) override;

    const std::map<int32_t, Widgets::EffectElement*>& FirstIcons() const noexcept { return firstIcons_; }

    std::shared_ptr<platform::Component> Clone() const override;

private:
    std::map<int32_t, Widgets::EffectElement*> firstIcons_;
};

}  // namespace Game::RunUI
