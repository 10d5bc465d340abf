#include "run_ui/stage_event/dialogue_outcome_collection.h"

#include <cmath>

#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/rect_transform.h"
#include "run_ui/stage_event/stage_event_parts.h"
#include "run_ui/stage_event/stage_event_rules.h"
#include "widgets/item_icon_element.h"

namespace Game::RunUI {

using Parts::Alive;
using Parts::SetActive;

namespace {
void Show(platform::RectTransform* rect, bool on) {
    if (Alive(rect)) rect->gameObject().SetActive(on);
}
void Place(platform::RectTransform* rect, platform::Vector2 at) {
    if (Alive(rect)) rect->SetAnchoredPosition(at);
}
}  // namespace

void DialogueOutcomeCollection::Setup(float containerWidth, const std::vector<OutcomeState>& outcomes) {
    std::vector<OutcomeState> gains, losses;
    for (const OutcomeState& o : outcomes) {
        if (o.modifier == TokenModifierType::Increase) gains.push_back(o);
        if (o.modifier == TokenModifierType::Decrease) losses.push_back(o);
    }
    if (gains.empty() && losses.empty()) {
        height_ = 0;
        if (Alive(settings.rectContent)) {
            settings.rectContent->SetSizeDelta({settings.rectContent->sizeDelta().x, 0});
            settings.rectContent->gameObject().SetActive(false);
        }
        return;
    }
    Show(settings.rectContent, true);
    const float titleWidth =
        Alive(settings.rectTitleNegative) ? settings.rectTitleNegative->sizeDelta().x : 0;
    const auto grid = StageEventRules::LayOutOutcomes(containerWidth, static_cast<int>(gains.size()),
                                                      static_cast<int>(losses.size()), titleWidth);
    Show(settings.rectTitlePositive, !gains.empty());
    SetupElements(GetList(TokenModifierType::Increase, gains.size()), gains, grid.gains);
    Show(settings.rectTitleNegative, !losses.empty());
    Show(settings.rectDetail, grid.divider.has_value());
    if (grid.divider) Place(settings.rectDetail, *grid.divider);
    if (grid.lossTitle) Place(settings.rectTitleNegative, *grid.lossTitle);
    SetupElements(GetList(TokenModifierType::Decrease, losses.size()), losses, grid.losses);
    height_ = grid.height;
    if (Alive(settings.rectContent))
        settings.rectContent->SetSizeDelta({settings.rectContent->sizeDelta().x, height_});
}

std::vector<Widgets::ItemIconElement*>& DialogueOutcomeCollection::GetList(TokenModifierType group,
                                                                           size_t count) {
    auto& list = elements_[group];
    while (list.size() < count && Alive(settings.itemPrefab) && Alive(settings.rectContent)) {
        platform::GameObject* made = platform::GameObject::Instantiate(&settings.itemPrefab->gameObject(),
                                                                       &settings.rectContent->gameObject());
        auto* icon = made->GetComponent<Widgets::ItemIconElement>();
        auto* rect = platform::AsRect(made);
        // Placed by the upper-left corner, as the grid counts.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        list.push_back(icon);
    }
    return list;
}

void DialogueOutcomeCollection::SetupElements(std::vector<Widgets::ItemIconElement*>& icons,
                                              const std::vector<OutcomeState>& states,
                                              const std::vector<platform::Vector2>& positions) {
    for (size_t i = 0; i < icons.size(); ++i) {
        Widgets::ItemIconElement* icon = icons[i];
        if (!Alive(icon)) continue;
        icon->gameObject().SetActive(i < states.size());
        if (i >= states.size()) continue;
        platform::AsRect(&icon->gameObject())->SetAnchoredPosition(positions[i]);
        const OutcomeState& s = states[i];
        if (s.kind != ::Game::DialogueOutcomeElement::Kind::Item) {
            // Perks and curses carry no amount; their own icon art is not drawn here yet.
            continue;
        }
        platform::LogFailures(
            icon->SetupAsync(Widgets::ItemIconElementState(s.index, s.id, s.rank, s.amount, false), {}))
            .Forget();
    }
}

std::shared_ptr<platform::Component> DialogueOutcomeCollection::Clone() const {
    auto copy = std::make_shared<DialogueOutcomeCollection>();
    copy->settings = settings;
    return copy;
}

void DialogueOutcomeCollection::RemapReferences(const platform::CloneMap& map) {
    settings.rectContent = Parts::MapRect(map, settings.rectContent);
    settings.rectTitlePositive = Parts::MapRect(map, settings.rectTitlePositive);
    settings.rectTitleNegative = Parts::MapRect(map, settings.rectTitleNegative);
    settings.rectDetail = Parts::MapRect(map, settings.rectDetail);
    settings.itemPrefab = map.MapComponent(settings.itemPrefab);
}

}  // namespace Game::RunUI
