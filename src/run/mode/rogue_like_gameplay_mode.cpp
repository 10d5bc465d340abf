/*
 * Builds the state tree of a campaign run and wires its transitions. The constructor creates the
 * states from the installed battle and day-loop sets, nests them and then connects them by
 * trigger. Control goes from initializing into the day loop, where selecting, executing, battle
 * and rewarding follow one another until GameWin or GameLose leaves it. The sets must be installed
 * before construction, and the order in which sub-states are added matters, since the first one
 * added is the default.
 */
#include "run/mode/rogue_like_gameplay_mode.h"

#include "config/loader/loader.h"
#include "config/tables/battle/battle_pool_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "run/combat_model/triggers.h"

namespace Game {
namespace {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;

// The chapter's fixed events; a missing row has the indexer say so, and the run has none.
std::vector<Config::FixedStageEvent> FixedEventsOf(int32_t chapterId) {
    // The events are copied out of the row, so the returned list does not depend on the table
    // staying loaded.
    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    if (!chapters) return {};
    const auto* chapter = (*chapters)[chapterId];
    return chapter ? chapter->fixedStageEvents : std::vector<Config::FixedStageEvent>{};
}

// The first record of the battle-pool table, or null.
const Config::BattlePoolRecord* FirstBattlePool(
    const std::shared_ptr<const Config::BattlePoolConfig>& pools) {
    // A missing table and an empty one both give null; begin() may not be dereferenced when there
    // are no records. The result points into the table and owns nothing, so it is valid only while
    // the table lives.
    if (!pools || pools->Records().Count() == 0) return nullptr;
    return &pools->Records().begin()->second;
}

}  // namespace

StatePtr RogueLikeGameplayMode::BuildCombatState(Machine* root, Data& data, ICombatWorld& world) {
    const auto& set = BattleStateSet::Installed();
    const StateContext context{root, data, world};
    // The slot name goes along with the factory so that a failure can say which slot was empty.
    auto build = [&context](const StateFactory& factory, const char* slot) {
        return BattleStateSet::Build(factory, slot, context);
    };
    // Every slot is built before anything is wired, so a missing one fails first.
    auto combat = build(set.combatState, "CombatState");
    auto newRound = build(set.newRound, "NewRoundState");
    auto spawnWave = build(set.spawnWave, "SpawnWaveState");
    auto showIntent = build(set.showIntent, "ShowIntentState");
    auto playerStart = build(set.playerStartTurn, "StartTurn");
    auto dropping = build(set.droppingItem, "DroppingItemState");
    auto grabbing = build(set.grabbingItem, "GrabbingItemState");
    auto playerEnd = build(set.playerEndTurn, "Player.EndTurnState");
    auto enemyStart = build(set.enemyStartTurn, "StartTurnState");
    auto acting = build(set.acting, "ActingState");
    auto enemyEnd = build(set.enemyEndTurn, "Enemy.EndTurnState");

    // The wave hangs below the round, so entering a round also enters its wave and the chain reads
    // NewRoundState > SpawnWaveState.
    newRound->AddSubState(spawnWave);
    // newRound has to be added first: the first sub-state is the default, which is where a battle
    // begins.
    combat->AddSubState(newRound)
        .AddSubState(showIntent)
        .AddSubState(playerStart)
        .AddSubState(dropping)
        .AddSubState(grabbing)
        .AddSubState(playerEnd)
        .AddSubState(enemyStart)
        .AddSubState(acting)
        .AddSubState(enemyEnd);
    using C = Triggers::Combats;
    // One full round runs newRound, showIntent, dropping, playerStart, grabbing, playerEnd,
    // enemyStart, acting, enemyEnd and back to newRound. Grabbing has a second exit, straight to
    // newRound, which skips the enemy's turn. Win and Lose are not wired here; they leave the
    // battle as a whole, so the parent of the combat state has to declare them.
    combat->AddTransition(*newRound, *showIntent, C::Enemy::ShowIntent)
        .AddTransition(*showIntent, *dropping, C::Player::DroppingItem)
        .AddTransition(*dropping, *playerStart, C::Player::StartTurn)
        .AddTransition(*playerStart, *grabbing, C::Player::GrabbingItem)
        .AddTransition(*grabbing, *playerEnd, C::Player::EndTurn)
        .AddTransition(*playerEnd, *enemyStart, C::Enemy::StartTurn)
        .AddTransition(*enemyStart, *acting, C::Enemy::Acting)
        .AddTransition(*acting, *enemyEnd, C::Enemy::EndTurn)
        .AddTransition(*enemyEnd, *newRound, C::NewRound)
        .AddTransition(*grabbing, *newRound, C::NewRound);
    return combat;
}

// Uses the mode both as root and as the source of the run record, so the mode must already hold a
// record when this is called.
StatePtr RogueLikeGameplayMode::BuildCombatState(BaseGameplayMode& gameplayMode, ICombatWorld& combatWorld) {
    return BuildCombatState(&gameplayMode, *gameplayMode.GetCurrentData(), combatWorld);
}

RogueLikeGameplayMode::RogueLikeGameplayMode(Machine* root, std::shared_ptr<Data> data,
                                             ICombatWorld& combatWorld)
    : BaseGameplayMode(root, std::move(data), combatWorld) {
    // The parameter was moved into the base class and is empty by now, so the body reads the
    // record from the member.
    Data& run = *_data;
    const StateContext context{this, run, _combatWorld};
    const auto& battle = BattleStateSet::Installed();
    const auto& day = DayLoopStateSet::Installed();

    auto initializing = std::make_shared<InitializingState>(this, run, _combatWorld);
    // Added before the other top-level states to make it the default, so a fresh mode starts by
    // initializing.
    AddSubState(initializing);

    auto stageEvents = std::make_shared<StageEventState>(this, run, _combatWorld);
    const DayLoopContext dayContext{
        context, *this,
        day.BuildStageEventFactory(context, FixedEventsOf(run.chapterId),
                                   FirstBattlePool(Config::Loader::BattlePoolConfig())),
        day.BuildPresenter(context)};
    auto selecting = day.BuildSelecting(dayContext);
    auto executing = day.BuildExecuting(dayContext);
    auto prepareCombat = BattleStateSet::Build(battle.prepareCombat, "PrepareCombatState", context);
    // This wave state is a separate instance from the one BuildCombatState puts under the new
    // round.
    prepareCombat->AddSubState(BattleStateSet::Build(battle.spawnWave, "SpawnWaveState", context));
    auto combat = BuildCombatState(this, run, _combatWorld);
    auto rewarding = day.BuildRewarding(dayContext);
    auto lose = BattleStateSet::Build(battle.lose, "Lose", context);

    // selecting comes first, which makes choosing an event the default start of the day loop.
    stageEvents->AddSubState(selecting)
        .AddSubState(executing)
        .AddSubState(prepareCombat)
        .AddSubState(combat)
        .AddSubState(rewarding)
        .AddSubState(lose);
    // StartCombat is declared from executing, not from prepareCombat, so a battle that went
    // through preparation is started by a trigger sent from the executing state itself. PickReward
    // leads to rewarding from executing, selecting and lose alike. Combats::Lose only moves to the
    // inner lose state, from which the run can still go on to rewarding; ending the run takes
    // GameLose.
    stageEvents->AddTransition(*executing, *prepareCombat, Triggers::PrepareCombat)
        .AddTransition(*executing, *combat, Triggers::Combats::StartCombat)
        .AddTransition(*combat, *rewarding, Triggers::Combats::Win)
        .AddTransition(*executing, *rewarding, Triggers::StageEvents::PickReward)
        .AddTransition(*rewarding, *selecting, Triggers::StageEvents::NextDay)
        .AddTransition(*selecting, *executing, Triggers::StageEvents::Executing)
        .AddTransition(*selecting, *rewarding, Triggers::StageEvents::PickReward)
        .AddTransition(*executing, *selecting, Triggers::StageEvents::NextDay)
        .AddTransition(*combat, *lose, Triggers::Combats::Lose)
        .AddTransition(*lose, *rewarding, Triggers::StageEvents::PickReward);

    auto win = std::make_shared<WinState>(this, run, _combatWorld);
    auto loseRun = std::make_shared<LoseState>(this, run, _combatWorld);
    AddSubState(stageEvents).AddSubState(win).AddSubState(loseRun);
    // GameStart is used twice on a restart: it takes win or loseRun back to initializing, and a
    // second one takes initializing into the day loop.
    AddTransition(*initializing, *stageEvents, Triggers::GameStart)
        .AddTransition(*stageEvents, *win, Triggers::GameWin)
        .AddTransition(*stageEvents, *loseRun, Triggers::GameLose)
        .AddTransition(*win, *initializing, Triggers::GameStart)
        .AddTransition(*loseRun, *initializing, Triggers::GameStart);
}

}  // namespace Game
