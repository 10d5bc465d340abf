/*
 * Sets up character skeletons in UI graphics and plays named animations on their track 0. Setup
 * looks up the configuration row, loads the skeleton data with a wait that can be cancelled, and
 * changes the graphic only once the data is there. The animation calls need a graphic whose
 * animation state exists, and they report back through GetCurrentEntry.
 */
#include "widgets/skeleton_animation_utils.h"

#include <string>

#include "config/loader/loader.h"
#include "config/tables/battle/character_animation_config.h"
#include "kit/addresses/resource_utils.h"
#include "platform/assets/assets.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_data.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/completion_source.h"

namespace Game::Widgets {

namespace {
// Signals the waiter once the load ends, whether it succeeded or failed. Both arguments are taken
// by value, so they stay alive in the coroutine after a cancelled caller has gone.
platform::Task<> WhenLoaded(platform::AssetHandle<platform::SkeletonData> handle,
                            std::shared_ptr<platform::CompletionSource<>> waiter) {
    try {
        co_await handle;
    } catch (...) {
        // Read again through the handle by the waiting call.
    }
    // The waiter may already be cancelled, so this is a try: the first outcome stands.
    waiter->TrySetResult();
}
}  // namespace

void SkeletonAnimationUtils::Initialize(platform::SkeletonGraphic& graphic) {
    graphic.Initialize(true);
    graphic.SetSlotsToSetupPose();
    graphic.SetMaterialDirty();
}

// The graphic is held by reference across the wait, so it must outlive the task.
platform::Task<Quendar::Core::Result<bool>> SkeletonAnimationUtils::SetupCharacterGraphicAsync(
    platform::SkeletonGraphic& graphic, int32_t id, platform::CancellationToken cancellationToken) {
    const auto table = Config::Loader::CharacterAnimationConfig();
    const Config::CharacterAnimationRecord* record = table ? table->Records().Find(id) : nullptr;
    if (!record) co_return Quendar::Core::Result<bool>::Err();
    // Copied before the wait, so nothing afterwards reads the record.
    const std::string skin = record->skinPrefix;
    // Never released: a character's skeleton stays loaded for the process.
    auto handle = platform::Assets::LoadAsync<platform::SkeletonData>(
        ResourceUtils::GetCharacterSkeletonAddress(record->resourcePrefix));
    // A load that is already done skips the wait below, so without this check a cancelled token
    // would go unnoticed. The load itself has been started by now.
    cancellationToken.ThrowIfCancellationRequested();
    if (!handle.IsDone()) {
        // The load goes on after a cancellation; only this wait ends.
        auto waiter = std::make_shared<platform::CompletionSource<>>();
        WhenLoaded(handle, waiter).Forget();
        // Must stay in scope during the wait, since it links the token to the waiter.
        platform::CancellationRegistration cancelled =
            cancellationToken.Register([waiter] { waiter->TrySetCanceled(); });
        co_await *waiter;
    }
    // A failed load throws here, before the graphic is touched, so it keeps its previous content.
    auto data = handle.Result();
    graphic.Clear();
    graphic.SetSkeletonData(std::move(data));
    // The order matters: the skeleton is built from the new data first, then takes its skin, and
    // the slots return to the setup pose last so that they pick up that skin's attachments.
    graphic.Initialize(true);
    graphic.SetSkin(skin);
    graphic.SetSlotsToSetupPose();
    graphic.SetMaterialDirty();
    co_return Quendar::Core::Result<bool>::Ok(true);
}

SkeletonAnimationUtils::TrackEntryPtr SkeletonAnimationUtils::SetAnimation(platform::SkeletonGraphic& graphic,
                                                                           Name name, bool loop) {
    graphic.skeleton().AnimationStateOrThrow().SetAnimation(0, platform::EnumName(name), loop);
    return GetCurrentEntry(graphic);
}

SkeletonAnimationUtils::TrackEntryPtr SkeletonAnimationUtils::SetAnimation(platform::SkeletonGraphic& graphic,
                                                                           ActorState::Emotion emotion,
                                                                           bool loop) {
    if (emotion != ActorState::Emotion::Normal) {
        const std::string name = platform::EnumName(emotion);
        // Looked up first because a skeleton may lack the emotion; control then falls through to
        // Idle.
        if (graphic.skeleton().FindAnimation(name)) {
            graphic.skeleton().AnimationStateOrThrow().SetAnimation(0, name, loop);
            return GetCurrentEntry(graphic);
        }
    }
    return SetAnimation(graphic, Name::Idle, loop);
}

SkeletonAnimationUtils::TrackEntryPtr SkeletonAnimationUtils::AddAnimation(platform::SkeletonGraphic& graphic,
                                                                           Name name, bool loop,
                                                                           float delay) {
    graphic.skeleton().AnimationStateOrThrow().AddAnimation(0, platform::EnumName(name), loop, delay);
    return GetCurrentEntry(graphic);
}

SkeletonAnimationUtils::TrackEntryPtr SkeletonAnimationUtils::GetCurrentEntry(
    const platform::SkeletonGraphic& graphic) {
    // Without an animation state the result is null, whereas the setters above throw.
    const auto* state = graphic.animationState();
    return state ? state->GetCurrent(0) : nullptr;
}

}  // namespace Game::Widgets
