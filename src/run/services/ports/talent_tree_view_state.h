#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "config/values/lock_state.h"
#include "run/services/ports/view_controller.h"

namespace Game::Frontend::UI::View::TalentTrees::Models {

// One talent place of the tree: the talent's id in its table (-1 for none) and its lock state.
struct Node {
    int32_t configId = -1;
    LockState lockState = LockState::Locked;

    static Node Empty() noexcept { return {-1, LockState::Locked}; }
    friend bool operator==(const Node&, const Node&) = default;
};

// One level of the tree: its core talent, its perk (configId -1 when it has none) and its
// position, counted from 0 for the first level.
struct Level {
    Node coreTalent;
    Node perkTalent;
    int32_t level = 0;
    friend bool operator==(const Level&, const Level&) = default;
};

}  // namespace Game::Frontend::UI::View::TalentTrees::Models

namespace Game::GameSystem::TalentTreeView {

// What the talent tree (ViewIndex::TalentTree) opens on: the levels in tree order, first level
// first. The footer's tab opens it without a list; the view builds its own either way.
struct State : IViewStateBase {
    std::vector<Frontend::UI::View::TalentTrees::Models::Level> talentByLevels;

    State() = default;
    explicit State(std::vector<Frontend::UI::View::TalentTrees::Models::Level> levels)
        : talentByLevels(std::move(levels)) {}
    friend bool operator==(const State& a, const State& b) noexcept {
        return a.talentByLevels == b.talentByLevels;
    }
};

}  // namespace Game::GameSystem::TalentTreeView
