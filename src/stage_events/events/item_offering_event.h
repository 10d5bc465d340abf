#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "run/chance_based_stage_event.h"
#include "run/entities/item_entity.h"
#include "run/entities/selection/selection_token.h"
#include "run/entities/selection/selector_async.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/mode/ports/alchemist_popups.h"
#include "stage_events/contract/stage_event_base.h"

namespace Game::StageEvents {

using Gameplay::StageEvents::DialogueState;

// What the mirror and the fountain share: the player offers one held item through the item
// chooser, a draw against the chance rule decides, the result popup shows what came of it and its
// hiding plays the closing lines. One offering per visit; leaving draws nothing.
class ItemOfferingEvent : public Gameplay::StageEvents::StageEventBase,
                          public IChanceBasedStageEvent,
                          public ISelectorAsync<int32_t> {
public:
    void Inject(BaseGameplayModeData& runData, IStageEventExecuter& executer,
                ICombatWorld& combatWorld) override;
    platform::Task<> SelectAsync(const std::vector<Gameplay::StageEvents::ChoiceIndex>& options,
                                 platform::CancellationToken token) override;
    platform::Task<> SelectAsync(const std::vector<int32_t>& options,
                                 platform::CancellationToken token) override = 0;

    DialogueState GetStartPhaseDialog() const;
    const std::vector<SelectionToken>& Selections() const noexcept { return _selections; }
    bool HasOffered() const noexcept { return offered_; }

protected:
    struct Texts {
        std::string start;
        std::string goodKey;
        std::string badKey;
        int32_t goodTag = 0;
        int32_t badTag = 0;
    };
    ItemOfferingEvent(StageEventType type, Texts texts);

    // Whether a held item of this record may be offered.
    virtual bool IsOfferable(Rarity rarity) const = 0;
    // The chooser's state for the current tokens.
    virtual std::shared_ptr<ChooseItemPopupState> ChooserState();
    // The token at `position` and the held item it names; null (logged) when there is none.
    std::shared_ptr<ItemEntity> OfferedItem(int32_t position) const;
    // Hides the chooser, shows the result popup whose hiding runs the closing lines.
    platform::Task<> ShowResultAsync(std::shared_ptr<ItemResultPopupState> result,
                                     platform::CancellationToken token);
    platform::Task<> ShowClosingAsync(DialogueState reaction, DialogueState outcome,
                                      platform::CancellationToken token);
    DialogueState Step(ActorState actor, std::string description, int32_t tag) const;

    std::vector<SelectionToken> _selections;
    bool offered_ = false;

private:
    Texts texts_;
};

}  // namespace Game::StageEvents
