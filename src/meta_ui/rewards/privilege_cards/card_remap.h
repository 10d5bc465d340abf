#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace Game::Frontend::UI::Popup::PrivilegeCardParts {

// References of a copied card or popup into its copy (those outside it are kept).
template <class T>
void CardRemap(const platform::CloneMap& map, T*& reference) {
    reference = map.MapComponent(reference);
}
inline void CardRemap(const platform::CloneMap& map, platform::GameObject*& reference) {
    reference = map.Map(reference);
}
inline void CardRemap(const platform::CloneMap& map, platform::RectTransform*& reference) {
    if (reference) reference = platform::AsRect(map.Map(&reference->gameObject()));
}
template <class T>
void CardRemap(const platform::CloneMap& map, std::vector<T*>& references) {
    for (auto*& reference : references) CardRemap(map, reference);
}

}  // namespace Game::Frontend::UI::Popup::PrivilegeCardParts
