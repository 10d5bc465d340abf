/*
 * Points a cloned element's references at the matching objects of its copy, choosing the lookup by
 * pointer type, and switches objects on or off only while they are alive.
 */
#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Game::Frontend::UI::Popup::SevenDays {

// References of a copied element into its copy (those outside it are kept).
template <class T>
void Remap(const platform::CloneMap& map, T*& reference) {
    reference = map.MapComponent(reference);
}
inline void Remap(const platform::CloneMap& map, platform::GameObject*& reference) {
    reference = map.Map(reference);
}
// Looked up through its game object; null stays null.
inline void Remap(const platform::CloneMap& map, platform::RectTransform*& reference) {
    if (reference) reference = platform::AsRect(map.Map(&reference->gameObject()));
}
template <class T>
void Remap(const platform::CloneMap& map, std::vector<T*>& references) {
    // Each entry goes through the overload for its own pointer type.
    for (auto*& reference : references) Remap(map, reference);
}

inline void SetShown(platform::GameObject* object, bool on) {
    if (platform::IsAlive(object)) object->SetActive(on);
}

}  // namespace Game::Frontend::UI::Popup::SevenDays
