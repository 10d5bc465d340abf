/*
 * Declares the scene component that holds a fight's enemy views by slot and serves them to the
 * rest of the game through the board interface. Settings names the scene objects it works on; the
 * private fields track the slots, the loaded templates and the state of the fight. Slot numbers
 * run from 0 to 5 and tie the arrays together: an anchor and a view share an index, and that index
 * divided by three picks the middle canvas.
 */
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat_world/board.h"
#include "platform/assets/asset_handle.h"
#include "platform/math/vector.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/task.h"

namespace platform {
class Canvas;
class CanvasScaler;
class GameObject;
class Image;
class Transform;
}  // namespace platform

namespace Game::Board {

class Enemy;

// The enemy side of a battle on the screen: the chapter's background, six slots in two rows of
// three, a middle-position canvas per row, and the enemy views standing in the slots.
class Board : public IBoard {
public:
    // Plain pointers to scene objects the board does not own. The background canvas, scaler and
    // image may be null, and the steps that need them are then skipped or use a default.
    struct Settings {
        platform::Canvas* backgroundCanvas = nullptr;
        platform::CanvasScaler* canvasScaler = nullptr;
        platform::Image* imageBackGround = nullptr;
        std::array<platform::Transform*, 6> positions{};
        std::array<platform::Canvas*, 2> middlePositions{};
    };
    // Must be filled in before InitializeAsync, which reads the camera canvas and background from
    // it.
    Settings settings;

    static constexpr const char* kEnemyTemplate = "enemy_prefab";
    // The background is made at least this wide, and the same value stands in when there is no
    // scaler.
    static constexpr float kMinBackgroundWidth = 1620;
    // How long the caller is held for a death that is not the board's last.
    static constexpr double kDeathStagger = 0.2;

    bool IsInitialized() const noexcept { return initialized_; }
    bool IsInBattle() const noexcept { return isInBattle_; }
    int32_t CurrentEnemies() const noexcept { return currentEnemies_; }
    // Entries can be nullptr or point to a view already destroyed, so test each with IsAlive
    // first.
    const std::array<Enemy*, 6>& Enemies() const noexcept { return enemies_; }

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupChapterVisualAsync(int32_t chapterId, platform::CancellationToken token) override;
    void StartCombat() override;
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

    // The four lookups report a missing enemy as an error result, whereas FindEnemy answers
    // nullptr.
    Quendar::Core::Result<IEntity*> GetEntityAtIndex(int32_t index) override;
    Quendar::Core::Result<IEntity*> GetEntity(EntityId guid) override;
    Quendar::Core::Result<IGameWorldEntity*> GetGameWorldEntityAtIndex(int32_t index) override;
    Quendar::Core::Result<IGameWorldEntity*> GetGameWorldEntity(EntityId guid) override;
    Quendar::Core::Result<> Clear() override;

    // The taps every view is handed; the index is the tapped enemy's slot.
    void OnClickIntentEnemy(int32_t enemyIndex);
    void OnClickEffectOnEnemy(int32_t enemyIndex);

    // The template at `address`, loaded once and kept. Two calls during one load share it; a
    // failed load is released and forgotten, so the next call tries again.
    platform::Task<platform::AssetHandle<platform::GameObject>> LoadTemplateAsync(std::string address);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Enemy* FindEnemyView(EntityId guid) const;
    static bool Living(const Enemy* view);
    void TakeOriginalScale();

    // Indexed by slot. The views belong to their game objects, so a pointer here keeps nothing
    // alive.
    std::array<Enemy*, 6> enemies_{};
    // Holds the template handles by address for as long as the board exists; OnDestroy releases
    // them.
    std::map<std::string, platform::AssetHandle<platform::GameObject>> handlers_;
    bool isInBattle_ = false;
    // Stays at 1, 1, 1 if no background canvas turns up.
    platform::Vector3 originalScale_{1, 1, 1};
    // Goes up with each view made and down with each death shown; reaching zero marks the last
    // enemy.
    int32_t currentEnemies_ = 0;
    // Tells a scale that was really taken from the default above, which could have the same value.
    bool scaleTaken_ = false;
    bool initialized_ = false;
};

}  // namespace Game::Board
