/*
 * Resolves entity ids to views and passes requests of the run on to the scene objects that carry
 * them out. A hit takes the longest path: the target id gives a kind, the kind a container, the
 * container a view, and the damage amount then picks one of two drawing calls. Apart from
 * SetupPlayerInformation, which is a coroutine, the methods that return a task hand it back
 * without awaiting it. The drawing methods share settings_.presentation and complete at once when
 * it is null.
 */
#include <string>
#include <utility>

#include "combat_world/combat_world.h"
#include "config/loader/loader.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/scene/transform.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "run/entities/player_entity.h"

// The combat world's presentation services: views by entity id, the thin forwards to the board,
// the HUD, the spell bar, the pool and the player panel, and the drawing services handed to the
// installed presentation.
namespace Game {

using platform::CancellationToken;
using platform::Task;

// Integer division keeps what stands above the last eight digits: 200000001 gives 2 and 399999999
// still gives 3. The numeric values of EntityType are therefore part of the id format, and
// renumbering them would send ids to the wrong container.
EntityType CombatWorld::KindOf(EntityId id) {
    if (id == EntityId::Empty) return EntityType::None;
    return static_cast<EntityType>(id.value / 100000000);
}

// Only Enemy leads to the board. None, Item, Player and Resource fall through to the player panel,
// so a caller gets a container for whichever of them it passes.
IEntityContainer& CombatWorld::GetContainer(EntityType kind) {
    if (kind == EntityType::Enemy) return Board();
    return PlayerPanel();
}

bool CombatWorld::TryGetGameWorldEntity(EntityId id, IGameWorldEntity*& view) {
    return TryGetGameWorldEntity(id, KindOf(id), view);
}

// The kind passed in decides the side, even when the id's own digits say otherwise: an enemy id
// passed with Player is looked up on the panel.
bool CombatWorld::TryGetGameWorldEntity(EntityId id, EntityType kind, IGameWorldEntity*& view) {
    // Cleared first, so a failed look-up leaves null and not a pointer from an earlier call.
    view = nullptr;
    Quendar::Core::Result<IGameWorldEntity*> found = GetContainer(kind).GetGameWorldEntity(id);
    if (found.IsErr()) {
        platform::Console::Error(found.Message.value_or(""));
        return false;
    }
    view = found.Value;
    // A container may also answer success with a null view; that counts as not found, but nothing
    // is logged for it.
    return view != nullptr;
}

// Block with false looks up the key (Block, Subtract). A key without a record is logged and
// answered with the (None, Add) record. Null is still possible, when there is no table or when
// that fallback is missing too, so callers have to check the result.
const Config::StatRecord* CombatWorld::GetStatRecord(StatType statType, bool isAddingStat) {
    const auto table = Config::Loader::StatConfig();
    if (!table) return nullptr;
    const StatId key(statType, isAddingStat ? StatAddType::Add : StatAddType::Subtract);
    if (auto record = table->Get(key); !record.IsErr()) return record.Value;
    platform::Console::Error("Error getting record " + std::string(platform::EnumName(statType)));
    auto fallback = table->Get(StatId(StatType::None, StatAddType::Add));
    return fallback.IsErr() ? nullptr : fallback.Value;
}

// ---- Forwards -----------------------------------------------------------------------------------

Task<> CombatWorld::SetupEnemyFormationAsync(std::vector<std::shared_ptr<Entity>> entities,
                                             FormationType formationType, CancellationToken token) {
    // The forwards pass the caller's token through ForCall. A token cancelled before the call
    // cancels the task, while one cancelled after the call has returned does not.
    return Board().SpawnEnemiesAsync(std::move(entities), formationType, ForCall(token));
}

void CombatWorld::ShowUIEnemy(Clips::ShowEnemyUIType uiType) {
    Board().ShowUIEnemies(uiType);
}

Task<> CombatWorld::ShowUIChestAfterCombat(bool isShow, CancellationToken token) {
    return Hud().ShowChestPanelAsync(isShow, ForCall(token));
}

Task<> CombatWorld::SetupPlayerInformation(std::shared_ptr<PlayerEntity> playerEntity,
                                           CancellationToken token) {
    const CancellationToken t = ForCall(token);
    std::vector<Task<>> both;
    // Both set-ups are started before either is awaited, so the spell bar does not wait for the
    // HUD. A null entity is still passed to the HUD; only the spell set-up is skipped, because it
    // dereferences the entity.
    both.push_back(Hud().SetupPlayerInformationAsync(playerEntity, t));
    if (playerEntity) both.push_back(SetupSpellContainerAsync(*playerEntity, t));
    Task<> all = platform::WhenAll(std::move(both));
    co_await all;  // the entity, a parameter, lives until both set-ups end
}

Task<> CombatWorld::TriggerSpellAsync(int32_t, CancellationToken) {
    return platform::CompletedTask();
}

Task<> CombatWorld::AddSpellAsync(int32_t slot, int32_t configId, CancellationToken token) {
    return Hud().SpellContainer().AddSpellAsync(slot, configId, ForCall(token));
}

Task<> CombatWorld::UpdateSpellAsync(int32_t configId, int32_t maxCooldown, int32_t currentCooldown,
                                     CancellationToken token) {
    return Hud().SpellContainer().UpdateSpellAsync(configId, maxCooldown, currentCooldown, ForCall(token));
}

Task<> CombatWorld::UpdateItemSpriteAsync(std::shared_ptr<ItemEntity> item, CancellationToken) {
    // The sprite is set during the call itself, so the token is unused and the task is complete on
    // return, also for a null item.
    if (!item) return platform::CompletedTask();
    IPoolItemView* view = nullptr;
    // The view is found by the item's guid. An item with no view in the pool is left alone, and
    // one without temporaryData passes an empty sprite key.
    if (Machine().TryGetGrabbedItem(item->guid, view) && view)
        view->UpdateSprite(item->temporaryData ? item->temporaryData->spriteKey : std::string());
    return platform::CompletedTask();
}

Task<> CombatWorld::UpdatePlayerCurrencyAsync(CurrencyType currencyType, int32_t quantity, bool isAutoHide,
                                              CancellationToken token) {
    return Hud().UpdateCurrencyAsync(currencyType, quantity, isAutoHide, ForCall(token));
}

Task<> CombatWorld::SetupNextDayUI(std::vector<StageEventType> eventTypes, int32_t currentStage,
                                   int32_t goalStage, CancellationToken token) {
    return Hud().UpdateCurrentDay(std::move(eventTypes), currentStage, goalStage, ForCall(token));
}

Task<> CombatWorld::ActiveWarningEnemy(BattleDifficulty battleDifficulty, CancellationToken token) {
    return Hud().WarningEnemyAsync(battleDifficulty, ForCall(token));
}

Task<> CombatWorld::ShowRecruitPhase(EntityType type, CancellationToken token) {
    return Hud().ShowRecruitPhasePanelAsync(type, ForCall(token));
}

platform::RectTransform* CombatWorld::GetPlayerPortrait() {
    return PlayerPanel().GetRectPortrait();
}

// A missing portrait answers the zero vector, the same value as a portrait at the origin;
// GetPlayerPortrait tells the two apart.
platform::Vector3 CombatWorld::GetPlayerPortraitPosition() {
    platform::RectTransform* portrait = GetPlayerPortrait();
    return portrait ? portrait->position() : platform::Vector3{};
}

Task<> CombatWorld::ActivePlayerPortraitGetReward(CancellationToken token) {
    return PlayerPanel().ActiveMotionGetRewardAsync(ForCall(token));
}

void CombatWorld::OnClickPlayerInventory() {
    PlayerPanel().OnClickPlayerRecord();
}

void CombatWorld::OnClickPlayerInfo() {
    PlayerPanel().OnClickPlayerRecord();
}

// ---- Drawing ------------------------------------------------------------------------------------

Task<> CombatWorld::ExecuteMeleeAttackAsync(AttackClip clip, CancellationToken token) {
    // The token is wrapped by ForAction here and once more by ForCall in the drawing method that
    // receives it.
    const CancellationToken t = ForAction(token);
    const EntityType kind = KindOf(clip.targetGuid);
    IGameWorldEntity* view = nullptr;
    // A target without a view ends the hit as a completed task, not as a failure, so a sequence of
    // hits can go on.
    if (!TryGetGameWorldEntity(clip.targetGuid, kind, view)) return platform::CompletedTask();
    // A true damage of 1 is drawn as damage, while 0 or a negative amount is drawn as the
    // nullified hit.
    if (clip.trueDamageAmount < 1) return EntityInvincibleAsync(*view, kind, clip, t);
    return EntityTakeDamageAsync(*view, kind, clip, t);
}

// The view travels by reference into a task that is not awaited here, so it has to outlive that
// task if the drawing spans frames.
Task<> CombatWorld::EntityTakeDamageAsync(IGameWorldEntity& view, EntityType kind, AttackClip clip,
                                          CancellationToken token) {
    if (!settings_.presentation) return platform::CompletedTask();
    return settings_.presentation->EntityTakeDamageAsync(*this, view, kind, clip, ForCall(token));
}

Task<> CombatWorld::EntityInvincibleAsync(IGameWorldEntity& view, EntityType kind, AttackClip clip,
                                          CancellationToken token) {
    if (!settings_.presentation) return platform::CompletedTask();
    return settings_.presentation->EntityInvincibleAsync(*this, view, kind, clip, ForCall(token));
}

Task<> CombatWorld::ShowStatAsync(IGameWorldEntity& view, EntityType kind, Clips::ChangeStat data,
                                  CancellationToken token) {
    if (!settings_.presentation) return platform::CompletedTask();
    return settings_.presentation->ShowStatAsync(*this, view, kind, std::move(data), ForCall(token));
}

Task<> CombatWorld::ShowPassiveAsync(IGameWorldEntity& view, EntityType kind, Clips::ChangePassive data,
                                     CancellationToken token) {
    if (!settings_.presentation) return platform::CompletedTask();
    return settings_.presentation->ShowPassiveAsync(*this, view, kind, std::move(data), ForCall(token));
}

Task<> CombatWorld::PlayItemEffectAsync(Clips::ItemEffectClip clip, CancellationToken token) {
    if (!settings_.presentation) return platform::CompletedTask();
    return settings_.presentation->PlayItemEffectAsync(*this, std::move(clip), ForCall(token));
}

// The clip and the context are taken by value and moved on, so the drawing does not depend on the
// caller's copies.
Task<> CombatWorld::PlayTrailEffectAsync(Clips::TrailEffectClip clip, EventContext context,
                                         CancellationToken token) {
    if (!settings_.presentation) return platform::CompletedTask();
    return settings_.presentation->PlayTrailEffectAsync(*this, std::move(clip), std::move(context),
                                                        ForCall(token));
}

}  // namespace Game
