#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/event.h"
#include "platform/storage/save_data_store.h"
#include "platform/tasks/cancellation.h"

namespace platform {

// Debounced, ordered saving into a save-data store.
//
// A save request waits 0.1 s of unscaled time (so a paused game still saves); each further
// request of the same key restarts the wait. When the wait ends, the record's text is made on
// the main thread and only the text goes to the worker, which writes one record after another.
// Delete cancels a waiting save and is queued behind any write of the key already handed over,
// so the key stays deleted. Reads answer from the newest request (a waiting save is serialised
// on the spot). The application's quit path (also reached from SIGINT/SIGTERM) flushes every
// waiting save and waits for the worker.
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

    void RequestSave(const std::string& key, Serializer serializer);
    // A serialised record larger than ISaveDataStore::kMaxRecordBytes is not written: the error
    // is logged and the stored copy stays as it was.
    //
    // Writes `text` now (in order with every other write), without waiting out a debounce. It is
    // not held to the record limit: it keeps aside a copy of text the store already held.
    void WriteNow(const std::string& key, std::string text);
    void Delete(const std::string& key);

    // The newest requested state of `key`. Raise the IO exception when the store fails.
    bool Has(const std::string& key);
    std::optional<std::string> Read(const std::string& key);

    // Serialises every waiting save now and blocks until the worker has written everything.
    void Flush();
    // Flush, then ignore further requests.
    void Dispose();

    size_t WaitingCount() const;
    ISaveDataStore& Store() noexcept { return store_; }

private:
    struct Op {
        uint64_t seq;
        std::string key;
        std::optional<std::string> text;  // none: remove the key
    };
    struct Shared {
        std::mutex mutex;
        std::condition_variable idle;
        std::deque<Op> ops;
        bool running = false;
        uint64_t doneSeq = 0;
    };
    struct KeyState {
        Serializer waiting;
        CancellationTokenSource debounce;
        uint64_t handedSeq = 0;                 // the newest op of this key given to the worker
        std::optional<std::string> handedText;  // its text (none: a delete)
    };
    struct Alive {
        SaveQueue* queue;
    };

    static void Drain(std::shared_ptr<Shared> shared, ISaveDataStore* store);
    friend struct SaveQueueAccess;
    void Fire(const std::string& key);
    void Hand(const std::string& key, std::optional<std::string> text);
    // True when the worker has not yet finished the newest op handed for `state`.
    bool InFlight(const KeyState& state);

    ISaveDataStore& store_;
    Executor executor_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::shared_ptr<Alive> alive_;
    std::unordered_map<std::string, KeyState> keys_;
    uint64_t nextSeq_ = 1;
    bool disposed_ = false;
    Subscription onQuit_;
};

}  // namespace platform
