#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "kit/ui/base_tooltip_popup.h"
#include "platform/math/vector.h"
#include "run/services/ports/item_information_popup_state.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace Game::RunUI {

class StatusKeywordElement;

// The keyword tooltip: a copy of the tapped keyword row laid over it in a highlight frame, and the
// rows of the keywords it links to beside it. A linked row whose keyword links on carries a button
// that opens one more layer; each layer has a mask of its own, and a tap on the top mask closes
// the top layer only.
class KeywordTooltip : public Quendar::Core::Utils::BaseTooltipPopup {
public:
    using State = GameSystem::KeywordTooltipState;

    struct LayerState {
        int32_t key = 0;
        int32_t startIndex = 0;
        int32_t lastIndex = 0;  // one past the layer's last row
        static LayerState Default() { return {}; }
        friend bool operator==(const LayerState&, const LayerState&) = default;
    };

    static constexpr float SPACING_ELEMENT = 24;
    static constexpr float ELEMENT_WIDTH = 420;

    struct Settings {
        StatusKeywordElement* keywordPrefab = nullptr;
        platform::RectTransform* rectKeyword = nullptr;
        platform::GameObject* highlightPrefab = nullptr;
        platform::RectTransform* rectHighlight = nullptr;
    };
    Settings settings;

    void Initialize() override;
    platform::Task<> SetupAsync(std::shared_ptr<const Quendar::Core::Utils::ITooltipPopupState> state,
                                platform::CancellationToken cancellation) override;

    void OnClickSubKeyword(const GameSystem::KeywordData& data, platform::Vector3 worldPosition,
                           platform::Vector2 sizeDelta);
    void PopLayer();

    void PushLayer(int32_t key, int32_t elementCount);
    void ResizeElements(int32_t keywordCount);
    std::pair<platform::Vector2, platform::Vector2> LoadBaseKeyword(
        const GameSystem::KeywordData& data, platform::Vector2 worldPos, platform::Vector2 sizeDelta,
        const std::shared_ptr<Game::Passive>& passive);
    void LoadSubKeyword(const std::vector<int32_t>& linkKeys, platform::Vector2 positionBaseKeyword);
    std::vector<int32_t> FilterCurrentLinkKeys(const std::vector<int32_t>& currentLinkKeys) const;
    std::pair<platform::Vector2, bool> GetSubKeywordPosition(const platform::RectTransform& rectCurrent,
                                                             int32_t linkCount) const;
    StatusKeywordElement* GetKeywordElement();
    platform::GameObject* GetHighlightElement();
    void RemoveHighlightElement();

    const std::vector<LayerState>& layerStates() const noexcept { return _layerStates; }
    const std::vector<StatusKeywordElement*>& keywordElements() const noexcept { return _keywordElements; }
    const std::vector<platform::GameObject*>& highlightElements() const noexcept {
        return _highlightElements;
    }
    const std::shared_ptr<const State>& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    void Hide();

    std::shared_ptr<const State> _state;
    std::vector<LayerState> _layerStates;
    std::vector<StatusKeywordElement*> _keywordElements;
    std::vector<platform::GameObject*> _highlightElements;
    platform::RectTransform* _rectCanvasParent = nullptr;
};

}  // namespace Game::RunUI
