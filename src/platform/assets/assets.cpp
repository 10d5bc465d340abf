/*
 * Loads assets by address with reference counts, normally one frame after the request. Acquire
 * shares one AssetLoad per address and type, and StartUnshared makes one for a single request;
 * both hand it to RunLoad, which waits for the next frame and calls RunNow, unless
 * CompleteAssetLoadNow ran it first. Finish is the one place that sets the final status and wakes
 * the waiters. ReleaseAssetLoad takes a count back and, at zero, drops the load from the table and
 * lets go of the result.
 */
#include "platform/assets/assets.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

#include "platform/assets/invalid_key_exception.h"
#include "platform/frame_loop.h"
#include "platform/tasks/scheduler.h"

namespace platform {

namespace detail {
struct AssetTable {
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<AssetLoad>> loads;
    // Loads shared with no other request, so the loop's end can unload them too.
    std::vector<std::weak_ptr<AssetLoad>> unshared;
};

std::string AssetTypeName(std::type_index type) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is freed below; free accepts the null of
    // a failure.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string raw = status == 0 && name ? name : type.name();
    std::free(name);
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        // platform::AssetEntry becomes platform.AssetEntry.
        if (raw[i] == ':' && i + 1 < raw.size() && raw[i + 1] == ':') {
            text += '.';
            ++i;
        } else {
            text += raw[i];
        }
    }
    return text;
}
}  // namespace detail

namespace {

void Drop(detail::AssetLoad& load) {
    if (auto table = load.table.lock()) {
        auto it = table->loads.find({load.address, load.type});
        // A failed load leaves the table early, and a new request may have taken its key since;
        // without the pointer check, releasing the old handle would remove the new load.
        if (it != table->loads.end() && it->second.get() == &load) table->loads.erase(it);
    }
}

void Finish(detail::AssetLoad& load, std::exception_ptr error) {
    // Lets go of whatever the load function captured.
    load.load = nullptr;
    if (error) {
        load.status = AsyncOperationStatus::Failed;
        load.error = std::move(error);
        Drop(load);  // a later request tries again; the failed handles stay failed
    } else {
        load.status = AsyncOperationStatus::Succeeded;
    }
    // Comes after the status and error are set, as a resumed waiter reads them straight away.
    load.done.TrySetResult();
}

// Runs the load function of a pending load and finishes it.
void RunNow(const std::shared_ptr<detail::AssetLoad>& load) {
    std::exception_ptr error;
    // Released before its frame came: it ends as canceled and the load function is not run.
    if (load->refs <= 0) error = std::make_exception_ptr(OperationCanceled());
    if (!error) {
        auto produce = std::move(load->load);
        load->load = nullptr;
        load->running = true;
        try {
            load->result = produce();
            if (!load->result)
                Throw(ExceptionKind::InvalidOperation,
                      "The asset at address " + load->address + " loaded as nothing.");
        } catch (...) {
            load->result.reset();
            error = std::current_exception();
        }
        load->running = false;
    }
    Finish(*load, std::move(error));
}

// Loads in the next frame, so that a first request never completes inside the call; a load that
// WaitForCompletion ran meanwhile is left as it is.
Task<> RunLoad(std::shared_ptr<detail::AssetLoad> load, Scheduler& scheduler) {
    std::exception_ptr error;
    try {
        co_await scheduler.NextFrame(scheduler.LoopEndToken());
    } catch (...) {
        error = std::current_exception();
    }
    if (load->status != AsyncOperationStatus::None) co_return;
    if (error) {
        Finish(*load, std::move(error));
        co_return;
    }
    RunNow(load);
}

}  // namespace

namespace detail {
void CompleteAssetLoadNow(const std::shared_ptr<AssetLoad>& load) {
    if (load->status != AsyncOperationStatus::None) return;
    if (load->running)
        Throw(ExceptionKind::InvalidOperation,
              "The load of the asset at address " + load->address + " waits for itself.");
    RunNow(load);
}
}  // namespace detail

void ReleaseAssetLoad(const std::shared_ptr<detail::AssetLoad>& load) {
    if (!load || load->refs <= 0) return;
    if (--load->refs > 0) return;
    // Dropped even while pending, so the next request starts a fresh load; RunNow then finds refs
    // at 0 for this one.
    Drop(*load);
    load->result.reset();  // unloaded
}

Assets::Assets(FrameLoop& loop) : loop_(loop), table_(std::make_shared<detail::AssetTable>()) {}

Assets::~Assets() {
    // The loop goes: what it loaded goes with it, whoever still holds a handle.
    for (auto& weak : table_->unshared)
        if (auto load = weak.lock()) load->result.reset();
    // Handles may keep the AssetLoad alive, but Result gives null for a loaded asset from here on.
    for (auto& [key, load] : table_->loads) load->result.reset();
}

Assets& Assets::Main() {
    return FrameLoop::Main().Service<Assets>();
}

std::shared_ptr<detail::AssetLoad> Assets::Acquire(
    const std::string& address, std::type_index type,
    std::function<std::shared_ptr<const void>(const AssetEntry&)> loadFn) {
    if (auto it = table_->loads.find({address, type}); it != table_->loads.end()) {
        // The first request's load function serves this one too; the new loadFn is not used.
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
        // An unknown address fails inside the call and does not enter the table.
        Finish(*load, std::make_exception_ptr(InvalidKeyException(address)));
        return load;
    }
    // The entry is held by the function, so a Register before the next frame does not change this
    // load.
    load->load = [loadFn = std::move(loadFn), entry = std::move(*entry)] { return loadFn(entry); };
    table_->loads[{address, type}] = load;
    RunLoad(load, loop_.GetScheduler()).Forget();
    return load;
}

std::shared_ptr<detail::AssetLoad> Assets::StartUnshared(
    const std::string& name, std::type_index type, std::function<std::shared_ptr<const void>()> produce) {
    auto load = std::make_shared<detail::AssetLoad>();
    load->address = name;
    load->type = type;
    load->refs = 1;
    load->load = std::move(produce);
    // Clears out loads whose handles are gone, so the list does not grow with each request.
    std::erase_if(table_->unshared, [](const std::weak_ptr<detail::AssetLoad>& w) { return w.expired(); });
    table_->unshared.push_back(load);
    RunLoad(load, loop_.GetScheduler()).Forget();
    return load;
}

AssetHandle<ResourceLocationList> Assets::Locations(const std::string& label,
                                                    std::function<bool(std::string_view)> loadsAsType) {
    AssetCatalogue* catalogue = &loop_.Service<AssetCatalogue>();
    return Start<ResourceLocationList>(
        "locations of " + label, [catalogue, label, loadsAsType = std::move(loadsAsType)] {
            auto list = std::make_shared<ResourceLocationList>();
            // Read when the load runs, so addresses labelled before then are included.
            for (const auto& address : catalogue->AddressesWithLabel(label)) {
                auto entry = catalogue->Find(address);
                // A labelled address without an entry is skipped; with no loadsAsType, entries of
                // any type are kept.
                if (!entry || (loadsAsType && !loadsAsType(entry->type))) continue;
                list->push_back({entry->address, entry->file, entry->type});
            }
            return std::shared_ptr<const ResourceLocationList>(std::move(list));
        });
}

size_t Assets::LoadedCount() const {
    // Pending loads count too, unshared ones do not.
    return table_->loads.size();
}

int32_t Assets::ReferenceCount(const std::string& address) const {
    int32_t refs = 0;
    // An address held twice as one type and once as another gives 3.
    for (auto& [key, load] : table_->loads)
        if (key.first == address) refs += load->refs;
    return refs;
}

}  // namespace platform
