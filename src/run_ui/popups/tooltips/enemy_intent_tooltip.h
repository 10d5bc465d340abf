#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/ui/base_tooltip_popup.h"
#include "run/services/ports/item_information_popup_state.h"

namespace Game::RunUI {

class KeywordElement;

// The enemy-intent tooltip: a copy of the tapped intent row laid over it and, under it, the rows of
// the keywords the intent links to; those rows open the keyword tooltip. One mask; its tap closes.
class EnemyIntentTooltip : public Quendar::Core::Utils::BaseTooltipPopup {
public:
    using State = GameSystem::EnemyIntentTooltipState;

    struct Settings {
        KeywordElement* currentIntent = nullptr;
        KeywordElement* keywordPrefab = nullptr;
    };
    Settings settings;

    platform::Task<> SetupAsync(std::shared_ptr<const Quendar::Core::Utils::ITooltipPopupState> state,
                                platform::CancellationToken cancellation) override;
    void OnHide() override;
    void SetupLinkIntent(const std::vector<int32_t>& linkKeys);
    void OnClickSubKeyword(const GameSystem::KeywordData& keywordData, platform::Vector3 worldPosition,
                           platform::Vector2 sizeDelta);

    const std::vector<KeywordElement*>& keywordElements() const noexcept { return _keywordElements; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    std::vector<KeywordElement*> _keywordElements;
};

}  // namespace Game::RunUI
