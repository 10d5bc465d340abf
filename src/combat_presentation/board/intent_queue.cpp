/*
 * Shows an enemy's upcoming intents as a strip of icons and highlights the one being played. Each
 * icon looks up its intent id in the config table and loads the matching sprite. The queue fades
 * as a whole, while PlayIntent fades the previously played icon, slides the container to the new
 * one and enlarges it. The index of the played icon links one PlayIntent call to the next, with -1
 * meaning none. Tweens on a target are killed before a new value or tween is applied, so that two
 * never compete.
 */
#include "combat_presentation/board/intent_queue.h"

#include "config/loader/loader.h"
#include "config/tables/battle/enemy_intent_config.h"
#include "kit/resources/resources_context.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace Game::Board {

platform::Task<Quendar::Core::Result<>> IntentQueueElement::InitializeAsync(
    platform::CancellationToken token) {
    (void)token;
    initialized_ = true;
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> IntentQueueElement::SetupAsync(State state, platform::CancellationToken token) {
    const auto table = Config::Loader::EnemyIntentConfig();
    // Stays null both when the table is unavailable and when the id has no entry, so both cases
    // end in the same blank icon.
    const Config::EnemyIntentRecord* record = nullptr;
    if (table)
        if (auto found = table->Get(state.intentId); !found.IsErr()) record = found.Value;
    if (!record) {
        // Clears the sprite so that an element set up earlier does not go on showing its former
        // intent.
        if (settings.icon) settings.icon->SetSprite(nullptr);
        co_return;
    }
    co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(settings.icon, record->icon,
                                                                           token);
}

platform::Task<> IntentQueueElement::Show(platform::CancellationToken token) {
    (void)token;
    if (settings.alphaGroup) {
        // A fade left over from Hide or PlayIntent would keep pulling the alpha down after it is
        // set to 1.
        platform::Tweens::Kill(settings.alphaGroup);
        settings.alphaGroup->SetAlpha(1);
    }
    // PlayIntent leaves an icon at kPlayedScale, and neither Hide nor StopIntent shrinks it, so
    // its size is restored here.
    transform().SetLocalScale({1, 1, 1});
    co_return;
}

platform::Task<> IntentQueueElement::Hide(platform::CancellationToken token) {
    (void)token;
    if (settings.alphaGroup) {
        platform::Tweens::Kill(settings.alphaGroup);
        // The fade is started but not awaited: the task completes while the icon is still visible.
        platform::Tweens::Fade(settings.alphaGroup, 0, kFadeDuration);
    }
    co_return;
}

std::shared_ptr<platform::Component> IntentQueueElement::Clone() const {
    auto copy = std::make_shared<IntentQueueElement>();
    copy->settings = settings;
    copy->initialized_ = initialized_;
    return copy;
}

void IntentQueueElement::RemapReferences(const platform::CloneMap& map) {
    settings.icon = map.MapComponent(settings.icon);
    settings.alphaGroup = map.MapComponent(settings.alphaGroup);
}

IntentQueueState IntentQueueState::FromIds(const std::vector<std::string>& intentIds) {
    IntentQueueState state;
    state.items.reserve(intentIds.size());
    // Order and duplicates are kept, so item i always comes from id i; "a", "b", "a" gives three
    // items.
    for (const auto& id : intentIds) state.items.push_back({id});
    return state;
}

void IntentQueue::FadeQueue(float alpha) {
    if (!settings.alphaQueue) return;
    platform::Tweens::Kill(settings.alphaQueue);
    platform::Tweens::Fade(settings.alphaQueue, alpha, kFadeDuration);
}

void IntentQueue::OnShow() {
    FadeQueue(1);
}

void IntentQueue::OnHide() {
    FadeQueue(0);
}

void IntentQueue::OnHideImmediate() {
    if (!settings.alphaQueue) return;
    platform::Tweens::Kill(settings.alphaQueue);
    settings.alphaQueue->SetAlpha(0);
}

void IntentQueue::PlayIntent(int32_t elementIndex) {
    // With three icons, -1 to 2 pass, while -2 and 3 are reported and change nothing. The cast
    // keeps the comparison signed; otherwise -1 would turn into a huge unsigned number and be
    // rejected.
    if (elementIndex < -1 || elementIndex >= static_cast<int32_t>(elements.size())) {
        platform::Console::Error("Intent index " + std::to_string(elementIndex) + " is out of range (" +
                                 std::to_string(elements.size()) + " icons)");
        return;
    }
    // The remembered index can outlast the list it was taken from: 2 is no longer valid once only
    // two icons remain.
    if (currentPlayedIntentIndex_ != -1 &&
        currentPlayedIntentIndex_ < static_cast<int32_t>(elements.size())) {
        IntentQueueElement* previous = elements[static_cast<size_t>(currentPlayedIntentIndex_)];
        if (platform::IsAlive(previous) && previous->settings.alphaGroup) {
            platform::Tweens::Kill(previous->settings.alphaGroup);
            platform::Tweens::Fade(previous->settings.alphaGroup, 0, IntentQueueElement::kFadeDuration);
        }
    }
    // Checked after the fade above, so passing -1 also fades the last played icon, which a direct
    // StopIntent call does not.
    if (elementIndex == -1) {
        StopIntent();
        return;
    }
    // Recorded even if the element turns out to be dead; the liveness check on the next call
    // covers that case.
    currentPlayedIntentIndex_ = elementIndex;
    IntentQueueElement* element = elements[static_cast<size_t>(elementIndex)];
    if (!platform::IsAlive(element)) return;
    SnapTo(platform::AsRect(&element->gameObject()));
    platform::Tweens::Kill(&element->transform());
    platform::Tweens::Scale(&element->transform(), kPlayedScale, kPlayedScaleDuration)
        ->SetEase(platform::Ease::InBounce);
}

void IntentQueue::StopIntent() {
    currentPlayedIntentIndex_ = -1;
    if (!container) return;
    // A snap still running would drag the container away from the origin again.
    platform::Tweens::Kill(container);
    container->SetAnchoredPosition({0, 0});
}

void IntentQueue::SnapTo(platform::RectTransform* target) {
    if (!container || !target || !settings.scrollRect) return;
    platform::Transform& space = settings.scrollRect->transform();
    // Both points are converted into the scroll rect's space so that their difference is in its
    // units, not world units. With the container at x 10 and the icon at x 130, the target anchor
    // is 10 - 130 = -120. That is an absolute position, not a step added to the current one.
    const platform::Vector3 from = space.InverseTransformPoint(container->position());
    const platform::Vector3 to = space.InverseTransformPoint(target->position());
    platform::Tweens::Kill(container);
    platform::Tweens::AnchorPos(container, {from.x - to.x, from.y - to.y}, kSnapDuration);
}

// The copy still points at the original's container, icons and settings until RemapReferences runs
// on it.
std::shared_ptr<platform::Component> IntentQueue::Clone() const {
    auto copy = std::make_shared<IntentQueue>();
    CopyCollectionTo(*copy);
    copy->container = container;
    copy->elementPrefab = elementPrefab;
    copy->elements = elements;
    copy->settings = settings;
    copy->currentPlayedIntentIndex_ = currentPlayedIntentIndex_;
    return copy;
}

void IntentQueue::RemapReferences(const platform::CloneMap& map) {
    // The container is a rectangle, remapped through its node.
    if (container) container = platform::AsRect(map.Map(&container->gameObject()));
    elementPrefab = map.MapComponent(elementPrefab);
    // Bound by reference to the pointer, so the assignment rewrites the list entry rather than a
    // loop copy.
    for (auto*& element : elements) element = map.MapComponent(element);
    settings.alphaQueue = map.MapComponent(settings.alphaQueue);
    settings.scrollRect = map.MapComponent(settings.scrollRect);
}

}  // namespace Game::Board
