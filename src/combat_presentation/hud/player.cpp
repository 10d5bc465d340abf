/*
 * Runs the player's part of the HUD: portrait mood, stats, currencies, passives, the screen flash
 * and two buttons that open popups. InitializeAsync supplies the world and the button listeners,
 * InitializeProfileController the record and the currencies, and SetupAsync the entity that the
 * health, passive and popup code reads afterwards. Absent widgets are skipped, so a panel with few
 * parts still answers its calls. Work that is not awaited starts through StartLoggingFailures,
 * which keeps its errors out of the caller.
 */
#include "combat_presentation/hud/player.h"

#include <exception>
#include <map>
#include <string>
#include <utility>

#include "combat_presentation/hud/player_portrait.h"
#include "combat_world/combat_view.h"
#include "combat_world/combat_world.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/scene/post_processing.h"
#include "platform/scene/transform.h"
#include "platform/tasks/detached.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"
#include "run/entities/player_entity.h"
#include "run/player_record_controller.h"
#include "run/services/ports/character_status_popup_view.h"
#include "run/services/ports/player_profile_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"
#include "widgets/container_game_currency.h"
#include "widgets/stat_container.h"
#include "widgets/ui_utils.h"

namespace Game::Hud {

using platform::CancellationToken;
using platform::CancellationTokenSource;
using platform::Task;
using Quendar::Core::Result;
using Popups = GameSystem::Port<GameSystem::IPopupController>;
using GameSystem::PopupIndex;

namespace {

// Opens a popup without waiting: a cancellation is its normal end, other failures are logged.
void OpenPopup(PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state, CancellationToken token) {
    // The lambda borrows the parameters by reference and moves the state out, so it has to be
    // called before OpenPopup returns, and only once.
    platform::StartLoggingFailures(
        [&] { return Popups::Get().ShowPopupAsync(index, std::move(state), token); });
}

}  // namespace

// The caller passes in the source so that it outlives this call: the callers declare it as a
// coroutine local, which lasts until their co_await is done.
CancellationToken Player::Linked(CancellationToken token, CancellationTokenSource& source) const {
    source = CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    return source.Token();
}

Task<Result<>> Player::InitializeAsync(CombatWorld& combatWorld, CancellationToken) {
    // Borrowed: ChangePassiveAsync reads the combat view through it later, so the world must
    // outlive such calls.
    _combatWorld = &combatWorld;
    // Bound once, however often the panel is initialised.
    if (platform::IsAlive(settings.btnPlayerInfo)) {
        settings.btnPlayerInfo->onClick.RemoveListener(this);
        settings.btnPlayerInfo->onClick.AddListener(this, [this] { OnClickPlayerRecord(); });
    }
    if (platform::IsAlive(settings.btnEffect)) {
        settings.btnEffect->onClick.RemoveListener(this);
        settings.btnEffect->onClick.AddListener(this, [this] { OnClickEffect(); });
    }
    co_return Result<>::Ok();
}

void Player::InitializeProfileController(PlayerRecordController& controller) {
    // Stored before the check for the currency bar, so the profile popup gets its record even on a
    // panel without a bar.
    _playerRecordController = &controller;
    Widgets::ContainerGameCurrency::State state;
    // Of the controller's currencies only Coin and PerkGem reach the bar; the others are left out
    // of its state.
    for (const auto& [type, amount] : controller.Currencies())
        if (type == CurrencyType::Coin || type == CurrencyType::PerkGem)
            state.currencies.emplace(type, amount);
    if (!platform::IsAlive(settings.gameCurrency)) return;
    Widgets::ContainerGameCurrency* bar = settings.gameCurrency;
    platform::StartLoggingFailures(
        [&] { return bar->SetupAsync(std::move(state), GetDestroyCancellationToken()); });
}

// Replaces the entity and redraws what depends on it. The portrait is updated before the check for
// the stat container, so it follows the entity even when that container is absent. With a null
// entity the portrait stays as it was.
Task<> Player::SetupAsync(std::shared_ptr<PlayerEntity> player, CancellationToken token) {
    _entity = std::move(player);
    UpdateHealthEmotion();
    if (!platform::IsAlive(settings.statContainer)) co_return;
    CancellationTokenSource linked;
    co_await settings.statContainer->SetupAsync(_entity.get(), Linked(token, linked));
}

void Player::UpdateHealthEmotion() {
    if (!_entity) return;
    const float current = _entity->StatManager().GetStatValue(StatType::CurrentHealth);
    const float maximum = _entity->StatManager().GetStatValue(StatType::MaxHealth);
    // Strictly below half counts as low: 49 of 100 gives LowHealth, 50 of 100 gives Normal. The
    // test on maximum comes first, so a maximum of 0 is never divided by and gives Normal.
    SetEmotion(maximum > 0 && current / maximum < 0.5f ? ActorState::Emotion::LowHealth
                                                       : ActorState::Emotion::Normal);
}

void Player::SetEmotion(ActorState::Emotion emotion) {
    if (!platform::IsAlive(settings.portrait) || !_entity) return;
    PlayerPortrait* portrait = settings.portrait;
    const PlayerPortrait::State state{_entity->configId.MainId(), emotion};
    // Not awaited, so setting the mood never delays the caller. The destroy token, not a caller's,
    // bounds the work.
    platform::StartLoggingFailures(
        [&] { return portrait->SetupAsync(state, GetDestroyCancellationToken()); });
}

// Flashes the screen edge in the given colour by tweening the vignette's intensity up to
// kFlashIntensity and back to 0. Without a volume, profile or vignette it returns a finished task.
// The colour is set at once, while the intensity changes only through the sequence.
Task<> Player::ActivePostprocessing(platform::Color color, CancellationToken token) {
    platform::VolumeProfile* profile =
        platform::IsAlive(settings.effectVolume) ? settings.effectVolume->Profile() : nullptr;
    platform::Vignette* vignette = profile ? profile->TryGetVignette() : nullptr;
    if (!vignette) return platform::CompletedTask();
    vignette->color = color;
    // An earlier flash would keep writing the same intensity, so it is stopped first. The new rise
    // then begins at the level the getter reads, not necessarily at 0.
    if (postProcessingSequence) postProcessingSequence->Kill();
    // The profile outlives the flash only while the volume holds it: the tween keeps it too.
    std::shared_ptr<platform::VolumeProfile> keep = settings.effectVolume->SharedProfile();
    auto get = [keep] { return keep->vignette ? keep->vignette->intensity : 0.0f; };
    // Both accessors look up the vignette again on each call, as the profile may lose it while the
    // flash runs.
    auto set = [keep](float value) {
        if (keep->vignette) keep->vignette->intensity = value;
    };
    auto up = platform::Tweens::To(get, set, kFlashIntensity, kFlashUpSeconds);
    up->SetEase(platform::Ease::InSine);
    auto down = platform::Tweens::To(get, set, 0.0f, kFlashDownSeconds);
    // Joined tweens start together, so the fall is delayed by exactly the length of the rise.
    // Without the delay, both would write the intensity at the same time.
    down->SetEase(platform::Ease::InSine).SetDelay(kFlashUpSeconds);
    postProcessingSequence = platform::Tweens::Sequence();
    postProcessingSequence->Join(up).Join(down);
    return postProcessingSequence->AwaitCompletion(std::move(token));
}

// Gives null when there is no live portrait, so callers must check the result.
platform::RectTransform* Player::GetRectPortrait() {
    return platform::IsAlive(settings.portrait) ? platform::AsRect(&settings.portrait->transform()) : nullptr;
}

Task<> Player::ActiveMotionGetRewardAsync(CancellationToken token) {
    if (!platform::IsAlive(settings.portrait)) co_return;
    const Widgets::UIUtils::ScaleConfig bounce{
        1.2f, 0.25f, platform::Ease::OutBack, 1.0f, 0.3f, platform::Ease::OutQuad, 0};
    CancellationTokenSource linked;
    co_await Widgets::UIUtils::ScaleUpAndBackAsync(settings.portrait->transform(), bounce,
                                                   Linked(token, linked));
}

void Player::ActiveButton(bool active) {
    if (platform::IsAlive(settings.btnPlayerInfo)) settings.btnPlayerInfo->SetInteractable(active);
}

void Player::OnClickPlayerRecord() {
    // The record pointer is wrapped with an empty owner: this shared_ptr has no reference count
    // and never deletes the record, but does not keep it alive either.
    OpenPopup(PopupIndex::PlayerProfile,
              // The run owns the record; the popup borrows it, held no longer than the run.
              std::make_shared<GameSystem::PlayerProfilePopupState>(
                  std::shared_ptr<PlayerRecordController>(std::shared_ptr<void>(), _playerRecordController)),
              GetDestroyCancellationToken());
}

// Gathers the entity's buffs, then its debuffs, into one map keyed by configId, dropping the
// priority groups. It is built anew on each call, so later changes to the entity do not show in a
// map already handed to a popup. Without an entity the map is empty.
platform::OrderedMap<int32_t, std::shared_ptr<Passive>> Player::StatusPassives() const {
    platform::OrderedMap<int32_t, std::shared_ptr<Passive>> map;
    if (!_entity) return map;
    const auto& byTypes = _entity->PassiveManager().passiveByTypes;
    for (PassiveType type : {PassiveType::Buff, PassiveType::Debuff}) {
        auto groups = byTypes.find(type);
        // A type has no entry when nothing of that kind is grouped under it.
        if (groups == byTypes.end()) continue;
        for (const auto& [priority, group] : groups->second) {
            (void)priority;
            for (const auto& [key, passive] : group) {
                (void)key;
                // The first passive found for an id wins: if id 5 is both a buff and a debuff, the
                // buff is kept. Null entries and ids of 0 or below are left out.
                if (passive && passive->configId > 0) map.try_emplace(passive->configId, passive);
            }
        }
    }
    return map;
}

void Player::OnClickEffect() {
    auto passives = StatusPassives();
    // With nothing to list, the press opens no popup at all.
    if (passives.empty() || !_entity) return;
    OpenPopup(PopupIndex::CharacterStatus,
              std::make_shared<GameSystem::CharacterStatusPopupState>(_entity->configId, std::move(passives)),
              GetDestroyCancellationToken());
}

// Refreshes the status popup if it is the top one; it never opens it.
Task<> Player::UpdatePassivePopupAsync(CancellationToken token) {
    if (Popups::Get().GetTopPopup() != PopupIndex::CharacterStatus) co_return;
    std::shared_ptr<GameSystem::IPopupView> view =
        co_await Popups::Get().GetPopupAsync(PopupIndex::CharacterStatus, token);
    auto popup = std::dynamic_pointer_cast<GameSystem::ICharacterStatusPopupView>(view);
    // Checked after the wait, since the view may be null or of another kind by then.
    if (!popup || !_entity) co_return;
    // Collected after the wait, so the popup gets the passives as they stand now.
    auto state = std::make_shared<GameSystem::CharacterStatusPopupState>(_entity->configId, StatusPassives());
    // The refresh is not awaited, so ChangePassiveAsync can finish while the popup is still
    // redrawing.
    platform::StartLoggingFailures([&] { return popup->RefreshAsync(state, token); });
}

void Player::ActiveCurrency(bool value) {
    if (platform::IsAlive(settings.gameCurrency)) settings.gameCurrency->gameObject().SetActive(value);
}

void Player::ActiveEffect(bool value) {
    if (platform::IsAlive(settings.statContainer)) settings.statContainer->ActiveEffect(value);
}

Task<> Player::UpdateCurrencyAsync(CurrencyType currencyType, int32_t quantity, CancellationToken) {
    if (!platform::IsAlive(settings.gameCurrency)) return platform::CompletedTask();
    return settings.gameCurrency->UpdateAmountAsync(currencyType, quantity);
}

Task<> Player::TakeDamageAsync(const AttackClip& clip, CancellationToken token) {
    // The clip holds the health left after the hit, not the damage: a hit of 30 on 100 arrives as
    // 70. The value is copied, so the clip is not needed once this call returns.
    const float health = clip.targetFinalHealth;
    return UpdateStatAsync(StatType::CurrentHealth, health, std::move(token));
}

platform::Transform* Player::ViewTransform() const {
    return &transform();
}

Task<> Player::UpdateStatAsync(StatType statType, float finalValue, CancellationToken token) {
    if (!platform::IsAlive(settings.statContainer)) co_return;
    CancellationTokenSource linked;
    co_await settings.statContainer->UpdateStatAsync(_entity.get(), statType, finalValue,
                                                     Linked(token, linked));
}

void Player::TriggerPassive(int32_t configId) {
    if (platform::IsAlive(settings.statContainer)) settings.statContainer->TriggerPassive(configId);
}

Task<> Player::ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                  CancellationToken token) {
    // Declared outside the block below, so the linked source lives through both waits.
    CancellationTokenSource linked;
    const CancellationToken t = Linked(token, linked);
    if (platform::IsAlive(settings.statContainer)) {
        // The trail starts where the combat screen's item portal stands.
        ICombatView* view = _combatWorld ? _combatWorld->CombatView() : nullptr;
        // Without a world or a combat view the trail starts from a default vector.
        const platform::Vector3 start = view ? view->ItemPortal().WorldPosition() : platform::Vector3{};
        co_await settings.statContainer->ChangePassiveAsync(configId, stack, finalValue, true, start, t);
    }
    // Runs after the stat container's change has finished, and also when there is no container, so
    // an open popup is still brought up to date.
    co_await UpdatePassivePopupAsync(token);
}

// This side has a single entity, so index and id are ignored here and in the three lookups below.
// The result is Ok even before SetupAsync, with a null pointer inside, so callers must check the
// value.
Result<IEntity*> Player::GetEntityAtIndex(int32_t) {
    return Result<IEntity*>::Ok(_entity.get());
}
Result<IEntity*> Player::GetEntity(EntityId) {
    return Result<IEntity*>::Ok(_entity.get());
}
Result<IGameWorldEntity*> Player::GetGameWorldEntityAtIndex(int32_t) {
    // The panel itself stands for the player in the world, so this one is never null.
    return Result<IGameWorldEntity*>::Ok(this);
}
Result<IGameWorldEntity*> Player::GetGameWorldEntity(EntityId) {
    return Result<IGameWorldEntity*>::Ok(this);
}
Result<> Player::Clear() {
    // Clears nothing: the entity stays until SetupAsync replaces it.
    return Result<>::Ok();
}

std::shared_ptr<platform::Component> Player::Clone() const {
    auto copy = std::make_shared<Player>();
    // The clone starts without entity, world, record or running flash, and needs its own set-up
    // calls.
    copy->settings = settings;
    return copy;
}

// Must run before the clone is used, since until then its widgets are the original's.
void Player::RemapReferences(const platform::CloneMap& map) {
    settings.effectVolume = map.MapComponent(settings.effectVolume);
    settings.portrait = map.MapComponent(settings.portrait);
    settings.statContainer = map.MapComponent(settings.statContainer);
    settings.gameCurrency = map.MapComponent(settings.gameCurrency);
    settings.btnPlayerInfo = map.MapComponent(settings.btnPlayerInfo);
    settings.btnEffect = map.MapComponent(settings.btnEffect);
}

}  // namespace Game::Hud
