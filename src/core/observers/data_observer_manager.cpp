/*
 * Keeps one shared map of broadcasters by path, where GetObservable adds a missing entry and
 * Broadcast only looks one up.
 */
#include "core/observers/data_observer_manager.h"

namespace Quendar::Core::Observer {

std::map<std::string, std::unique_ptr<DataBroadcaster<std::any>>, std::less<>>&
DataObserverManager::Observers() {
    static std::map<std::string, std::unique_ptr<DataBroadcaster<std::any>>, std::less<>> observers;
    return observers;
}

DataBroadcaster<std::any>& DataObserverManager::GetObservable(const std::string& path) {
    return GetObservable(path, Observers());
}

void DataObserverManager::Broadcast(const std::string& path, const std::any& value) {
    auto& map = Observers();
    auto it = map.find(path);
    if (it != map.end()) it->second->Broadcast(value);
}

#ifndef CLAWRUN_RELEASE
void DataObserverManager::ResetForTesting() {
    // References handed out by GetObservable dangle after this; observers hold their broadcaster's
    // state weakly, so disposing one later does nothing.
    Observers().clear();
}
#endif

}  // namespace Quendar::Core::Observer
