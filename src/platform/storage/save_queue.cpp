/*
 * Collects save requests per key, waits out a debounce, and writes the results through a
 * background worker. RequestSave keeps a serializer; when the wait ends, Fire turns it into text
 * on the queue's own thread and Hand puts it in the shared list, which Drain applies to the store
 * in batches. The per-key and group state is used without a lock, so the queue's methods belong to
 * one thread; what the worker also touches lives in shared_ under its mutex. Reads look at the
 * newest pending value first, so callers see their own saves before they are stored.
 */
#include "platform/storage/save_queue.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/worker_pool.h"

namespace platform {

// Gives the file-local coroutine below a way to the queue's Fire and Remaining. It sits outside
// the unnamed namespace, so a header can name it.
struct SaveQueueAccess {
    static void Fire(SaveQueue& q, const std::string& key) { q.Fire(key); }
    static double Remaining(SaveQueue& q, const std::string& key) { return q.Remaining(key); }
};

namespace {
// One wait per burst: a request made while it runs only moves the key's due time, and the wait
// sleeps again for what is left.
Task<> WaitThenFire(std::weak_ptr<void> alive, SaveQueue* queue, std::string key, CancellationToken token) {
    double wait = SaveQueue::kDebounceSeconds;
    for (;;) {
        try {
            co_await DelayRealtime(wait, token);
        } catch (const Exception& e) {
            if (e.IsCancellation()) co_return;
            throw;
        }
        // This must come before any use of the queue pointer: the queue may have been destroyed
        // during the sleep.
        if (alive.expired()) co_return;
        wait = SaveQueueAccess::Remaining(*queue, key);
        if (wait <= 0) break;
    }
    SaveQueueAccess::Fire(*queue, key);
}

// Folds `later` into `batch`: a key already there takes the later text (or removal) in its
// place. One commit applies the batch, so only the last change of each key matters.
template <class OpT>
void Merge(std::vector<OpT>& batch, std::vector<OpT>&& later) {
    if (batch.empty()) {
        batch = std::move(later);
        return;
    }
    // The map views the batch's keys: the batch must not move them while it is in use.
    batch.reserve(batch.size() + later.size());
    std::unordered_map<std::string_view, size_t> at;
    at.reserve(batch.capacity());
    // A batch taken over whole may hold a key twice. The map ends on the last occurrence, so a
    // later text replaces the one that would be applied last.
    for (size_t i = 0; i < batch.size(); ++i) at[batch[i].change.key] = i;
    for (auto& op : later) {
        if (auto it = at.find(op.change.key); it != at.end()) {
            // The newer number moves along with the text, so finishing the batch also marks the
            // later hand-over as done.
            batch[it->second].seq = op.seq;
            batch[it->second].change.text = std::move(op.change.text);
        } else {
            batch.push_back(std::move(op));
            // The view is taken from the stored element, since the key in op has just been moved
            // away.
            at[batch.back().change.key] = batch.size() - 1;
        }
    }
}
}  // namespace

SaveQueue::SaveQueue(ISaveDataStore& store, Executor executor)
    : store_(store), executor_(std::move(executor)), alive_(std::make_shared<Alive>(Alive{this})) {
    if (!executor_)
        executor_ = [](std::function<void()> job) { WorkerPool::Shared().Enqueue(std::move(job)); };
    onQuit_ = FrameLoop::Main().OnApplicationQuit().Subscribe([this] { FlushForQuit(); });
    // A paused (minimised, hidden) game may be killed without a quit: write everything now.
    onPause_ = FrameLoop::Main().OnApplicationPause().Subscribe([this](bool paused) {
        if (paused) Flush();
    });
}

SaveQueue::~SaveQueue() {
    Dispose();
    // From here on, a wait that wakes finds alive_ expired and returns without using the queue.
    alive_.reset();
    for (auto& [key, state] : keys_) state.debounce.Cancel();
}

SaveQueue::GroupEntry* SaveQueue::FindInGroup(const std::string& key) {
    for (auto& entry : group_)
        if (entry.key == key) return &entry;
    return nullptr;
}

// The serializer is kept, not run, so the text reflects the moment of writing rather than of the
// request. Within a group the key's latest request replaces its earlier one, and no wait starts.
void SaveQueue::RequestSave(const std::string& key, Serializer serializer) {
    if (disposed_) return;
    if (groupDepth_ > 0) {
        if (auto* entry = FindInGroup(key))
            entry->serializer = std::move(serializer);
        else
            group_.push_back(GroupEntry{key, std::move(serializer)});
        return;
    }
    auto& state = keys_[key];
    state.waiting = std::move(serializer);
    // Requests that keep arriving within the debounce keep pushing the write back, until a pause
    // or a flush.
    state.due = FrameLoop::Main().UnscaledTime() + kDebounceSeconds;
    if (state.waiter) return;
    state.waiter = true;
    // Each wait gets its own source, so a cancel aimed at an earlier wait does not reach this one.
    state.debounce = CancellationTokenSource();
    WaitThenFire(alive_, this, key, state.debounce.Token()).Forget();
}

// Zero when nothing waits lets the coroutine leave its loop; Fire then just clears the waiter
// flag.
double SaveQueue::Remaining(const std::string& key) {
    auto it = keys_.find(key);
    if (it == keys_.end() || !it->second.waiting) return 0;
    return it->second.due - FrameLoop::Main().UnscaledTime();
}

void SaveQueue::StopWaiting(KeyState& state) {
    state.waiting = nullptr;
    if (state.waiter) state.debounce.Cancel();
    // Cleared so that the next request starts a wait of its own instead of relying on the
    // cancelled one.
    state.waiter = false;
}

// None means there is nothing to hand over and the stored copy stays: the serializer threw, or the
// text exceeds the limit. Exactly 16777216 bytes still pass, one more does not.
std::optional<std::string> SaveQueue::Serialize(const std::string& key, const Serializer& serializer) {
    std::string text;
    try {
        text = serializer();
    } catch (...) {
        Console::Error("Could not save " + key + ": " + DescribeException(std::current_exception()));
        return std::nullopt;
    }
    if (text.size() > ISaveDataStore::kMaxRecordBytes) {
        // The game would refuse it on the next start; keep the stored copy instead.
        Console::Error("Could not save " + key + ": the record is " + std::to_string(text.size()) +
                       " bytes, over the limit of " + std::to_string(ISaveDataStore::kMaxRecordBytes >> 20) +
                       " MiB; the stored copy was kept.");
        return std::nullopt;
    }
    return text;
}

void SaveQueue::Fire(const std::string& key) {
    auto it = keys_.find(key);
    if (it == keys_.end()) return;
    it->second.waiter = false;
    if (!it->second.waiting) return;
    // Taken out before it runs: a serializer that requests its own key again sets a new waiting
    // save, which clearing afterwards would lose. The iterator is not used after the call either,
    // since keys_ may have changed.
    auto serializer = std::move(it->second.waiting);
    it->second.waiting = nullptr;
    auto text = Serialize(key, serializer);
    // An empty result must stop here, because a StoreChange without text means removal.
    if (!text) return;
    std::vector<StoreChange> changes;
    changes.push_back(StoreChange{key, std::move(text)});
    Hand(std::move(changes));
}

// Skips both the debounce and an open group. A save already waiting for the key is left alone and
// will be written after this one.
void SaveQueue::WriteNow(const std::string& key, std::string text) {
    if (disposed_) return;
    std::vector<StoreChange> changes;
    changes.push_back(StoreChange{key, std::move(text)});
    Hand(std::move(changes));
}

void SaveQueue::Delete(const std::string& key) {
    if (groupDepth_ > 0) {
        if (auto* entry = FindInGroup(key))
            entry->serializer = nullptr;
        else
            group_.push_back(GroupEntry{key, nullptr});
        return;
    }
    // The waiting save is dropped first; left running, it would write the record back after the
    // removal.
    StopWaiting(keys_[key]);
    std::vector<StoreChange> changes;
    changes.push_back(StoreChange{key, std::nullopt});
    Hand(std::move(changes));
}

void SaveQueue::RunInGroup(const std::function<void()>& step) {
    if (disposed_) {
        step();
        return;
    }
    if (groupDepth_ > 0) {
        // Joins the outermost group: its end hands everything over.
        ++groupDepth_;
        try {
            step();
        } catch (...) {
            // The inner group's entries stay in the list. If the outer step catches the exception
            // they are still handed over; if it escapes the outermost step, all are dropped.
            --groupDepth_;
            throw;
        }
        --groupDepth_;
        return;
    }
    groupDepth_ = 1;
    try {
        step();
    } catch (...) {
        // Nothing is handed; the slots keep their records for their next save.
        groupDepth_ = 0;
        group_.clear();
        throw;
    }
    groupDepth_ = 0;
    // The depth is back to zero and the list emptied before any serializer runs, so a request made
    // by one takes the normal debounced path instead of changing the list being walked.
    auto entries = std::move(group_);
    group_.clear();
    std::vector<StoreChange> changes;
    changes.reserve(entries.size());
    for (auto& entry : entries) {
        // The group's request takes over a save of the key still waiting out its debounce.
        StopWaiting(keys_[entry.key]);
        if (!entry.serializer) {
            changes.push_back(StoreChange{entry.key, std::nullopt});
        } else if (auto text = Serialize(entry.key, entry.serializer)) {
            // A record that fails to serialize is left out, and the rest of the group still goes.
            changes.push_back(StoreChange{entry.key, std::move(text)});
        }
    }
    if (!changes.empty()) Hand(std::move(changes));
}

void SaveQueue::Hand(std::vector<StoreChange> changes) {
    bool start = false;
    {
        // One lock covers the whole list, so the worker cannot take half of a group: its changes
        // reach the store in one batch.
        std::lock_guard lock(shared_->mutex);
        for (auto& change : changes) {
            auto& state = keys_[change.key];
            uint64_t seq = nextSeq_++;
            state.handedSeq = seq;
            // Copied before the change moves away, so Read can answer with it until the store has
            // it.
            state.handedText = change.text;
            shared_->ops.push_back(Op{seq, std::move(change)});
        }
        if (!shared_->running) {
            shared_->running = true;
            start = true;
        }
    }
    // Started after the lock is released, because an executor that runs the job at once would lock
    // the same mutex in Drain.
    if (start) StartWorker();
}

void SaveQueue::StartWorker() {
    // The job holds the shared state by ownership but the store by plain pointer, so the store
    // must outlive the worker's run.
    executor_([shared = shared_, store = &store_] { Drain(shared, store); });
}

void SaveQueue::Drain(std::shared_ptr<Shared> shared, ISaveDataStore* store) {
    for (;;) {
        std::vector<Op> batch;
        {
            std::lock_guard lock(shared->mutex);
            const bool retry = std::exchange(shared->retry, false) && !shared->failed.empty();
            // After a failure with nothing new queued, the worker stops here instead of hammering
            // a broken store. The running flag falls under the same lock that Hand takes, so an
            // operation added later starts a new worker.
            if (shared->ops.empty() && !retry) {
                shared->running = false;
                shared->idle.notify_all();
                return;
            }
            // A failed batch goes first: everything in it was handed over before.
            batch = std::move(shared->failed);
            shared->failed.clear();
            Merge(batch, std::move(shared->ops));
            shared->ops.clear();
        }
        std::vector<StoreChange> changes;
        changes.reserve(batch.size());
        uint64_t last = 0;
        for (auto& op : batch) {
            // Merging can put a newer number early in the batch, so the last element need not hold
            // the largest.
            last = std::max(last, op.seq);
            changes.push_back(std::move(op.change));
        }
        std::string error;
        try {
            // Runs without the lock, so saves and reads can go on during a slow write. The store
            // gets a read-only view, which lets a failed batch take its changes back.
            store->Apply(changes);
        } catch (...) {
            error = DescribeException(std::current_exception());
        }
        std::lock_guard lock(shared->mutex);
        if (error.empty()) {
            shared->doneSeq = std::max(shared->doneSeq, last);
            shared->lastError.clear();
            shared->failing = false;
            continue;
        }
        // The first failure of a streak is said; a medium that stays broken (a read-only file, a
        // lock held) would say it again at every save, so the rest are counted.
        ++shared->failedWrites;
        if (!std::exchange(shared->failing, true))
            for (const auto& change : changes)
                Console::Error("Could not " + std::string(change.text ? "save " : "delete ") + change.key +
                               ": " + error);
        // Kept whole and in order; it is tried again with the next hand-over or flush.
        for (size_t i = 0; i < batch.size(); ++i) batch[i].change = std::move(changes[i]);
        shared->failed = std::move(batch);
        shared->lastError = error;
    }
}

// Zero means never handed over. A key handed as 7 is in flight while doneSeq is 5, including after
// a failed write; failed changes lead the next batch, so doneSeq cannot pass them unwritten.
bool SaveQueue::InFlight(const KeyState& state) {
    if (state.handedSeq == 0) return false;
    std::lock_guard lock(shared_->mutex);
    return shared_->doneSeq < state.handedSeq;
}

// Looks from newest to oldest: the open group, the waiting save, the handed text, then the store.
// A pending save answers without running its serializer.
bool SaveQueue::Has(const std::string& key) {
    if (groupDepth_ > 0)
        if (auto* entry = FindInGroup(key)) return static_cast<bool>(entry->serializer);
    auto it = keys_.find(key);
    if (it != keys_.end()) {
        if (it->second.waiting) return true;
        if (InFlight(it->second)) return it->second.handedText.has_value();
    }
    return store_.Has(key);
}

std::optional<std::string> SaveQueue::Read(const std::string& key) {
    if (groupDepth_ > 0)
        if (auto* entry = FindInGroup(key)) {
            if (!entry->serializer) return std::nullopt;
            return entry->serializer();
        }
    auto it = keys_.find(key);
    if (it != keys_.end()) {
        // Builds the text on the spot and leaves the save waiting. Here an exception from the
        // serializer reaches the caller.
        if (it->second.waiting) return it->second.waiting();
        if (InFlight(it->second)) return it->second.handedText;
    }
    return store_.Read(key);
}

bool SaveQueue::Flush() {
    std::vector<std::string> waiting;
    // Keys are gathered first because firing runs serializers, which may add to keys_ during the
    // walk.
    for (auto& [key, state] : keys_)
        if (state.waiting) waiting.push_back(key);
    const uint64_t before = nextSeq_;
    for (const auto& key : waiting) {
        auto& state = keys_[key];
        if (state.waiter) state.debounce.Cancel();
        Fire(key);
    }
    bool start = false;
    {
        std::lock_guard lock(shared_->mutex);
        // A hand-over made here already tries the kept batch: one attempt per flush.
        if (nextSeq_ == before && !shared_->failed.empty()) {
            shared_->retry = true;
            if (!shared_->running) {
                shared_->running = true;
                start = true;
            }
        }
    }
    if (start) StartWorker();
    std::unique_lock lock(shared_->mutex);
    // Blocks until the worker is done, so the executor must run jobs at once or on another thread;
    // one that queued them for this thread would never finish.
    shared_->idle.wait(lock, [&] { return !shared_->running && shared_->ops.empty(); });
    return shared_->failed.empty();
}

bool SaveQueue::FlushForQuit() {
    // The first result is kept, so a repeated call returns it without flushing again.
    if (!quitFlushed_) quitFlushed_ = Flush();
    return *quitFlushed_;
}

void SaveQueue::Dispose() {
    if (disposed_) return;
    Flush();
    disposed_ = true;
    onQuit_.Dispose();
    onPause_.Dispose();
}

size_t SaveQueue::WaitingCount() const {
    size_t n = 0;
    for (const auto& [key, state] : keys_) n += state.waiting != nullptr;
    return n;
}

size_t SaveQueue::UnwrittenCount() const {
    std::lock_guard lock(shared_->mutex);
    // Each key in both lists counts once: failed A and B with queued A and C give 3.
    size_t n = shared_->failed.size();
    for (const auto& op : shared_->ops)
        n += std::none_of(shared_->failed.begin(), shared_->failed.end(),
                          [&](const Op& f) { return f.change.key == op.change.key; });
    return n;
}

size_t SaveQueue::FailedWriteCount() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->failedWrites;
}

std::string SaveQueue::LastError() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lastError;
}

}  // namespace platform
