/*
 * Declares the popup section that lays an item's keywords out as rows. SetupAsync takes a new
 * state, SetupPosition then places the rows and settles Height, and the popup afterwards limits
 * that Height and writes the result back. The raw pointers refer to parts named by the layout, and
 * RemapReferences turns them to a clone's own parts.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/result.h"
#include "core/singletons/async_initializable.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run_ui/popups/item_information/i_info_container.h"

namespace platform {
class Button;
class ScrollRect;
}  // namespace platform

namespace Game::RunUI {

class KeywordElement;

// The keyword rows of the shown item, in two columns in a scroll view, with the linked-item
// button when the state has its callback.
class ContainerKeyword : public InfoContainer, public Quendar::Core::IAsyncInitializable {
public:
    using State = GameSystem::ContainerKeywordState;
    // The exact height the popup gives this section while enhancements stand above it, even if the
    // rows need less.
    static constexpr float BASE_SIZE = 440;

    platform::ScrollRect* scrollRectKeyword = nullptr;
    KeywordElement* keywordPrefab = nullptr;
    platform::RectTransform* rectContainerKeyword = nullptr;
    platform::Button* btnLinkedItem = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(State state, platform::CancellationToken token);
    void LoadKeyword(const std::vector<GameSystem::KeywordData>& keywords, platform::CancellationToken token);
    void SetupPosition() override;
    void SetupPosition(int32_t itemCount, bool isHasLinkedItem);
    void OnClickLinkedItem();

    const std::vector<KeywordElement*>& keywordElements() const noexcept { return _keywordElements; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
    // Rows are kept between setups: a shorter list leaves the surplus rows inactive, so the size
    // can exceed the number of keywords shown.
    std::vector<KeywordElement*> _keywordElements;
};

}  // namespace Game::RunUI
