/*
 * Turns calls on an enemy board into lines of text in a shared log and keeps just enough state for
 * lookups to give real answers. Spawning or placing builds an enemy view inside one of the board's
 * slots, and later calls reach that view by its id through Find. Views get the board's own log, so
 * board lines and enemy lines form one sequence in call order. Only InitializeAsync waits for
 * frames.
 */
#include "combat_world/headless/recording_board.h"

#include <string>

#include "platform/exception.h"

namespace Game::Headless {

using Quendar::Core::Result;

// ---- The recording enemy ------------------------------------------------------------------------

void RecordingBoardEnemy::Record(const std::string& call) const {
    // A view made without a log stays silent. The id goes last: an amount of 4 on enemy 300000001
    // gives "Enemy.TakeDamageAsync 4 300000001".
    if (log_) log_->Add("Enemy." + call + " " + guid_.ToString());
}

platform::Task<> RecordingBoardEnemy::TakeDamageAsync(const AttackClip& clip, platform::CancellationToken) {
    Record("TakeDamageAsync " + std::to_string(clip.trueDamageAmount));
    return platform::CompletedTask();
}

// The stat is written as its enum number and the value in the six-decimal form of std::to_string,
// so 7.5 reads 7.500000.
platform::Task<> RecordingBoardEnemy::UpdateStatAsync(StatType statType, float finalValue,
                                                      platform::CancellationToken) {
    Record("UpdateStatAsync " + std::to_string(static_cast<int32_t>(statType)) + " " +
           std::to_string(finalValue));
    return platform::CompletedTask();
}

void RecordingBoardEnemy::TriggerPassive(int32_t configId) {
    Record("TriggerPassive " + std::to_string(configId));
}

platform::Task<> RecordingBoardEnemy::ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                                         platform::CancellationToken) {
    Record("ChangePassiveAsync " + std::to_string(configId) + " " + std::to_string(stack) + " " +
           std::to_string(finalValue));
    return platform::CompletedTask();
}

platform::Task<> RecordingBoardEnemy::ShowIntentsAsync(const std::vector<std::string>& intentIds,
                                                       platform::CancellationToken) {
    std::string ids;
    // The comma goes in front of an id once there is text before it, so {"a", "b"} gives "a,b" and
    // an empty list gives nothing.
    for (const auto& id : intentIds) ids += (ids.empty() ? "" : ",") + id;
    Record("ShowIntentsAsync " + ids);
    return platform::CompletedTask();
}

void RecordingBoardEnemy::PlayIntentAnimation(int32_t intentIndex) {
    Record("PlayIntentAnimation " + std::to_string(intentIndex));
}

platform::Task<> RecordingBoardEnemy::PlayAttackAnimationAsync(platform::CancellationToken) {
    Record("PlayAttackAnimationAsync");
    return platform::CompletedTask();
}

platform::Task<> RecordingBoardEnemy::PlayCastSpellAnimationAsync(platform::CancellationToken) {
    Record("PlayCastSpellAnimationAsync");
    return platform::CompletedTask();
}

platform::Task<> RecordingBoardEnemy::PlayDeathAnimationAsync(platform::CancellationToken) {
    Record("PlayDeathAnimationAsync");
    return platform::CompletedTask();
}

void RecordingBoardEnemy::UpdateTag(EntityTag tag, bool active) {
    Record("UpdateTag " + std::to_string(static_cast<int32_t>(tag)) + (active ? " on" : " off"));
}

// ---- The recording board ------------------------------------------------------------------------

platform::Task<Result<>> RecordingBoard::InitializeAsync(platform::CancellationToken token) {
    log_->Add("Board.InitializeAsync");
    co_await WaitFrames(initializeFrames, token);
    // Read after the wait, so a result set while the frames pass is the one answered.
    co_return initializeResult;
}

platform::Task<> RecordingBoard::SetupChapterVisualAsync(int32_t chapterId, platform::CancellationToken) {
    log_->Add("Board.SetupChapterVisualAsync " + std::to_string(chapterId));
    return platform::CompletedTask();
}

// One living view anywhere holds back the whole wave, though its size is logged first. Views whose
// entity is dead, and placed views without an entity, don't block it; a newcomer to their slot
// replaces them.
platform::Task<> RecordingBoard::SpawnEnemiesAsync(std::vector<EntityPtr> entities, FormationType,
                                                   platform::CancellationToken token) {
    log_->Add("Board.SpawnEnemiesAsync " + std::to_string(entities.size()));
    for (const auto& slot : slots_)
        if (slot && slot->Entity() && !slot->Entity()->IsDead()) co_return;  // a living view still stands
    for (auto& entity : entities) co_await SpawnEnemyAsync(entity, token);
}

// As a coroutine it keeps its errors in the returned task, and they reach the caller when the task
// is awaited or asked for its result.
platform::Task<> RecordingBoard::SpawnEnemyAsync(EntityPtr entity, platform::CancellationToken) {
    if (!entity) platform::Throw(platform::ExceptionKind::ArgumentNull, "The spawned entity is null.");
    log_->Add("Board.SpawnEnemyAsync " + entity->guid.ToString());
    // Comes before the slot check, so a dead entity with a bad index is passed over without an
    // error.
    if (entity->IsDead()) co_return;
    const int32_t slot = entity->index;
    if (slot < 0 || slot >= kSlotCount)
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "Board slot " + std::to_string(slot) + " is not between 0 and 5.");
    // emplace destroys a view already in the slot, so pointers to the old one must not be used
    // again. The new view shares ownership of the entity and has no canvas.
    slots_[static_cast<size_t>(slot)].emplace(entity->guid, platform::Vector2{}, nullptr, log_, entity);
}

void RecordingBoard::ShowUIEnemies(Clips::ShowEnemyUIType uiType) {
    log_->Add("Board.ShowUIEnemies " + std::to_string(static_cast<int32_t>(uiType)));
}

platform::Task<> RecordingBoard::DisposeCurrentEnemiesAsync(platform::CancellationToken) {
    // Two lines result, this one and then "Board.Clear", because Clear logs itself.
    log_->Add("Board.DisposeCurrentEnemiesAsync");
    (void)Clear();
    return platform::CompletedTask();
}

// The ids are only written down. The views stay in their slots, and Find still returns them until
// Clear or a replacement.
platform::Task<> RecordingBoard::ShowEntityDeadAsync(std::vector<EntityId> guids,
                                                     platform::CancellationToken) {
    std::string ids;
    for (const auto& id : guids) ids += (ids.empty() ? "" : ",") + id.ToString();
    log_->Add("Board.ShowEntityDeadAsync " + ids);
    return platform::CompletedTask();
}

// The first line counts the clips handed in, not the hits landed: two clips, one of them for an id
// that isn't on the board, give "2" followed by a single enemy line.
void RecordingBoard::ReceiveDamage(const std::vector<AttackClip>& clips, platform::CancellationToken token) {
    log_->Add("Board.ReceiveDamage " + std::to_string(clips.size()));
    for (const auto& clip : clips)
        if (auto* enemy = Find(clip.targetGuid)) enemy->TakeDamageAsync(clip, token).Forget();
}

// Searches from slot 0 upwards, so the lowest slot wins if an id stands twice. It logs nothing,
// which lets other methods look up a view without adding a line. The pointer leads into the slot
// itself and is good until that slot is emptied or refilled.
RecordingBoardEnemy* RecordingBoard::Find(EntityId guid) {
    for (auto& slot : slots_)
        if (slot && slot->Guid() == guid) return &*slot;
    return nullptr;
}

IBoardEnemy* RecordingBoard::FindEnemy(EntityId guid) {
    log_->Add("Board.FindEnemy " + guid.ToString());
    return Find(guid);
}

// The answer lines up with the ids asked for, with null in the place of an id that has no view, so
// callers can match by position.
std::vector<IBoardEnemy*> RecordingBoard::FindEnemies(const std::vector<EntityId>& guids) {
    log_->Add("Board.FindEnemies " + std::to_string(guids.size()));
    std::vector<IBoardEnemy*> found;
    found.reserve(guids.size());
    for (const auto& guid : guids) found.push_back(Find(guid));
    return found;
}

platform::Canvas* RecordingBoard::GetMiddlePositionCanvas(EntityId guid) {
    log_->Add("Board.GetMiddlePositionCanvas " + guid.ToString());
    return nullptr;
}

platform::Task<> RecordingBoard::PlayEnemyAttackAnimationAsync(EntityId guid,
                                                               platform::CancellationToken token) {
    log_->Add("Board.PlayEnemyAttackAnimationAsync " + guid.ToString());
    if (auto* enemy = Find(guid)) return enemy->PlayAttackAnimationAsync(token);
    return platform::CompletedTask();
}

platform::Task<> RecordingBoard::PlayEnemyCastSpellAnimationAsync(EntityId guid,
                                                                  platform::CancellationToken token) {
    log_->Add("Board.PlayEnemyCastSpellAnimationAsync " + guid.ToString());
    if (auto* enemy = Find(guid)) return enemy->PlayCastSpellAnimationAsync(token);
    return platform::CompletedTask();
}

// Keeps two failures apart: -1 and 6 are out of range, while an empty slot from 0 to 5 is an
// entity not found.
Result<IGameWorldEntity*> RecordingBoard::GetGameWorldEntityAtIndex(int32_t index) {
    log_->Add("Board.GetGameWorldEntityAtIndex " + std::to_string(index));
    if (index < 0 || index >= kSlotCount)
        return Result<IGameWorldEntity*>::Err(std::string(kIndexOutOfRange));
    auto& slot = slots_[static_cast<size_t>(index)];
    if (!slot) return Result<IGameWorldEntity*>::Err(std::string(kEntityNotFound));
    return Result<IGameWorldEntity*>::Ok(&*slot);
}

// Goes through the view lookup, so the log shows "Board.GetGameWorldEntityAtIndex" and no line
// under this method's name.
Result<IEntity*> RecordingBoard::GetEntityAtIndex(int32_t index) {
    auto view = GetGameWorldEntityAtIndex(index);
    if (view.IsErr()) return Result<IEntity*>::Err(view.Message);
    return Result<IEntity*>::Ok(view.Value);
}

Result<IGameWorldEntity*> RecordingBoard::GetGameWorldEntity(EntityId guid) {
    log_->Add("Board.GetGameWorldEntity " + guid.ToString());
    if (auto* enemy = Find(guid)) return Result<IGameWorldEntity*>::Ok(enemy);
    return Result<IGameWorldEntity*>::Err(std::string(kEntityNotFound));
}

Result<IEntity*> RecordingBoard::GetEntity(EntityId guid) {
    auto view = GetGameWorldEntity(guid);
    if (view.IsErr()) return Result<IEntity*>::Err(view.Message);
    return Result<IEntity*>::Ok(view.Value);
}

// Destroys the views, so pointers handed out earlier become invalid. An entity lives on if someone
// else still shares it.
Result<> RecordingBoard::Clear() {
    log_->Add("Board.Clear");
    for (auto& slot : slots_) slot.reset();
    return Result<>::Ok();
}

// Adds no line to the log and, not being a coroutine, throws at the call itself on a bad slot. The
// view has no entity, so it doesn't hold back a wave in SpawnEnemiesAsync.
RecordingBoardEnemy& RecordingBoard::PlaceEnemy(int32_t slot, EntityId guid, platform::Vector2 impactPosition,
                                                platform::Canvas* canvas) {
    if (slot < 0 || slot >= kSlotCount)
        platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                        "Board slot " + std::to_string(slot) + " is not between 0 and 5.");
    return slots_[static_cast<size_t>(slot)].emplace(guid, impactPosition, canvas, log_);
}

}  // namespace Game::Headless
