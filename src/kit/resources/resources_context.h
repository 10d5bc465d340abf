#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/resources/default_allocator.h"
#include "kit/resources/i_resource_allocator.h"
#include "platform/draw/sprite.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Image;
class SpriteRenderer;
}  // namespace platform

namespace Quendar::ResourceManagement {

// How screens put sprites on their images: `SetSpriteAsync` loads a sprite straight from the
// asset loader by address. Beside it, a stack of allocators whose top serves the label-based
// sprite requests; the default allocator sits at the bottom once initialised. Main thread only.
class ResourcesContext {
public:
    ResourcesContext() = delete;

    // The stack becomes the default allocator alone.
    static void Initialize();
    // The top of the stack. Before Initialize (or after the quit-time dispose) the stack is
    // empty and this, Assign and the label-based sprite requests raise the index error.
    static IResourceAllocator& CurrentAllocator();
    // Pushes `allocator` unless the top already has its key.
    static void Assign(std::shared_ptr<IResourceAllocator> allocator);
    // Removes the lowest allocator with the key of `allocator`; the last one is never removed.
    static void RemoveAllocator(const IResourceAllocator& allocator);

    // Loads the sprite at `key` and puts it on `current` when the load succeeds. An empty key
    // logs "Load failed, key is null or empty."; any failure while loading or setting logs
    // "Load failed, key is invalid: " + key. The image keeps its sprite on either, and the task
    // never fails. The token is accepted and not observed: a started load always sets its
    // sprite (so with overlapping calls the last load to finish wins), and the sprite stays
    // loaded for the rest of the process.
    static platform::Task<> SetSpriteAsync(platform::Image* current, std::string key,
                                           platform::CancellationToken cancellationToken = {});

    // The top allocator's sprite of `key` within `label`, or null on its error (nothing logged).
    static platform::Task<platform::SpritePtr> GetSpriteAsync(std::string label, std::string key);
    // The same put on an image (null included).
    static platform::Task<> GetSpriteAsync(platform::Image* current, std::string label, std::string key);
    // The same, then the image takes the sprite's native size if it has one.
    static platform::Task<> GetSpriteAsyncNativeSize(platform::Image* current, std::string label,
                                                     std::string key);
    // The same on a world sprite. Our world renderer draws a sprite at the sprite's own size and
    // has no draw size to keep, so only the sprite changes.
    static platform::Task<> GetSpriteAsync(platform::SpriteRenderer* current, std::string label,
                                           std::string key);

    // How many allocators the stack holds (tests, diagnostics).
    static size_t Count();
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif

private:
    // Empties the stack; runs through the quit-time disposer.
    static void Dispose();
    static std::vector<std::shared_ptr<IResourceAllocator>>& Allocators();
};

}  // namespace Quendar::ResourceManagement
