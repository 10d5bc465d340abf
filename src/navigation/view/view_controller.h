#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/class_name.h"
#include "core/result.h"
#include "core/singletons/mono_singleton.h"
#include "kit/resources/i_resource_allocator.h"
#include "kit/resources/resource_container.h"
#include "kit/resources/resource_manager.h"
#include "kit/resources/resource_time_manager.h"
#include "navigation/asset_collection.h"
#include "navigation/i_view_state.h"
#include "navigation/view/base_view.h"
#include "platform/assets/asset_reference.h"
#include "platform/collections/ordered_map.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/event.h"
#include "platform/exception.h"
#include "platform/frame_loop.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate_async.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/frame_stream.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"
#include "platform/ui/rect_transform.h"
#include "run/services/ports/view_controller.h"

namespace Quendar::Navigation::View {

// The layouts of the views by index, read once when the controller starts.
template <class TEnum>
using BaseViewAssetCollection = BaseAssetCollection<TEnum>;

// One step of the history: the view and the state it was last switched to with.
template <class TEnum>
struct ViewStack {
    TEnum viewIndex{};
    std::shared_ptr<IViewState> viewState;
};

// Keeps one full-screen view current and switches between views by index, with a history for
// going back. Views load on their first request from the collection's layouts, stay inactive
// while not current, and go after their time-to-live while neither current nor reserved.
// `TSelf` is the closing class (the scene singleton's type).
template <class TSelf, class TView, class TEnum>
class ViewController : public Core::MonoSingleton<TSelf>,
                       public ResourceManagement::IResourceContainer<TEnum> {
public:
    using Stack = ViewStack<TEnum>;

    platform::GameObject* overlayAnchorParent = nullptr;
    platform::GameObject* worldSpaceAnchorParent = nullptr;

    TView* CurrentView() const noexcept { return _currentView; }
    // Only while a view is current: before the first switch there is no index to give.
    TEnum CurrentViewIndex() const {
        if (!_currentView)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "The view controller has no current view.");
        return _currentView->ViewIndex();
    }
    const std::vector<Stack>& ViewStacks() const noexcept { return _viewStack; }
    // The time manager's entry of an index, for diagnostics; false when it is not tracked.
    bool TryGetTimeEntry(TEnum index, float& time, uint8_t& reserved) {
        return _timeManager && _timeManager->TryGetEntry(index, time, reserved);
    }

    // Builds both managers and starts the once-a-second time-to-live tick; nothing is preloaded.
    platform::Task<Core::Result<>> InitializeAsync(const BaseAssetCollection<TEnum>& viewAssetCollection,
                                                   platform::CancellationToken = {}) {
        _timeManager = std::make_unique<ResourceManagement::ResourceTimeManager<TEnum>>(*this);
        platform::OrderedMap<TEnum, platform::AssetReference<platform::GameObject>> references;
        for (const auto& [index, address] : viewAssetCollection.collection) {
            references.insert_or_assign(index, platform::AssetReference<platform::GameObject>{address});
            _addresses[index] = address;
        }
        _resourceManager =
            std::make_unique<ResourceManagement::SceneObjectResourceManager<TEnum>>(references);
        _tick = std::make_unique<platform::FrameStream>(platform::FrameStream::Interval(1));
        _lastTick = platform::FrameLoop::Main().UnscaledTime();
        _tickSubscription = _tick->Subscribe([this] { CheckTTl(); });
        co_return Core::Result<>::Ok();
    }

    platform::Task<> SwitchViewAsync(TEnum viewIndex, std::shared_ptr<IViewState> viewState,
                                     platform::CancellationToken token = {}) {
        RequireInitialized();
        TView* view = co_await GetOrLoadView(viewIndex, token);
        // Without a view there is nothing to set up: fail before the current view or the stack change.
        if (!view) platform::Throw(platform::ExceptionKind::NullReference, NotFound(viewIndex));
        co_await ProtectedSwitchView(view, viewIndex, std::move(viewState), token);
    }

    platform::Task<> BackToPreviousViewAsync(platform::CancellationToken token = {}) {
        RequireInitialized();
        if (_viewStack.size() < 2) {
            platform::Console::Warning("There is no view to go back to.");
            co_return;
        }
        _viewStack.pop_back();
        if (_currentView) _timeManager->StopReserve(_currentView->ViewIndex());
        Stack target = _viewStack.back();
        TView* view = co_await GetOrLoadView(target.viewIndex, token);
        if (!view) platform::Throw(platform::ExceptionKind::NullReference, NotFound(target.viewIndex));
        Reserve(target.viewIndex);
        co_await ProtectedBackToPreviousViewAsync(token, view, target);
    }

    // The view of an index, loaded when needed, as T (null when it is another type); every view
    // handed out is reserved once more. `blockTarget` has no effect.
    template <class T>
    platform::Task<T*> GetViewAsync(TEnum index, bool blockTarget = true,
                                    platform::CancellationToken token = {}) {
        (void)blockTarget;
        if (TView* view = Find(index)) {
            Reserve(index);
            co_return dynamic_cast<T*>(view);
        }
        RequireInitialized();
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {token, this->GetDestroyCancellationToken()});
        (void)co_await LoadAsync(index, linked.Token());
        TView* view = Find(index);
        if (!view) co_return nullptr;
        Reserve(index);
        co_return dynamic_cast<T*>(view);
    }

    // The loaded view of an index as T; never loads or reserves. A view of another type is a
    // conversion error.
    template <class T>
    bool TryGetView(TEnum index, T*& value) {
        value = nullptr;
        TView* view = Find(index);
        if (!view) return false;
        value = dynamic_cast<T*>(view);
        if (!value)
            platform::Throw(platform::ExceptionKind::InvalidCast,
                            "The view " + platform::EnumName(index) + " is not a " + Core::ClassName<T>());
        return true;
    }

    platform::Task<> Preload(TEnum viewIndex) {
        if (Find(viewIndex) || _loadOps.count(viewIndex)) co_return;
        RequireInitialized();
        (void)co_await LoadAsync(viewIndex, {});
    }

    void Reserve(TEnum index) {
        if (_timeManager) _timeManager->Reserve(index);
    }

    // Stores a state on the index's stack entry without showing anything; false when none.
    bool SetState(TEnum viewIndex, std::shared_ptr<IViewState> viewViewState) {
        if (!_currentView) return false;
        if (IsSameView(viewIndex)) {
            _viewStack.back().viewState = std::move(viewViewState);
            return true;
        }
        for (auto it = _viewStack.rbegin(); it != _viewStack.rend(); ++it)
            if (it->viewIndex == viewIndex) {
                it->viewState = std::move(viewViewState);
                return true;
            }
        return false;
    }

    bool IsSameView(TEnum viewIndex) const { return _currentView && _currentView->ViewIndex() == viewIndex; }

    // Called by the time manager once the entry is gone; the stack entry stays, so a later switch
    // or back step loads a new instance.
    void ReleaseResource(TEnum viewIndex) override {
        TView* view = Find(viewIndex);
        if (!view) return;
        view->gameObject().SetActive(false);
        if (auto* allocator = dynamic_cast<ResourceManagement::IResourceAllocatorLocation*>(view))
            allocator->ReleaseAllocator();
        platform::GameObject::Destroy(&view->gameObject());
        _resourceManager->ReleaseReference(viewIndex);
        _dicView.erase(viewIndex);
    }

    ResourceManagement::TimeType GetTimeType(TEnum) override { return ResourceManagement::TimeType::Short; }

    // Whether an index is loaded (for diagnostics and tests).
    bool IsLoaded(TEnum index) const { return Find(index) != nullptr; }

    // A copy holds the anchors only; it is initialised on its own.
    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<TSelf>();
        copy->overlayAnchorParent = overlayAnchorParent;
        copy->worldSpaceAnchorParent = worldSpaceAnchorParent;
        return copy;
    }
    void RemapReferences(const platform::CloneMap& map) override {
        if (overlayAnchorParent) overlayAnchorParent = map.Map(overlayAnchorParent);
        if (worldSpaceAnchorParent) worldSpaceAnchorParent = map.Map(worldSpaceAnchorParent);
    }

protected:
    void OnDestroy() override {
        _tickSubscription.Dispose();
        _tick.reset();
        for (auto& [index, entry] : _dicView)
            if (!entry.alive.expired() && entry.view->IsAlive()) entry.view->Dispose();
        if (_resourceManager) _resourceManager->Dispose();
        if (_timeManager) _timeManager->Dispose();
        Core::MonoSingleton<TSelf>::OnDestroy();
    }

private:
    struct Loaded {
        TView* view = nullptr;
        std::weak_ptr<platform::Component> alive;
    };

    TView* Find(TEnum index) const {
        auto it = _dicView.find(index);
        if (it == _dicView.end() || it->second.alive.expired() || !it->second.view->IsAlive()) return nullptr;
        return it->second.view;
    }

    // Switching or loading before the start-up's InitializeAsync is a wiring fault, not a crash.
    void RequireInitialized() const {
        if (!_timeManager || !_resourceManager)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "The view controller is not initialised.");
    }

    static std::string NotFound(TEnum index) { return "View " + platform::EnumName(index) + " not found"; }

    static platform::Task<> AllocateLogged(ResourceManagement::IResourceAllocatorLocation* allocator) {
        try {
            (void)co_await allocator->Allocate();
        } catch (...) {
            platform::Console::Exception(std::current_exception());
        }
    }
    static void StartAllocate(TView* view) {
        if (auto* allocator = dynamic_cast<ResourceManagement::IResourceAllocatorLocation*>(view))
            AllocateLogged(allocator).Forget();
    }
    static void DisableAllocator(TView* view) {
        if (auto* allocator = dynamic_cast<ResourceManagement::IResourceAllocatorLocation*>(view))
            allocator->DisableAllocator();
    }

    platform::Task<> ProtectedSwitchView(TView* view, TEnum viewIndex, std::shared_ptr<IViewState> viewState,
                                         platform::CancellationToken token) {
        if (!_currentView) {
            _currentView = view;
            StartAllocate(view);
            AddViewState(viewIndex, viewState);
            co_await view->SetupAsync(viewState, token);
            view->gameObject().SetActive(true);
            co_await view->ShowAsync(token);
            co_return;
        }
        if (IsSameView(viewIndex)) {
            if (!_currentView->canTransitionToSelf) co_return;
            _viewStack.back().viewState = viewState;
            co_await _currentView->RefreshAsync(viewState, token);
            co_return;
        }
        AddViewState(viewIndex, viewState);
        TView* previous = _currentView;
        DisableAllocator(previous);
        TView* next = Find(viewIndex);
        if (!next) platform::Throw(platform::ExceptionKind::NullReference, NotFound(viewIndex));
        _currentView = next;
        StartAllocate(next);
        co_await next->SetupAsync(viewState, token);
        co_await previous->HideAsync(token);
        previous->gameObject().SetActive(false);
        next->gameObject().SetActive(true);
        co_await next->ShowAsync(token);
    }

    platform::Task<> ProtectedBackToPreviousViewAsync(platform::CancellationToken token, TView* target,
                                                      Stack entry) {
        TView* current = _currentView;
        if (current) DisableAllocator(current);
        StartAllocate(target);
        co_await platform::NextFrame(token);
        co_await target->SetupAsync(entry.viewState, token);
        if (current) {
            co_await current->HideAsync(token);
            current->gameObject().SetActive(false);
        }
        target->gameObject().SetActive(true);
        co_await target->ShowAsync(token);
        _currentView = target;
    }

    // The stack is the path from the first view to the current one without repeats.
    void AddViewState(TEnum viewIndex, std::shared_ptr<IViewState> viewState) {
        for (size_t p = 0; p < _viewStack.size(); ++p)
            if (_viewStack[p].viewIndex == viewIndex) {
                _viewStack.resize(p + 1);
                _viewStack[p].viewState = std::move(viewState);
                return;
            }
        _viewStack.push_back({viewIndex, std::move(viewState)});
    }

    platform::Task<TView*> GetOrLoadView(TEnum index, platform::CancellationToken token) {
        if (TView* view = Find(index)) co_return view;
        const bool loaded = co_await LoadAsync(index, token);
        TView* view = loaded ? Find(index) : nullptr;
        if (!view) platform::Console::Error(NotFound(index));
        co_return view;
    }

    // One load per index at a time: later requests wait frame by frame for the first.
    platform::Task<bool> LoadAsync(TEnum index, platform::CancellationToken token) {
        if (Find(index)) co_return true;
        if (_loadOps.count(index)) {
            co_await platform::WaitUntil([this, index] { return Find(index) || !_loadOps.count(index); },
                                         token);
            co_return true;
        }
        _loadOps.insert(index);
        try {
            const bool result = co_await LoadOps(index, token);
            _loadOps.erase(index);
            co_return result;
        } catch (...) {
            _loadOps.erase(index);
            throw;
        }
    }

    platform::Task<bool> LoadOps(TEnum index, platform::CancellationToken token) {
        // Named here: the asset map's own miss does not say which view it was asked for.
        if (!_addresses.count(index))
            platform::Throw(platform::ExceptionKind::KeyNotFound,
                            "The view collection has no row for " + platform::EnumName(index) + ".");
        std::shared_ptr<const platform::GameObject> asset =
            co_await _resourceManager->GetReferenceAsync(index);
        const TView* model = asset ? asset->GetComponent<TView>() : nullptr;
        if (!model) {
            _resourceManager->ReleaseReference(index);
            platform::Throw(platform::ExceptionKind::InvalidCast,
                            "The layout " + AddressOf(index) + " has no " + Core::ClassName<TView>() + ".");
        }
        platform::GameObject* parent = model->renderMode == RenderMode::ScreenSpaceOverlay
                                           ? overlayAnchorParent
                                           : worldSpaceAnchorParent;
        std::vector<platform::GameObject*> made;
        try {
            made = co_await platform::InstantiateAsync(asset.get(), parent, {}, {});
        } catch (...) {
            _resourceManager->ReleaseReference(index);
            throw;
        }
        platform::GameObject* object = made.front();
        // Placed by the layout's own rectangle, not by where the copy was made.
        if (auto* rect = platform::AsRect(&object->transform()))
            if (const auto* source = platform::AsRect(&asset->transform()))
                rect->SetAnchoredPosition3D(source->anchoredPosition3D());
        TView* view = object->GetComponent<TView>();
        object->SetName(platform::EnumName(index));
        _dicView[index] = Loaded{view, view->weak_from_this()};
        object->SetActive(false);
        co_await platform::NextFrame();
        (void)co_await view->InitializeAsync(token);
        _timeManager->Add(index, this->GetTimeType(index));
        co_return true;
    }

    std::string AddressOf(TEnum index) const {
        auto it = _addresses.find(index);
        return it == _addresses.end() ? platform::EnumName(index) : it->second;
    }

    // Hidden views age by the real time since the previous tick, so the time-to-live is seconds.
    void CheckTTl() {
        const double now = platform::FrameLoop::Main().UnscaledTime();
        const auto elapsed = static_cast<float>(now - _lastTick);
        _lastTick = now;
        if (!_currentView || !_timeManager) return;
        _timeManager->Update(_currentView->ViewIndex(), elapsed);
    }

    std::map<TEnum, Loaded> _dicView;
    std::set<TEnum> _loadOps;
    std::map<TEnum, std::string> _addresses;
    TView* _currentView = nullptr;
    std::vector<Stack> _viewStack;
    std::unique_ptr<ResourceManagement::SceneObjectResourceManager<TEnum>> _resourceManager;
    std::unique_ptr<ResourceManagement::ResourceTimeManager<TEnum>> _timeManager;
    std::unique_ptr<platform::FrameStream> _tick;
    platform::Subscription _tickSubscription;
    double _lastTick = 0;
};

}  // namespace Quendar::Navigation::View

namespace Game::Navigation::View {

using ViewAssetCollection = Quendar::Navigation::BaseAssetCollection<ViewIndex>;
// The collection file of the game's views (data/Navigation/views.json).
inline constexpr const char* kViewCollectionAsset = "Navigation/views";

// A history step as the game names it; the controller keeps the library's entries.
struct ViewStack {
    ViewIndex viewIndex = ViewIndex::Empty;
    std::shared_ptr<Quendar::Navigation::IViewState> viewState;
};

// The game's view controller over its views and indices, and the meta game's view port: a switch
// from the meta game completes once the view is shown, a get hands out the game's view.
class ViewController final
    : public Quendar::Navigation::View::ViewController<ViewController, BaseView, ViewIndex>,
      public GameSystem::IViewController {
public:
    using Base = Quendar::Navigation::View::ViewController<ViewController, BaseView, ViewIndex>;
    using Base::GetViewAsync;

    bool Compare(ViewIndex a, ViewIndex b) override { return a == b; }

    platform::Task<> SwitchViewAsync(ViewIndex viewIndex,
                                     std::shared_ptr<Quendar::Navigation::IViewState> viewState,
                                     platform::CancellationToken token = {}) override {
        return Base::SwitchViewAsync(viewIndex, std::move(viewState), std::move(token));
    }
    platform::Task<std::shared_ptr<GameSystem::IView>> GetViewAsync(
        ViewIndex index, bool blockTarget, platform::CancellationToken token) override;
    using Base::TryGetView;
    ViewIndex CurrentViewIndex() const override { return Base::CurrentViewIndex(); }
    bool TryGetView(ViewIndex index, std::shared_ptr<GameSystem::IView>& view) const override;
    bool IsSameView(ViewIndex index) const override { return Base::IsSameView(index); }
    bool SetState(ViewIndex index, std::shared_ptr<GameSystem::IViewStateBase> state) override {
        return Base::SetState(index, std::move(state));
    }
    platform::Task<> BackToPreviousViewAsync(platform::CancellationToken token = {}) override {
        return Base::BackToPreviousViewAsync(std::move(token));
    }

    // Makes this controller the meta game's view port (in place of the headless recording one).
    void InstallAsPort();

protected:
    void OnDestroy() override;
};

}  // namespace Game::Navigation::View
