/*
 * Keeps one process-wide stack of allocators and puts sprites on images and sprite renderers.
 * Requests by label go to the allocator on top, while requests by address skip the stack and use
 * the asset loader. Each coroutine that writes to a component takes the same path: watch the
 * component, await the sprite, check that the component is still alive, then set it.
 */
#include "kit/resources/resources_context.h"

#include <exception>

#include "core/singletons/static_disposer.h"
#include "core/utilities/index_error.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_loader.h"

namespace Quendar::ResourceManagement {

namespace {

struct Stack {
    std::vector<std::shared_ptr<IResourceAllocator>> allocators;
    // Stays true after Dispose, which clears only the allocators, so a stack filled again does not
    // register a second callback.
    bool registered = false;
};

// A function-local static is built on first use, so callers do not depend on the order in which
// globals are initialised.
Stack& State() {
    static Stack stack;
    return stack;
}

// The top; an empty stack is the index error a list raises for its last element.
std::vector<std::shared_ptr<IResourceAllocator>>& NonEmpty(
    std::vector<std::shared_ptr<IResourceAllocator>>& v) {
    // Must run before back(), which is undefined on an empty vector. The index is that of the last
    // element: 0 - 1 = -1.
    if (v.empty()) Core::ThrowIndexOutOfRange(-1, 0);
    return v;
}

// A component reference that reads as gone once the component is destroyed.
template <class T>
std::weak_ptr<platform::Component> Watch(T* component) {
    // A null component gives an empty watch, which Alive later reports just like a destroyed one.
    // Take the watch before the first co_await, while the raw pointer is still good.
    if (!component) return {};
    return std::static_pointer_cast<platform::Component>(component->shared_from_this());
}

// Checks both ways a component can be gone: its memory was freed, so the lock fails, or something
// still holds it but it is no longer alive. The answer holds only until the next suspension.
template <class T>
T* Alive(T* component, const std::weak_ptr<platform::Component>& watch) {
    auto held = watch.lock();
    if (!component || !held || !held->IsAlive())
        platform::Throw(platform::ExceptionKind::NullReference,
                        "The target of the sprite has been destroyed.");
    return component;
}

}  // namespace

std::vector<std::shared_ptr<IResourceAllocator>>& ResourcesContext::Allocators() {
    auto& state = State();
    if (!state.registered) {
        state.registered = true;
        Core::StaticDisposer::Register([](bool) { Dispose(); });
    }
    return state.allocators;
}

void ResourcesContext::Initialize() {
    auto& allocators = Allocators();
    allocators.clear();
    allocators.push_back(std::make_shared<DefaultAllocator>());
}

IResourceAllocator& ResourcesContext::CurrentAllocator() {
    return *NonEmpty(Allocators()).back();
}

// The allocator must not be null, since its key is read. Only the top is compared, so the same key
// can occur again further down.
void ResourcesContext::Assign(std::shared_ptr<IResourceAllocator> allocator) {
    auto& allocators = NonEmpty(Allocators());
    if (allocators.back()->Key() == allocator->Key()) return;
    allocators.push_back(std::move(allocator));
}

void ResourcesContext::RemoveAllocator(const IResourceAllocator& allocator) {
    auto& allocators = Allocators();
    if (allocators.size() <= 1) return;
    for (auto it = allocators.begin(); it != allocators.end(); ++it) {
        // Matches by key and not by identity, so a different object with the same key will do as
        // the argument.
        if ((*it)->Key() == allocator.Key()) {
            // Erasing invalidates the iterator, so the loop has to end here.
            allocators.erase(it);
            return;
        }
    }
}

void ResourcesContext::Dispose() {
    State().allocators.clear();
}

size_t ResourcesContext::Count() {
    // Reads State directly, so asking for the count does not register the disposer.
    return State().allocators.size();
}

#ifndef CLAWRUN_RELEASE
void ResourcesContext::ResetForTesting() {
    // Clears the registered flag too; the next call to Allocators registers the disposer again.
    State() = Stack{};
}
#endif

platform::Task<> ResourcesContext::SetSpriteAsync(platform::Image* current, std::string key,
                                                  platform::CancellationToken) {
    if (key.empty()) {
        platform::Console::Error("Load failed, key is null or empty.");
        co_return;
    }
    try {
        // Inside the try, as is the Alive check, so a target destroyed during the load ends in the
        // log line and not in a failed task.
        const auto watch = Watch(current);
        // Never released: a sprite set by address stays loaded for the process.
        auto handle = platform::Assets::LoadAsync<platform::Sprite>(key);
        auto sprite = co_await handle;
        if (handle.IsValid() && handle.Status() == platform::AsyncOperationStatus::Succeeded)
            Alive(current, watch)->SetSprite(std::move(sprite));
    } catch (...) {
        platform::Console::Error("Load failed, key is invalid: " + key);
    }
}

platform::Task<platform::SpritePtr> ResourcesContext::GetSpriteAsync(std::string label, std::string key) {
    // Chosen before the await: an allocator pushed while the load runs does not take over this
    // request. On an empty stack the exception ends up in the returned task.
    auto& allocator = CurrentAllocator();
    auto request = allocator.GetAsync<platform::Sprite>(std::move(label), std::move(key));
    auto result = co_await request;
    platform::SpritePtr sprite = result.IsErr() ? nullptr : result.Value;
    co_return sprite;
}

platform::Task<> ResourcesContext::GetSpriteAsync(platform::Image* current, std::string label,
                                                  std::string key) {
    // Nothing is caught here, unlike in SetSpriteAsync: a target that is gone after the await
    // makes the task fail.
    const auto watch = Watch(current);
    auto request = GetSpriteAsync(std::move(label), std::move(key));
    auto sprite = co_await request;
    Alive(current, watch)->SetSprite(std::move(sprite));
}

platform::Task<> ResourcesContext::GetSpriteAsyncNativeSize(platform::Image* current, std::string label,
                                                            std::string key) {
    const auto watch = Watch(current);
    auto request = GetSpriteAsync(std::move(label), std::move(key));
    auto sprite = co_await request;
    auto* image = Alive(current, watch);
    image->SetSprite(std::move(sprite));
    // Asks the image because the local sprite has been moved from. With a null sprite the image
    // keeps its present size.
    if (image->sprite()) image->SetNativeSize();
}

platform::Task<> ResourcesContext::GetSpriteAsync(platform::SpriteRenderer* current, std::string label,
                                                  std::string key) {
    const auto watch = Watch(current);
    auto request = GetSpriteAsync(std::move(label), std::move(key));
    auto sprite = co_await request;
    Alive(current, watch)->SetSprite(std::move(sprite));
}

}  // namespace Quendar::ResourceManagement
