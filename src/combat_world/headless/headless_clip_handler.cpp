/*
 * Plays a clip by waiting its delay and then making the one call on the world's machine or combat
 * screen that fits its type. PlayAsync opens a record in played_ and awaits Dispatch, which
 * unpacks the payload into a typed clip and drives the world. The helpers at the top turn a
 * missing payload, machine or screen into an exception, which travels back through PlayAsync,
 * marks the record as failed and reaches the caller.
 */
#include "combat_world/headless/headless_clip_handler.h"

#include <cmath>
#include <exception>
#include <string>

#include "combat_world/combat_world.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "run/combat_model/clips.h"

namespace Game::Headless {

namespace {

// The answer refers into the clip, so it is valid only while the clip keeps its data. A payload
// that is present but empty passes this check; it fails later, when the typed clip unpacks it.
const AnimationClip::Data& Payload(const AnimationClip& clip) {
    if (!clip.data)
        platform::Throw(
            platform::ExceptionKind::Argument,
            "The clip of kind " + std::to_string(static_cast<int32_t>(clip.type())) + " has no payload.");
    return *clip.data;
}

// Looked up when a clip needs it, so a world without a machine still plays the kinds that use
// none.
IClawMachine& MachineOf(CombatWorld& world) {
    IClawMachine* machine = world.ClawMachine();
    if (!machine)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The combat world has no claw machine.");
    return *machine;
}

ICombatView& CombatViewOf(CombatWorld& world) {
    ICombatView* view = world.CombatView();
    if (!view)
        platform::Throw(platform::ExceptionKind::InvalidOperation, "The combat world has no combat screen.");
    return *view;
}

}  // namespace

// Failed and still running clips are included, since a clip gets its record before anything else
// happens.
std::vector<AnimationClip::Type> HeadlessClipHandler::PlayedTypes() const {
    std::vector<AnimationClip::Type> out;
    out.reserve(played_.size());
    for (const auto& p : played_) out.push_back(p.clip->type());
    return out;
}

platform::Task<> HeadlessClipHandler::PlayAsync(AnimationClipPtr clip, CombatWorld& world,
                                                platform::CancellationToken token) {
    // An index and not a reference, because another clip may start during the awaits below and
    // make the vector move its elements. Clear must not run while a clip plays, as the index is
    // used again at the end.
    const size_t index = played_.size();
    played_.push_back({clip, platform::Time::frameCount(), -1, false});
    try {
        // A delay that is not a number counts as none.
        if (clip->delay > 0) co_await platform::Delay(clip->delay, token);
        // Dispatch takes the clip by reference; the shared pointer in this coroutine's frame keeps
        // it alive until the await is over.
        platform::Task<> action = Dispatch(*clip, world, token);
        co_await action;
    } catch (...) {
        // Cancellation arrives here as well, so a cancelled clip is also marked failed. The
        // rethrow skips the line that sets endFrame, which stays at -1.
        played_[index].failed = true;
        throw;
    }
    played_[index].endFrame = platform::Time::frameCount();
}

platform::Task<> HeadlessClipHandler::Dispatch(const AnimationClip& clip, CombatWorld& world,
                                               platform::CancellationToken token) {
    using Type = AnimationClip::Type;
    switch (clip.type()) {
        case Type::Interval: {
            const Clips::IntervalClip interval(Payload(clip));
            const double scale = platform::Time::timeScale();
            // Delay counts scaled time, so dividing by the scale shortens the wait twice: 1 s at
            // scale 2 waits 0.5 s of scaled time, a quarter of a real second. A scale of 0 uses
            // the plain duration and avoids a division by zero.
            co_await platform::Delay(scale > 0 ? interval.duration / scale : interval.duration, token);
            break;
        }
        case Type::DropItemToPool: {
            const Clips::DropItemToPool drop(Payload(clip));
            co_await MachineOf(world).DropItemsIntoPoolAsync(drop.items, drop.random, token);
            break;
        }
        case Type::SpawnItemsInPool: {
            const Clips::SpawnItemsToPool spawn(Payload(clip));
            co_await MachineOf(world).SpawnItemsIntoPoolAsync(spawn.items, token);
            break;
        }
        case Type::PrepareGrabber: {
            const Clips::PrepareGrabber prepare(Payload(clip));
            // Fetched before the pop, so a missing machine fails the clip while the token queue is
            // still untouched.
            IClawMachine& machine = MachineOf(world);
            co_await CombatViewOf(world).TokenQueue().PopAsync(token);
            co_await machine.PrepareNextGrabberAsync(prepare.configId, prepare.scale, token);
            break;
        }
        case Type::StartControlGrabber:
            MachineOf(world).SetActiveControlGrabber(Clips::ActiveControlGrabber(Payload(clip)).isActive);
            break;
        case Type::AddItemEffect:
            MachineOf(world).AddItemEffect(clip.sourceGuid);
            break;
        case Type::TransformItemInPool: {
            const Clips::TransformItemInPool transform(Payload(clip));
            co_await MachineOf(world).TransformItemAsync(transform.itemEntity->guid, transform.newConfigId);
            break;
        }
        case Type::ScaleItems: {
            const Clips::ScaleItems scale(Payload(clip));
            co_await MachineOf(world).ScaleItemsAsync(scale.items, scale.scale, token);
            break;
        }
        case Type::RemoveItemFromPool: {
            const Clips::RemoveItemFromPool remove(Payload(clip));
            // Not awaited: the clip ends as soon as the call returns.
            MachineOf(world).RemoveItem(remove.guid, remove.isSteal, token);
            break;
        }
        case Type::AddWaterToPool:
            MachineOf(world).WaterController().SetWaterLevel(Clips::AddWaterToPool(Payload(clip)).waterLevel);
            break;
        case Type::UseItem:
            co_await CombatViewOf(world).ItemQueueCollection().PopAsync(token);
            break;
        default:
            break;  // no view to drive headless
    }
}

}  // namespace Game::Headless
