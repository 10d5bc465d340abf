#pragma once

#include <cstdint>
#include <memory>

#include "platform/enums/enum.h"
#include "widgets/base/generic_toggle.h"

namespace platform {
class Text;
}  // namespace platform

namespace Game::MetaUI::Home {

// The class view's two tabs; a tab's value is its toggle's position.
enum class ClassToggleType : uint8_t { Items = 0, Perks = 1 };
ENUM_NAMES(ClassToggleType, Items, Perks)

// One tab of the class view. An open tab cannot be tapped shut: only a closed one takes taps.
class ClassToggle final : public ::Game::Widgets::GenericToggle<ClassToggleType> {
public:
    platform::Text* textTitle = nullptr;

    // The title in the closed colour, then the value bound once.
    void Initialize(ClassToggleType value) override;
    void OnToggleChange(platform::Toggle& control) override;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

}  // namespace Game::MetaUI::Home
