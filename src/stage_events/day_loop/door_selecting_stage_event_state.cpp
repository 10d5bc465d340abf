/*
 * Offers the player up to three doors for the day and turns the choice into the run's next event.
 * On entry it readies the weighted pool for the stage, then shows the stored offer again or builds
 * a new one from forced events and weighted draws. The choice shifts the weights, hides the
 * popups, advances the stage and triggers the event or the win. The offer, the range mark and the
 * weights are written to the run's records, so they must change together with the members that
 * mirror them.
 */
#include "stage_events/day_loop/door_selecting_stage_event_state.h"

#include <string>
#include <utility>

#include <fmt/format.h>

#include "config/loader/loader.h"
#include "config/tables/battle/battle_pool_config.h"
#include "config/tables/stage_events/pool_id_by_stage_range.h"
#include "config/tables/stage_events/stage_event_pool_by_stage_range_config.h"
#include "config/tables/stage_events/stage_event_pool_config.h"
#include "core/class_name.h"
#include "core/utilities/index_error.h"
#include "core/utilities/string_utilities.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/tasks/detached.h"
#include "run/combat_model/triggers.h"
#include "run/factories/battle_factory.h"
#include "run/services/ports/service_port.h"
#include "stage_events/day_loop/common_convert_rule.h"
#include "stage_events/day_loop/stage_event_selecting_popup_state.h"

namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections {
namespace {

// Must equal the number of slots in StageEventSelectingPopup, which leaves out doors beyond its
// own array.
constexpr std::size_t kDoorSlots = 3;

// Names the three types of the Combat group. Other events that carry a battle, such as
// MimicSurprise, are not counted, so their doors get no wave indices.
bool IsBattle(StageEventType type) {
    return type == StageEventType::NormalBattle || type == StageEventType::EliteBattle ||
           type == StageEventType::BossBattle;
}

// Takes the first record whatever the stage, and throws when the table is absent or empty, since
// there is no first record to return then.
const Config::BattlePoolRecord& FirstBattlePool() {
    const auto pools = Config::Loader::BattlePoolConfig();
    if (!pools || pools->Records().Count() == 0)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "A battle door needs a record of Configuration/BattlePool, which has none");
    return pools->Records().begin()->second;
}

// The popup has three slots: what a fourth door would need has no place to be shown.
void KeepThreeDoors(std::vector<StageEvents::Data>& doors) {
    // With five doors, the last two are named in the warning before the resize removes them; the
    // first three keep their order.
    if (doors.size() <= kDoorSlots) return;
    std::string rest;
    for (std::size_t i = kDoorSlots; i < doors.size(); ++i)
        rest += (rest.empty() ? "" : ", ") + platform::EnumName(doors[i].eventEventType);
    platform::Console::Warning(fmt::format("The door popup shows three doors; {} more left out: {}",
                                           doors.size() - kDoorSlots, rest));
    doors.resize(kDoorSlots);
}

}  // namespace

// The range mark comes from the saved record, so a state built for a resumed run knows where its
// current range ends. stageEventData is held by reference and must outlive the state.
DoorSelectingStageEventState::DoorSelectingStageEventState(
    Quendar::Core::AsyncHierarchyStateMachine* root, BaseGameplayModeData& gameplayModeData,
    std::shared_ptr<ConvertRule> convertRule, GameSystem::IPopupController& popupController,
    std::shared_ptr<IStageEventFactory> stageEventFactory,
    Config::StageEventPoolByStageRangeRecord stageEventPoolConfigRecord,
    std::shared_ptr<const Config::StageEventPoolConfig> stageEventPoolConfig,
    StageEventStateData& stageEventData)
    : SelectingStageEventState(root, gameplayModeData),
      _convertRule(std::move(convertRule)),
      _popupController(popupController),
      _stageEventFactory(std::move(stageEventFactory)),
      _stageEventPoolConfigRecord(std::move(stageEventPoolConfigRecord)),
      _stageEventPoolConfig(std::move(stageEventPoolConfig)),
      _stageEventData(stageEventData),
      _nextStage(stageEventData.stageToChangeWeightStageEventGroup) {}

// Built once from the class name and used for both storing and looking up, so renaming the class
// would cut existing saves off from their weights.
const std::string& DoorSelectingStageEventState::WeightsKey() {
    static const std::string key =
        Quendar::Core::StringUtilities::ToKey(Quendar::Core::ClassName<DoorSelectingStageEventState>());
    return key;
}

void DoorSelectingStageEventState::SaveWeights() {
    GameplayModeData().randomState.weights[WeightsKey()] = _weights;
}

// Positions are those of the current pool, shared by the sources and the weights. CheckIndex
// guards the access against a position outside the pool.
StageEventType DoorSelectingStageEventState::FromIndex(int32_t index) {
    Quendar::Core::CheckIndex(index, _stageEventSources.size());
    return _stageEventSources[static_cast<std::size_t>(index)].key;
}

// Gives -1 for a type outside the current pool, which ChangeWeight relies on; with duplicate types
// the first one wins.
int32_t DoorSelectingStageEventState::ToIndex(const StageEventType& eventType) {
    for (std::size_t i = 0; i < _stageEventSources.size(); ++i)
        if (_stageEventSources[i].key == eventType) return static_cast<int32_t>(i);
    return -1;
}

void DoorSelectingStageEventState::ClearSavedWeights() {
    platform::Throw(platform::ExceptionKind::NotImplemented,
                    "DoorSelectingStageEventState.ClearSavedWeights");
}

void DoorSelectingStageEventState::LoadWeights() {
    platform::Throw(platform::ExceptionKind::NotImplemented, "DoorSelectingStageEventState.LoadWeights");
}

// Rebuilds the pool for a stage together with a new weight system. isReachNextStage tells that a
// new range begins, in which case stored weights belong to the old pool and are not even looked
// up.
void DoorSelectingStageEventState::SetupRandomEvent(int32_t stage, bool isReachNextStage) {
    _unstableWeightSystem = std::make_unique<WeightSystem>(*this);
    _stageEventSources.clear();
    setupStage_ = stage;
    const auto& range = Config::PoolIdByStageRangeExtensions::GetPoolByStage(
        _stageEventPoolConfigRecord.pools, stage, _nextStage);
    // A missing row is logged by the table; the pool stays empty and the draw refuses it.
    if (const auto* record = _stageEventPoolConfig ? (*_stageEventPoolConfig)[range.poolId] : nullptr)
        _stageEventSources.assign(record->pools.begin(), record->pools.end());
    // Kept for ChangeWeight, which needs the total share without the chosen element; it must be
    // recomputed whenever the sources change.
    _sumDistributaryWeight = 0;
    for (const auto& e : _stageEventSources) _sumDistributaryWeight += e.distributaryWeight;

    // Emptied first: appending to the last range's list would leave both pools in it.
    _weights.clear();
    if (!isReachNextStage) {
        const auto& saved = GameplayModeData().randomState.weights;
        const auto it = saved.find(WeightsKey());
        // Weights are matched to the pool by position, so a list of another length cannot be used:
        // 4 stored weights for a pool of 5 lead to the warning and the initial weights.
        if (it != saved.end() && it->second.size() == _stageEventSources.size()) {
            // Copied first, because the source is the very map entry that SaveWeights assigns to.
            const std::vector<float> list = it->second;
            _unstableWeightSystem->AddIntoSourceList(list);
            return;
        }
        if (it != saved.end())
            platform::Console::Warning(fmt::format(
                "Stored door weights have {} entries for a pool of {}; the initial weights are used",
                it->second.size(), _stageEventSources.size()));
    }
    // Reached only when the initial weights are used; restoring stored ones has returned above and
    // leaves the mark as saved.
    _stageEventData.stageToChangeWeightStageEventGroup = _nextStage;
    std::vector<float> initial;
    for (const auto& e : _stageEventSources) initial.push_back(e.initialWeight);
    _unstableWeightSystem->AddIntoSourceList(initial);
}

// Takes weightFactor from the chosen type and spreads it over the others by their distributary
// weights. With shares 1, 2 and 3 and a factor of 6 on the first, lastSum is 5, so the others gain
// 6 * 2 / 5 = 2.4 and 6 * 3 / 5 = 3.6, as much as the first loses. A type outside the pool is
// logged and changes nothing.
void DoorSelectingStageEventState::ChangeWeight(StageEventType eventType) {
    const int32_t index = ToIndex(eventType);
    if (index < 0 || !_unstableWeightSystem) {
        platform::Console::Error(
            fmt::format("Cannot handle weight of {}. will be skip", platform::EnumName(eventType)));
        return;
    }
    const Element changed = _stageEventSources[static_cast<std::size_t>(index)];
    _unstableWeightSystem->Change(index, [&](float w) { return w - changed.weightFactor; });
    const float lastSum = _sumDistributaryWeight - changed.distributaryWeight;
    // Nothing to share by: spreading would divide by zero or flip signs, and a NaN would be saved.
    if (!(lastSum > 0)) return;
    for (std::size_t i = 0; i < _stageEventSources.size(); ++i) {
        if (static_cast<int32_t>(i) == index) continue;
        const Element& e = _stageEventSources[i];
        _unstableWeightSystem->Change(static_cast<int32_t>(i), [&](float w) {
            return w + changed.weightFactor * e.distributaryWeight / lastSum;
        });
    }
}

platform::Task<> DoorSelectingStageEventState::EnteringAsync(Quendar::Core::IContext* context,
                                                             platform::CancellationToken token) {
    // The state machine's own step only: the base's stage step is what this state replaces.
    co_await Quendar::Core::AsyncHierarchyStateMachine::EnteringAsync(context, token);
    // Closed until ShowOfferAsync opens it, so a late click from an earlier popup cannot choose
    // while the new offer is being prepared.
    offerOpen_ = false;
    _selections.clear();
    for (const auto& door : _stageEventData.selectingStageEvents)
        if (door) _selections.push_back(*door);
    const int32_t stage = GameplayModeData().stage;
    // Sets up a pool on the first entry or once the stage has passed the range. With a mark of 5,
    // a state resumed at stage 3 looks for the stored weights, while stage 6 starts with the
    // initial ones.
    if (_stageEventSources.empty() || stage > _nextStage) SetupRandomEvent(stage, stage >= _nextStage);
    // A stored offer is shown as it was, without new draws, so leaving and resuming the day does
    // not change the doors.
    if (_selections.empty()) {
        co_await InitNewDataEventAsync(stage, _stageEventData.goalStage, token);
        co_return;
    }
    KeepThreeDoors(_selections);
    co_await ShowOfferAsync(token);
}

platform::Task<> DoorSelectingStageEventState::OnExitAsync(platform::CancellationToken token) {
    return SelectingStageEventState::OnExitAsync(std::move(token));
}

// Draws one type by weight and, for a battle, its waves. The two draws use separate random
// streams, and other types do not touch the EventContent one. The door is marked as not inserted,
// so choosing it will shift the weights.
StageEvents::Data DoorSelectingStageEventState::DrawDoor() {
    if (_stageEventSources.empty() || !_unstableWeightSystem)
        throw platform::Exception(fmt::format("EventType has no element to draw at stage {}", setupStage_),
                                  platform::ExceptionKind::InvalidOperation);
    auto& random = GameplayModeData().randomState;
    const StageEventType type =
        _unstableWeightSystem->GetRandomFromList(random.Get(RandomType::EventType).value);
    std::vector<int32_t> indices;
    if (IsBattle(type))
        indices = Factories::BattleFactory::GetWaveIndices(type, FirstBattlePool(),
                                                           random.Get(RandomType::EventContent).value);
    return StageEvents::Data(type, std::move(indices), false);
}

// Builds, stores and shows a new offer; the goal stage gets none.
platform::Task<> DoorSelectingStageEventState::InitNewDataEventAsync(int32_t stage, int32_t goalStage,
                                                                     platform::CancellationToken token) {
    if (stage == goalStage) co_return;
    _selections = _stageEventFactory ? _stageEventFactory->GetStageEvents(stage, goalStage)
                                     : std::vector<StageEvents::Data>{};
    const std::size_t forced = _selections.size();
    // Forced events take the first places and draws fill the rest: one forced event leaves two
    // draws, and three or more leave none.
    for (std::size_t i = forced; i < kDoorSlots; ++i) _selections.push_back(DrawDoor());
    // The rule's answer is not needed: it changes the offer in place or leaves it.
    if (forced != kDoorSlots && _convertRule) (void)_convertRule->TryConvert(_selections);
    KeepThreeDoors(_selections);
    // Stored before the popup opens, so a run resumed while the player is deciding finds these
    // doors. The entries are copies, and SelectAsync clears them when the day goes on to an event.
    auto& offer = _stageEventData.selectingStageEvents;
    offer.clear();
    for (const auto& door : _selections) offer.push_back(std::make_shared<StageEvents::Data>(door));
    co_await ShowOfferAsync(token);
}

platform::Task<> DoorSelectingStageEventState::ShowOfferAsync(platform::CancellationToken token) {
    // Opened before the await, because a click can arrive while the popup call is still pending.
    offerOpen_ = true;
    auto state = std::make_shared<StageEventSelectingPopupState>(
        _selections, [this](int32_t index) { OnStageEventSelected(index); });
    co_await _popupController.ShowPopupAsync(GameSystem::PopupIndex::StageEventSelecting, std::move(state),
                                             token);
}

// Bridges the popup's plain callback to the asynchronous choice; a failure is logged instead of
// reaching the button's handler.
void DoorSelectingStageEventState::OnStageEventSelected(int32_t index) {
    platform::LogFailures(SelectAsync(index, {})).Forget();
}

platform::Task<> DoorSelectingStageEventState::SelectAsync(int32_t optionIndex,
                                                           platform::CancellationToken cancellation) {
    // One offer, one choice: a second click before the popups are hidden would advance the stage
    // twice.
    if (!offerOpen_) {
        platform::Console::Warning(fmt::format(
            "Door {} chosen with no offer open (a choice is already under way); ignored", optionIndex));
        co_return;
    }
    // Tested before the offer is closed, so a wrong index throws and the player can still choose.
    if (optionIndex < 0 || static_cast<std::size_t>(optionIndex) >= _selections.size())
        platform::Throw(
            platform::ExceptionKind::Argument,
            fmt::format("Door {} is not on the offer of {} doors", optionIndex, _selections.size()));
    // Closed before the first await, which is where a second click could come in.
    offerOpen_ = false;
    // A copy, since _selections can be refilled during the awaited hide.
    const StageEvents::Data door = _selections[static_cast<std::size_t>(optionIndex)];
    // An inserted door did not come from the weighted draw, so its choice leaves the weights
    // alone.
    if (!door.isInserted) ChangeWeight(door.eventEventType);
    co_await _popupController.HideAllPopupAsync(cancellation);
    auto& run = GameplayModeData();
    run.stage += 1;
    // With a goal of 10, a choice at stage 8 leads to 9 and runs the event, while one at stage 9
    // reaches 10 and wins without storing the door.
    if (run.stage < _stageEventData.goalStage) {
        // Set before the trigger is sent, so the record already names the chosen event when the
        // executing state takes over.
        _stageEventData.currentStageEventData = std::make_shared<StageEvents::Data>(door);
        _stageEventData.selectingStageEvents.clear();
        platform::LogFailures(SendTriggerAsync(Triggers::StageEvents::Executing)).Forget();
    } else {
        platform::LogFailures(SendTriggerAsync(Triggers::GameWin)).Forget();
    }
}

// Returns the factory that builds this state for a run. Both lookups are checked first, because
// the constructor call dereferences the chapter's row and the day-loop record; the row is copied
// into the state, while the record stays shared with the run.
DayLoopStateFactory MakeDoorSelectingSlot() {
    return [](const DayLoopContext& context) -> StatePtr {
        auto& run = context.state.data;
        const auto byStage = Config::Loader::StageEventPoolByStageRangeConfig();
        const Config::StageEventPoolByStageRangeRecord* row =
            byStage ? byStage->Records().Find(run.chapterId) : nullptr;
        if (!row)
            platform::Throw(
                platform::ExceptionKind::KeyNotFound,
                "The door selection needs the chapter's pools: Configuration/StageEventPoolByStageRange "
                "has no row " +
                    std::to_string(run.chapterId));
        if (!run.stageEventData)
            platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no day-loop record");
        return std::make_shared<DoorSelectingStageEventState>(
            context.state.root, run, std::make_shared<StageEvents::ConvertRules::CommonConvertRule>(),
            GameSystem::Port<GameSystem::IPopupController>::Get(), context.stageEventFactory, *row,
            Config::Loader::StageEventPoolConfig(), *run.stageEventData);
    };
}

}  // namespace Game::Gameplay::Modes::Base::SelectingStageEvent::Door::DoorSelections
