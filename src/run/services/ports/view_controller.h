#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::GameSystem {

// The menu views, by the index they are switched to with (navigation's ViewIndex is this one).
enum class ViewIndex : int32_t {
    Empty = 0,
    StageEvent = 1,
    Combat = 2,
    Equipment = 3,
    Campaign = 4,
    TalentTree = 5,
    AscendEquipment = 6,
    Shop = 7,
    Class = 8,
    Authentication = 9,
};
ENUM_NAMES(ViewIndex, Empty, StageEvent, Combat, Equipment, Campaign, TalentTree, AscendEquipment, Shop,
           Class, Authentication)

// What a view is switched to with; each view with parameters defines its own.
class IViewStateBase {
public:
    virtual ~IViewStateBase() = default;
};

// A loaded view as the meta game reaches it; each view the meta game refreshes derives its own.
class IView {
public:
    virtual ~IView() = default;
};

// The view stack (ViewController).
class IViewController {
public:
    static constexpr std::string_view kPortName = "ViewController";
    virtual ~IViewController() = default;
    // Completes once the view is shown.
    virtual platform::Task<> SwitchViewAsync(ViewIndex index, std::shared_ptr<IViewStateBase> state,
                                             platform::CancellationToken token) = 0;
    // The loaded view of an index (waiting for it to load when `blockTarget`); null when there is none.
    virtual platform::Task<std::shared_ptr<IView>> GetViewAsync(ViewIndex index, bool blockTarget,
                                                                platform::CancellationToken token) = 0;
    // The current view's index; an invalid-operation error while no view is current.
    virtual ViewIndex CurrentViewIndex() const = 0;
    // The loaded view of an index, never loading it; false (and null) when there is none.
    virtual bool TryGetView(ViewIndex index, std::shared_ptr<IView>& view) const = 0;
    // True when a view is current and it is the index's.
    virtual bool IsSameView(ViewIndex index) const = 0;
    // Replaces the stored state of the index's entry on the back stack; false when it has none.
    virtual bool SetState(ViewIndex index, std::shared_ptr<IViewStateBase> state) = 0;
    // Drops the top entry and shows the one below it.
    virtual platform::Task<> BackToPreviousViewAsync(platform::CancellationToken token) = 0;
};

// Completes at once; records each switch and hands out the views it was given.
class RecordingViewController final : public IViewController {
public:
    std::vector<std::pair<ViewIndex, std::shared_ptr<IViewStateBase>>> switched;
    std::map<ViewIndex, std::shared_ptr<IView>> views;

    platform::Task<> SwitchViewAsync(ViewIndex index, std::shared_ptr<IViewStateBase> state,
                                     platform::CancellationToken) override {
        switched.emplace_back(index, std::move(state));
        co_return;
    }
    platform::Task<std::shared_ptr<IView>> GetViewAsync(ViewIndex index, bool,
                                                        platform::CancellationToken) override {
        auto it = views.find(index);
        co_return it == views.end() ? nullptr : it->second;
    }
    // The last switch's index is the current one; a back step returns to the one before it.
    ViewIndex CurrentViewIndex() const override {
        if (switched.empty())
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "The view controller has no current view.");
        return switched.back().first;
    }
    bool TryGetView(ViewIndex index, std::shared_ptr<IView>& view) const override {
        auto it = views.find(index);
        view = it == views.end() ? nullptr : it->second;
        return view != nullptr;
    }
    bool IsSameView(ViewIndex index) const override {
        return !switched.empty() && switched.back().first == index;
    }
    bool SetState(ViewIndex index, std::shared_ptr<IViewStateBase> state) override {
        for (auto it = switched.rbegin(); it != switched.rend(); ++it)
            if (it->first == index) {
                it->second = std::move(state);
                return true;
            }
        return false;
    }
    int32_t backs = 0;
    platform::Task<> BackToPreviousViewAsync(platform::CancellationToken) override {
        ++backs;
        if (switched.size() >= 2) switched.pop_back();
        co_return;
    }
};

}  // namespace Game::GameSystem
