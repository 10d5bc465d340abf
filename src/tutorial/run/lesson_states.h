#pragma once

#include <cstdint>
#include <memory>

#include "platform/math/vector.h"
#include "run/entities/item_entity.h"
#include "tutorial/run/tutorial_state.h"

namespace Game::Gameplay::Modes::Tutorials {

// The tutorial battle's entry: the lesson while BattleMechanics is unfinished, else an ordinary
// round at once.
class StartCombatState final : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    explicit StartCombatState(AsyncHierarchyStateMachine* root) : AsyncHierarchyStateMachine(root) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// The lesson's first round in place of the ordinary round states: 82/82 enemies, claw 1, the four
// fixed items, round 0 and the enemies' intents, then the combat screen.
class PrepareTutorial final : public TutorialState {
public:
    static constexpr float kEnemyHealth = 82;
    struct FixedItem {
        int32_t configId;
        platform::Vector2 position;
    };
    static constexpr FixedItem kItems[] = {
        {1020, {-0.55f, -3.95f}}, {1020, {0.36f, -3.95f}}, {1019, {3.45f, -3.8f}}, {1019, {2.5f, -3.8f}}};

    PrepareTutorial(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : TutorialState(root, data, world) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// The drag lesson: a swipe hint over the pool until the player has moved the claw past the middle.
class TutorialMovingClaw final : public Quendar::Core::AsyncHierarchyStateMachine {
public:
    TutorialMovingClaw(AsyncHierarchyStateMachine* root, ICombatWorld& world)
        : AsyncHierarchyStateMachine(root), _world(world) {}

    // The step as it is built now, from the pool's rectangle as laid out (tests and the gallery).
    GameSystem::TutorialProvider BuildStep();

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    ICombatWorld& _world;
};

// The grab lesson: the grab button pressed (or its highlighted area tapped), then every grabbed
// item used at once.
class TutorialGrabbingItem final : public TutorialState {
public:
    static constexpr double kItemWaitSeconds = 3;

    TutorialGrabbingItem(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : TutorialState(root, data, world) {}

    GameSystem::TutorialProvider BuildStep();

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;

private:
    platform::Task<> GrabAndUseAsync(platform::CancellationToken overlayToken);
    platform::CancellationToken stateToken_;
};

// A scripted enemy turn: every living enemy carries out the intents it showed; no death check.
class EnemyActing final : public TutorialState {
public:
    EnemyActing(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : TutorialState(root, data, world) {}

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// Fresh intents, then the overlay points at the enemy in board slot 1 and its intent row.
class TutorialEnemyIntent final : public TutorialState {
public:
    static constexpr int32_t kBoardSlot = 1;

    TutorialEnemyIntent(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : TutorialState(root, data, world) {}

    // Fails with "The tutorial needs an enemy in board slot 1" when the slot holds none.
    GameSystem::TutorialProvider BuildStep();

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// The overlay points at the pool's shield area, then the defense loop starts.
class TutorialGainingBlock final : public TutorialState {
public:
    TutorialGainingBlock(AsyncHierarchyStateMachine* root, BaseGameplayModeData& data, ICombatWorld& world)
        : TutorialState(root, data, world) {}

    GameSystem::TutorialProvider BuildStep();

protected:
    platform::Task<> EnteringAsync(Quendar::Core::IContext* context,
                                   platform::CancellationToken token) override;
};

// Uses the items of one grab as they reach the queue, each in its own "using-item" scope, waiting
// at most `waitSeconds` of scaled time for each; unusable items are removed and not counted.
platform::Task<> UseGrabbedItemsAsync(BaseGameplayModeData& data, CombatWorld& world,
                                      const std::vector<std::shared_ptr<ItemEntity>>& grabbedItems,
                                      double waitSeconds, platform::CancellationToken token);

}  // namespace Game::Gameplay::Modes::Tutorials
