#include "platform/assets/assets.h"

#include <map>
#include <utility>

#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"

namespace platform {

namespace detail {
struct AssetTable {
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<AssetLoad>> loads;
};
}  // namespace detail

namespace {

void Drop(detail::AssetLoad& load) {
    if (auto table = load.table.lock()) {
        auto it = table->loads.find({load.address, load.type});
        if (it != table->loads.end() && it->second.get() == &load) table->loads.erase(it);
    }
}

void Finish(detail::AssetLoad& load, std::exception_ptr error) {
    load.load = nullptr;
    if (error) {
        load.status = AsyncOperationStatus::Failed;
        load.error = std::move(error);
        Drop(load);  // a later request tries again; the failed handles stay failed
    } else {
        load.status = AsyncOperationStatus::Succeeded;
    }
    load.done.TrySetResult();
}

// Loads in the next frame, so that a first request never completes inside the call.
Task<> RunLoad(std::shared_ptr<detail::AssetLoad> load, AssetEntry entry, Scheduler& scheduler) {
    std::exception_ptr error;
    try {
        co_await scheduler.NextFrame(scheduler.LoopEndToken());
    } catch (...) {
        error = std::current_exception();
    }
    if (!error && load->refs <= 0) error = std::make_exception_ptr(OperationCanceled());
    if (!error) {
        try {
            load->result = load->load(entry);
            if (!load->result)
                Throw(ExceptionKind::InvalidOperation,
                      "The asset at address " + entry.address + " loaded as nothing.");
        } catch (...) {
            load->result.reset();
            error = std::current_exception();
        }
    }
    Finish(*load, std::move(error));
}

}  // namespace

void ReleaseAssetLoad(const std::shared_ptr<detail::AssetLoad>& load) {
    if (!load || load->refs <= 0) return;
    if (--load->refs > 0) return;
    Drop(*load);
    load->result.reset();  // unloaded
}

Assets::Assets(FrameLoop& loop) : loop_(loop), table_(std::make_shared<detail::AssetTable>()) {}

Assets::~Assets() {
    // The loop goes: what it loaded goes with it, whoever still holds a handle.
    for (auto& [key, load] : table_->loads) load->result.reset();
}

Assets& Assets::Main() {
    return FrameLoop::Main().Service<Assets>();
}

std::shared_ptr<detail::AssetLoad> Assets::Acquire(
    const std::string& address, std::type_index type,
    std::function<std::shared_ptr<const void>(const AssetEntry&)> loadFn) {
    if (auto it = table_->loads.find({address, type}); it != table_->loads.end()) {
        ++it->second->refs;
        return it->second;
    }
    auto load = std::make_shared<detail::AssetLoad>();
    load->address = address;
    load->type = type;
    load->refs = 1;
    load->table = table_;
    auto entry = loop_.Service<AssetCatalogue>().Find(address);
    if (!entry) {
        Finish(*load,
               std::make_exception_ptr(Exception("Invalid key: no asset at address \"" + address + "\"",
                                                 ExceptionKind::KeyNotFound)));
        return load;
    }
    load->load = std::move(loadFn);
    table_->loads[{address, type}] = load;
    RunLoad(load, std::move(*entry), loop_.GetScheduler()).Forget();
    return load;
}

size_t Assets::LoadedCount() const {
    return table_->loads.size();
}

int32_t Assets::ReferenceCount(const std::string& address) const {
    int32_t refs = 0;
    for (auto& [key, load] : table_->loads)
        if (key.first == address) refs += load->refs;
    return refs;
}

}  // namespace platform
