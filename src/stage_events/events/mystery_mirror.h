#pragma once

#include "stage_events/events/item_offering_event.h"

namespace Game::StageEvents {

// The mirror: an offered item is copied on a good draw, swallowed on a bad one. Mythic items are
// listed but cannot be offered. Nothing goes into the day's record.
class MysteryMirror final : public ItemOfferingEvent {
public:
    static constexpr StageEventType TYPE = StageEventType::MysteryMirror;
    MysteryMirror();

    platform::Task<> EnterAsync(std::shared_ptr<Data> data, platform::CancellationToken token) override;
    std::string EndPhaseDialogDescription() const override { return "mystery-mirror-storytelling-end-leave"; }
    using ItemOfferingEvent::SelectAsync;
    // The chooser's answer. An empty answer, a position outside the list, an item no longer held,
    // one that may not be offered or a second offering does nothing and draws nothing.
    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token) override;

protected:
    bool IsOfferable(Rarity rarity) const override { return rarity != Rarity::Mythic; }
};

}  // namespace Game::StageEvents
