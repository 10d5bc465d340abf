#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/headless/battle_harness.h"
#include "claw_machine/machine/claw_machine.h"
#include "combat/new_round_state.h"
#include "combat_world/claw_machine.h"
#include "combat_world/headless/headless_clip_handler.h"
#include "platform/event.h"
#include "platform/reactive_property.h"
#include "run/mode/ports/state_sets.h"

namespace Game::App::Headless {

using Machine = Quendar::Core::AsyncHierarchyStateMachine;

// A state's leaf name, the slot name for a scripted state.
std::string StateName(const Machine& state);
// The active states down from `root`, outermost first.
std::vector<const Machine*> Chain(const Machine& root);

// The battle's new round as the harness plays it: entering it ends the turn before it, so the turn
// is written before the round (the player's start of turn, its block reset, its poison) changes
// anything.
class HarnessNewRoundState final : public Combat::NewRoundState {
public:
    HarnessNewRoundState(const StateContext& context, std::function<void()> turnEnded)
        : NewRoundState(context.root, context.data, context.world), turnEnded_(std::move(turnEnded)) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override {
        turnEnded_();
        co_await NewRoundState::EnteringAsync(context, std::move(token));
    }

private:
    std::function<void()> turnEnded_;
};

// Watches a battle frame by frame and writes its trace (clips, grabs, turns) and its turn lines
// into a report: the battle harness's, or one per battle of a whole run.
class BattleRecorder {
public:
    using PlayedClips = std::vector<Game::Headless::HeadlessClipHandler::Played>;
    // `played` is the scene's list of played clips; those before `firstClip` are another battle's.
    BattleRecorder(BattleReport& report, BaseGameplayModeData& run, const PlayedClips& played,
                   ClawMachine& machine, size_t firstClip = 0)
        : report_(report), run_(run), played_(played), machine_(machine), clipCursor_(firstClip) {}

    // The clips started since the last look, into the trace.
    void TakeClips();

    // After each frame, with the run mode's state machine (the battle's states inside it).
    void Frame(const Machine& mode);

    // Writes the claw being played down with what it collected.
    void CloseClaw();

    // The summary of the turn being played, as it stands at its end: at the next new round, or when
    // the battle ends within it.
    void EndTurn();

    // An enemy plays step i of its current intents (a stop has index -1).
    void NoteIntent(const AnimationClip& clip);

    std::string CranePhase() const;

private:
    BattleReport& report_;
    BaseGameplayModeData& run_;
    const PlayedClips& played_;
    ClawMachine& machine_;
    size_t clipCursor_ = 0;
    int32_t group_ = 0;
    int32_t claws_ = 0;
    int32_t wave_ = -1;
    std::optional<GrabbingState> lastPhase_;
    bool inGrabbing_ = false;
    bool turnOpen_ = false;
    // The items the claw being played delivered to the collector, in order.
    std::vector<int64_t> clawItems_;
    bool clawOpen_ = false;
    platform::ReactiveProperty<std::shared_ptr<ItemEntity>>* collectedSource_ = nullptr;
    platform::Subscription collectedSub_;
    bool collectedEnded_ = false;
    bool skipCurrent_ = false;
    std::vector<std::vector<int64_t>> turnClaws_;
    std::map<int64_t, std::vector<std::string>> intents_;
};

}  // namespace Game::App::Headless
