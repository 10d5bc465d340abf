/*
 * Keeps a row of passive icons in step with a set of passives: a full set-up from a state, then
 * single changes, triggers and removals by config id. Both showing paths go through ElementFor,
 * which ties an id to one element in elementDictionary_. They differ in when the label changes:
 * InitElementAsync writes it at once, while BaseInitElementAsync leaves it to a pulse or a landing
 * trail. Waits in set-up and changes use a token linked to the collection's own destruction.
 */
#include "widgets/effect_collection.h"

#include "kit/particles/g_particle.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/scroll_rect.h"
#include "random/list_pool.h"
#include "run/entities/passive.h"
#include "widgets/base/base_trail_element.h"

namespace Game::Widgets {

namespace {
constexpr double kPauseAfterChange = 0.1;
}

EffectCollectionState EffectCollectionState::FromPassives(
    const platform::OrderedMap<int32_t, std::shared_ptr<Passive>>& passives,
    const EffectElement::OnClicked& onClickEffect) {
    EffectCollectionState state;
    for (const auto& [key, passive] : passives) {
        (void)key;
        if (!passive || passive->configId == -1) continue;
        state.items.push_back({passive->configId, passive->stackManager.CurrentStack, 0, onClickEffect});
    }
    return state;
}

// The next free index equals the number of ids seen so far, because entries are added here and
// never erased. With ids 7 and 9 on elements 0 and 1, id 12 finds size 2 and takes element 2.
// Erasing an entry would make the size point at an element another id still holds.
EffectElement* EffectCollection::ElementFor(int32_t configId) {
    if (auto it = elementDictionary_.find(configId); it != elementDictionary_.end()) return it->second;
    EffectElement* element = GetElementAtIndex(static_cast<int32_t>(elementDictionary_.size()));
    elementDictionary_[configId] = element;
    return element;
}

platform::Task<> EffectCollection::SetupAsync(State state, platform::CancellationToken cancellationToken) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    // Switching every icon off first hides the ids missing from the new state, while their
    // dictionary entries survive.
    for (EffectElement* element : elements)
        if (element) element->gameObject().SetActive(false);
    auto tasks = Quendar::RandomGenerators::ListPool<platform::Task<>>::Borrow();
    for (const auto& item : state.items) {
        EffectElement* element = ElementFor(item.configId);
        tasks->push_back(InitElementAsync(*element, item, linked.Token()));
    }
    for (auto& task : *tasks) co_await std::move(task);
}

// The qualified call skips virtual dispatch, so it runs the base set-up without the UpdateUI that
// the override below adds. ChangePassiveAsync needs this to keep the old number on the label.
platform::Task<> EffectCollection::BaseInitElementAsync(EffectElement& element, EffectElement::State item,
                                                        platform::CancellationToken cancellationToken) {
    return UICollection::InitElementAsync(element, std::move(item), std::move(cancellationToken));
}

platform::Task<> EffectCollection::InitElementAsync(EffectElement& element, EffectElement::State item,
                                                    platform::CancellationToken cancellationToken) {
    co_await BaseInitElementAsync(element, std::move(item), std::move(cancellationToken));
    element.UpdateUI();
}

// A final value of 0 or less hides the icon and returns without the closing pause, whatever the
// sign of stack. Otherwise stack only picks the animation: a change of 0 takes the loss pulse with
// a trail and the gain pulse without one.
platform::Task<> EffectCollection::ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                                      bool isShowTrail, platform::Vector3 startTrailPosition,
                                                      platform::CancellationToken cancellationToken) {
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    const platform::CancellationToken token = linked.Token();
    if (finalValue <= 0) {
        co_await RemoveElementAsync(configId, token);
        co_return;
    }
    EffectElement::State state{configId, finalValue, 0, {}};
    // Found or taken without suspending, so overlapping changes of one passive share one element.
    EffectElement* element = ElementFor(configId);
    // The element may be destroyed during the trail's flight; the weak reference tells whether the
    // raw pointer may still be used afterwards.
    std::weak_ptr<platform::Component> alive = element->weak_from_this();
    if (isShowTrail) {
        // The label keeps the old number until the trail lands.
        co_await BaseInitElementAsync(*element, state, token);
        if (stack < 1) {
            element->RemoveStackSequence();
        } else {
            // For a gain of 2 that ends at 5, a label reading 3 keeps it during the flight, and
            // OnAttractedAsync then writes 5. If no trail can be created, that step follows at
            // once.
            auto trail = GParticle::CreateParticle<BaseTrailElement>(TRAIL_KEY, AttachmentType::FollowOrigin,
                                                                     &transform(), {});
            if (!trail.IsErr()) {
                auto flight = std::make_shared<const BaseTrailState>(startTrailPosition,
                                                                     element->transform().position());
                co_await trail.Value->PlayAsync(std::move(flight), token);
            }
            auto self = alive.lock();
            if (self && self->IsAlive())
                platform::LogFailures(element->OnAttractedAsync(transform(), token)).Forget();
        }
    } else if (stack < 0) {
        co_await BaseInitElementAsync(*element, state, token);
        element->RemoveStackSequence();
    } else {
        co_await InitElementAsync(*element, state, token);
        element->AddStackSequence(token);
    }
    co_await platform::Delay(kPauseAfterChange, token);
}

platform::Task<> EffectCollection::RemoveElementAsync(int32_t configId,
                                                      platform::CancellationToken cancellationToken) {
    // The entry stays: the passive gets the same element back when it returns.
    auto it = elementDictionary_.find(configId);
    // An id that never had an icon has nothing to hide; ElementFor would take an element for it.
    if (it == elementDictionary_.end()) co_return;
    co_await it->second->HideAsync(std::move(cancellationToken));
}

void EffectCollection::TriggerPassive(int32_t configId) {
    if (auto it = elementDictionary_.find(configId); it != elementDictionary_.end())
        it->second->TriggerSequence();
}

void EffectCollection::OnShow(float elementDuration) {
    if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
    for (EffectElement* element : elements)
        if (element) element->Show(elementDuration);
}

void EffectCollection::Hide() {
    for (EffectElement* element : elements)
        if (element) element->Hide();
}

// The dictionary is not copied, so the copy assigns its elements from index 0 again. Its
// scrollRect still names the source's object until RemapReferences runs.
std::shared_ptr<platform::Component> EffectCollection::Clone() const {
    auto copy = std::make_shared<EffectCollection>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    copy->scrollRect = scrollRect;
    return copy;
}

void EffectCollection::RemapReferences(const platform::CloneMap& map) {
    RemapCollection(map);
    scrollRect = map.MapComponent(scrollRect);
}

}  // namespace Game::Widgets
