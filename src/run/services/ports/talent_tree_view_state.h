#pragma once

#include "run/services/ports/view_controller.h"

namespace Game::GameSystem::TalentTreeView {

// What the talent tree (ViewIndex::TalentTree) opens on. The footer's tab opens it without a
// talent list; every such state equals every other.
struct State : IViewStateBase {
    friend bool operator==(const State&, const State&) noexcept { return true; }
};

}  // namespace Game::GameSystem::TalentTreeView
