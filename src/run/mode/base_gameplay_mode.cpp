#include "run/mode/base_gameplay_mode.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/class_config.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "run/combat_model/triggers.h"
#include "run/entities/guid_provider.h"
#include "run/entities/inventory.h"
#include "run/mode/game_mode_operations.h"
#include "run/mode/ports/analytics.h"
#include "run/mode/stage_event_utils.h"
#include "run/operations/currency_operations.h"
#include "run/operations/passive_operations.h"

namespace Game {
namespace {

// GameStart is not awaited by its sender: a cancelled send is expected, anything else is logged.
platform::Task<> ObserveSend(platform::Task<> send) {
    try {
        co_await std::move(send);
    } catch (...) {
        if (!platform::IsCancellation(std::current_exception()))
            platform::Console::Exception(std::current_exception());
    }
}

}  // namespace

BaseGameplayMode::BaseGameplayMode(Quendar::Core::AsyncHierarchyStateMachine* root,
                                   std::shared_ptr<Data> data, ICombatWorld& combatWorld)
    : AsyncHierarchyStateMachine(root), _data(std::move(data)), _combatWorld(combatWorld) {
    if (!_data)
        platform::Throw(platform::ExceptionKind::ArgumentNull, "Value cannot be null. (Parameter 'data')");
#ifndef CLAWRUN_RELEASE
    consoleTarget_ = platform::DebugConsole::RegisterTarget<BaseGameplayMode>(kConsolePrefix, *this);
#endif
}

BaseGameplayMode::~BaseGameplayMode() = default;

int32_t BaseGameplayMode::CurrentStage() const {
    return _data->stage;
}

bool BaseGameplayMode::IsReachedGoalStage() const {
    return GoalStageOf(*_data) < _data->stage;
}

int32_t BaseGameplayMode::GoalStageOf(const Data& data) {
    return data.stageEventData ? data.stageEventData->goalStage : 0;
}

void BaseGameplayMode::RestoreEntityCounter(const Data& data) {
    GuidProvider::Initialize(std::max(GuidProvider::CurrentGuid(), data.currentGuid));
}

platform::Task<> BaseGameplayMode::EnteringAsync(Quendar::Core::IContext* context,
                                                 platform::CancellationToken token) {
    return AsyncHierarchyStateMachine::EnteringAsync(context, std::move(token));
}

platform::Task<> BaseGameplayMode::OnExitAsync(platform::CancellationToken) {
    // The win and lose states report a finished run before completing it; only a run left
    // without them is reported here.
    if (!completionReported_ && _data->combatData && _data->combatData->battleResult) {
        completionReported_ = true;
        Analytics::API::CampaignRunCompeted(*_data);
    }
    return platform::CompletedTask();
}

BattleResult BaseGameplayMode::ResultOf(const Data& data, BattleResultOutcome outcome) {
    if (data.combatData && data.combatData->battleResult) return *data.combatData->battleResult;
    return BattleResult(outcome, data.stage);
}

void BaseGameplayMode::ReportCompletion(Quendar::Core::AsyncHierarchyStateMachine* root, const Data& data) {
    auto* mode = dynamic_cast<BaseGameplayMode*>(root);
    if (mode && mode->completionReported_) return;
    if (mode) mode->completionReported_ = true;
    Analytics::API::CampaignRunCompeted(data);
}

// Initializing

platform::Task<> BaseGameplayMode::InitializingState::PlayRootClipsAsync(platform::CancellationToken token) {
    auto& scope = *_data.triggerScope;
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await _combatWorld.PlayClipsAsync(std::move(clips), token);
    scope.Reset();
}

namespace {

// The passives (type, id) the hero holds before the set-up adds any: a resumed run's hero brings
// its class perks and bonuses in its save already, and adding them again would stack them up
// with every resume. A new run's hero holds none.
using HeldPassives = std::set<std::pair<PassiveType, int32_t>>;

HeldPassives HeldBy(const Entity& hero) {
    HeldPassives held;
    for (const auto& passive : hero.Passives()) held.emplace(passive->type, passive->configId);
    return held;
}

// Adds each id the table holds as a passive of `type`, stack 1; ids it lacks, and passives the
// hero already held, are skipped.
void AddEach(BaseGameplayModeData& data, const std::vector<int32_t>& ids, PassiveType type,
             const std::shared_ptr<const Config::PassiveConfig>& table, const EventContext& context,
             const HeldPassives& held) {
    if (!table) return;
    for (const int32_t id : ids) {
        const Config::PassiveRecord* record = table->Records().Find(id);
        if (!record || held.contains({type, id})) continue;
        const AddingPassiveRequest request(type, std::shared_ptr<const Config::PassiveRecord>(table, record),
                                           1, "");
        Gameplay::Operations::PassiveOperations::Add(data, request, context);
    }
}

}  // namespace

void BaseGameplayMode::InitializingState::AddHeroPassives(const EventContext& context) {
    const auto perks = Config::Loader::Passive::PerkConfig();
    std::vector<int32_t> classPerks;
    if (const auto classes = Config::Loader::Class::Config()) {
        // A missing row has the indexer say so; the hero then brings no class perks.
        if (const auto* record = (*classes)[static_cast<int32_t>(_data.player->configId.MainId())])
            classPerks = record->perkIndices;
    }
    const HeldPassives held = HeldBy(*_data.player);
    AddEach(_data, classPerks, PassiveType::Perk, perks, context, held);
    // Talents are found in the perk table; the meta game's own talent perks are not in it.
    AddEach(_data, _data.bonusPlayerData.talentPassives, PassiveType::Talent, perks, context, held);
    AddEach(_data, _data.bonusPlayerData.equipmentSkills, PassiveType::EquipmentSkill,
            Config::Loader::Equipments::SkillConfig(), context, held);
    AddEach(_data, _data.bonusPlayerData.classPassives, PassiveType::ClassPassive,
            Config::Loader::Class::PassiveConfig(), context, held);
}

platform::Task<> BaseGameplayMode::InitializingState::EnteringAsync(Quendar::Core::IContext* context,
                                                                    platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    // The guard refuses such a record; a run handed in some other way fails here, not deeper in.
    if (!_data.player)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The run has no player to start from.");
    const EventContext eventContext(EventType::None, _data.player, _data.player);
    auto& scope = *_data.triggerScope;
    auto& clips = _data.animationClipFactory();

    scope.New("setup-game-ui", eventContext);
    scope.current().AppendAnimationClip(clips.CreateSetupPlayerInformation(_data.player));
    // Shows every currency the hero holds without changing it.
    std::vector<Resource> currencies;
    for (const auto& [currency, amount] : _data.player->Inventory().Currencies())
        currencies.push_back(Resource::GameCurrency(currency, 0));
    Gameplay::Operations::CurrencyOperations::UpdateQuantity(_data, currencies, eventContext);
    static const std::vector<std::shared_ptr<Gameplay::StageEvents::Data>> kNoEvents;
    const auto& selected = _data.stageEventData ? _data.stageEventData->selectedStageEvents : kNoEvents;
    const int32_t goalStage = GoalStageOf(_data);
    const auto& next = StageEventUtils::GetNextEvents(selected, _data.stage, goalStage, _data.chapterId);
    scope.current().AppendAnimationClip(clips.CreateUpdateNextDayUI(
        std::vector<std::string>(next.begin(), next.end()), _data.stage, goalStage));
    scope.DropCurrentScope();
    co_await PlayRootClipsAsync(token);

    scope.New("add-perks", eventContext);
    AddHeroPassives(eventContext);
    BaseGameplayModeData::TriggerAllActionInScope(scope, _data);
    scope.DropCurrentScope();
    co_await PlayRootClipsAsync(token);

    ObserveSend(SendTriggerAsync(Triggers::GameStart, token)).Forget();
}

platform::Task<> BaseGameplayMode::InitializingState::OnExitAsync(platform::CancellationToken token) {
    // Written even when saving is off: a resumed run must find what the set-up just did.
    _data.currentGuid = GuidProvider::CurrentGuid();
    BaseGameplayModeApi::Slot::Save();
    return AsyncHierarchyStateMachine::OnExitAsync(std::move(token));
}

// Stage events

platform::Task<> BaseGameplayMode::StageEventState::EnteringAsync(Quendar::Core::IContext* context,
                                                                  platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    _combatWorld.StageEventView().InsertDialogue(_data.dialogueStates, token);
}

// Win and lose

platform::Task<> BaseGameplayMode::WinState::EnteringAsync(Quendar::Core::IContext*,
                                                           platform::CancellationToken token) {
    _combatWorld.DisposeRun();
    const BattleResult result = ResultOf(_data, BattleResultOutcome::Win);
    ReportCompletion(Root(), _data);
    return GameModeOperations::CompleteCampaignAsync(result, std::move(token));
}

platform::Task<> BaseGameplayMode::LoseState::EnteringAsync(Quendar::Core::IContext* context,
                                                            platform::CancellationToken token) {
    co_await AsyncHierarchyStateMachine::EnteringAsync(context, token);
    _combatWorld.DisposeRun();
    const BattleResult result = ResultOf(_data, BattleResultOutcome::Lose);
    ReportCompletion(Root(), _data);
    co_await GameModeOperations::CompleteCampaignAsync(result, token);
}

}  // namespace Game
