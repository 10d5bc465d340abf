/*
 * Runs a queue of item icons from drop to removal. A push creates an icon, lets it drop, carries
 * it to the start point and only then hands it to the track, which rolls it to its slot. A pop
 * waits until the head has settled, then takes it out of both lists and lets its slide-out run on
 * alone. Icons can be destroyed during any of these waits, so the code checks after resuming that
 * the icon is alive and its entry still listed.
 */
#include "widgets/item_queue_collection.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "widgets/ui_utils.h"

namespace Game::Widgets {

namespace {

// Maps through the game object and takes the rect of the result; a null reference stays null.
platform::RectTransform* MapRect(const platform::CloneMap& map, platform::RectTransform* rect) {
    if (!rect) return nullptr;
    return platform::AsRect(map.Map(&rect->gameObject()));
}

// False both when the component has been freed and when it still exists but was destroyed.
bool Alive(const std::weak_ptr<platform::Component>& weak) {
    auto self = weak.lock();
    return self && self->IsAlive();
}

}  // namespace

void ItemQueueCollection::Start() {
    EnsureStarted();
}

// Called by Start and by each push, so a push that comes before Start still finds a track. The
// existence of queue_ marks the work as done, and later calls change nothing.
void ItemQueueCollection::EnsureStarted() {
    if (queue_) return;
    platform::RectTransform* start = settings.startRect;
    // The three points are expressed in the space of startRect's parent, so they can be compared
    // and tweened between. Without a start rect or a parent they stay at zero, and the track is
    // still created.
    platform::RectTransform* space = start ? platform::AsRect(start->parent()) : nullptr;
    if (start && space) {
        startLocalPos_ = UIUtils::GetLocalUIPositionFromRect(*start, *space);
        if (settings.dropRect)
            dropLocalPos_ = UIUtils::GetLocalUIPositionFromRect(*settings.dropRect, *space);
        if (settings.endRect) endLocalPos_ = UIUtils::GetLocalUIPositionFromRect(*settings.endRect, *space);
    }
    queue_ =
        std::make_unique<ElementQueue>(platform::Vector2{startLocalPos_.x, startLocalPos_.y},
                                       platform::Vector2{endLocalPos_.x, endLocalPos_.y}, settings.config);
}

// Compares the entry pointers, not the entity ids, so two entries for the same item remain
// distinct.
bool ItemQueueCollection::Contains(const ElementQueueDataPtr& data) const {
    return std::find(datas_.begin(), datas_.end(), data) != datas_.end();
}

platform::Task<> ItemQueueCollection::PushAsync(std::shared_ptr<ItemEntity> item,
                                                platform::CancellationToken token) {
    return PushAsync(ItemQueueElementState{std::move(item)}, std::move(token));
}

platform::Task<> ItemQueueCollection::PushAsync(ItemQueueElementState state,
                                                platform::CancellationToken token) {
    if (!IsAlive()) co_return;
    EnsureStarted();
    // Either the caller's token or the destruction of this widget cancels the push.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const platform::CancellationToken pushToken = linked.Token();

    // The index is always the end of `elements`, so every push makes a new icon (never reused).
    ItemQueueElement* element = GetElementAtIndex(static_cast<int32_t>(datas_.size()));
    // Kept hidden until InitElementAsync has placed it at the drop point, so it is not seen
    // elsewhere first.
    element->gameObject().SetActive(false);
    ElementQueueDataPtr data = queue_->CreateEnqueueElement(element);
    // Must be read before the state is moved into InitElementAsync below.
    // WaitForItemStabilizedAsync finds the entry by this id.
    if (state.itemEntity) data->entityId = state.itemEntity->guid;
    // Added before the first co_await, so code that runs while this push is suspended sees the
    // icon and its entry together.
    datas_.push_back(data);

    // The raw pointer may not outlive the waits below; the weak one tells whether it can still be
    // used.
    std::weak_ptr<platform::Component> icon = element->weak_from_this();
    bool disposed = false;
    try {
        // Takes as long as the slower of the two. With the default 0.1 s, a set-up of 0.02 s is
        // held to 0.1 s, and one of 0.3 s takes 0.3 s.
        co_await platform::WhenAll(InitElementAsync(*element, std::move(state), pushToken),
                                   platform::DelayTask(settings.minDurationBeforeSpawnOtherItems, pushToken));
    } catch (const platform::OperationCanceled&) {
        // An icon disposed with the combat while it dropped ends its push quietly; the caller's
        // own cancellation still fails it.
        if (Alive(icon) || pushToken.IsCancellationRequested()) throw;
        disposed = true;
    }
    if (disposed || !Alive(icon)) co_return;

    auto carry = platform::Tweens::LocalMove(element->RectTransform(), startLocalPos_, kCarryDuration);
    co_await carry->AwaitCompletion(pushToken);
    // Both tests are needed: DequeueItemAsync drops an entry at once while its icon lives on until
    // the slide-out ends.
    if (!Alive(icon) || !Contains(data)) co_return;

    // From here the track moves the icon, so this has to follow the carry or both would set its
    // position.
    queue_->EnqueueElement(data);
    co_await platform::NextFrame(pushToken);
}

platform::Task<> ItemQueueCollection::InitElementAsync(ItemQueueElement& element, ItemQueueElementState item,
                                                       platform::CancellationToken cancellationToken) {
    // Placed at the drop point, fully visible, before the base sets it up and shows it.
    element.RectTransform()->SetLocalPosition(dropLocalPos_);
    if (element.settings.canvasGroup) element.settings.canvasGroup->SetAlpha(1);
    co_await UICollection::InitElementAsync(element, std::move(item), std::move(cancellationToken));
}

platform::Task<> ItemQueueCollection::PopAsync(platform::CancellationToken token) {
    if (elements.empty() || !IsAlive()) co_return;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The entry itself is remembered, so the check after the wait recognises this head and not
    // whichever came to the front meanwhile.
    const ElementQueueDataPtr head = datas_.empty() ? nullptr : datas_.front();
    if (!head) co_return;
    co_await WaitForItemStabilizedAsync(head->entityId, linked.Token());
    // The head left while we waited (the combat was disposed): nothing is left to remove.
    if (!IsAlive() || !Contains(head)) co_return;
    // Uses the widget's own token, so a caller that cancels after the pop has completed does not
    // cut the slide-out short.
    platform::LogFailures(DequeueItemAsync(GetDestroyCancellationToken())).Forget();
}

platform::Task<> ItemQueueCollection::WaitForItemStabilizedAsync(EntityId itemGuid,
                                                                 platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const platform::CancellationToken waitToken = linked.Token();
    double waited = 0;
    // Gives a first entry up to 3 s of frame time to arrive. After that the search below finds
    // nothing and the wait ends without an error.
    while (datas_.empty() && waited < kFirstEntryWait) {
        co_await platform::NextFrame(waitToken);
        waited += platform::Time::deltaTime();
    }
    ElementQueueDataPtr entry;
    // Searched from the back, so the newest entry wins if an id is queued twice.
    for (auto it = datas_.rbegin(); it != datas_.rend(); ++it)
        if ((*it)->entityId == itemGuid) {
            entry = *it;
            break;
        }
    if (!entry) co_return;
    std::weak_ptr<platform::Component> alive = weak_from_this();
    // A named predicate: GCC 12 destroys a temporary built inside a co_await expression twice.
    std::function<bool()> settled = [this, alive, entry] {
        // The widget is tested first because Contains reads its members. The last test ends the
        // wait for an entry that was removed before it reached the front.
        return !Alive(alive) || entry->AtFirstPosition() || !Contains(entry);
    };
    co_await platform::WaitUntil(settled, waitToken);
}

// Both lists lose their head before the first suspension, so they stay matched and a further pop
// already sees the next item.
platform::Task<> ItemQueueCollection::DequeueItemAsync(platform::CancellationToken token) {
    if (elements.empty() || datas_.empty()) co_return;
    ItemQueueElement* element = elements.front();
    elements.erase(elements.begin());
    datas_.erase(datas_.begin());
    // queue_ exists here, since an entry is only ever added after EnsureStarted has built it. The
    // slide-out and the roll of the others run together.
    co_await platform::WhenAll(DisappearItemAsync(element, token), queue_->DequeueElementAsync(token));
}

platform::Task<> ItemQueueCollection::DisappearItemAsync(ItemQueueElement* element,
                                                         platform::CancellationToken token) {
    if (!platform::IsAlive(element)) co_return;
    platform::GameObject* node = &element->gameObject();
    // Holds a failure or cancellation until the icon has been destroyed, then passes it on.
    std::exception_ptr failure;
    try {
        auto sequence = platform::Tweens::Sequence();
        if (auto* image = element->settings.image; platform::IsAlive(image)) {
            auto slide = platform::Tweens::AnchorPosX(platform::AsRect(&image->gameObject()), kSlideOutX,
                                                      settings.itemDropDuration);
            slide->SetEase(platform::Ease::OutQuad);
            // Joined, not appended, so slide and fade share the same itemDropDuration. Either part
            // is left out if its component is missing.
            sequence->Join(slide);
        }
        if (auto* group = element->settings.canvasGroup; platform::IsAlive(group)) {
            auto fade = platform::Tweens::Fade(group, 0, settings.itemDropDuration);
            fade->SetEase(platform::Ease::InSine);
            sequence->Join(fade);
        }
        sequence->SetLink(node);
        co_await sequence->AwaitCompletion(token);
    } catch (...) {
        failure = std::current_exception();
    }
    // The icon goes in every case, also when the slide-out was cancelled.
    if (platform::IsAlive(node)) platform::GameObject::Destroy(node);
    if (failure) std::rethrow_exception(failure);
}

void ItemQueueCollection::DisposeCombat() {
    while (!elements.empty()) {
        // The track may hold fewer entries than there are icons. With three icons and one on the
        // track, the first pass empties it and the other two skip this step.
        if (queue_ && !queue_->queue.empty()) queue_->queue.erase(queue_->queue.begin());
        ItemQueueElement* element = elements.front();
        if (platform::IsAlive(element)) platform::GameObject::Destroy(&element->gameObject());
        elements.erase(elements.begin());
    }
    // Pushes and pops still waiting notice this through Contains or the dead icon. The track
    // object is kept, so new pushes work afterwards.
    datas_.clear();
}

// Takes the settings only. Entries, track and computed positions are left out, so the copy builds
// its own when it starts.
std::shared_ptr<platform::Component> ItemQueueCollection::Clone() const {
    auto copy = std::make_shared<ItemQueueCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->settings = settings;
    return copy;
}

// Clone leaves the pointers on the source's nodes; here they are moved to the matching nodes of
// the copy.
void ItemQueueCollection::RemapReferences(const platform::CloneMap& map) {
    container = MapRect(map, container);
    elementPrefab = map.MapComponent(elementPrefab);
    elements.clear();  // the icons are the run's, never part of a copy
    settings.dropRect = MapRect(map, settings.dropRect);
    settings.startRect = MapRect(map, settings.startRect);
    settings.endRect = MapRect(map, settings.endRect);
}

}  // namespace Game::Widgets
