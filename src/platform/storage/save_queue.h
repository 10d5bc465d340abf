#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/event.h"
#include "platform/storage/save_data_store.h"
#include "platform/tasks/cancellation.h"

namespace platform {

// Debounced, ordered saving into a save-data store.
//
// A save request waits 0.1 s of unscaled time (so a paused game still saves); each further
// request of the same key restarts the wait. When the wait ends, the record's text is made on
// the main thread and only the text goes to the worker, which writes everything handed to it
// since its last commit in one batch (one Apply). Delete cancels a waiting save and is queued
// behind any write of the key already handed over, so the key stays deleted. Reads answer from
// the newest request (a waiting save is serialised on the spot).
//
// A save group (RunInGroup) hands every request of its step over as one batch, so related
// records land in one commit or not at all. A batch that fails is kept: reads answer from it and
// it is written again with the next hand-over and at every flush.
//
// The application's quit path (also reached from SIGINT/SIGTERM) and a pause flush every waiting
// save and wait for the worker.
class SaveQueue {
public:
    static constexpr double kDebounceSeconds = 0.1;
    using Serializer = std::function<std::string()>;
    // Runs a job off the main thread; the default is the shared worker pool.
    using Executor = std::function<void(std::function<void()>)>;

    explicit SaveQueue(ISaveDataStore& store, Executor executor = {});
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // A serialised record larger than ISaveDataStore::kMaxRecordBytes is not written: the error
    // is logged and the stored copy stays as it was.
    void RequestSave(const std::string& key, Serializer serializer);
    // Writes `text` now (in order with every other write), without waiting out a debounce. It is
    // not held to the record limit: it keeps aside a copy of text the store already held.
    void WriteNow(const std::string& key, std::string text);
    void Delete(const std::string& key);

    // Runs `step` at once. Every save request and delete it makes (nested groups join the
    // outermost one) is serialised when the outermost step returns and handed over as one batch;
    // a save of the key still waiting out its debounce is taken over. A step that throws hands
    // nothing and rethrows. The step must not wait on anything (no await can sit inside).
    void RunInGroup(const std::function<void()>& step);
    bool InGroup() const noexcept { return groupDepth_ > 0; }

    // The newest requested state of `key`. Raise the IO exception when the store fails.
    bool Has(const std::string& key);
    std::optional<std::string> Read(const std::string& key);

    // Serialises every waiting save now, writes again a batch that failed, and blocks until the
    // worker is done. Answers whether everything handed over is in the store.
    bool Flush();
    // The quit path's flush: the first call flushes, later ones answer its result.
    bool FlushForQuit();
    // Flush, then ignore further requests.
    void Dispose();

    size_t WaitingCount() const;
    // Records handed over and not yet in the store (a failed batch included), and the reason of
    // the last failure.
    size_t UnwrittenCount() const;
    // Writes that failed. The first failure after a success logs its error; later ones are
    // only counted here.
    size_t FailedWriteCount() const;
    std::string LastError() const;
    ISaveDataStore& Store() noexcept { return store_; }

private:
    struct Op {
        uint64_t seq;
        StoreChange change;
    };
    struct Shared {
        mutable std::mutex mutex;
        std::condition_variable idle;
        std::vector<Op> ops;     // handed over, not yet taken by the worker
        std::vector<Op> failed;  // the batch whose commit failed, kept for the next attempt
        bool running = false;
        bool retry = false;  // a flush asks for one more attempt of the failed batch
        uint64_t doneSeq = 0;
        std::string lastError;
        bool failing = false;     // the last attempt failed (its error was logged)
        size_t failedWrites = 0;  // attempts that failed, over the queue's life
    };
    struct KeyState {
        Serializer waiting;
        double due = 0;       // unscaled time at which the waiting save is serialised
        bool waiter = false;  // a debounce wait runs for this key
        CancellationTokenSource debounce;
        uint64_t handedSeq = 0;                 // the newest op of this key given to the worker
        std::optional<std::string> handedText;  // its text (none: a delete)
    };
    struct GroupEntry {
        std::string key;
        Serializer serializer;  // empty: a delete
    };
    struct Alive {
        SaveQueue* queue;
    };

    static void Drain(std::shared_ptr<Shared> shared, ISaveDataStore* store);
    friend struct SaveQueueAccess;
    void Fire(const std::string& key);
    double Remaining(const std::string& key);
    void StopWaiting(KeyState& state);
    // Serialises a request; none when it fails or is over the limit (logged).
    std::optional<std::string> Serialize(const std::string& key, const Serializer& serializer);
    void Hand(std::vector<StoreChange> changes);
    void StartWorker();
    // True when the worker has not yet finished the newest op handed for `state`.
    bool InFlight(const KeyState& state);
    GroupEntry* FindInGroup(const std::string& key);

    ISaveDataStore& store_;
    Executor executor_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::shared_ptr<Alive> alive_;
    std::unordered_map<std::string, KeyState> keys_;
    std::vector<GroupEntry> group_;
    int groupDepth_ = 0;
    uint64_t nextSeq_ = 1;
    bool disposed_ = false;
    std::optional<bool> quitFlushed_;
    Subscription onQuit_;
    Subscription onPause_;
};

}  // namespace platform
