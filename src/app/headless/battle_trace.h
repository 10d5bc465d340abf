#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "run/combat_model/animation_clip.h"

namespace Game::App::Headless {

// What a played battle leaves to compare: one line per played clip, per grab and per turn, in
// the order they happened. Nothing in it depends on the clock or on addresses, so two runs of
// one battle give one text.
class BattleTrace {
public:
    // "clip <kind> group <g> event <type> source <id> target <id> from <id> <delay> <length>" and the
    // payload: integers, floats, guids, positions, ids, item ids, texts (an enemy's intent ids), numbers
    // printed as "%.9g"; a ChangeStat clip ends with "stat <StatType>".
    void AddClip(int32_t group, const AnimationClip& clip);
    void AddGrab(int32_t claw, const std::vector<int64_t>& itemIds);
    void AddLine(std::string line) { lines_.push_back(std::move(line)); }

    const std::vector<std::string>& Lines() const noexcept { return lines_; }
    // The lines, each ended by a newline.
    std::string Text() const;

private:
    std::vector<std::string> lines_;
};

}  // namespace Game::App::Headless
