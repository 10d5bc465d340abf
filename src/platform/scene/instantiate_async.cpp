#include "platform/scene/instantiate_async.h"

#include <memory>

#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/completion_source.h"

namespace platform {

Task<std::vector<GameObject*>> InstantiateAsync(const GameObject* source, GameObject* parent,
                                                Vector3 position, Vector3 rotation, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!source) Throw(ExceptionKind::ArgumentNull, "InstantiateAsync needs a source object.");
    GameObject* copy = GameObject::Instantiate(source, parent);
    Transform& t = copy->transform();
    t.SetPosition(position);
    const float parentTurn = t.parent() ? t.parent()->worldRotationZ() : 0.0f;
    t.SetLocalEulerAngles({rotation.x, rotation.y, rotation.z - parentTurn});

    auto& loop = FrameLoop::Main();
    auto done = std::make_shared<CompletionSource<>>();
    const int64_t madeIn = loop.FrameCount();
    Subscription update = loop.On(FramePhase::Update, [done, madeIn] {
        if (FrameLoop::Main().FrameCount() > madeIn) done->TrySetResult();
    });
    CancellationRegistration canceled = token.Register([done] { done->TrySetCanceled(); });
    // The copy goes with its parent: a caller whose scene was torn down while it waited (a window
    // closed mid-drop) gets a cancellation, never a pointer to a destroyed object.
    const std::weak_ptr<GameObject> held = copy->shared_from_this();
    co_await *done;
    const auto alive = held.lock();
    if (!alive || !alive->IsAlive())
        Throw(ExceptionKind::OperationCanceled, "The copy was destroyed before it was handed over.");
    co_return std::vector<GameObject*>{copy};
}

}  // namespace platform
