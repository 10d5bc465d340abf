/*
 * Builds the state tree of the tutorial run and grants the hero's passives when the run is
 * entered. The constructor lays out the outer tree: initializing, the day loop with its battle,
 * then win or lose. BuildCombatState fills the battle with the scripted lesson and defense loop,
 * followed by the ordinary round states made from the installed factories. States do not call one
 * another; a trigger moves the run along a transition declared here, so both state sets must be
 * installed before a mode is constructed. Entering then grants perks, talents, equipment skills
 * and class passives in one scope and plays the clips.
 */
#include "tutorial/run/gameplay_mode.h"

#include <utility>
#include <vector>

#include "config/loader/loader.h"
#include "config/tables/battle/battle_pool_config.h"
#include "config/tables/battle/passive_config.h"
#include "config/tables/meta/class_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "run/combat_model/triggers.h"
#include "run/operations/passive_operations.h"
#include "tutorial/run/defense_loop_states.h"
#include "tutorial/run/lesson_states.h"

namespace Game::Gameplay::Modes::Tutorials {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;

// Returns a copy, so the result does not depend on the table staying loaded. Without a table, or
// without a record for this chapter, the list is empty.
std::vector<Config::FixedStageEvent> FixedEventsOf(int32_t chapterId) {
    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    if (!chapters) return {};
    const auto* chapter = (*chapters)[chapterId];
    return chapter ? chapter->fixedStageEvents : std::vector<Config::FixedStageEvent>{};
}

// Takes the first record in the table's own order, or null when there is no table or it is empty.
// The pointer leads into the table and does not keep it alive.
const Config::BattlePoolRecord* FirstBattlePool(
    const std::shared_ptr<const Config::BattlePoolConfig>& pools) {
    if (!pools || pools->Records().Count() == 0) return nullptr;
    return &pools->Records().begin()->second;
}

// Every id the table holds becomes a passive of `type`, stack 1; the others are skipped quietly.
// Nothing is skipped for being held already: the stacking rules decide what a repeat adds.
void AddEach(BaseGameplayModeData& data, const std::vector<int32_t>& ids, PassiveType type,
             const std::shared_ptr<const Config::PassiveConfig>& table, const EventContext& context) {
    // Without its table a whole group of passives is left out, and the groups after it are still
    // added.
    if (!table) return;
    for (const int32_t id : ids) {
        const Config::PassiveRecord* record = table->Records().Find(id);
        if (!record) continue;
        // The shared pointer points at the record but shares ownership of the table, so the record
        // stays valid for as long as the request, or a copy of its pointer, is held.
        const AddingPassiveRequest request(type, std::shared_ptr<const Config::PassiveRecord>(table, record),
                                           1, "");
        Operations::PassiveOperations::Add(data, request, context);
    }
}

}  // namespace

StatePtr GameplayMode::BuildCombatState(BaseGameplayMode& mode, ICombatWorld& world) {
    Data& data = *mode.GetCurrentData();
    const auto& set = BattleStateSet::Installed();
    const StateContext context{&mode, data, world};
    // Passes the slot's name along with its factory, so a slot that was not filled can be named in
    // the failure. The lambda refers to the local `context` and must not be kept beyond this
    // function.
    auto build = [&context](const StateFactory& factory, const char* slot) {
        return BattleStateSet::Build(factory, slot, context);
    };
    auto combat = build(set.combatState, "CombatState");

    // Each state gets the mode as its root, not `combat`, and the data and world by reference
    // where it takes them. They are built for one mode and cannot be shared with another.
    auto start = std::make_shared<StartCombatState>(&mode);
    auto prepare = std::make_shared<PrepareTutorial>(&mode, data, world);
    auto moving = std::make_shared<TutorialMovingClaw>(&mode, world);
    auto grabbing = std::make_shared<TutorialGrabbingItem>(&mode, data, world);
    auto enemyActing = std::make_shared<EnemyActing>(&mode, data, world);
    auto intent = std::make_shared<TutorialEnemyIntent>(&mode, data, world);
    auto block = std::make_shared<TutorialGainingBlock>(&mode, data, world);
    auto loopStart = std::make_shared<DefenseLoops::StartDefenseLoop>(&mode, data, world);
    auto playerTurn = std::make_shared<DefenseLoops::PlayerTurn>(&mode, data, world);
    auto enemyTurn = std::make_shared<DefenseLoops::EnemyTurn>(&mode, data, world);
    auto loopLose = std::make_shared<DefenseLoops::Lose>(&mode, data, world);
    auto loopExit = std::make_shared<DefenseLoops::Exit>(&mode, data, world);
    // `start` is added first and is the battle's default child, the state a new battle enters; the
    // tree test checks this.
    combat->AddSubState(start)
        .AddSubState(prepare)
        .AddSubState(moving)
        .AddSubState(grabbing)
        .AddSubState(enemyActing)
        .AddSubState(intent)
        .AddSubState(block)
        .AddSubState(loopStart)
        .AddSubState(playerTurn)
        .AddSubState(enemyTurn)
        .AddSubState(loopLose)
        .AddSubState(loopExit);
    using C = Triggers::Combats;
    using T = C::Tutorials;
    using L = T::DefenseLoops;
    // The lesson runs once, straight from `prepare` to `block`, and then enters the loop. L::Start
    // is used from two states: `block` opens the first pass and `loopLose` each further one. A
    // hero who falls once goes StartDefenseLoop, PlayerTurn, EnemyTurn, Lose, StartDefenseLoop,
    // PlayerTurn, EnemyTurn, Exit.
    combat->AddTransition(*start, *prepare, T::Prepare)
        .AddTransition(*prepare, *moving, T::TutorialMovingClaw)
        .AddTransition(*moving, *grabbing, T::TutorialGrabbingItem1)
        .AddTransition(*grabbing, *enemyActing, T::EnemyActing)
        .AddTransition(*enemyActing, *intent, T::TutorialEnemyIntent)
        .AddTransition(*intent, *block, T::TutorialGainingBlock)
        .AddTransition(*block, *loopStart, L::Start)
        .AddTransition(*loopStart, *playerTurn, L::PlayerTurn)
        .AddTransition(*playerTurn, *enemyTurn, L::EnemyTurn)
        .AddTransition(*enemyTurn, *loopLose, L::Lose)
        .AddTransition(*enemyTurn, *loopExit, L::Exit)
        .AddTransition(*loopLose, *loopStart, L::Start);

    // This wave state is a separate object from the one the constructor puts under
    // `prepareCombat`, though both come from the same slot.
    auto newRound = build(set.newRound, "NewRoundState");
    newRound->AddSubState(build(set.spawnWave, "SpawnWaveState"));
    combat->AddSubState(newRound);
    auto showIntent = build(set.showIntent, "ShowIntentState");
    auto playerStart = build(set.playerStartTurn, "StartTurn");
    auto dropping = build(set.droppingItem, "DroppingItemState");
    auto grabbingItem = build(set.grabbingItem, "GrabbingItemState");
    auto playerEnd = build(set.playerEndTurn, "Player.EndTurnState");
    auto enemyStart = build(set.enemyStartTurn, "StartTurnState");
    auto acting = build(set.acting, "ActingState");
    auto enemyEnd = build(set.enemyEndTurn, "Enemy.EndTurnState");
    combat->AddSubState(showIntent)
        .AddSubState(playerStart)
        .AddSubState(dropping)
        .AddSubState(grabbingItem)
        .AddSubState(playerEnd)
        .AddSubState(enemyStart)
        .AddSubState(acting)
        .AddSubState(enemyEnd);
    // NewRound is reached from four states: `start` when the lesson is skipped, `loopExit` when it
    // is over, `enemyEnd` after a full round, and `grabbingItem` when the round is cut short.
    // Items are dropped before the player's turn starts, so `dropping` comes ahead of
    // `playerStart`.
    combat->AddTransition(*start, *newRound, C::NewRound)
        .AddTransition(*loopExit, *newRound, C::NewRound)
        .AddTransition(*newRound, *showIntent, C::Enemy::ShowIntent)
        .AddTransition(*showIntent, *dropping, C::Player::DroppingItem)
        .AddTransition(*dropping, *playerStart, C::Player::StartTurn)
        .AddTransition(*playerStart, *grabbingItem, C::Player::GrabbingItem)
        .AddTransition(*grabbingItem, *playerEnd, C::Player::EndTurn)
        .AddTransition(*playerEnd, *enemyStart, C::Enemy::StartTurn)
        .AddTransition(*enemyStart, *acting, C::Enemy::Acting)
        .AddTransition(*acting, *enemyEnd, C::Enemy::EndTurn)
        .AddTransition(*enemyEnd, *newRound, C::NewRound)
        .AddTransition(*grabbingItem, *newRound, C::NewRound);
    return combat;
}

GameplayMode::GameplayMode(Machine* root, std::shared_ptr<Data> data, ICombatWorld& combatWorld)
    : BaseGameplayMode(root, std::move(data), combatWorld) {
    // Reads the member, since the parameter `data` was moved into the base class and is empty by
    // now.
    Data& run = *_data;
    const StateContext context{this, run, _combatWorld};
    const auto& battle = BattleStateSet::Installed();
    const auto& day = DayLoopStateSet::Installed();

    auto initializing = std::make_shared<InitializingState>(this, run, _combatWorld);
    AddSubState(initializing);
    auto stageEvents = std::make_shared<StageEventState>(this, run, _combatWorld);
    // The chapter's fixed events and the first battle pool are looked up here, once, so
    // `run.chapterId` has to be set before the mode is constructed; a later change of it does not
    // reach this factory.
    const DayLoopContext dayContext{
        context, *this,
        day.BuildStageEventFactory(context, FixedEventsOf(run.chapterId),
                                   FirstBattlePool(Config::Loader::BattlePoolConfig())),
        day.BuildPresenter(context)};
    auto selecting = day.BuildSelecting(dayContext);
    stageEvents->AddSubState(selecting);
    auto executing = day.BuildExecuting(dayContext);
    stageEvents->AddSubState(executing);
    // Relies on the base constructor having stored the data, which BuildCombatState fetches back
    // through the mode.
    auto combat = BuildCombatState(*this, _combatWorld);
    auto prepareCombat = BattleStateSet::Build(battle.prepareCombat, "PrepareCombatState", context);
    prepareCombat->AddSubState(BattleStateSet::Build(battle.spawnWave, "SpawnWaveState", context));
    stageEvents->AddSubState(prepareCombat);
    stageEvents->AddTransition(*executing, *prepareCombat, Triggers::PrepareCombat);
    stageEvents->AddSubState(combat);
    // StartCombat is declared from `executing`, not from `prepareCombat`. A sender has to raise it
    // on the executing state when the preparation is the current one, as the tree test does.
    stageEvents->AddTransition(*executing, *combat, Triggers::Combats::StartCombat);
    auto rewarding = day.BuildRewarding(dayContext);
    stageEvents->AddSubState(rewarding);
    // A battle ends in `rewarding` either way: directly on Win, or through the battle's own `lose`
    // state and PickReward. An executing event may also skip the reward and go to the next day.
    stageEvents->AddTransition(*combat, *rewarding, Triggers::Combats::Win)
        .AddTransition(*executing, *rewarding, Triggers::StageEvents::PickReward)
        .AddTransition(*selecting, *rewarding, Triggers::StageEvents::PickReward)
        .AddTransition(*rewarding, *selecting, Triggers::StageEvents::NextDay)
        .AddTransition(*executing, *selecting, Triggers::StageEvents::NextDay)
        .AddTransition(*selecting, *executing, Triggers::StageEvents::Executing);
    auto lose = BattleStateSet::Build(battle.lose, "Lose", context);
    stageEvents->AddSubState(lose);
    stageEvents->AddTransition(*combat, *lose, Triggers::Combats::Lose)
        .AddTransition(*lose, *rewarding, Triggers::StageEvents::PickReward);
    AddSubState(stageEvents);

    // These end the whole run, unlike the `lose` state above, which ends one battle and stays
    // inside the day loop. GameStart leads from both back to `initializing`.
    auto win = std::make_shared<WinState>(this, run, _combatWorld);
    auto loseRun = std::make_shared<LoseState>(this, run, _combatWorld);
    AddSubState(win).AddSubState(loseRun);
    AddTransition(*initializing, *stageEvents, Triggers::GameStart)
        .AddTransition(*stageEvents, *win, Triggers::GameWin)
        .AddTransition(*stageEvents, *loseRun, Triggers::GameLose)
        .AddTransition(*win, *initializing, Triggers::GameStart)
        .AddTransition(*loseRun, *initializing, Triggers::GameStart);
}

platform::Task<> GameplayMode::EnteringAsync(Quendar::Core::IContext* context,
                                             platform::CancellationToken token) {
    co_await BaseGameplayMode::EnteringAsync(context, token);
    Data& run = *_data;
    if (!run.player) co_return;  // the initializing state names a run without a hero
    const EventContext eventContext(EventType::None, run.player, run.player);
    auto& scope = *run.triggerScope;
    scope.New("add-perks", eventContext);
    const auto perks = Config::Loader::Passive::PerkConfig();
    std::vector<int32_t> classPerks;
    // The record is looked up only once HasRecord has confirmed it; a class without one simply
    // brings no perks.
    if (const auto classes = Config::Loader::Class::Config())
        if (classes->HasRecord(static_cast<int32_t>(run.player->configId.MainId())))
            classPerks = (*classes)[static_cast<int32_t>(run.player->configId.MainId())]->perkIndices;
    // Class perks and talents are both looked up in the perk table and differ only in the passive
    // type they are added as, while equipment skills and class passives have tables of their own.
    AddEach(run, classPerks, PassiveType::Perk, perks, eventContext);
    AddEach(run, run.bonusPlayerData.talentPassives, PassiveType::Talent, perks, eventContext);
    AddEach(run, run.bonusPlayerData.equipmentSkills, PassiveType::EquipmentSkill,
            Config::Loader::Equipments::SkillConfig(), eventContext);
    AddEach(run, run.bonusPlayerData.classPassives, PassiveType::ClassPassive,
            Config::Loader::Class::PassiveConfig(), eventContext);
    // A copy with another event type, raised after the four groups so that it follows every grant
    // in this scope.
    EventContext currency = eventContext;
    currency.EventType = EventType::CurrencyChanged;
    BaseGameplayModeData::AddPassiveTrigger(scope, currency);
    BaseGameplayModeData::TriggerAllActionInScope(scope, run);
    scope.DropCurrentScope();
    // Dropping the scope leaves its clips in the enclosing one, which is why they are read after
    // the drop. They are copied out for playback, and the scope is reset only when playback has
    // finished.
    std::vector<AnimationClipPtr> clips = scope.current().animationClips;
    co_await _combatWorld.PlayClipsAsync(std::move(clips), token);
    scope.Reset();
}

}  // namespace Game::Gameplay::Modes::Tutorials
