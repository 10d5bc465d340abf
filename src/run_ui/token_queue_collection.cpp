#include "run_ui/token_queue_collection.h"

#include <algorithm>
#include <utility>

#include "kit/particles/async_effect.h"
#include "kit/particles/g_particle.h"
#include "platform/random/shared_random.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/rect_transform.h"
#include "widgets/base/particle_attractor_controller.h"
#include "widgets/ui_utils.h"

namespace Game::RunUI {

namespace {

platform::RectTransform* MapRect(const platform::CloneMap& map, platform::RectTransform* rect) {
    if (!rect) return nullptr;
    return platform::AsRect(map.Map(&rect->gameObject()));
}

platform::Vector2 XY(platform::Vector3 v) {
    return {v.x, v.y};
}

}  // namespace

TokenQueueCollectionState TokenQueueCollectionState::FromIndices(const std::vector<int32_t>& ids) {
    TokenQueueCollectionState state;
    for (const int32_t id : ids) state.items.push_back({id});
    return state;
}

void TokenQueueCollection::Start() {
    EnsureStarted();
}

void TokenQueueCollection::EnsureStarted() {
    if (queue_) return;
    platform::Vector3 start{}, end{};
    platform::RectTransform* space =
        settings.startRect ? platform::AsRect(settings.startRect->parent()) : nullptr;
    if (space) {
        using Widgets::UIUtils;
        start = UIUtils::GetLocalUIPositionFromRect(*settings.startRect, *space);
        if (settings.endRect) end = UIUtils::GetLocalUIPositionFromRect(*settings.endRect, *space);
        if (settings.dropRect)
            dropLocalPos_ = UIUtils::GetLocalUIPositionFromRect(*settings.dropRect, *space);
        if (settings.useRect) useLocalPos_ = UIUtils::GetLocalUIPositionFromRect(*settings.useRect, *space);
    }
    queue_ = std::make_unique<ElementQueue>(XY(start), XY(end), settings.config);
}

platform::Task<> TokenQueueCollection::PushItemAsync(int32_t configIndex, platform::CancellationToken token) {
    return PushItemAsync(TokenQueueElementState{configIndex}, std::move(token));
}

platform::Task<> TokenQueueCollection::PushItemAsync(TokenQueueElementState state,
                                                     platform::CancellationToken token) {
    EnsureStarted();
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const platform::CancellationToken pushToken = linked.Token();

    // Reserved by the state count: an element a cancelled push left behind is taken again.
    TokenQueueElement* element = GetElementAtIndex(static_cast<int32_t>(states_.size()));
    element->gameObject().SetActive(false);
    auto place = platform::Tweens::LocalMove(element->RectTransform(), dropLocalPos_, 0);
    // A Clear meanwhile (the battle ended) takes the element, and the push ends with nothing to
    // enter; a push stopped here leaves its element at the tail without a state.
    try {
        co_await place->AwaitCompletion(pushToken);
    } catch (...) {
        if (!Holds(element)) co_return;
        throw;
    }
    if (!Holds(element)) co_return;

    states_.push_back(state);
    const double spacing = states_.size() == 1 ? 0.0 : settings.minDurationBeforeSpawnOtherItems;
    try {
        platform::Task<> setup = platform::WhenAll(InitElementAsync(*element, state, pushToken),
                                                   platform::DelayTask(spacing, pushToken));
        co_await setup;
    } catch (...) {
        // Cleared meanwhile: the Clear took the element and its state.
        if (!Holds(element)) co_return;
        // Stopped: the element stays at the tail for the next push, without a state, so the three
        // sequences still agree.
        if (!states_.empty()) states_.pop_back();
        element->gameObject().SetActive(false);
        throw;
    }
    if (!Holds(element)) co_return;

    const int32_t degrees = platform::SharedRandom::Range(0, 360);
    element->transform().SetLocalEulerAngles({0, 0, static_cast<float>(degrees)});
    queue_->EnqueueElement(queue_->CreateEnqueueElement(element));
    co_await platform::NextFrame(pushToken);
}

platform::Task<> TokenQueueCollection::PopAsync(platform::CancellationToken token) {
    if (elements.empty()) co_return;
    EnsureStarted();
    TokenQueueElement* head = elements.front();
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {token, head->GetDestroyCancellationToken()});
    co_await UseTokenAsync(head, linked.Token());
    // The others move up under the queue's own lifetime: the used token's end must not stop them.
    platform::LogFailures(DequeueTokenAsync(head, GetDestroyCancellationToken())).Forget();
}

platform::Task<> TokenQueueCollection::UseTokenAsync(TokenQueueElement* element,
                                                     platform::CancellationToken token) {
    platform::RectTransform* rect = element->RectTransform();
    // Signed: the layout puts the use point left of the head slot.
    const float duration = (rect->localPosition().x - useLocalPos_.x) / settings.config.enqueueSpeed;
    auto sequence = platform::Tweens::Sequence();
    sequence->Append(platform::Tweens::LocalMove(rect, useLocalPos_, duration));
    sequence->Join(platform::Tweens::RotateZ(rect, settings.config.rotationAmount, duration,
                                             platform::RotateMode::FastBeyond360));
    co_await sequence->AwaitCompletion(token);
}

platform::Task<> TokenQueueCollection::DequeueTokenAsync(TokenQueueElement* element,
                                                         platform::CancellationToken token) {
    platform::LogFailures(queue_->DequeueElementAsync(token)).Forget();
    if (!states_.empty()) states_.pop_front();
    std::erase(elements, element);
    if (platform::IsAlive(element)) platform::GameObject::Destroy(&element->gameObject());
    co_return;
}

platform::Task<> TokenQueueCollection::LostAsync(platform::CancellationToken token) {
    if (elements.empty()) co_return;
    EnsureStarted();
    ElementQueue* queue = queue_.get();
    co_await platform::WaitUntil(
        [queue] { return !queue->queue.empty() && queue->queue.front()->AtFirstPosition(); }, token);
    TokenQueueElement* head = elements.front();
    auto* attractor = Widgets::ParticleAttractorController::Instance();
    auto smoke = GParticle::CreateAttachmentParticle<AsyncEffect>(kSmokePath, &attractor->transform());
    if (smoke.IsErr()) co_return;  // the pool logged it; the token stays
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {token, head->GetDestroyCancellationToken()});
    const platform::CancellationToken lossToken = linked.Token();

    platform::LogFailures(queue_->DequeueElementAsync(GetDestroyCancellationToken())).Forget();
    if (!states_.empty()) states_.pop_front();
    elements.erase(elements.begin());
    auto move = platform::Tweens::Move(&smoke.Value->transform(), head->transform().position(), 0);
    platform::LogFailures(move->AwaitCompletion(lossToken)).Forget();
    std::exception_ptr failure;
    try {
        co_await smoke.Value->Play(lossToken);
    } catch (...) {
        failure = std::current_exception();
    }
    if (platform::IsAlive(head)) platform::GameObject::Destroy(&head->gameObject());
    if (failure) std::rethrow_exception(failure);
}

bool TokenQueueCollection::Holds(const TokenQueueElement* element) const {
    // The list first: an element no longer in it may be freed already.
    return std::find(elements.begin(), elements.end(), element) != elements.end() &&
           platform::IsAlive(element);
}

void TokenQueueCollection::Clear() {
    while (!elements.empty()) {
        TokenQueueElement* head = elements.front();
        if (queue_ && !queue_->queue.empty()) queue_->queue.erase(queue_->queue.begin());
        if (!states_.empty()) states_.pop_front();
        // Off the list before it goes: destroying it ends its tweens, and a push waiting on one
        // resumes at once and must find it gone.
        elements.erase(elements.begin());
        if (platform::IsAlive(head)) platform::GameObject::Destroy(&head->gameObject());
    }
}

std::shared_ptr<platform::Component> TokenQueueCollection::Clone() const {
    auto copy = std::make_shared<TokenQueueCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->settings = settings;
    return copy;
}

void TokenQueueCollection::RemapReferences(const platform::CloneMap& map) {
    RemapCollection(map);
    elements.clear();  // tokens are the battle's, never part of a copy
    settings.dropRect = MapRect(map, settings.dropRect);
    settings.startRect = MapRect(map, settings.startRect);
    settings.endRect = MapRect(map, settings.endRect);
    settings.useRect = MapRect(map, settings.useRect);
}

}  // namespace Game::RunUI
