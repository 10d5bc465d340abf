#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "combat_world/player_panel.h"
#include "config/types/currency_type.h"
#include "core/result.h"
#include "platform/collections/ordered_map.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace platform {
class Button;
class PostProcessVolume;
}  // namespace platform

namespace Game {
class CombatWorld;
class Passive;
}  // namespace Game

namespace Game::Widgets {
class ContainerGameCurrency;
class StatContainer;
}  // namespace Game::Widgets

namespace Game::Hud {

class PlayerPortrait;

// The hero's corner of the battle HUD: portrait, stat display, run currencies, and the hero's view
// and side in battle (hits, stats and passives aimed at the hero land here). It owns the
// screen-wide vignette flash and the portrait's reward bounce.
class Player : public platform::Component, public IPlayerPanel {
public:
    struct Settings {
        platform::PostProcessVolume* effectVolume = nullptr;
        PlayerPortrait* portrait = nullptr;
        Widgets::StatContainer* statContainer = nullptr;
        Widgets::ContainerGameCurrency* gameCurrency = nullptr;
        platform::Button* btnPlayerInfo = nullptr;
        platform::Button* btnEffect = nullptr;
    };
    Settings settings;

    // The flash: up to this intensity, then back to 0.
    static constexpr float kFlashIntensity = 0.3f;
    static constexpr float kFlashUpSeconds = 0.15f;
    static constexpr float kFlashDownSeconds = 0.3f;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(CombatWorld& combatWorld,
                                                            platform::CancellationToken token = {});
    void InitializeProfileController(PlayerRecordController& controller) override;
    platform::Task<> SetupAsync(std::shared_ptr<PlayerEntity> player,
                                platform::CancellationToken token) override;
    void UpdateHealthEmotion() override;
    void SetEmotion(ActorState::Emotion emotion) override;
    platform::Task<> ActivePostprocessing(platform::Color color, platform::CancellationToken token) override;
    platform::RectTransform* GetRectPortrait() override;
    platform::Task<> ActiveMotionGetRewardAsync(platform::CancellationToken token) override;
    void ActiveButton(bool active) override;
    void OnClickPlayerRecord() override;
    void OnClickEffect();
    void ActiveCurrency(bool value);
    void ActiveEffect(bool value);
    platform::Task<> UpdateCurrencyAsync(CurrencyType currencyType, int32_t quantity,
                                         platform::CancellationToken token = {});
    // Refreshes the character-status popup when it is on top.
    platform::Task<> UpdatePassivePopupAsync(platform::CancellationToken token);

    // The hero's view.
    platform::Task<> TakeDamageAsync(const AttackClip& clip, platform::CancellationToken token) override;
    platform::Transform* ViewTransform() const override;
    platform::Task<> UpdateStatAsync(StatType statType, float finalValue,
                                     platform::CancellationToken token) override;
    void TriggerPassive(int32_t configId) override;
    platform::Task<> ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                        platform::CancellationToken token) override;

    // The hero's side: every look-up answers the hero.
    Quendar::Core::Result<IEntity*> GetEntityAtIndex(int32_t index) override;
    Quendar::Core::Result<IEntity*> GetEntity(EntityId guid) override;
    Quendar::Core::Result<IGameWorldEntity*> GetGameWorldEntityAtIndex(int32_t index) override;
    Quendar::Core::Result<IGameWorldEntity*> GetGameWorldEntity(EntityId guid) override;
    Quendar::Core::Result<> Clear() override;

    const std::shared_ptr<PlayerEntity>& Entity() const noexcept { return _entity; }
    // The hero's passives by configuration id, buffs then debuffs, in their stored order; passives
    // without a record are left out, and a second passive of one id keeps the first.
    platform::OrderedMap<int32_t, std::shared_ptr<Passive>> StatusPassives() const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    platform::CancellationToken Linked(platform::CancellationToken token,
                                       platform::CancellationTokenSource& source) const;

    CombatWorld* _combatWorld = nullptr;
    std::shared_ptr<PlayerEntity> _entity;
    PlayerRecordController* _playerRecordController = nullptr;
    platform::SequencePtr postProcessingSequence;
};

}  // namespace Game::Hud
