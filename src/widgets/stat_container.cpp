/*
 * Shows an entity's health, mana, block and passives on one panel and keeps them current. A full
 * set-up reads the entity and then waits for the effect row and one more frame before it rebuilds
 * the layout. Later changes arrive as single final values and go straight to the bar, badge or
 * effect row concerned, so the entity is not read again. Waits run on a token linked to the
 * caller's and to the component's destruction. The panel's widgets are optional, and a missing one
 * is skipped.
 */
#include "widgets/stat_container.h"

#include <cmath>
#include <memory>

#include "platform/collections/ordered_map.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/scheduler.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "run/entities/entity.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"
#include "run/entities/stat_manager.h"
#include "widgets/effect_collection.h"
#include "widgets/progress_bar.h"
#include "widgets/ui_utils.h"

namespace Game::Widgets {

platform::Task<> StatContainer::SetupAsync(const Entity* state,
                                           platform::CancellationToken cancellationToken) {
    if (!state) co_return;
    StatManager& stats = state->StatManager();
    // An entity without a Block stat leaves the badge as it was, whereas a stored block of 0 hides
    // it.
    if (float block = 0; stats.TryGetStatValue(StatType::Block, block)) UpdateBlock(block);
    if (settings.healthBar)
        settings.healthBar->SetMaxValue(stats.GetStatValue(StatType::MaxHealth))
            .TweenCurrentValue(stats.GetStatValue(StatType::CurrentHealth));
    const float mana = stats.GetStatValue(StatType::CurrentMana);
    if (settings.isHasMana) {
        if (settings.manaBar)
            settings.manaBar->SetMaxValue(stats.GetStatValue(StatType::MaxMana)).TweenCurrentValue(mana);
        // Decides whether the bar is visible at all: an entity that starts with 0 mana gets its
        // bar hidden here.
        UpdateMana(mana);
    }
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});

    // Buffs, then debuffs, group by group; passives without a configuration are not shown.
    platform::OrderedMap<int32_t, std::shared_ptr<Passive>> shown;
    // The entity is read up to here and not after the first co_await, and shown shares ownership
    // of the passives, so the waits below do not depend on the raw state pointer.
    const auto& byType = state->PassiveManager().passiveByTypes;
    for (PassiveType type : {PassiveType::Buff, PassiveType::Debuff}) {
        auto groups = byType.find(type);
        if (groups == byType.end()) continue;
        for (const auto& [order, group] : groups->second) {
            (void)order;
            for (const auto& [logic, passive] : group) {
                (void)logic;
                // Keyed by configId, so two passives with the same id make one icon, and the later
                // one supplies its data. Ids of 0 and below are dropped.
                if (passive && passive->configId >= 1) shown.insert_or_assign(passive->configId, passive);
            }
        }
    }
    if (settings.effectCollection)
        co_await settings.effectCollection->SetupAsync(EffectCollectionState::FromPassives(shown, {}),
                                                       linked.Token());
    // The rebuild comes a frame after the effect row is filled, so it measures the panel with its
    // new icons.
    co_await platform::NextFrame(linked.Token());
    platform::ForceRebuildLayoutImmediate(platform::AsRect(&gameObject()));
}

platform::Task<> StatContainer::UpdateStatAsync(const Entity* state, StatType statType, float finalValue,
                                                platform::CancellationToken cancellationToken) {
    if (!state) co_return;
    // The change is applied before the frame wait, so a caller sees the bar or badge react even if
    // it never awaits the task. The entity serves as a null check here; the number shown is
    // finalValue.
    switch (statType) {
        case StatType::CurrentHealth:
            if (settings.healthBar) settings.healthBar->TweenCurrentValue(finalValue);
            break;
        case StatType::MaxHealth:
            if (settings.healthBar) settings.healthBar->TweenMaxValue(finalValue);
            break;
        case StatType::CurrentMana:
            UpdateMana(finalValue);
            break;
        case StatType::MaxMana:
            if (settings.manaBar) settings.manaBar->TweenMaxValue(finalValue);
            break;
        case StatType::Block:
            UpdateBlock(finalValue);
            break;
        default:
            break;
    }
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    co_await platform::NextFrame(linked.Token());
}

void StatContainer::TriggerPassive(int32_t configId) {
    if (settings.effectCollection) settings.effectCollection->TriggerPassive(configId);
}

platform::Task<> StatContainer::ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                                   bool isShowTrailEffect,
                                                   platform::Vector3 startTrailPosition,
                                                   platform::CancellationToken cancellationToken) {
    if (!settings.effectCollection) co_return;
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {cancellationToken, GetDestroyCancellationToken()});
    co_await settings.effectCollection->ChangePassiveAsync(configId, stack, finalValue, isShowTrailEffect,
                                                           startTrailPosition, linked.Token());
}

void StatContainer::UpdateMana(float manaFinalValue) {
    if (!settings.manaBar) return;
    // NaN compares false and hides the bar just as 0 does.
    settings.manaBar->gameObject().SetActive(manaFinalValue > 0);
    settings.manaBar->TweenCurrentValue(manaFinalValue);
}

void StatContainer::UpdateBlock(float blockFinalValue) {
    const float whole = std::floor(blockFinalValue);
    // NaN and infinity need their own tests: floor keeps both, NaN <= 0 is false and +inf is above
    // 0. For example 0.9 floors to 0 and hides, while 1.5 shows as 1. The hidden badge keeps its
    // last text.
    const bool hidden = std::isnan(blockFinalValue) || std::isinf(blockFinalValue) || whole <= 0;
    for (platform::RectTransform* rect : {settings.shieldBorderObject, settings.shieldIconObject})
        if (rect) rect->gameObject().SetActive(!hidden);
    if (hidden) return;
    if (settings.textValueShield) settings.textValueShield->SetText(UIUtils::Shortened(whole));
    platform::RectTransform* icon = settings.shieldIconObject;
    if (!icon) return;
    // A second block change can arrive within the 0.4 seconds of a pop. The running tweens are
    // stopped and the scale is put back to 1, so the new pop does not start from a half-grown icon
    // or compete with the old one.
    platform::Tweens::Kill(icon);
    if (shieldSequence_) shieldSequence_->Kill();
    icon->SetLocalScale({1, 1, 1});
    shieldSequence_ = platform::Tweens::Sequence();
    auto up = platform::Tweens::Scale(icon, kShieldPopScale, kShieldPopDuration);
    up->SetEase(platform::Ease::OutBack);
    shieldSequence_->Append(up);
    shieldSequence_->Append(platform::Tweens::Scale(icon, 1.0f, kShieldPopDuration));
    shieldSequence_->SetLink(&icon->gameObject());
}

void StatContainer::Fade(float alpha) {
    if (!settings.alphaContainer) return;
    // Stops a fade still under way, so a quick show and hide do not both write the alpha.
    platform::Tweens::Kill(settings.alphaContainer);
    platform::Tweens::Fade(settings.alphaContainer, alpha, kFadeDuration);
}

void StatContainer::OnShow() {
    Fade(1);
}
void StatContainer::OnHide() {
    Fade(0);
}

void StatContainer::OnHideImmediate() {
    if (!settings.alphaContainer) return;
    // Without this a running fade would go on writing alpha over the 0 set next.
    platform::Tweens::Kill(settings.alphaContainer);
    settings.alphaContainer->SetAlpha(0);
}

void StatContainer::ActiveEffect(bool active) {
    if (settings.effectCollection) settings.effectCollection->gameObject().SetActive(active);
}

std::shared_ptr<platform::Component> StatContainer::Clone() const {
    auto copy = std::make_shared<StatContainer>();
    // The shield sequence is left out on purpose of the copy: it animates the original's icon, and
    // sharing it would let the clone's next block change kill it.
    copy->settings = settings;
    return copy;
}

void StatContainer::RemapReferences(const platform::CloneMap& map) {
    settings.alphaContainer = map.MapComponent(settings.alphaContainer);
    // Iterates over the addresses of the pointers so that the mapped rect is written back into
    // settings. A pointer newly added to Settings needs its own mapping in this method, or a clone
    // would go on driving the original's widget.
    for (platform::RectTransform** rect : {&settings.shieldBorderObject, &settings.shieldIconObject})
        if (*rect) *rect = platform::AsRect(map.Map(&(*rect)->gameObject()));
    settings.textValueShield = map.MapComponent(settings.textValueShield);
    settings.healthBar = map.MapComponent(settings.healthBar);
    settings.manaBar = map.MapComponent(settings.manaBar);
    settings.effectCollection = map.MapComponent(settings.effectCollection);
}

}  // namespace Game::Widgets
