/*
 * Declares the presentation side of one enemy: the component that shows it and plays its motions,
 * a helper that fits it to a slot, and the state that ties it to a combat entity. Callers set the
 * enemy up with an EnemyState, then drive it through the IBoardEnemy overrides or through the
 * view's own show, hide, colour and animation methods. Work that takes time is returned as a task,
 * mostly with a cancellation token. Scene objects are reached through plain pointers gathered in
 * Settings structs, and both components override Clone and RemapReferences so that copies can be
 * pointed at their own nodes.
 */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat_world/board.h"
#include "config/values/id.h"
#include "platform/assets/asset_handle.h"
#include "platform/delegate.h"
#include "platform/draw/sprite.h"
#include "platform/event.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"
#include "platform/ui/text.h"
#include "run/combat_model/clips.h"

namespace platform {
// Declared only, which is enough for the pointers below. A source file that calls into one of
// these types has to include its full header.
class Button;
class Canvas;
class CanvasGroup;
class GameObject;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class ScrollRect;
class SkeletonGraphic;
}  // namespace platform

namespace Game::Widgets {
class StatContainer;
}

namespace Game::Board {

class IntentQueue;

// Adapts one enemy view to the slot it stands in: scale and sorting by row, the block icon's
// corner, the effect row's growing side and the health text's alignment.
class EnemyLayoutSetting : public platform::Component {
public:
    // Plain pointers into the scene, null until assigned. The struct releases none of them.
    struct Settings {
        platform::Canvas* canvas = nullptr;
        platform::RectTransform* rectIconShield = nullptr;
        platform::Text* textHealth = nullptr;
        platform::ScrollRect* scrollRectEffect = nullptr;
        platform::RectTransform* rectContentEffect = nullptr;
        platform::HorizontalLayoutGroup* layoutGroupIconEffect = nullptr;
    };
    Settings settings;

    static constexpr float kBackRowScale = 0.9f;
    // By slot: the block icon's text-anchor point (0 upper-left, 1 upper-centre, 2 upper-right),
    // the effect content's pivot and the health text's alignment.
    static const std::array<int32_t, 6> IconShieldPivots;
    // All three tables are read by slot, so they have to keep the same length and order. A new
    // slot needs an entry in each, and a wider range in Set.
    static const std::array<platform::Vector2, 6> ContentEffectPivots;
    static const std::array<platform::TextAnchor, 6> TextAlignmentOptions;

    // An index outside 0-5 raises the index error.
    void Set(int32_t index, platform::Vector3 originalScale);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;
};

// The defaulted comparison goes member by member, and a shared_ptr compares by address. Two states
// holding separate entities with identical contents are therefore unequal.
struct EnemyState {
    std::shared_ptr<Game::Entity> entity;
    platform::Delegate<int32_t> onClickIntentCallback;
    platform::Delegate<int32_t> onClickEffectOnEnemy;
    friend bool operator==(const EnemyState&, const EnemyState&) = default;
};

// One enemy on the board: its character (skeleton, or still image when it has none), stats,
// intents and taunt marker; plays its motions and reports where hits land.
class Enemy : public platform::Component, public IBoardEnemy {
public:
    using State = EnemyState;
    // As in the layout settings, these pointers own nothing. There can be several intent buttons
    // but only one effect button.
    struct Settings {
        EnemyLayoutSetting* layoutSetting = nullptr;
        platform::RectTransform* rectCharacter = nullptr;
        platform::CanvasGroup* alphaCharacter = nullptr;
        platform::Image* characterRenderer = nullptr;
        platform::SkeletonGraphic* characterSkeletonView = nullptr;
        Widgets::StatContainer* statContainer = nullptr;
        IntentQueue* intentQueue = nullptr;
        std::vector<platform::Button*> btnIntent;
        platform::Button* btnEffect = nullptr;
        platform::Canvas* canvas = nullptr;
        platform::GameObject* tauntUI = nullptr;
    };
    Settings settings;

    static constexpr const char* MIDDLE_IMPACT_POSITION = "MIDDLE_IMPACT_POSITION";
    // Defined in a source file, so another file's static initialiser should not count on these
    // strings being constructed already.
    static const std::array<std::string, 3> EnemyEventRegister;
    static constexpr float kShowDuration = 0.185f;
    static constexpr float kShowDropY = 100;
    static constexpr float kHitTintDuration = 0.05f;
    // Six times kHitTintDuration; played one after the other, the two take 0.05 + 0.3 = 0.35.
    static constexpr float kHitRecoverDuration = 0.3f;

    // The state is taken by value, so the coroutine's own copy keeps the entity and both callbacks
    // alive while it is suspended.
    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});
    platform::Task<> OnShowCharacterAsync(platform::CancellationToken token = {});
    platform::Task<> HideCharacterAsync(platform::CancellationToken token = {});
    void OnShowUI(Clips::ShowEnemyUIType uiType);
    void HideAllUI(bool immediate);

    // The participant view.
    platform::Task<> TakeDamageAsync(const AttackClip& clip, platform::CancellationToken token) override;
    platform::Transform* ViewTransform() const override;
    platform::Task<> UpdateStatAsync(StatType statType, float finalValue,
                                     platform::CancellationToken token) override;
    void TriggerPassive(int32_t configId) override;
    platform::Task<> ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                        platform::CancellationToken token) override;
    // The ids come by reference and are not copied into the task, so the caller's vector has to
    // live until the task finishes.
    platform::Task<> ShowIntentsAsync(const std::vector<std::string>& intentIds,
                                      platform::CancellationToken token) override;

    // The board's view of it.
    platform::Vector2 GetImpactPosition() const override;
    platform::Canvas* Canvas() const override { return settings.canvas; }
    // Returns entity_ rather than state_.entity, and null until it is assigned. The caller
    // receives a shared pointer, so holding on to it prolongs the entity's life.
    std::shared_ptr<Game::Entity> Entity() const override { return entity_; }
    platform::GameObject* Node() const override;
    void PlayIntentAnimation(int32_t intentIndex) override;
    platform::Task<> PlayAttackAnimationAsync(platform::CancellationToken token) override;
    platform::Task<> PlayCastSpellAnimationAsync(platform::CancellationToken token) override;
    platform::Task<> PlayDeathAnimationAsync(platform::CancellationToken token) override;
    void UpdateTag(EntityTag tag, bool active) override;
    platform::RectTransform* IntentQueueRect() const override;

    platform::Task<> PlayGetHitAnimationAsync(platform::CancellationToken token = {});
    void ActiveTauntUI(bool active);
    // A reference is enough for the name here because the call does not suspend. The awaiting
    // versions take theirs by value, so that the string survives the wait.
    void PlayAnimation(const std::string& name, bool loop);
    void AddAnimation(const std::string& name, bool loop, float delay);
    // Waits the animation's length in game time, or until a registered event fires (then one
    // more frame). Raises when the caller's token is cancelled.
    platform::Task<> PlayAnimationAsync(std::string name, bool loop, std::function<void()> endAction,
                                        platform::CancellationToken token);
    // The same, answering true when it was cancelled instead of raising.
    platform::Task<bool> PlayAnimationSuppressThrowAsync(std::string name, bool loop,
                                                         std::function<void()> endAction,
                                                         platform::CancellationToken token);
    platform::Task<> SetColorAsync(platform::Color color, float duration, platform::CancellationToken token);
    // Returns nothing to await, so a caller that must know when the colour has settled needs
    // SetColorAsync instead.
    void SetColor(platform::Color color, float duration, platform::CancellationToken token);
    void OnClickIntent();
    void OnClickEffect();

    IntentQueue* intentQueue() const noexcept { return settings.intentQueue; }
    // Refers to the member itself: later changes to state_ show through it, and it must not be
    // used after the enemy is gone. Copy it to keep a snapshot.
    const State& state() const noexcept { return state_; }
    bool HasSkeletonData() const;

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Task<> SetupCharacterAsync(std::shared_ptr<Game::Entity> entity,
                                         platform::CancellationToken token);
    // Takes no token, unlike SetupCharacterAsync, so a caller cannot cancel it through an
    // argument.
    platform::Task<> SetEnemyImageAsync(std::shared_ptr<Game::Entity> entity);
    void RegisterAnimationEvents();
    void DeregisterAnimationEvents();
    EnemySize EnemySizeOf() const;

    State state_;
    // A second strong reference beside state_.entity. The entity is freed only after both let go,
    // and replacing one does not update the other.
    std::shared_ptr<Game::Entity> entity_;
    // Holds at most one handle per id; assigning to an id already present replaces its handle.
    std::map<Id, platform::AssetHandle<platform::Sprite>> handles_;
    // Belongs to the view and is separate from the tokens callers pass in, so the view can cancel
    // without them.
    platform::CancellationTokenSource animationCts_;
    // Room for one action: storing another drops the earlier one without running it. Calling it
    // while empty raises std::bad_function_call.
    std::function<void()> onAnimationEndAction_;
    platform::Subscription eventSubscription_;
    platform::Subscription completeSubscription_;
};

}  // namespace Game::Board
