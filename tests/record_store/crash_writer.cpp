// The test-only writer of the crash test: saves generations of eight records into save.db in the
// folder it is given, through the game's save queue, until it is killed.
//
//   crash_writer FOLDER GENERATION kill   saves generation after generation from GENERATION on,
//                                         printing "apply" as each commit starts and "gen G" once
//                                         Flush answered that G is on disk
//   crash_writer FOLDER GENERATION term   requests one generation without waiting, prints
//                                         "requested G", and runs frames until SIGTERM ends it
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/frame_loop.h"
#include "platform/storage/save_queue.h"
#include "platform/storage/sqlite_save_data_store.h"
#include "record_text.h"

namespace {

using namespace record_store_test;

// Tells the test when each commit starts, so it can kill the writer in the middle of one. The
// SIGTERM run announces nothing: its group is handed over at once, from a worker, and a line of
// its own would race the one the test waits for.
class AnnouncingStore : public platform::ISaveDataStore {
public:
    AnnouncingStore(platform::ISaveDataStore& inner, bool announce) : inner_(inner), announce_(announce) {}
    bool Has(std::string_view key) const override { return inner_.Has(key); }
    std::optional<std::string> Read(std::string_view key) const override { return inner_.Read(key); }
    std::vector<std::string> Keys() const override { return inner_.Keys(); }
    void Apply(std::span<const platform::StoreChange> changes) override {
        if (announce_) {
            std::printf("apply\n");
            std::fflush(stdout);
        }
        inner_.Apply(changes);
    }

private:
    platform::ISaveDataStore& inner_;
    bool announce_;
};

void RequestGeneration(platform::SaveQueue& queue, int64_t generation) {
    queue.RunInGroup([&] {
        for (int k = 0; k < kGroupKeys; ++k)
            queue.RequestSave(KeyName(k), [k, generation] { return MakeRecord(k, generation); });
    });
    for (int k = kGroupKeys; k < kKeys; ++k)
        queue.RequestSave(KeyName(k), [k, generation] { return MakeRecord(k, generation); });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: crash_writer FOLDER GENERATION kill|term\n");
        return 2;
    }
    const std::string mode = argv[3];
    int64_t generation = std::atoll(argv[2]);
    platform::FrameLoop::InstallSignalHandlers();
    auto& loop = platform::FrameLoop::Main();
    platform::SqliteSaveDataStore file(argv[1]);
    AnnouncingStore store(file, mode != "term");
    platform::SaveQueue queue(store);
    if (mode == "term") {
        RequestGeneration(queue, generation);
        std::printf("requested %lld\n", static_cast<long long>(generation));
        std::fflush(stdout);
        // Zero-length frames: the debounce never runs out, only the quit path can write.
        while (!loop.QuitRequested()) {
            loop.Step(0);
            std::this_thread::yield();
        }
        loop.RunQuitPath();
        return queue.UnwrittenCount() == 0 ? 0 : 1;
    }
    for (;; ++generation) {
        RequestGeneration(queue, generation);
        if (!queue.Flush()) return 1;
        std::printf("gen %lld\n", static_cast<long long>(generation));
        std::fflush(stdout);
    }
}
