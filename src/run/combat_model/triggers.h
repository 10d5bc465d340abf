/*
 * Names every trigger as a position in a tree. The top level is numbered directly, and each lower
 * id is made by indexing its parent with a zero-based child number, all at compile time. Changing
 * a parent's number or index therefore changes every id beneath it, and an index must be used once
 * only within its group, or two triggers become equal. A parent also has to be declared above the
 * group that indexes it.
 */
#pragma once

#include "core/state_machine/id.h"

namespace Game {

// The run's trigger ids: each group is the children of one id of its parent group.
struct Triggers {
    using ID = Quendar::Core::NestedEnum::ID;

    static constexpr ID GameStart = ID(1);
    static constexpr ID GameWin = ID(2);
    static constexpr ID GameLose = ID(3);
    static constexpr ID StageEvent = ID(4);
    static constexpr ID Combat = ID(5);
    static constexpr ID SelectingReward = ID(6);
    static constexpr ID PrepareCombat = ID(7);

    struct StageEvents {
        static constexpr ID NextDay = StageEvent[0];
        static constexpr ID Executing = StageEvent[1];
        static constexpr ID PickReward = StageEvent[2];
    };

    // The nested groups below index the turn and tutorial ids declared first here.
    struct Combats {
        static constexpr ID PlayerTurn = Combat[0];
        static constexpr ID EnemyTurn = Combat[1];
        static constexpr ID StartCombat = Combat[2];
        static constexpr ID NewRound = Combat[3];
        static constexpr ID Win = Combat[4];
        static constexpr ID Lose = Combat[5];
        static constexpr ID TutorialFlow = Combat[6];

        struct Player {
            static constexpr ID StartTurn = PlayerTurn[0];
            static constexpr ID DroppingItem = PlayerTurn[1];
            static constexpr ID GrabbingItem = PlayerTurn[2];
            static constexpr ID EndTurn = PlayerTurn[3];
        };
        struct Enemy {
            static constexpr ID StartTurn = EnemyTurn[0];
            static constexpr ID Acting = EnemyTurn[1];
            static constexpr ID EndTurn = EnemyTurn[2];
            static constexpr ID Spawn = EnemyTurn[3];
            static constexpr ID ShowIntent = EnemyTurn[4];
        };
        struct Tutorials {
            static constexpr ID Start = TutorialFlow[0];
            static constexpr ID Prepare = TutorialFlow[1];
            static constexpr ID TutorialMovingClaw = TutorialFlow[2];
            static constexpr ID TutorialGrabbingItem1 = TutorialFlow[3];
            static constexpr ID EnemyActing = TutorialFlow[4];
            static constexpr ID TutorialEnemyIntent = TutorialFlow[5];
            static constexpr ID TutorialGainingBlock = TutorialFlow[6];
            static constexpr ID DefenseLoop = TutorialFlow[7];

            // The deepest level. Exit, for example, is child 4 of DefenseLoop, which is child 7 of
            // TutorialFlow, child 6 of Combat, ID 5: the path 5, 6, 7, 4. PlayerTurn, EnemyTurn
            // and Lose here are separate ids that hide the Combats ones of the same name inside
            // this struct.
            struct DefenseLoops {
                static constexpr ID Start = DefenseLoop[0];
                static constexpr ID PlayerTurn = DefenseLoop[1];
                static constexpr ID EnemyTurn = DefenseLoop[2];
                static constexpr ID Lose = DefenseLoop[3];
                static constexpr ID Exit = DefenseLoop[4];
            };
        };
    };
};

}  // namespace Game
