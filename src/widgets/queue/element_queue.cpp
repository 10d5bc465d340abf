/*
 * Lines elements up in horizontal slots and tweens them there, the index in `queue` being the
 * slot. An enqueued element heads for the slot behind the last one. A dequeue drops the front
 * entry and sends the others to their new slots, under one task that ends when all their moves
 * have. StartMove builds the sequence in both cases, stores it in the element's data and has
 * arrival at slot 0 reported.
 */
#include "widgets/queue/element_queue.h"

#include <cmath>
#include <exception>
#include <utility>

#include "platform/frame_loop.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/rect_transform.h"

namespace Game {
namespace {

// The move-ups' task lists, reused: a battle moves its queues up on every use of an item.
std::vector<std::vector<platform::Task<>>>& TaskListPool() {
    // No lock guards the pool, so the queues have to be used from one thread.
    static std::vector<std::vector<platform::Task<>>> pool;
    return pool;
}

std::vector<platform::Task<>> TakeTaskList() {
    auto& pool = TaskListPool();
    if (pool.empty()) return {};
    auto list = std::move(pool.back());
    pool.pop_back();
    return list;
}

void ReturnTaskList(std::vector<platform::Task<>> list) {
    // Clearing destroys the finished tasks but keeps the vector's capacity for the next move-up.
    list.clear();
    TaskListPool().push_back(std::move(list));
}

// Awaits every move; the first failure (a cancellation, usually) is rethrown once all are done.
platform::Task<> AwaitAll(std::vector<platform::Task<>> tasks) {
    // A failure does not stop the loop, so no later move is left unawaited and the list still goes
    // back to the pool.
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await std::move(task);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    ReturnTaskList(std::move(tasks));
    if (first) std::rethrow_exception(first);
}

}  // namespace

std::string CheckElementQueueConfig(const ElementQueueConfig& config) {
    // Written as a negation so that NaN is refused too; both speeds are divisors in
    // CalculateDuration.
    if (!(config.enqueueSpeed > 0)) return "enqueueSpeed must be positive";
    if (!(config.queueUpSpeed > 0)) return "queueUpSpeed must be positive";
    return {};
}

ElementQueue::ElementQueue(platform::Vector2 startLocalPos, platform::Vector2 endLocalPos,
                           ElementQueueConfig config)
    : startLocalPos(startLocalPos), endLocalPos(endLocalPos), config(config) {}

platform::Vector3 ElementQueue::SlotPosition(size_t index) const {
    // With an end x of 100 and a spacing of 80, slot 2 lies at x 260; a negative spacing runs the
    // line the other way.
    return {endLocalPos.x + config.spacing * static_cast<float>(index), endLocalPos.y, 0};
}

ElementQueueDataPtr ElementQueue::CreateEnqueueElement(IElementQueue* element) const {
    return std::make_shared<ElementQueueData>(element, element->destroyCancellationToken());
}

float ElementQueue::CalculateDuration(platform::Vector2 start, platform::Vector2 end, float speed) {
    // Only horizontal distance counts: 300 units at speed 600 take 0.5, and a purely vertical move
    // takes 0.
    return std::fabs(end.x - start.x) / speed;
}

platform::SequencePtr ElementQueue::StartMove(const ElementQueueDataPtr& data, size_t index,
                                              float duration) const {
    platform::RectTransform* rect = data->element->RectTransform();
    auto move = platform::Tweens::LocalMove(rect, SlotPosition(index), duration);
    const float spin = config.rotationAmount;
    move->OnUpdate([rect, spin] {
        if (spin == 0) return;
        auto euler = rect->localEulerAngles();
        // Scaled by the frame time, so the turn rate does not depend on the frame rate.
        euler.z += spin * static_cast<float>(platform::Time::deltaTime());
        rect->SetLocalEulerAngles(euler);
    });
    auto sequence = platform::Tweens::Sequence();
    sequence->Append(move);
    if (index == 0) {
        // Weak, because the data owns the sequence and a strong capture in its callback would form
        // a cycle.
        std::weak_ptr<ElementQueueData> weak = data;
        sequence->OnComplete([weak] {
            if (auto d = weak.lock()) d->SetItemFirstPosition();
        });
    }
    data->sequence = sequence;
    return sequence;
}

ElementQueueDataPtr ElementQueue::EnqueueElement(ElementQueueDataPtr data) {
    // Read before push_back, so the size is the new element's slot: 0 in an empty queue.
    const size_t index = queue.size();
    const platform::Vector3 target = SlotPosition(index);
    // Timed from the start position, wherever the element actually is.
    const float duration = CalculateDuration(startLocalPos, {target.x, target.y}, config.enqueueSpeed);
    auto sequence = StartMove(data, index, duration);
    if (data->cancellationToken.CanBeCanceled()) {
        std::weak_ptr<platform::Sequence> weak = sequence;
        data->destroyLink_ = data->cancellationToken.Register([weak] {
            if (auto s = weak.lock()) s->Kill();
        });
    }
    queue.push_back(data);
    return data;
}

platform::Task<> ElementQueue::MoveQueueUpAsync(platform::CancellationToken token) {
    auto tasks = TakeTaskList();
    for (size_t i = 0; i < queue.size(); ++i) {
        const auto& data = queue[i];
        // Killed before the new move is built, so that two sequences do not pull at the same
        // position.
        if (data->sequence) data->sequence->Kill();  // where it stands
        const auto position = data->element->RectTransform()->localPosition();
        const platform::Vector3 slot = SlotPosition(i);
        const float duration =
            CalculateDuration({position.x, position.y}, {slot.x, slot.y}, config.queueUpSpeed);
        tasks.push_back(StartMove(data, i, duration)->AwaitCompletion(token));
    }
    // The sequences are already built here; the returned task only waits for them.
    return AwaitAll(std::move(tasks));
}

platform::Task<> ElementQueue::DequeueElementAsync(platform::CancellationToken token) {
    if (queue.empty()) return platform::CompletedTask();
    // The former second element now has index 0, so its new move is the one that calls
    // SetItemFirstPosition.
    queue.erase(queue.begin());
    return MoveQueueUpAsync(token);
}

void ElementQueue::Clear() {
    // Drops the queue's entries without calling Kill on their sequences.
    queue.clear();
}

}  // namespace Game
