#pragma once

#include <memory>
#include <optional>
#include <string>

#include "config/tables/battle/item_config.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/world/combat_world_interface.h"
#include "run/entities/item_entity.h"
#include "run/entities/selection/selection_token.h"
#include "run/entities/stage_events/dialogue_state.h"
#include "run/services/ports/popup_controller.h"

namespace Game {
struct BaseGameplayModeData;
class IStageEventExecuter;
}  // namespace Game

namespace Game::StageEvents {

// The next-day choice of a store day (blacksmith, collector, merchant): "leave-stage-event"
// resolves DoneNothingInStageEvent, whatever was traded, then the day ends.
platform::Task<> EndStoreDayAsync(BaseGameplayModeData& run, ICombatWorld& world,
                                  IStageEventExecuter& executer, platform::CancellationToken token = {});

// A store keeper's closing line on the day's stage, with the end-of-day choice answered by
// `selector`, shown and released at once.
platform::Task<> ShowStoreClosingStepAsync(StageEventType type, int32_t stage, ActorState keeper,
                                           std::string description,
                                           ISelectorAsync<Gameplay::StageEvents::ChoiceIndex>* selector,
                                           IStageEventExecuter& executer, platform::CancellationToken token);

// Shared by the trading events.
namespace EventPopups {

GameSystem::IPopupController& Popups();
// Runs a popup call without waiting for it; a failure is logged, never passed on.
void Detached(platform::Task<> task);
// A 0.5 s boxed toast of a fixed text, or of a key of "RetentionUILocalize".
void Toast(std::string text);
void LocalizedToast(const std::string& key);
// The item record of a held item; a missing one is logged and gives null.
std::shared_ptr<const Config::ItemRecord> RecordOf(const ItemEntity& item);
// A held item as a chooser token (its entity id, record, rank, stack 1, material and tags); none
// for an item without record, which is logged and left out.
std::optional<SelectionToken> HeldItemToken(const ItemEntity& item, bool isSelectable);

}  // namespace EventPopups

}  // namespace Game::StageEvents
