/*
 * Flattens a character's passives into a list of icon items and shows that list in the row.
 * FromPassives builds the items, and SetupAsync pairs item i with element i, while recording which
 * element came first for each passive id.
 */
#include "run_ui/popups/character_status/status_effect_collection.h"

#include <utility>
#include <vector>

#include "platform/scene/game_object.h"

namespace Game::RunUI {

StatusEffectCollection::State StatusEffectCollection::FromPassives(
    const platform::OrderedMap<int32_t, std::shared_ptr<Passive>>& passives,
    const Widgets::EffectElement::OnClicked& onClickEffect) {
    State state;
    for (const auto& [key, passive] : passives) {
        (void)key;
        // Null entries and passives with config id -1 get no icon.
        if (!passive || passive->configId == -1) continue;
        if (passive->HasMultipleInstance()) {
            for (const auto& instance : passive->stackManager.Stacks())
                state.items.push_back({passive->configId, instance.count, 0, onClickEffect});
        } else {
            state.items.push_back({passive->configId, passive->stackManager.CurrentStack, 0, onClickEffect});
        }
    }
    return state;
}

platform::Task<> StatusEffectCollection::SetupAsync(State state,
                                                    platform::CancellationToken cancellationToken) {
    // Either the caller's cancellation or the destruction of this component stops the setups.
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    // Switches off the earlier icons first, so going from three items to two leaves no stale third
    // icon.
    for (auto* element : elements)
        if (element) element->gameObject().SetActive(false);
    firstIcons_.clear();
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < state.items.size(); ++i) {
        Widgets::EffectElement* element = GetElementAtIndex(static_cast<int32_t>(i));
        if (!element) continue;
        // emplace keeps an existing entry, so the first icon of a repeated id wins; this is also
        // why the map is cleared above.
        firstIcons_.emplace(state.items[i].configId, element);
        setups.push_back(InitElementAsync(*element, state.items[i], linked.Token()));
    }
    for (auto& setup : setups) co_await std::move(setup);
}

// The id map is not copied; the clone fills its own in SetupAsync.
std::shared_ptr<platform::Component> StatusEffectCollection::Clone() const {
    auto copy = std::make_shared<StatusEffectCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    copy->scrollRect = scrollRect;
    return copy;
}

}  // namespace Game::RunUI
