/*
 * Holds the installed day-loop and battle state sets and builds states from their slots. Install
 * stores a whole set in a process-wide object, Installed hands out a reference to it, and the
 * Build methods call a slot's factory. An empty slot goes unnoticed at installation and throws
 * InvalidOperation, naming the slot, when something is first built from it.
 */
#include "run/mode/ports/state_sets.h"

#include <utility>

#include "platform/exception.h"

namespace Game {
namespace {

// Constructed on first use, so a set can be installed during static initialisation whatever the
// order of the source files.
DayLoopStateSet& DayLoop() {
    static DayLoopStateSet set;
    return set;
}

BattleStateSet& Battle() {
    static BattleStateSet set;
    return set;
}

[[noreturn]] void Missing(const char* set, const char* slot) {
    platform::Throw(platform::ExceptionKind::InvalidOperation,
                    std::string("The ") + set + " state slot " + slot + " is not installed");
}

// Tells a factory that returned null from one that was never installed: "built no state" against
// "is not installed".
StatePtr Checked(StatePtr state, const char* set, const char* slot) {
    if (!state)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string("The ") + set + " state slot " + slot + " built no state");
    return state;
}

}  // namespace

// Replaces the set as a whole, without merging: a slot left empty in the new set is empty
// afterwards, even if the old set had filled it. References from Installed stay valid and show the
// new factories.
void DayLoopStateSet::Install(DayLoopStateSet set) {
    DayLoop() = std::move(set);
}
const DayLoopStateSet& DayLoopStateSet::Installed() {
    return DayLoop();
}
#ifndef CLAWRUN_RELEASE
void DayLoopStateSet::ResetForTesting() {
    DayLoop() = DayLoopStateSet{};
}
#endif

StatePtr DayLoopStateSet::BuildSelecting(const DayLoopContext& context) const {
    if (!selecting) Missing("day-loop", "SelectingStageEventState");
    return Checked(selecting(context), "day-loop", "SelectingStageEventState");
}
StatePtr DayLoopStateSet::BuildExecuting(const DayLoopContext& context) const {
    if (!executing) Missing("day-loop", "ExecutingStageEventState");
    return Checked(executing(context), "day-loop", "ExecutingStageEventState");
}
StatePtr DayLoopStateSet::BuildRewarding(const DayLoopContext& context) const {
    if (!rewarding) Missing("day-loop", "RewardingStageEventState");
    return Checked(rewarding(context), "day-loop", "RewardingStageEventState");
}
// Only the factory is checked; its result goes to the caller as it is, null included.
std::shared_ptr<IStageEventPresenter> DayLoopStateSet::BuildPresenter(const StateContext& context) const {
    if (!presenter) Missing("day-loop", "StageEventPresenter");
    return presenter(context);
}

std::shared_ptr<IStageEventFactory> DayLoopStateSet::BuildStageEventFactory(
    const StateContext& context, const std::vector<Config::FixedStageEvent>& fixed,
    const Config::BattlePoolRecord* battlePool) const {
    if (!stageEventFactory) Missing("day-loop", "FixedStageEventFactory");
    return stageEventFactory(context, fixed, battlePool);
}

void BattleStateSet::Install(BattleStateSet set) {
    Battle() = std::move(set);
}
const BattleStateSet& BattleStateSet::Installed() {
    return Battle();
}
#ifndef CLAWRUN_RELEASE
void BattleStateSet::ResetForTesting() {
    Battle() = BattleStateSet{};
}
#endif

// The pointers lead into this very set, so they must not outlive it. Empty slots are listed too,
// with a pointer to an empty factory.
std::vector<std::pair<std::string, const StateFactory*>> BattleStateSet::Slots() const {
    return {{"CombatState", &combatState},
            {"NewRoundState", &newRound},
            {"ShowIntentState", &showIntent},
            {"StartTurn", &playerStartTurn},
            {"DroppingItemState", &droppingItem},
            {"GrabbingItemState", &grabbingItem},
            {"Player.EndTurnState", &playerEndTurn},
            {"StartTurnState", &enemyStartTurn},
            {"ActingState", &acting},
            {"Enemy.EndTurnState", &enemyEndTurn},
            {"SpawnWaveState", &spawnWave},
            {"PrepareCombatState", &prepareCombat},
            {"Lose", &lose}};
}

// Static, so the slot name is used only for error messages and must be passed to match the
// factory, as the pairs from Slots do.
StatePtr BattleStateSet::Build(const StateFactory& factory, const char* slot, const StateContext& context) {
    if (!factory) Missing("battle", slot);
    return Checked(factory(context), "battle", slot);
}

}  // namespace Game
