#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/task.h"
#include "platform/ui/list/virtual_list.h"
#include "platform/ui/rect_transform.h"
#include "random/list_pool.h"
#include "widgets/base/i_ui_collection_element.h"
#include "widgets/base/i_ui_collection_state.h"

namespace Game::Widgets {

// One element per item state, reused from set-up to set-up: missing elements are made from the
// template under `container`, surplus ones are only deactivated. Every element's chain starts
// before the collection waits on any of them, so a set-up takes as long as its slowest element.
// A collection is also a row view of the virtual list, so a scrolling list can recycle it.
template <class TElementState, class TElement, class TState>
class UICollection : public platform::VirtualListCellView, public Quendar::Core::IAsyncSetup<TState> {
    static_assert(std::is_base_of_v<IUICollectionElement<TElementState>, TElement>);
    static_assert(std::is_base_of_v<platform::Component, TElement>);
    static_assert(std::is_base_of_v<IUICollectionState<TElementState>, TState>);

public:
    // Editor values: where new elements go, the template they are made from (may stay empty
    // when every element is placed beforehand), and the elements in display order.
    platform::RectTransform* container = nullptr;
    TElement* elementPrefab = nullptr;
    std::vector<TElement*> elements;

    platform::Task<> SetupAsync(TState state, platform::CancellationToken cancellationToken) override {
        const std::vector<TElementState>* items = state.Items();
        if (!items)
            platform::Throw(platform::ExceptionKind::NullReference, "The collection state has no items.");
        auto source = platform::CancellationTokenSource::CreateLinkedTokenSource(
            {cancellationToken, GetDestroyCancellationToken()});
        auto tasks = Quendar::RandomGenerators::ListPool<platform::Task<>>::Borrow();
        try {
            const size_t itemCount = items->size();
            const size_t positions = std::max(elements.size(), itemCount);
            for (size_t i = 0; i < positions; ++i) {
                TElement* element = GetElementAtIndex(static_cast<int32_t>(i));
                if (i >= itemCount) {
                    element->gameObject().SetActive(false);
                    continue;
                }
                tasks->push_back(InitElementAsync(*element, (*items)[i], source.Token()));
            }
        } catch (...) {
            // Chains already started run on, but no longer hear the caller's cancellation.
            source.Dispose();
            throw;
        }
        std::exception_ptr failure;
        try {
            co_await WhenAllOrFirstFailure(*tasks);
        } catch (...) {
            failure = std::current_exception();
        }
        source.Dispose();
        if (failure) std::rethrow_exception(failure);
    }

    // Brings one element up to date with one item: initialise (its result is not looked at),
    // set up, activate, show. A failure stops the element's later steps.
    virtual platform::Task<> InitElementAsync(TElement& element, TElementState item,
                                              platform::CancellationToken cancellationToken) {
        std::weak_ptr<platform::Component> alive = element.weak_from_this();
        auto initialized = co_await element.InitializeAsync(cancellationToken);
        (void)initialized;
        ThrowIfGone(alive);
        co_await element.SetupAsync(std::move(item), cancellationToken);
        ThrowIfGone(alive);
        element.gameObject().SetActive(true);
        co_await element.Show(cancellationToken);
    }

    // The element at `index`, made from the template when the list is too short; an index past
    // the end still appends just one element.
    TElement* GetElementAtIndex(int32_t index) {
        if (index < 0) platform::Throw(platform::ExceptionKind::IndexOutOfRange, "Index was out of range.");
        if (static_cast<size_t>(index) < elements.size()) return elements[static_cast<size_t>(index)];
        if (!platform::IsAlive(elementPrefab))
            platform::Throw(platform::ExceptionKind::NullReference, "elementPrefab is null.");
        platform::GameObject* parent = container ? &container->gameObject() : &gameObject();
        platform::GameObject* copy = platform::GameObject::Instantiate(&elementPrefab->gameObject(), parent);
        auto* element = copy->GetComponent<TElement>();
        if (!element) {
            platform::GameObject::Destroy(copy);
            platform::Throw(platform::ExceptionKind::NullReference, "elementPrefab is null.");
        }
        elements.push_back(element);
        return element;
    }

protected:
    void CopyCollectionTo(UICollection& other) const { CopyCellViewTo(other); }

    // The container is a node's rectangle, not one of its components: remapped through the node.
    void RemapCollection(const platform::CloneMap& map) {
        if (container) container = platform::AsRect(map.Map(&container->gameObject()));
        elementPrefab = map.MapComponent(elementPrefab);
        for (auto*& element : elements) element = map.MapComponent(element);
    }

private:
    static void ThrowIfGone(const std::weak_ptr<platform::Component>& alive) {
        auto element = alive.lock();
        if (!element || !element->IsAlive()) throw platform::OperationCanceled();
    }

    // Completes when every task has, or fails with the first failure as soon as it happens; the
    // tasks still running then go on unobserved.
    static platform::Task<> WhenAllOrFirstFailure(std::vector<platform::Task<>>& tasks) {
        struct Shared {
            platform::CompletionSource<> done;
            size_t pending = 0;
        };
        std::shared_ptr<Shared> shared;
        for (auto& task : tasks) {
            if (task.IsCompleted()) {
                if (task.IsFaulted()) {
                    task.MarkObserved();
                    std::rethrow_exception(task.Error());
                }
                continue;
            }
            if (!shared) shared = std::make_shared<Shared>();
            ++shared->pending;
        }
        if (!shared) co_return;
        for (auto& task : tasks) {
            if (task.IsCompleted()) continue;
            Watch(std::move(task), shared).Forget();
        }
        co_await shared->done;
    }

    template <class Shared>
    static platform::Task<> Watch(platform::Task<> task, std::shared_ptr<Shared> shared) {
        try {
            co_await std::move(task);
        } catch (...) {
            // Only the first failure is reported; the collection logs nothing of its own.
            shared->done.TrySetException(std::current_exception());
            co_return;
        }
        if (--shared->pending == 0) shared->done.TrySetResult();
    }
};

}  // namespace Game::Widgets
