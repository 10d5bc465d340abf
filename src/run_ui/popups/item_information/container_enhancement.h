/*
 * Declares the enhancement section of the item popup, which keeps its elements in a vector beside
 * a running index and can be cloned and remapped like the other sections.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run_ui/popups/item_information/i_info_container.h"

namespace Game::RunUI {

// The header holds only pointers to the element, so this declaration is enough and the full type
// is not pulled in.
class EnhancementElement;

// The enhancements of a claw-machine item in two columns; 632 high with any, hidden without.
class ContainerEnhancement : public InfoContainer, public Quendar::Core::IAsyncInitializable {
public:
    using State = GameSystem::ContainerEnhancementState;
    static constexpr float kHeight = 632;

    EnhancementElement* elementPrefab = nullptr;
    platform::RectTransform* rectContainerEnhance = nullptr;

    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void SetupPosition() override;

    // Returns the section's own vector, not a copy, so it changes with the section. The list is
    // read-only, but the elements it points to are not.
    const std::vector<EnhancementElement*>& enhancementElements() const noexcept {
        return _enhancementElements;
    }
    int32_t elementIndex() const noexcept { return _elementIndex; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::vector<EnhancementElement*> _enhancementElements;
    // Starts at -1, one before the first valid index.
    int32_t _elementIndex = -1;
};

}  // namespace Game::RunUI
