#include "platform/storage/save_queue.h"

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/worker_pool.h"

namespace platform {

struct SaveQueueAccess {
    static void Fire(SaveQueue& q, const std::string& key) { q.Fire(key); }
};

namespace {
Task<> WaitThenFire(std::weak_ptr<void> alive, SaveQueue* queue, std::string key, CancellationToken token) {
    try {
        co_await DelayRealtime(SaveQueue::kDebounceSeconds, token);
    } catch (const Exception& e) {
        if (e.IsCancellation()) co_return;
        throw;
    }
    if (alive.expired()) co_return;
    SaveQueueAccess::Fire(*queue, key);
}
}  // namespace

SaveQueue::SaveQueue(ISaveDataStore& store, Executor executor)
    : store_(store), executor_(std::move(executor)), alive_(std::make_shared<Alive>(Alive{this})) {
    if (!executor_)
        executor_ = [](std::function<void()> job) { WorkerPool::Shared().Enqueue(std::move(job)); };
    onQuit_ = FrameLoop::Main().OnApplicationQuit().Subscribe([this] { Flush(); });
}

SaveQueue::~SaveQueue() {
    Dispose();
    alive_.reset();
    for (auto& [key, state] : keys_) state.debounce.Cancel();
}

void SaveQueue::RequestSave(const std::string& key, Serializer serializer) {
    if (disposed_) return;
    auto& state = keys_[key];
    state.waiting = std::move(serializer);
    state.debounce.Cancel();
    state.debounce = CancellationTokenSource();
    WaitThenFire(alive_, this, key, state.debounce.Token()).Forget();
}

void SaveQueue::Fire(const std::string& key) {
    auto it = keys_.find(key);
    if (it == keys_.end() || !it->second.waiting) return;
    auto serializer = std::move(it->second.waiting);
    it->second.waiting = nullptr;
    std::string text;
    try {
        text = serializer();
    } catch (...) {
        Console::Error("Could not save " + key + ": " + DescribeException(std::current_exception()));
        return;
    }
    if (text.size() > ISaveDataStore::kMaxRecordBytes) {
        // The game would refuse it on the next start; keep the stored copy instead.
        Console::Error("Could not save " + key + ": the record is " + std::to_string(text.size()) +
                       " bytes, over the limit of " + std::to_string(ISaveDataStore::kMaxRecordBytes >> 20) +
                       " MiB; the stored copy was kept.");
        return;
    }
    Hand(key, std::move(text));
}

void SaveQueue::WriteNow(const std::string& key, std::string text) {
    if (disposed_) return;
    Hand(key, std::move(text));
}

void SaveQueue::Delete(const std::string& key) {
    auto& state = keys_[key];
    state.waiting = nullptr;
    state.debounce.Cancel();
    Hand(key, std::nullopt);
}

void SaveQueue::Hand(const std::string& key, std::optional<std::string> text) {
    auto& state = keys_[key];
    uint64_t seq = nextSeq_++;
    state.handedSeq = seq;
    state.handedText = text;
    bool start = false;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->ops.push_back(Op{seq, key, std::move(text)});
        if (!shared_->running) {
            shared_->running = true;
            start = true;
        }
    }
    if (start) executor_([shared = shared_, store = &store_] { Drain(shared, store); });
}

void SaveQueue::Drain(std::shared_ptr<Shared> shared, ISaveDataStore* store) {
    for (;;) {
        Op op;
        {
            std::lock_guard lock(shared->mutex);
            if (shared->ops.empty()) {
                shared->running = false;
                shared->idle.notify_all();
                return;
            }
            op = std::move(shared->ops.front());
            shared->ops.pop_front();
        }
        try {
            if (op.text)
                store->Write(op.key, *op.text);
            else
                store->Remove(op.key);
        } catch (...) {
            Console::Error("Could not " + std::string(op.text ? "save " : "delete ") + op.key + ": " +
                           DescribeException(std::current_exception()));
        }
        std::lock_guard lock(shared->mutex);
        shared->doneSeq = op.seq;
    }
}

bool SaveQueue::InFlight(const KeyState& state) {
    if (state.handedSeq == 0) return false;
    std::lock_guard lock(shared_->mutex);
    return shared_->doneSeq < state.handedSeq;
}

bool SaveQueue::Has(const std::string& key) {
    auto it = keys_.find(key);
    if (it != keys_.end()) {
        if (it->second.waiting) return true;
        if (InFlight(it->second)) return it->second.handedText.has_value();
    }
    return store_.Has(key);
}

std::optional<std::string> SaveQueue::Read(const std::string& key) {
    auto it = keys_.find(key);
    if (it != keys_.end()) {
        if (it->second.waiting) return it->second.waiting();
        if (InFlight(it->second)) return it->second.handedText;
    }
    return store_.Read(key);
}

void SaveQueue::Flush() {
    std::vector<std::string> waiting;
    for (auto& [key, state] : keys_)
        if (state.waiting) waiting.push_back(key);
    for (const auto& key : waiting) {
        keys_[key].debounce.Cancel();
        Fire(key);
    }
    std::unique_lock lock(shared_->mutex);
    shared_->idle.wait(lock, [&] { return !shared_->running && shared_->ops.empty(); });
}

void SaveQueue::Dispose() {
    if (disposed_) return;
    Flush();
    disposed_ = true;
    onQuit_.Dispose();
}

size_t SaveQueue::WaitingCount() const {
    size_t n = 0;
    for (const auto& [key, state] : keys_) n += state.waiting != nullptr;
    return n;
}

}  // namespace platform
