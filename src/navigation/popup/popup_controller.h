#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/class_name.h"
#include "core/singletons/mono_singleton.h"
#include "kit/resources/i_resource_allocator.h"
#include "kit/resources/resource_container.h"
#include "kit/resources/resource_manager.h"
#include "kit/resources/resource_time_manager.h"
#include "navigation/asset_collection.h"
#include "navigation/popup/base_popup.h"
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
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "random/list_pool.h"
#include "run/services/ports/popup_controller.h"

namespace Quendar::Navigation::Popup {

// The layouts of the popups by index, all loaded when the controller starts.
template <class TEnum>
using BasePopupAssetCollection = BaseAssetCollection<TEnum>;

// Opens, refreshes and closes every popup: one instance per index, made on demand under the
// anchor from the collection's layouts (all loaded at start and kept), a stack of the shown ones,
// and a time-to-live on the fixed step that destroys an instance hidden (or never shown) for its
// time. `TSelf` is the closing class (the scene singleton's type).
template <class TSelf, class TView, class TEnum>
class PopupController : public Core::MonoSingleton<TSelf>,
                        public ResourceManagement::IResourceContainer<TEnum> {
public:
    using Popup = BasePopup<TEnum>;

    platform::GameObject* anchor = nullptr;

    // Builds the managers, loads every popup layout, then ages hidden popups on every fixed step
    // until `token` is cancelled (or the controller goes).
    platform::Task<> InitializeAsync(const BaseAssetCollection<TEnum>& collection,
                                     platform::CancellationToken token) {
        platform::OrderedMap<TEnum, platform::AssetReference<platform::GameObject>> references;
        for (const auto& [index, address] : collection.collection) {
            references.insert_or_assign(index, platform::AssetReference<platform::GameObject>{address});
            _addresses[index] = address;
        }
        _resourceManager =
            std::make_unique<ResourceManagement::SceneObjectResourceManager<TEnum>>(references);
        _timeManager = std::make_unique<ResourceManagement::ResourceTimeManager<TEnum>>(*this);
        co_await _resourceManager->PreloadAllReferenceAsync();
        _tick =
            platform::FrameLoop::Main().On(platform::FramePhase::FixedUpdate, [this] { UpdateTimeLive(); });
        _tickEnd = token.Register([this] { _tick.Dispose(); });
    }

    // The instance of the index, brought to the front, set up and shown; or only refreshed when it
    // is the top already.
    template <class T = TView>
    platform::Task<T*> ShowPopupAsync(TEnum index, std::shared_ptr<IPopupState> state,
                                      platform::CancellationToken token = {}) {
        RequireInitialized();
        Popup* popup = Find(index);
        if (!popup) {
            (void)co_await LoadAsync(index, token);
            popup = Find(index);
            if (!popup)
                platform::Throw(platform::ExceptionKind::KeyNotFound,
                                "Popup " + platform::EnumName(index) + " not found");
        }
        if (!this->Compare(index, GetTopPopup())) {
            popup->gameObject().SetAsLastSibling();
            std::erase(_stacks, popup);
            _stacks.push_back(popup);
            popup->gameObject().SetActive(false);
            if (auto* allocator = dynamic_cast<ResourceManagement::IResourceAllocatorLocation*>(popup))
                AllocateLogged(allocator).Forget();
            _timeManager->Reserve(index);
            _shownStates[index] = state;
            co_await popup->SetupAsync(state, token);
            popup->gameObject().SetActive(true);
            co_await popup->ShowAsync(token);
        } else {
            _shownStates[index] = state;
            co_await popup->RefreshAsync(state, token);
        }
        T* typed = dynamic_cast<T*>(popup);
        if (!typed)
            platform::Throw(platform::ExceptionKind::InvalidCast,
                            "The popup " + platform::EnumName(index) + " is not a " + Core::ClassName<T>());
        co_return typed;
    }

    platform::Task<> HidePopupAsync(TEnum index, platform::CancellationToken token = {}) {
        Popup* popup = Find(index);
        if (!popup || std::find(_stacks.begin(), _stacks.end(), popup) == _stacks.end()) co_return;
        std::erase(_stacks, popup);
        // Dropped before the hide waits: an opening during the hide keeps the state it brings.
        _shownStates.erase(index);
        co_await popup->HideAsync(token);
        // Opened again while it hid (from a button's callback, say): the new opening owns it now,
        // so it stays active, stacked and out of the time-to-live.
        if (std::find(_stacks.begin(), _stacks.end(), popup) != _stacks.end()) co_return;
        if (auto* allocator = dynamic_cast<ResourceManagement::IResourceAllocatorLocation*>(popup))
            allocator->DisableAllocator();
        _timeManager->Add(index, this->GetTimeType(index));
        popup->gameObject().SetActive(false);
    }

    // Every shown popup hides at once; the stack empties when all are done, then each entry loses
    // a reservation. A failing hide fails the whole and leaves the stack as it was.
    platform::Task<> HideAllPopupAsync(platform::CancellationToken token = {}) {
        auto lease = RandomGenerators::ListPool<platform::Task<>>::Borrow();
        auto& tasks = *lease;
        // A hide may close another popup (and so erase it from the stack) before it first waits:
        // walk a copy, and skip a popup that has left the stack by the time its turn comes.
        const std::vector<Popup*> shown = _stacks;
        for (Popup* popup : shown)
            if (std::find(_stacks.begin(), _stacks.end(), popup) != _stacks.end())
                tasks.push_back(InternalHide(popup, token));
        co_await platform::WhenAll(std::move(tasks));
        _stacks.clear();
        _shownStates.clear();
        if (_timeManager) _timeManager->FreeAll();
    }

    // The instance as T, loaded when needed but neither shown nor reserved; null when it is not a T.
    template <class T = TView>
    platform::Task<T*> GetPopupAsync(TEnum index, platform::CancellationToken token = {}) {
        if (Popup* popup = Find(index)) co_return dynamic_cast<T*>(popup);
        RequireInitialized();
        (void)co_await LoadAsync(index, token);
        co_return dynamic_cast<T*>(Find(index));
    }

    template <class T = TView>
    bool TryGetPopup(TEnum index, T*& value) {
        value = dynamic_cast<T*>(Find(index));
        return value != nullptr;
    }

    TEnum GetTopPopup() const { return _stacks.empty() ? TEnum{} : _stacks.back()->PopupIndex(); }
    // The state the popup on top was last shown or refreshed with; null when none is shown.
    std::shared_ptr<IPopupState> GetTopPopupState() const {
        if (_stacks.empty()) return nullptr;
        auto it = _shownStates.find(_stacks.back()->PopupIndex());
        return it == _shownStates.end() ? nullptr : it->second;
    }

    void ReservePopup(TEnum index) {
        if (_timeManager) _timeManager->Reserve(index);
    }
    void StopReservePopup(TEnum index, bool isFreeStack = false) {
        (void)isFreeStack;
        if (_timeManager) _timeManager->StopReserve(index);
    }

    void ReleaseResource(TEnum index) override {
        Popup* popup = Find(index);
        if (!popup) return;
        popup->gameObject().SetActive(false);
        popup->OnDispose();
        if (auto* allocator = dynamic_cast<ResourceManagement::IResourceAllocatorLocation*>(popup))
            allocator->ReleaseAllocator();
        platform::GameObject::Destroy(&popup->gameObject());
        _resourceManager->ReleaseReference(index);
        _popupDictionary.erase(index);
    }

    virtual int32_t ToIndex(TEnum type) = 0;
    virtual TEnum FromIndex(int32_t key) = 0;
    virtual int32_t Count() = 0;

    // A copy holds the anchor only; it is initialised on its own.
    std::shared_ptr<platform::Component> Clone() const override {
        auto copy = std::make_shared<TSelf>();
        copy->anchor = anchor;
        return copy;
    }
    void RemapReferences(const platform::CloneMap& map) override {
        if (anchor) anchor = map.Map(anchor);
    }

    // Diagnostics and tests.
    bool IsLoaded(TEnum index) const { return Find(index) != nullptr; }
    std::vector<TEnum> StackedIndices() const {
        std::vector<TEnum> out;
        for (Popup* popup : _stacks) out.push_back(popup->PopupIndex());
        return out;
    }
    bool TryGetTimeEntry(TEnum index, float& time, uint8_t& reserved) {
        return _timeManager && _timeManager->TryGetEntry(index, time, reserved);
    }

protected:
    void OnDestroy() override {
        // The tick would reach a controller that is gone: it ends here too.
        _tick.Dispose();
        _tickEnd.Dispose();
        if (_resourceManager) _resourceManager->Dispose();
        Core::MonoSingleton<TSelf>::OnDestroy();
    }

private:
    struct Loaded {
        Popup* popup = nullptr;
        std::weak_ptr<platform::Component> alive;
    };

    Popup* Find(TEnum index) const {
        auto it = _popupDictionary.find(index);
        if (it == _popupDictionary.end() || it->second.alive.expired() || !it->second.popup->IsAlive())
            return nullptr;
        return it->second.popup;
    }

    // Showing or loading before the start-up's InitializeAsync is a wiring fault, not a crash.
    void RequireInitialized() const {
        if (!_timeManager || !_resourceManager)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            "The popup controller is not initialised.");
    }

    static platform::Task<> AllocateLogged(ResourceManagement::IResourceAllocatorLocation* allocator) {
        try {
            (void)co_await allocator->Allocate();
        } catch (...) {
            platform::Console::Exception(std::current_exception());
        }
    }

    static platform::Task<> InternalHide(Popup* popup, platform::CancellationToken token) {
        co_await popup->HideAsync(token);
        popup->gameObject().SetActive(false);
        if (auto* allocator = dynamic_cast<ResourceManagement::IResourceAllocatorLocation*>(popup))
            allocator->DisableAllocator();
    }

    void UpdateTimeLive() {
        if (_timeManager) _timeManager->Update(TEnum{});
    }

    platform::Task<bool> LoadAsync(TEnum index, platform::CancellationToken token) {
        if (Find(index)) co_return true;
        if (_loadOperation.count(index)) {
            co_await platform::WaitUntil(
                [this, index] { return Find(index) || !_loadOperation.count(index); }, token);
            co_return true;
        }
        auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {token, this->GetDestroyCancellationToken()});
        _loadOperation.insert(index);
        try {
            const bool result = co_await LoadOperation(index, linked.Token());
            _loadOperation.erase(index);
            co_return result;
        } catch (...) {
            _loadOperation.erase(index);
            throw;
        }
    }

    platform::Task<bool> LoadOperation(TEnum index, platform::CancellationToken token) {
        // Named here: the asset map's own miss does not say which popup it was asked for.
        if (!_addresses.count(index))
            platform::Throw(platform::ExceptionKind::KeyNotFound,
                            "The popup collection has no row for " + platform::EnumName(index) + ".");
        std::shared_ptr<const platform::GameObject> asset =
            co_await _resourceManager->GetReferenceAsync(index);
        if (!asset || !asset->GetComponent<Popup>()) {
            _resourceManager->ReleaseReference(index);
            platform::Throw(platform::ExceptionKind::InvalidCast,
                            "The layout " + AddressOf(index) + " has no " + Core::ClassName<TView>() + ".");
        }
        platform::GameObject* object = platform::GameObject::Instantiate(asset.get(), anchor);
        Popup* popup = object->GetComponent<Popup>();
        _popupDictionary[index] = Loaded{popup, popup->weak_from_this()};
        object->SetActive(false);
        _timeManager->Add(index, this->GetTimeType(index));
        co_await platform::NextFrame();
        (void)co_await popup->InitializeAsync(token);
        co_return true;
    }

    std::string AddressOf(TEnum index) const {
        auto it = _addresses.find(index);
        return it == _addresses.end() ? platform::EnumName(index) : it->second;
    }

    std::map<TEnum, Loaded> _popupDictionary;
    std::set<TEnum> _loadOperation;
    std::vector<Popup*> _stacks;
    // The state each stacked popup was last shown or refreshed with.
    std::map<TEnum, std::shared_ptr<IPopupState>> _shownStates;
    std::map<TEnum, std::string> _addresses;
    std::unique_ptr<ResourceManagement::ResourceTimeManager<TEnum>> _timeManager;
    std::unique_ptr<ResourceManagement::SceneObjectResourceManager<TEnum>> _resourceManager;
    platform::Subscription _tick;
    platform::CancellationRegistration _tickEnd;
};

}  // namespace Quendar::Navigation::Popup

namespace Game::Navigation::Popup {

using PopupAssetCollection = Quendar::Navigation::BaseAssetCollection<PopupIndex>;
// The collection file of the game's popups (data/Navigation/popups.json).
inline constexpr const char* kPopupCollectionAsset = "Navigation/popups";

// The game's popup controller, and the rules' popup port: a show from the rules completes once
// the popup is shown, a get hands out the game's popup.
class PopupController final
    : public Quendar::Navigation::Popup::PopupController<PopupController, BasePopup, PopupIndex>,
      public GameSystem::IPopupController {
public:
    using Base = Quendar::Navigation::Popup::PopupController<PopupController, BasePopup, PopupIndex>;
    using Base::GetPopupAsync;
    using Base::ShowPopupAsync;

    bool Compare(PopupIndex a, PopupIndex b) override { return a == b; }
    Quendar::ResourceManagement::TimeType GetTimeType(PopupIndex) override {
        return Quendar::ResourceManagement::TimeType::Short;
    }
    int32_t ToIndex(PopupIndex) override;
    PopupIndex FromIndex(int32_t) override;
    int32_t Count() override;

    platform::Task<> ShowPopupAsync(PopupIndex index, std::shared_ptr<IPopupState> state,
                                    platform::CancellationToken token) override;
    platform::Task<> HidePopupAsync(PopupIndex index, platform::CancellationToken token = {}) override {
        return Base::HidePopupAsync(index, std::move(token));
    }
    PopupIndex GetTopPopup() const override { return Base::GetTopPopup(); }
    std::shared_ptr<IPopupState> GetTopPopupState() const override { return Base::GetTopPopupState(); }
    platform::Task<> HideAllPopupAsync(platform::CancellationToken token = {}) override {
        return Base::HideAllPopupAsync(std::move(token));
    }
    platform::Task<std::shared_ptr<GameSystem::IPopupView>> GetPopupAsync(
        PopupIndex index, platform::CancellationToken token) override;
    using Base::TryGetPopup;
    bool TryGetPopup(PopupIndex index, std::shared_ptr<GameSystem::IPopupView>& popup) const override;
    platform::Task<std::shared_ptr<GameSystem::IPopupView>> ShowPopupAndGetAsync(
        PopupIndex index, std::shared_ptr<IPopupState> state, platform::CancellationToken token) override;

    // Makes this controller the rules' popup port (in place of the headless recording one).
    void InstallAsPort();

protected:
    void OnDestroy() override;
};

}  // namespace Game::Navigation::Popup
