#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/observers/data_broadcaster.h"

namespace Quendar::Core::Observer {

// Broadcasters by path, so publishers and subscribers that share only a path can meet.
// Broadcasters are made on demand and never removed. Main thread only.
class DataObserverManager {
public:
    static DataBroadcaster<std::any>& GetObservable(const std::string& path);
    // Broadcasts on the path's broadcaster when there is one; otherwise nothing is made.
    static void Broadcast(const std::string& path, const std::any& value);
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    template <class T>
    static DataBroadcaster<T>& GetObservable(
        const std::string& path,
        std::map<std::string, std::unique_ptr<DataBroadcaster<T>>, std::less<>>& map) {
        auto& slot = map[path];
        if (!slot) slot = std::make_unique<DataBroadcaster<T>>();
        return *slot;
    }
    static std::map<std::string, std::unique_ptr<DataBroadcaster<std::any>>, std::less<>>& Observers();
};

}  // namespace Quendar::Core::Observer
