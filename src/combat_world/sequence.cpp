#include "combat_world/sequence.h"

#include <exception>
#include <utility>

#include "combat_world/clip_handler.h"
#include "combat_world/combat_world.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/tasks/when_all.h"

namespace Game {

namespace {

// A handler that throws before making its task still fails only that clip's task.
platform::Task<> StartClip(const AnimationClipPtr& clip, CombatWorld& world,
                           platform::CancellationToken token) {
    IClipHandler* handler = world.Settings().clipHandler.get();
    if (!handler)
        return platform::FromException(std::make_exception_ptr(platform::Exception(
            "The combat world has no clip handler.", platform::ExceptionKind::InvalidOperation)));
    try {
        return handler->PlayAsync(clip, world, std::move(token));
    } catch (...) {
        return platform::FromException(std::current_exception());
    }
}

// A clip nobody waits for: its cancellation is its own business, any other failure is logged.
platform::Task<> RunUnawaited(platform::Task<> task) {
    try {
        co_await task;
    } catch (...) {
        auto error = std::current_exception();
        if (!platform::IsCancellation(error)) platform::Console::Exception(error);
    }
}

}  // namespace

void Sequence::AppendClip(AnimationClipPtr clip) {
    clip->queueMode = AnimationClip::QueueMode::Append;
    _clipQueue.push_back(std::move(clip));
}

void Sequence::JoinClip(AnimationClipPtr clip) {
    clip->queueMode = AnimationClip::QueueMode::Join;
    _clipQueue.push_back(std::move(clip));
}

platform::Task<> Sequence::Play(CombatWorld& world, platform::CancellationToken cancellationToken) {
    // While a play runs a second one changes nothing: replacing the token source here would leave
    // the running clips out of reach of Dispose.
    if (_clipQueue.empty() || isActive_) return platform::CompletedTask();
    isDone = false;
    groups_.clear();
    groups_.reserve(_clipQueue.size());
    int32_t group = -1;
    for (const auto& clip : _clipQueue) {
        if (clip->queueMode == AnimationClip::QueueMode::Append) ++group;
        groups_.push_back(group);
    }
    _visualizerTokenSource.emplace(
        platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken}));
    return Playing(world, _visualizerTokenSource->Token());
}

platform::Task<> Sequence::Playing(CombatWorld& world, platform::CancellationToken token) {
    isActive_ = true;
    const size_t count = _clipQueue.size();
    size_t next = 0;
    int32_t t = 0;
    std::vector<platform::Task<>> held;
    while (true) {
        // Leading Join clips (group -1) play with group 0; every later pass is one group.
        size_t end = next;
        while (end < count && groups_[end] <= t) ++end;
        for (size_t i = next; i < end; ++i) {
            const AnimationClipPtr& clip = _clipQueue[i];
            platform::Task<> task = StartClip(clip, world, token);
            if (clip->isAwait) {
                held.push_back(std::move(task));
            } else {
                RunUnawaited(std::move(task)).Forget();
            }
        }
        next = end;
        platform::Task<> pass = platform::WhenAll(std::move(held));
        held.clear();
        co_await pass;
        if (next >= count) break;
        ++t;
    }
    isDone = true;
    isActive_ = false;
}

platform::Task<> Sequence::Play(AnimationClipPtr clip, CombatWorld& world,
                                platform::CancellationToken cancellationToken) {
    platform::Task<> task = StartClip(clip, world, std::move(cancellationToken));
    co_await task;
}

void Sequence::Dispose() {
    if (!_visualizerTokenSource) return;
    _visualizerTokenSource->Cancel();
    _visualizerTokenSource->Dispose();
}

}  // namespace Game
