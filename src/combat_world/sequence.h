#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "run/combat_model/animation_clip.h"

namespace Game {

class CombatWorld;

// Plays a recorded clip list group by group: an Append clip opens a group, a Join clip plays with
// the clip before it, and the next group starts when every awaited clip of the current one is
// done. Each clip goes to the world's clip handler. The sequence must outlive its play.
class Sequence {
public:
    Sequence() = default;
    explicit Sequence(std::vector<AnimationClipPtr> clips) : _clipQueue(std::move(clips)) {}
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    void AppendClip(AnimationClipPtr clip);
    void JoinClip(AnimationClipPtr clip);

    // Completes at once, changing nothing, for an empty sequence or while a play runs. A failed or
    // cancelled awaited clip ends the play with its failure and leaves IsActive set, isDone clear.
    platform::Task<> Play(CombatWorld& world, platform::CancellationToken cancellationToken);
    // One clip on its own; its failure passes to the caller.
    static platform::Task<> Play(AnimationClipPtr clip, CombatWorld& world,
                                 platform::CancellationToken cancellationToken);

    // Marks the sequence inactive; the clips in flight go on.
    void PauseSequence() noexcept { isActive_ = false; }
    // Cancels the clips of the current play, if one has started.
    void Dispose();

    bool IsActive() const noexcept { return isActive_; }
    double Duration() const noexcept { return _duration; }
    // The group of each clip, as the last Play built them.
    const std::vector<int32_t>& Groups() const noexcept { return groups_; }
    size_t Count() const noexcept { return _clipQueue.size(); }

    bool isDone = false;

private:
    platform::Task<> Playing(CombatWorld& world, platform::CancellationToken token);

    std::vector<AnimationClipPtr> _clipQueue;
    float _duration = 0;
    std::optional<platform::CancellationTokenSource> _visualizerTokenSource;
    std::vector<int32_t> groups_;
    bool isActive_ = false;
};

}  // namespace Game
