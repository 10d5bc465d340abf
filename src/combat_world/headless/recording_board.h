/*
 * Declares a silent enemy view and a board of such views, which let combat code run without a
 * visible scene. The board owns its views by value in fixed slots and hands them its log and, for
 * spawned enemies, a share of the entity. Callers hold plain pointers into those slots, so
 * clearing or refilling a slot ends their use.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat_world/board.h"
#include "combat_world/headless/call_log.h"

namespace Game::Headless {

// A board enemy that is only its id, its impact point and its canvas; it records its calls as
// "Enemy.<call> <id>" when it has a log.
class RecordingBoardEnemy : public IBoardEnemy {
public:
    // Both defaults are null: without a log the view records nothing, and without an entity it
    // counts as neither living nor dead when a wave arrives.
    RecordingBoardEnemy(EntityId guid, platform::Vector2 impactPosition, platform::Canvas* canvas,
                        CallLogPtr log = nullptr, std::shared_ptr<Game::Entity> entity = nullptr)
        : guid_(guid),
          impactPosition_(impactPosition),
          canvas_(canvas),
          log_(std::move(log)),
          entity_(std::move(entity)) {}

    EntityId Guid() const noexcept { return guid_; }
    platform::Vector2 GetImpactPosition() const override { return impactPosition_; }
    platform::Canvas* Canvas() const override { return canvas_; }
    // Null for a view made by PlaceEnemy, so check before asking about its health.
    std::shared_ptr<Game::Entity> Entity() const override { return entity_; }
    platform::GameObject* Node() const override { return node_; }
    // The scene object standing for the enemy (none unless a test gives one).
    void SetNode(platform::GameObject* node) noexcept { node_ = node; }
    // There is no transform, even after SetNode has given the view a scene object.
    platform::Transform* ViewTransform() const override { return nullptr; }

    platform::Task<> TakeDamageAsync(const AttackClip& clip, platform::CancellationToken token) override;
    platform::Task<> UpdateStatAsync(StatType statType, float finalValue,
                                     platform::CancellationToken token) override;
    void TriggerPassive(int32_t configId) override;
    platform::Task<> ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                        platform::CancellationToken token) override;
    platform::Task<> ShowIntentsAsync(const std::vector<std::string>& intentIds,
                                      platform::CancellationToken token) override;
    void PlayIntentAnimation(int32_t intentIndex) override;
    platform::Task<> PlayAttackAnimationAsync(platform::CancellationToken token) override;
    platform::Task<> PlayCastSpellAnimationAsync(platform::CancellationToken token) override;
    platform::Task<> PlayDeathAnimationAsync(platform::CancellationToken token) override;
    void UpdateTag(EntityTag tag, bool active) override;

private:
    void Record(const std::string& call) const;

    EntityId guid_;
    platform::Vector2 impactPosition_;
    // Borrowed, not owned: whoever passes a canvas must keep it alive for as long as the view may
    // hand it out.
    platform::Canvas* canvas_;
    CallLogPtr log_;
    // A shared owner, so the entity stays alive while its view stands.
    std::shared_ptr<Game::Entity> entity_;
    platform::GameObject* node_ = nullptr;
};

// An enemy board that shows nothing and records its calls as "Board.<call>". Enemies stand in its
// six slots when a test places them or a living entity is spawned; Clear empties the slots.
class RecordingBoard : public IBoard {
public:
    // Valid slots are 0 to 5. The range errors in PlaceEnemy and SpawnEnemyAsync spell out the 5
    // as text, so they need changing along with this number.
    static constexpr int32_t kSlotCount = 6;

    // The log must not be null, since the board uses it unchecked, unlike the enemy view. Pass one
    // in to share it with other recorders; the default gives the board a log of its own.
    explicit RecordingBoard(CallLogPtr log = std::make_shared<CallLog>()) : log_(std::move(log)) {}

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupChapterVisualAsync(int32_t chapterId, platform::CancellationToken token) override;
    void StartCombat() override { log_->Add("Board.StartCombat"); }
    platform::Task<> SpawnEnemiesAsync(std::vector<EntityPtr> entities, FormationType formationType,
                                       platform::CancellationToken token) override;
    platform::Task<> SpawnEnemyAsync(EntityPtr entity, platform::CancellationToken token) override;
    void ShowUIEnemies(Clips::ShowEnemyUIType uiType) override;
    platform::Task<> DisposeCurrentEnemiesAsync(platform::CancellationToken token) override;
    platform::Task<> ShowEntityDeadAsync(std::vector<EntityId> guids,
                                         platform::CancellationToken token) override;
    void ReceiveDamage(const std::vector<AttackClip>& clips, platform::CancellationToken token) override;
    IBoardEnemy* FindEnemy(EntityId guid) override;
    std::vector<IBoardEnemy*> FindEnemies(const std::vector<EntityId>& guids) override;
    platform::Canvas* GetMiddlePositionCanvas(EntityId guid) override;
    platform::Task<> PlayEnemyAttackAnimationAsync(EntityId guid, platform::CancellationToken token) override;
    platform::Task<> PlayEnemyCastSpellAnimationAsync(EntityId guid,
                                                      platform::CancellationToken token) override;

    Quendar::Core::Result<IEntity*> GetEntityAtIndex(int32_t index) override;
    Quendar::Core::Result<IEntity*> GetEntity(EntityId guid) override;
    Quendar::Core::Result<IGameWorldEntity*> GetGameWorldEntityAtIndex(int32_t index) override;
    Quendar::Core::Result<IGameWorldEntity*> GetGameWorldEntity(EntityId guid) override;
    Quendar::Core::Result<> Clear() override;

    // Puts an enemy view into a slot (0 to 5), replacing the one there.
    RecordingBoardEnemy& PlaceEnemy(int32_t slot, EntityId guid, platform::Vector2 impactPosition,
                                    platform::Canvas* canvas = nullptr);

    // What InitializeAsync answers, and after how many frames.
    Quendar::Core::Result<> initializeResult = Quendar::Core::Result<>::Ok();
    // Read when InitializeAsync starts its wait, so set it before the call; initializeResult may
    // still change during the wait.
    int32_t initializeFrames = 0;
    // A const board still gives out a log that can be changed, because constness stops at the
    // pointer.
    CallLog& Log() const noexcept { return *log_; }

private:
    RecordingBoardEnemy* Find(EntityId guid);

    CallLogPtr log_;
    // Views are built in place, so a view's address belongs to its slot, and the same address may
    // hold another enemy after a refill.
    std::array<std::optional<RecordingBoardEnemy>, kSlotCount> slots_;
};

}  // namespace Game::Headless
