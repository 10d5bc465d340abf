#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Game::RunUI::Parts {

// The screen's parts are set in the layout and any may be missing: these treat a missing or
// destroyed one as nothing to do.
inline bool Alive(const platform::Component* part) {
    return platform::IsAlive(part);
}
inline bool Alive(const platform::RectTransform* rect) {
    return rect != nullptr && platform::IsAlive(&rect->gameObject());
}
inline bool Alive(const platform::GameObject* object) {
    return platform::IsAlive(object);
}
template <class T>
void SetActive(T* part, bool active) {
    if (Alive(part)) part->gameObject().SetActive(active);
}
inline void SetActive(platform::GameObject* object, bool active) {
    if (Alive(object)) object->SetActive(active);
}
inline platform::RectTransform* MapRect(const platform::CloneMap& map, platform::RectTransform* rect) {
    if (!rect) return nullptr;
    return platform::AsRect(map.Map(&rect->gameObject()));
}

}  // namespace Game::RunUI::Parts
