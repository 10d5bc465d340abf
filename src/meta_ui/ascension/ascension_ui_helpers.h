/*
 * Switches nodes on and off and looks up rects and active flags through pointers that may be null,
 * and starts tasks that nobody awaits. A task with a Result passes through IgnoreResult first,
 * since StartLogged takes a plain Task<>.
 */
#pragma once

// Small helpers the ascension screens share.
#include <utility>

#include "core/result.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/task.h"
#include "platform/ui/rect_transform.h"

namespace Game::Frontend::UI::View::AscendEquipment::Detail {

inline void Show(platform::GameObject* node, bool on) {
    if (platform::IsAlive(node)) node->SetActive(on);
}
inline void Show(platform::Component* component, bool on) {
    if (component) component->gameObject().SetActive(on);
}
inline void Show(platform::RectTransform* rect, bool on) {
    if (rect) rect->gameObject().SetActive(on);
}
inline platform::RectTransform* RectOf(platform::Component* component) {
    return component ? platform::AsRect(&component->gameObject()) : nullptr;
}
// A missing component counts as inactive, so callers can treat it like a hidden one.
inline bool IsActive(platform::Component* component) {
    return component && component->gameObject().activeSelf();
}
// Runs on unobserved: a cancellation ends it silently, a failure is logged.
inline void StartLogged(platform::Task<> task) {
    platform::LogFailures(std::move(task)).Forget();
}
// Drops the Result only; an exception thrown by the awaited task still passes on to whoever runs
// this one.
template <class T>
platform::Task<> IgnoreResult(platform::Task<Quendar::Core::Result<T>> task) {
    (void)co_await task;
}

}  // namespace Game::Frontend::UI::View::AscendEquipment::Detail
