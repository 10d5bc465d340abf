#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "combat_world/headless/headless_world_builder.h"
#include "core/state_machine/async_hierarchy_state_machine.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/animation_clip.h"
#include "run/combat_model/combat_controller.h"
#include "run/mode/ports/fake_states.h"

namespace Game::Combat::Headless {

// Who plays the player's turn: the run mode's scripted fakes, or this target's real states.
enum class PlayerTurn { Scripted, Real };

// How a headless battle ended.
enum class BattleEnd { None, Rewarding, RunLost, OutOfFrames };

// What a played battle leaves to compare: the clips the scene played, the events offered to the
// hero's logging passive ("StartingCombat", ...) and the end stand-in reached.
struct BattleRecord {
    std::vector<AnimationClip::Type> clips;
    std::vector<std::string> events;
    BattleEnd end = BattleEnd::None;
    // The active chain when the battle stopped, root first ("StageEventStandIn > CombatState > ...").
    std::string activeChain;
};

// A small parent that plays one battle headless, from the PrepareCombat send to its end, on the
// headless combat scene: a stage-event stand-in holding an executing stand-in (it installs the
// battle data and controller, awaits the PrepareCombat send, then sends StartCombat), the
// preparation with its spawner, the battle of BuildCombatState, a rewarding stand-in and Lose; a
// run-lose stand-in takes GameLose. With PlayerTurn::Scripted the player-turn slots are the run
// mode's scripted fakes, built from `scripts` (by slot name); with PlayerTurn::Real they are this
// target's states like every other battle slot.
class HeadlessBattle {
public:
    // The key table holds only the game's keys, so the logger borrows a perk key no test logic uses.
    static constexpr const char* kLoggingPassiveKey = "perk_1065";

    // `data` must outlive the battle; its player gets the logging passive.
    HeadlessBattle(BaseGameplayModeData& data, std::unordered_map<std::string, FakeStateScript> scripts = {});
    HeadlessBattle(BaseGameplayModeData& data, PlayerTurn turn,
                   std::unordered_map<std::string, FakeStateScript> scripts = {});
    ~HeadlessBattle();
    HeadlessBattle(const HeadlessBattle&) = delete;
    HeadlessBattle& operator=(const HeadlessBattle&) = delete;

    // Installs `battle` and `controller` and plays until an end stand-in is entered, stepping
    // frames of 0.25 s; stops with OutOfFrames after `frameBudget` frames.
    BattleRecord Play(std::shared_ptr<CombatStateData> battle,
                      std::shared_ptr<ICombatController> controller = nullptr, int frameBudget = 20000);

    CombatWorld& World() const { return *scene_->world; }
    Game::Headless::HeadlessWorld& Scene() const { return *scene_; }
    const FakeStateLog& FakeLog() const { return *fakeLog_; }

private:
    BaseGameplayModeData& data_;
    std::unique_ptr<Game::Headless::HeadlessWorld> scene_;
    std::shared_ptr<FakeStateLog> fakeLog_;
    std::shared_ptr<std::vector<std::string>> events_;
};

}  // namespace Game::Combat::Headless
