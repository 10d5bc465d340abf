#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/task.h"
#include "run/entities/selection/token.h"
#include "stage_events/dialogue/dialogue_view_states.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform

namespace Game::Widgets {
class ItemIconElement;
}  // namespace Game::Widgets

namespace Game::RunUI {

// The gains and losses under a narrator line as a grid of icons, each group under its title; the
// losses share the gains' last row behind a divider when they fit. Icons are pooled per group.
class DialogueOutcomeCollection final : public platform::Component {
public:
    using OutcomeState = ::Game::DialogueOutcomeElement::State;
    struct Settings {
        platform::RectTransform* rectContent = nullptr;
        platform::RectTransform* rectTitlePositive = nullptr;
        platform::RectTransform* rectTitleNegative = nullptr;
        platform::RectTransform* rectDetail = nullptr;
        Widgets::ItemIconElement* itemPrefab = nullptr;
    };
    Settings settings;
    // An item's picture is scaled up in its frame; a perk's and a curse's stay at 1.
    static constexpr float kItemIconScale = 1.3f;

    // Lays the grid out for a cell `containerWidth` wide; the content's height follows.
    void Setup(float containerWidth, const std::vector<OutcomeState>& outcomes);
    float Height() const noexcept { return height_; }
    // The icons of a group made so far, shown or not.
    const std::vector<Widgets::ItemIconElement*>& Icons(TokenModifierType group) { return elements_[group]; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

    // A tap on an icon: the item, perk or curse information popup of what it shows.
    void OnClickOutcome(Widgets::ItemIconElement* icon);
    // What each icon shows now.
    const std::map<Widgets::ItemIconElement*, OutcomeState>& Shown() const noexcept { return shown_; }

private:
    std::vector<Widgets::ItemIconElement*>& GetList(TokenModifierType group, size_t count);
    // A perk's or curse's icon, framed by its rarity when the rarity has a border.
    platform::Task<> SetupPassiveAsync(Widgets::ItemIconElement* icon, OutcomeState state);
    void SetupElements(std::vector<Widgets::ItemIconElement*>& icons, const std::vector<OutcomeState>& states,
                       const std::vector<platform::Vector2>& positions);

    std::map<TokenModifierType, std::vector<Widgets::ItemIconElement*>> elements_;
    std::map<Widgets::ItemIconElement*, OutcomeState> shown_;
    float height_ = 0;
};

}  // namespace Game::RunUI
