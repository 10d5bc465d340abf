/*
 * Shows damage, text, stat, passive and item effects by taking an indicator for a prefab path,
 * placing it and playing it. The show methods share one shape: without an indicator they return a
 * completed task, so a missing effect never holds up or fails the caller's wait. Where a prewarm
 * action is given, it runs between the spawn and the play. The preload sends throwaway effects
 * through these same methods to fill the pools before a battle needs them.
 */
#include "combat_presentation/effects/effect_controller.h"

#include <climits>
#include <vector>

#include "core/utilities/big_number_visualizer.h"
#include "kit/ui/ui_utils.h"
#include "platform/enums/enum.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "widgets/base/particle_attractor_controller.h"

namespace Game::Effects {

namespace {

// Damage types combine as bits, so one hit can be both Pierce and Critical and pass both tests.
bool Has(DamageType type, DamageType flag) {
    return (static_cast<uint32_t>(type) & static_cast<uint32_t>(flag)) != 0;
}

// Far outside every camera, so the warm-up is never seen.
constexpr float kFarAway = static_cast<float>(INT_MIN);

template <class T>
void MoveFarAway(T* effect) {
    if (effect) effect->transform().SetPosition({kFarAway, kFarAway, 0});
}

}  // namespace

const std::map<StatType, std::string>& EffectController::Path::STAT_TYPE_TO_PATH() {
    // Built on the first call and kept, so the returned reference stays valid. A stat listed here
    // is shown as a particle by ShowStatScreenIndicatorAsync, and the preload looks up Block with
    // at(), which throws if that entry goes.
    static const std::map<StatType, std::string> paths{
        {StatType::Block, std::string(ROOT) + "2_Unit Gain Block"},
        {StatType::CurrentHealth, std::string(ROOT) + "3_Unit Gain Health"},
    };
    return paths;
}

// The icons build on each other: a hit that is both Pierce and Critical gets the Critical icon on
// text that already carries the Pierce one. Other types leave the text as it is.
std::string EffectController::AddIconToText(const std::string& text, DamageType type) {
    std::string result = text;
    if (Has(type, DamageType::Pierce))
        result = Quendar::Core::Utils::UIUtils::WithIcon(result, Icon::PIERCE_DAMAGE);
    if (Has(type, DamageType::Critical))
        result = Quendar::Core::Utils::UIUtils::WithIcon(result, Icon::CRITICAL_DAMAGE);
    return result;
}

TextUIData EffectController::DamageTextData(const AttackClip& attackClip) {
    const bool critical = Has(attackClip.damageType, DamageType::Critical);
    // The amount is negated, so a normal hit of 1 reads "-1", at size 64 in the normal gradient; a
    // critical one is drawn at 80 in its own gradient.
    std::string text =
        Quendar::Core::BigNumberVisualizer::Convert(static_cast<float>(-attackClip.trueDamageAmount), 1);
    text = AddIconToText(text, attackClip.damageType);
    TextUIData data(text, TextType::Damage, critical ? 80.0f : 64.0f);
    data.AddGradient(critical ? Gradient::CRITICAL_ATTACK : Gradient::NORMAL_ATTACK);
    return data;
}

platform::Task<> EffectController::ShowDamageScreenIndicatorAsync(
    platform::Transform* target, AttackClip attackClip, std::function<void(TextUIIndicator*)> prewarmAction,
    platform::CancellationToken token) {
    // The text is built inside the coroutine from its own copy of the clip, so the caller's clip
    // need not outlive the call.
    TextUIData data = DamageTextData(attackClip);
    co_await ShowTextScreenIndicatorAsync(target, std::move(data), std::move(prewarmAction),
                                          std::move(token));
}

platform::Task<> EffectController::ShowTextScreenIndicatorAsync(
    platform::Transform* target, TextUIData data, std::function<void(TextUIIndicator*)> prewarmAction,
    platform::CancellationToken token) {
    TextUIIndicator* indicator = Spawn<TextUIIndicator>(Path::TEXT_UI_INDICATOR, target);
    if (!indicator) return platform::CompletedTask();
    // Runs before the play, so the caller can move the indicator before its animation begins.
    if (prewarmAction) prewarmAction(indicator);
    return indicator->PlayAsync(std::move(data), std::move(token));
}

platform::Task<> EffectController::ShowTextScreenIndicatorAsync(platform::Vector2 position, TextUIData data,
                                                                platform::CancellationToken token) {
    auto made = GParticle::CreateParticle<TextUIIndicator>(Path::TEXT_UI_INDICATOR);
    if (made.IsErr()) return platform::CompletedTask();
    // No parent is passed here, so the position is set directly in world space, with z at 0.
    made.Value->transform().SetPosition({position.x, position.y, 0});
    return made.Value->PlayAsync(std::move(data), std::move(token));
}

platform::Task<> EffectController::ShowItemAnimEffectAsync(
    ItemAnimEffectData data, platform::Transform* target,
    std::function<void(platform::Transform*)> prewarmAction, platform::CancellationToken token) {
    ItemAnimEffectIndicator* indicator = Spawn<ItemAnimEffectIndicator>(Path::ITEM_EFFECT_INDICATOR, target);
    if (!indicator) return platform::CompletedTask();
    if (prewarmAction) prewarmAction(&indicator->transform());
    // The animation runs detached and the caller gets a completed task, so a joint wait ends
    // without waiting for it. Cancellation is swallowed because nobody is left to observe it.
    platform::IgnoreCancellation(indicator->PlayAsync(std::move(data), std::move(token))).Forget();
    return platform::CompletedTask();
}

platform::Task<> EffectController::ShowStatWorldIndicatorAsync(platform::Transform* target,
                                                               StatIndicatorData data,
                                                               platform::CancellationToken token) {
    StatIndicator* indicator = Spawn<StatIndicator>(Path::STAT_INDICATOR, target);
    if (!indicator) return platform::CompletedTask();
    return indicator->PlayAsync(std::move(data), std::move(token));
}

platform::Task<> EffectController::ShowPassiveWorldIndicatorAsync(platform::Transform* target,
                                                                  StatIndicatorData data,
                                                                  platform::CancellationToken token) {
    // Plays the same indicator type as the stat version; only the prefab path differs.
    StatIndicator* indicator = Spawn<StatIndicator>(Path::PASSIVE_INDICATOR, target);
    if (!indicator) return platform::CompletedTask();
    return indicator->PlayAsync(std::move(data), std::move(token));
}

platform::Task<> EffectController::ShowStatScreenIndicatorAsync(
    platform::Transform* target, StatIndicatorData data, StatType statType,
    std::function<void(ParticleIndicator*)> prewarmAction0,
    std::function<void(StatUIIndicator*)> prewarmAction1, platform::CancellationToken token) {
    const auto& particles = Path::STAT_TYPE_TO_PATH();
    // Only one of the two prewarm actions is used: Block goes to the particle with prewarmAction0,
    // while Attack, which has no entry, falls through to the StatUIIndicator with prewarmAction1.
    // A caller that doesn't know the stat beforehand should pass both.
    if (auto it = particles.find(statType); it != particles.end())
        return ShowParticleAsync<ParticleIndicator>(target, it->second, std::move(prewarmAction0));
    StatUIIndicator* indicator = Spawn<StatUIIndicator>(Path::STAT_UI_INDICATOR, target);
    if (!indicator) return platform::CompletedTask();
    if (prewarmAction1) prewarmAction1(indicator);
    return indicator->PlayAsync(std::move(data), std::move(token));
}

platform::Task<> EffectController::PreloadBattleParticlePoolsAsync() {
    platform::Transform* anchor = &Widgets::ParticleAttractorController::Instance()->transform();
    std::vector<platform::Task<>> tasks;
    // Attack is chosen because it has no particle path, so this call warms the StatUIIndicator;
    // its first action can be null since that branch isn't taken. The four effects are joined into
    // one entry of the list.
    tasks.push_back(platform::WhenAll(
        ShowParticleAsync<ParticleIndicator>(anchor, Path::STAT_TYPE_TO_PATH().at(StatType::Block),
                                             MoveFarAway<ParticleIndicator>),
        ShowParticleAsync<ParticleIndicator>(anchor, Path::Item::SLASH, MoveFarAway<ParticleIndicator>),
        ShowStatScreenIndicatorAsync(anchor, StatIndicatorData(), StatType::Attack, nullptr,
                                     MoveFarAway<StatUIIndicator>, {}),
        ShowDamageScreenIndicatorAsync(anchor, AttackClip::Empty(), MoveFarAway<TextUIIndicator>, {})));
    // Two at once: the first still plays when the second is taken, so the pool holds two.
    for (int i = 0; i < 2; ++i)
        tasks.push_back(ShowItemAnimEffectAsync(ItemAnimEffectData{AttackClip::Empty(), ""}, anchor,
                                                [](platform::Transform* t) {
                                                    if (t) t->SetPosition({kFarAway, kFarAway, 0});
                                                },
                                                {}));
    // Waits for the joined group; the two item animations count as done already, since they play
    // detached.
    co_await platform::WhenAll(std::move(tasks));
}

}  // namespace Game::Effects
