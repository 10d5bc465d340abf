#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "run/mode/ports/state_sets.h"

namespace Game {

// What the scripted states did, in order: "enter NewRoundState", "exit NewRoundState".
struct FakeStateLog {
    std::vector<std::string> lines;
    // How often each slot was entered.
    std::unordered_map<std::string, int> entries;
    int Entries(const std::string& slot) const {
        auto it = entries.find(slot);
        return it == entries.end() ? 0 : it->second;
    }
};

// A slot's script: on every entry, the hook runs on the run model, then the trigger (when it
// answers one) is sent from the state a frame later, as a real state sends its next step.
struct FakeStateScript {
    std::function<void(BaseGameplayModeData&)> hook;
    std::function<std::optional<int32_t>(BaseGameplayModeData&)> trigger;
};

// A scripted state. The classes of the slots derive from it (the tree keys children by class).
class FakeStateBase : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    FakeStateBase(const StateContext& context, std::string name, std::shared_ptr<FakeStateLog> log,
                  FakeStateScript script);

    const std::string& SlotName() const noexcept { return name_; }

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
    platform::Task<> OnExitAsync(platform::CancellationToken token) override;

private:
    platform::Task<> SendLater(int32_t trigger, platform::CancellationToken token);

    BaseGameplayModeData& data_;
    std::string name_;
    std::shared_ptr<FakeStateLog> log_;
    FakeStateScript script_;
    // Cancelled when the state is left: a trigger it meant to send a frame later is not sent to a
    // tree that has moved on (or is being torn down).
    platform::CancellationTokenSource entered_;
};

// `Slot` only tells the classes apart.
template <class Slot>
class FakeState final : public FakeStateBase {
public:
    using FakeStateBase::FakeStateBase;
};

namespace FakeSlots {
struct SelectingStageEventState;
struct ExecutingStageEventState;
struct RewardingStageEventState;
struct CombatState;
struct NewRoundState;
struct ShowIntentState;
struct StartTurn;
struct DroppingItemState;
struct GrabbingItemState;
struct PlayerEndTurnState;
struct StartTurnState;
struct ActingState;
struct EnemyEndTurnState;
struct SpawnWaveState;
struct PrepareCombatState;
struct Lose;
}  // namespace FakeSlots

// A presenter that shows nothing.
// Takes every dialogue step at once and keeps them in order.
class FakeStageEventPresenter : public IStageEventPresenter {
public:
    std::vector<Gameplay::StageEvents::DialogueState> shown;
    platform::Task<> ShowDialogueAsync(const Gameplay::StageEvents::DialogueState& dialogueState,
                                       platform::CancellationToken) override {
        shown.push_back(dialogueState);
        return platform::CompletedTask();
    }
};

// Serves the fixed events of a stage as they are configured, marked inserted.
class FakeStageEventFactory : public IStageEventFactory {
public:
    explicit FakeStageEventFactory(std::vector<Config::FixedStageEvent> fixed) : fixed_(std::move(fixed)) {}
    std::vector<Gameplay::StageEvents::Data> GetStageEvents(int32_t currentStage, int32_t) override {
        for (const auto& event : fixed_) {
            if (event.stage != currentStage) continue;
            return {Gameplay::StageEvents::Data(event.eventEventType, event.specialIndices, true)};
        }
        return {};
    }

private:
    std::vector<Config::FixedStageEvent> fixed_;
};

// Installs a scripted state in every slot of both sets, all writing to one log. Scripts are
// looked up by slot name ("ExecutingStageEventState", "Player.EndTurnState"...); a slot
// without one only records.
std::shared_ptr<FakeStateLog> InstallFakeStateSets(
    std::unordered_map<std::string, FakeStateScript> scripts = {});

}  // namespace Game
