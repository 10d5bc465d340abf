#pragma once

#include "kit/ui/tooltip_element.h"

namespace platform {
class Text;
}

namespace Game::RunUI {

// A plain text row of several lines, each followed by a line break (the last too): an item-type
// chip and the row of element tooltips.
class UITooltipElement : public Quendar::Core::Utils::TooltipElement {
public:
    platform::Text* textContents = nullptr;

    platform::Task<> SetupAsync(const State& state, platform::CancellationToken cancellation) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::RunUI
