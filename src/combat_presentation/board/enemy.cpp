/*
 * Shows one enemy on the board: its skeleton or still image, its motions, its stat and intent
 * displays and its taps. SetupAsync hides the view, stores the state and prepares the character;
 * OnShowCharacterAsync then brings it in. Motions wait in PlayAnimationAsync on a token linked to
 * animationCts_, which the skeleton's blow events cancel, so a motion's task ends at the blow
 * while the animation plays on. Without a skeleton the motions end at once. EnemyLayoutSetting
 * arranges the parts by slot, and Clone followed by RemapReferences gives a copy its own parts.
 */
#include "combat_presentation/board/enemy.h"

#include <exception>

#include "combat_presentation/board/intent_queue.h"
#include "config/loader/loader.h"
#include "config/tables/battle/enemy_config.h"
#include "core/screen/rect_utility.h"
#include "kit/addresses/resource_utils.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite_loader.h"
#include "run/entities/formation.h"
#include "widgets/skeleton_animation_utils.h"
#include "widgets/stat_container.h"

namespace Game::Board {

namespace {
using Anim = Widgets::SkeletonAnimationUtils;
// These go unchanged to the skeleton's animation state, so they have to match the animation names
// in the skeleton data.
constexpr const char* kIdle = "Idle";
constexpr const char* kAttack = "Attack";
constexpr const char* kDead = "Dead";
constexpr const char* kGetHit = "GetHit";
constexpr const char* kCastSpell = "CastSpell";
}  // namespace

// Indexes into RectUtility::Anchors, by slot. The value repeats with the column, so slots 1 and 4
// both take the top centre point.
const std::array<int32_t, 6> EnemyLayoutSetting::IconShieldPivots = {0, 1, 2, 0, 1, 2};
// Serves as both pivot and anchor of the effect row. An x of 1, in the right column, also makes
// Set reverse the order of the icons.
const std::array<platform::Vector2, 6> EnemyLayoutSetting::ContentEffectPivots = {
    platform::Vector2{0, 0.5f}, platform::Vector2{0, 0.5f}, platform::Vector2{1, 0.5f},
    platform::Vector2{0, 0.5f}, platform::Vector2{0, 0.5f}, platform::Vector2{1, 0.5f}};
const std::array<platform::TextAnchor, 6> EnemyLayoutSetting::TextAlignmentOptions = {
    platform::TextAnchor::MiddleLeft, platform::TextAnchor::MiddleCenter, platform::TextAnchor::MiddleRight,
    platform::TextAnchor::MiddleLeft, platform::TextAnchor::MiddleCenter, platform::TextAnchor::MiddleRight};

// One of these names on the current animation ends the wait in progress, whichever motion it
// belongs to; the names are compared exactly.
const std::array<std::string, 3> Enemy::EnemyEventRegister = {"ATTACK_EVENT", "CAST_SPELL_EVENT",
                                                              "HIT_EVENT"};

// Lays the view out for a slot from 0 to 5 and throws for another index before changing anything.
// originalScale must be the unscaled size, not the view's present scale: the back row multiplies
// it by kBackRowScale, so feeding the result back in would shrink the view a little more on each
// call. Parts that are not bound are skipped.
void EnemyLayoutSetting::Set(int32_t index, platform::Vector3 originalScale) {
    if (index < 0 || index > 5)
        platform::Throw(platform::ExceptionKind::IndexOutOfRange, "Index was out of range.");
    const auto slot = static_cast<size_t>(index);
    if (settings.textHealth) settings.textHealth->SetAlignment(TextAlignmentOptions[slot]);
    const bool front = Formation::IsFrontRow(index);
    transform().SetLocalScale(front ? originalScale : originalScale * kBackRowScale);
    if (settings.canvas) {
        // The front row gets order 1 and depth 0, the back row order 0 and depth 1, so a front
        // view is drawn over the one behind it.
        settings.canvas->SetSortingOrder(front ? 1 : 0);
        platform::Transform& t = settings.canvas->transform();
        const platform::Vector3 p = t.localPosition();
        t.SetLocalPosition({p.x, p.y, front ? 0.0f : 1.0f});
    }
    if (settings.rectIconShield) {
        const platform::Vector2 point =
            Quendar::Core::RectUtility::Anchors[static_cast<size_t>(IconShieldPivots[slot])];
        settings.rectIconShield->SetAnchors(point, point);
        // Read after both anchors have collapsed to one point, since with stretched anchors the
        // width would depend on the parent. The icon then moves inward by half of it: 40 wide
        // gives 20 at the left edge, -20 at the right and 0 in the middle.
        const float width = settings.rectIconShield->rect().width;
        settings.rectIconShield->SetAnchoredPosition(
            {point.x == 0 ? width / 2 : (point.x == 1 ? -width / 2 : 0.0f), 0});
    }
    const platform::Vector2 pivot = ContentEffectPivots[slot];
    if (settings.rectContentEffect) {
        settings.rectContentEffect->SetPivot(pivot);
        settings.rectContentEffect->SetAnchors(pivot, pivot);
        // Pivot and anchors now sit on the same edge, so x = 0 rests the row against it; the
        // height set in the layout is kept.
        const platform::Vector2 p = settings.rectContentEffect->anchoredPosition();
        settings.rectContentEffect->SetAnchoredPosition({0, p.y});
    }
    if (settings.layoutGroupIconEffect) {
        settings.layoutGroupIconEffect->settings().reverseArrangement = pivot.x > 0;
        // The order was changed in place through settings(), so the group is told to arrange its
        // icons again.
        settings.layoutGroupIconEffect->SetDirty();
    }
    if (settings.scrollRectEffect) settings.scrollRectEffect->SetHorizontalNormalizedPosition(1);
}

// The copied pointers still aim at the parts of the source. RemapReferences has to run on the copy
// before it is used, or Set would rearrange the source's parts.
std::shared_ptr<platform::Component> EnemyLayoutSetting::Clone() const {
    auto copy = std::make_shared<EnemyLayoutSetting>();
    copy->settings = settings;
    return copy;
}

// The two rect transforms are reached through their game object: the node is mapped and AsRect
// takes the transform of the copy. They are tested for null first because the pointer is
// dereferenced here.
void EnemyLayoutSetting::RemapReferences(const platform::CloneMap& map) {
    settings.canvas = map.MapComponent(settings.canvas);
    if (settings.rectIconShield)
        settings.rectIconShield = platform::AsRect(map.Map(&settings.rectIconShield->gameObject()));
    settings.textHealth = map.MapComponent(settings.textHealth);
    settings.scrollRectEffect = map.MapComponent(settings.scrollRectEffect);
    if (settings.rectContentEffect)
        settings.rectContentEffect = platform::AsRect(map.Map(&settings.rectContentEffect->gameObject()));
    settings.layoutGroupIconEffect = map.MapComponent(settings.layoutGroupIconEffect);
}

// ---- set-up and showing

EnemySize Enemy::EnemySizeOf() const {
    const auto table = Config::Loader::EnemyConfig();
    // Also covers a view that has no entity yet, so the heights derived from the size have a value
    // at that time too.
    if (!table || !entity_) return EnemySize::Normal;
    // The table's indexer logs a missing row; such an enemy is drawn at the normal size.
    const Config::EnemyRecord* record = (*table)[entity_->configId];
    return record ? record->size : EnemySize::Normal;
}

// Brings the view to its hidden starting state and completes when the stat container and the
// character are ready. It shows nothing itself: alpha stays 0 and the character stays at
// kShowDropY until OnShowCharacterAsync runs. It can be run again on the same view, hence the
// tweens killed and the subscriptions dropped along the way.
platform::Task<> Enemy::SetupAsync(State state, platform::CancellationToken token) {
    // Cancelled by the caller's token or by the view's destruction, whichever comes first. The
    // motions below build their tokens in the same way.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (settings.alphaCharacter) {
        // A tween left from an earlier showing would go on writing the alpha, so it is stopped
        // before the value is reset; the position below is treated alike.
        platform::Tweens::Kill(settings.alphaCharacter);
        settings.alphaCharacter->SetAlpha(0);
    }
    if (settings.rectCharacter) {
        platform::Tweens::Kill(settings.rectCharacter);
        settings.rectCharacter->SetAnchoredPosition({0, kShowDropY});
    }
    state_ = std::move(state);
    entity_ = state_.entity;
    // Has to follow the assignment of entity_, because EnemySizeOf reads it to find how high above
    // the enemy the intent row belongs.
    if (settings.intentQueue)
        if (auto* row = platform::AsRect(&settings.intentQueue->gameObject()))
            row->SetAnchoredPosition({0, SizeExtensions::GetTopPointY(EnemySizeOf())});
    HideAllUI(true);
    DeregisterAnimationEvents();
    std::vector<platform::Task<>> tasks;
    if (settings.statContainer)
        tasks.push_back(settings.statContainer->SetupAsync(entity_.get(), linked.Token()));
    tasks.push_back(SetupCharacterAsync(entity_, linked.Token()));
    // Motions started later link to this fresh source. The set-up tasks above do not depend on it,
    // since they start Idle through PlayAnimation, which waits for nothing.
    animationCts_ = platform::CancellationTokenSource();
    co_await platform::WhenAll(std::move(tasks));
}

// Chooses between skeleton and still image. A missing skeleton component, a missing entity, an
// error result and an exception all leave ready false and lead to the image, so a broken skeleton
// costs the enemy its motions but not its place on the board.
platform::Task<> Enemy::SetupCharacterAsync(std::shared_ptr<Game::Entity> entity,
                                            platform::CancellationToken token) {
    platform::SkeletonGraphic* skeleton = settings.characterSkeletonView;
    bool ready = false;
    if (skeleton && entity) {
        bool failed = false;
        try {
            auto result =
                co_await Anim::SetupCharacterGraphicAsync(*skeleton, entity->configId.MainId(), token);
            ready = !result.IsErr();
        } catch (const platform::OperationCanceled&) {
            // Caught ahead of the general handler and passed on: a cancelled set-up must not be
            // logged as a broken skeleton and go on to load the image.
            throw;
        } catch (const std::exception& e) {
            failed = true;
            platform::Console::Error(std::string("Enemy skeleton: ") + e.what());
        }
        (void)failed;
    }
    if (ready) {
        if (settings.characterRenderer) settings.characterRenderer->gameObject().SetActive(false);
        skeleton->gameObject().SetActive(true);
        skeleton->SetRaycastTarget(false);
        // The rect takes the skeleton's bounds first, because its height is copied to the
        // character's frame below; read earlier, it would be the height from before the fit.
        skeleton->MatchRectToBounds();
        if (auto* rt = platform::AsRect(&skeleton->gameObject())) {
            rt->SetPivot(Quendar::Core::RectUtility::Anchors[7]);
            rt->SetAnchoredPosition({rt->anchoredPosition().x, 0});
            if (settings.rectCharacter)
                settings.rectCharacter->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                                                  rt->rect().height);
        }
        // The handlers are in place before the first animation starts.
        RegisterAnimationEvents();
        PlayAnimation(kIdle, true);
        co_return;
    }
    if (skeleton) skeleton->gameObject().SetActive(false);
    co_await SetEnemyImageAsync(entity);
    // Switched on after the load attempt whether or not a sprite came back, so a missing picture
    // does not fail the set-up.
    if (settings.characterRenderer) settings.characterRenderer->gameObject().SetActive(true);
}

// handles_ keeps one handle for an enemy id, so setting the view up again with the same id awaits
// the handle it has instead of loading anew. A load that gives no sprite is dropped from the map
// and released, which lets a later call try again. The other handles are held until OnDestroy.
platform::Task<> Enemy::SetEnemyImageAsync(std::shared_ptr<Game::Entity> entity) {
    if (!entity || !settings.characterRenderer) co_return;
    const Id id = entity->configId;
    auto it = handles_.find(id);
    if (it == handles_.end()) {
        auto handle =
            platform::Assets::LoadAsync<platform::Sprite>(ResourceUtils::GetEnemyCharacterImageAddress(id));
        it = handles_.emplace(id, handle).first;
    }
    // A copy, because the map entry may be erased below while the address and the release are
    // still needed.
    platform::AssetHandle<platform::Sprite> handle = it->second;
    std::shared_ptr<const platform::Sprite> sprite;
    try {
        sprite = co_await handle;
    } catch (const platform::OperationCanceled&) {
        throw;
    } catch (const std::exception& e) {
        // A picture never stops a battle: the view goes on without its character.
        platform::Console::Error("Enemy image " + handle.address() + " did not load: " + e.what());
    }
    if (!sprite) {
        handles_.erase(id);
        if (handle.IsValid()) handle.Release();
        co_return;
    }
    // No token stops the load, so the renderer may have been destroyed while it was awaited.
    if (!platform::IsAlive(settings.characterRenderer)) co_return;
    settings.characterRenderer->SetSprite(sprite);
    settings.characterRenderer->SetNativeSize();
}

// Fades to full alpha and drops to height 0 over the same kShowDuration, from the values
// SetupAsync left. The task ends when both tweens have, so a caller that awaits it can go on to
// the next view with this one fully shown.
platform::Task<> Enemy::OnShowCharacterAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> tasks;
    if (settings.alphaCharacter) {
        platform::Tweens::Kill(settings.alphaCharacter);
        tasks.push_back(platform::Tweens::Fade(settings.alphaCharacter, 1, kShowDuration)
                            ->AwaitCompletion(linked.Token()));
    }
    if (settings.rectCharacter) {
        platform::Tweens::Kill(settings.rectCharacter);
        auto drop = platform::Tweens::AnchorPosY(settings.rectCharacter, 0, kShowDuration);
        drop->SetEase(platform::Ease::OutQuad);
        tasks.push_back(drop->AwaitCompletion(linked.Token()));
    }
    co_await platform::WhenAll(std::move(tasks));
}

// Fades the character out and leaves its position and the node's active state alone. Without a
// canvas group there is nothing to fade and the task completes at once.
platform::Task<> Enemy::HideCharacterAsync(platform::CancellationToken token) {
    if (!settings.alphaCharacter) co_return;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    platform::Tweens::Kill(settings.alphaCharacter);
    co_await platform::Tweens::Fade(settings.alphaCharacter, 0, kShowDuration)
        ->AwaitCompletion(linked.Token());
}

// The type is read as a set of bits, so one value can ask for the stat display, the intent row or
// both.
void Enemy::OnShowUI(Clips::ShowEnemyUIType uiType) {
    const auto bits = static_cast<uint8_t>(uiType);
    if ((bits & static_cast<uint8_t>(Clips::ShowEnemyUIType::Stat)) && settings.statContainer)
        settings.statContainer->OnShow();
    if ((bits & static_cast<uint8_t>(Clips::ShowEnemyUIType::Intent)) && settings.intentQueue)
        settings.intentQueue->OnShow();
}

// The immediate form is for set-up, where nothing may linger on screen, and the other for a death.
// The taunt mark goes at once in both.
void Enemy::HideAllUI(bool immediate) {
    if (settings.intentQueue)
        immediate ? settings.intentQueue->OnHideImmediate() : settings.intentQueue->OnHide();
    if (settings.statContainer)
        immediate ? settings.statContainer->OnHideImmediate() : settings.statContainer->OnHide();
    if (settings.tauntUI) settings.tauntUI->SetActive(false);
}

// ---- the participant view

platform::Task<> Enemy::TakeDamageAsync(const AttackClip& clip, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> tasks;
    // The hit motion and the health bar run side by side. The bar is given the clip's final health
    // as its target; no health is worked out or written to the entity here.
    tasks.push_back(PlayGetHitAnimationAsync(linked.Token()));
    if (settings.statContainer)
        tasks.push_back(settings.statContainer->UpdateStatAsync(entity_.get(), StatType::CurrentHealth,
                                                                clip.targetFinalHealth, linked.Token()));
    // The view may be gone when the motions end (the frame loop's shutdown finishes them).
    const std::weak_ptr<platform::Component> alive = weak_from_this();
    co_await platform::WhenAll(std::move(tasks));
    if (alive.expired()) co_return;
    // Does nothing for a dead entity, so a fatal hit is not followed by Idle.
    AddAnimation(kIdle, true, 0);
}

platform::Transform* Enemy::ViewTransform() const {
    return &transform();
}

platform::Task<> Enemy::UpdateStatAsync(StatType statType, float finalValue,
                                        platform::CancellationToken token) {
    // A view without a stat container answers with a completed task, so callers can await the
    // result without asking first.
    if (!settings.statContainer) return platform::CompletedTask();
    return settings.statContainer->UpdateStatAsync(entity_.get(), statType, finalValue, std::move(token));
}

void Enemy::TriggerPassive(int32_t configId) {
    if (settings.statContainer) settings.statContainer->TriggerPassive(configId);
}

platform::Task<> Enemy::ChangePassiveAsync(int32_t configId, int32_t stack, int32_t finalValue,
                                           platform::CancellationToken token) {
    if (!settings.statContainer) return platform::CompletedTask();
    return settings.statContainer->ChangePassiveAsync(configId, stack, finalValue, false, {0, 0, 0},
                                                      std::move(token));
}

platform::Task<> Enemy::ShowIntentsAsync(const std::vector<std::string>& intentIds,
                                         platform::CancellationToken token) {
    if (!settings.intentQueue) return platform::CompletedTask();
    return settings.intentQueue->SetupAsync(IntentQueueState::FromIds(intentIds), std::move(token));
}

// ---- the board's view

bool Enemy::HasSkeletonData() const {
    // The guard of the motion methods: where it is false, they return without touching the
    // animation state, which is how a still image gets through a battle.
    return settings.characterSkeletonView && settings.characterSkeletonView->skeletonData() &&
           settings.characterSkeletonView->animationState();
}

// Takes the skeleton's impact bone where there is one. Otherwise it adds the middle height of the
// enemy's size to the view's local position: a Small enemy at height 2.5 gives 2.5 + 1.3 = 3.8.
platform::Vector2 Enemy::GetImpactPosition() const {
    if (HasSkeletonData())
        if (auto bone = settings.characterSkeletonView->FindBone(MIDDLE_IMPACT_POSITION))
            return {bone->x, bone->y};
    const platform::Vector3 local = transform().localPosition();
    return {local.x, local.y + SizeExtensions::GetMiddleHeight(EnemySizeOf())};
}

platform::GameObject* Enemy::Node() const {
    return &gameObject();
}

void Enemy::PlayIntentAnimation(int32_t intentIndex) {
    if (settings.intentQueue) settings.intentQueue->PlayIntent(intentIndex);
}

platform::RectTransform* Enemy::IntentQueueRect() const {
    return settings.intentQueue ? platform::AsRect(&settings.intentQueue->gameObject()) : nullptr;
}

// Taunt is the one tag with a mark on this view; other tags pass without effect.
void Enemy::UpdateTag(EntityTag tag, bool active) {
    if (tag == EntityTag::Taunt) ActiveTauntUI(active);
}

void Enemy::ActiveTauntUI(bool active) {
    if (!settings.tauntUI) return;
    if (active) {
        // Taken anew each time the mark is switched on, as the impact bone may have moved since.
        const platform::Vector2 impact = GetImpactPosition();
        settings.tauntUI->transform().SetPosition({impact.x, impact.y, 0});
    }
    settings.tauntUI->SetActive(active);
}

// ---- motions

void Enemy::PlayAnimation(const std::string& name, bool loop) {
    if (!HasSkeletonData()) return;
    settings.characterSkeletonView->animationState()->SetAnimation(0, name, loop);
}

// Queues behind the current animation on track 0, where PlayAnimation would replace it. A dead
// entity gets nothing queued, so its last motion is not followed by a return to Idle.
void Enemy::AddAnimation(const std::string& name, bool loop, float delay) {
    if (!HasSkeletonData() || !entity_ || entity_->IsDead()) return;
    settings.characterSkeletonView->animationState()->AddAnimation(0, name, loop, delay);
}

// Starts the animation and waits for its length, or until a blow event cancels animationCts_. An
// attack of 0.8 s with its event at 0.4 s thus ends the wait at 0.4 s plus one frame, with the
// animation still playing. Cancelling the caller's token raises out of the task instead.
platform::Task<> Enemy::PlayAnimationAsync(std::string name, bool loop, std::function<void()> endAction,
                                           platform::CancellationToken token) {
    if (!HasSkeletonData()) co_return;
    auto linked = platform::CancellationTokenSource::CreateLinkedTokenSource(
        {animationCts_.Token(), token, GetDestroyCancellationToken()});
    auto entry = settings.characterSkeletonView->animationState()->SetAnimation(0, name, loop);
    // Replaces an end action still pending from an earlier animation, which is then not called.
    onAnimationEndAction_ = std::move(endAction);
    bool interrupted = false;
    try {
        // Scaled game time, so the battle speed shortens it.
        co_await platform::Delay(entry ? entry->duration() : 0, linked.Token());
    } catch (const platform::OperationCanceled&) {
        // A coroutine may not await inside a catch block, so the handler leaves a flag and the
        // wait for the next frame comes after it.
        interrupted = true;
    }
    // A registered event ends the wait here; the caller's cancellation raises from this frame.
    if (interrupted) co_await platform::NextFrame(token);
}

// True means that the token passed in was cancelled. A blow that ends the wait early counts as a
// normal end and gives false. The motions below link the view's destruction into that token, so a
// view going away gives true as well.
platform::Task<bool> Enemy::PlayAnimationSuppressThrowAsync(std::string name, bool loop,
                                                            std::function<void()> endAction,
                                                            platform::CancellationToken token) {
    co_return co_await platform::SuppressCancellationThrow(
        PlayAnimationAsync(std::move(name), loop, std::move(endAction), std::move(token)));
}

// Completes at the blow, so what the caller does after the await falls together with it, and
// queues Idle behind the rest of the swing. A cancellation is swallowed here, so the task does not
// report it.
platform::Task<> Enemy::PlayAttackAnimationAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await PlayAnimationSuppressThrowAsync(kAttack, false, nullptr, linked.Token());
    AddAnimation(kIdle, true, 0);
}

platform::Task<> Enemy::PlayCastSpellAnimationAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await PlayAnimationSuppressThrowAsync(kCastSpell, false, nullptr, linked.Token());
    AddAnimation(kIdle, true, 0);
}

platform::Task<> Enemy::PlayGetHitAnimationAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> tasks;
    tasks.push_back(SetColorAsync(platform::Color(1, 0, 0, 1), kHitTintDuration, linked.Token()));
    // The inner result travels through this flag because the awaited list holds tasks without a
    // value. It is shared so that the coroutine owns it too.
    auto animationCancelled = std::make_shared<bool>(false);
    // The lambda captures nothing and takes its values as parameters. Captures live in the lambda
    // object, a temporary that is gone when the statement ends, while parameters are kept in the
    // coroutine's own frame across its awaits.
    tasks.push_back(
        [](Enemy* self, platform::CancellationToken t, std::shared_ptr<bool> flag) -> platform::Task<> {
            *flag = co_await self->PlayAnimationSuppressThrowAsync(kGetHit, false, nullptr, t);
        }(this, linked.Token(), animationCancelled));
    const bool cancelled = co_await platform::SuppressCancellationThrow(platform::WhenAll(std::move(tasks)));
    // A hit cut short (the view or the loop going) leaves the tint alone.
    if (cancelled || *animationCancelled || !IsAlive()) co_return;
    // Started and not awaited, so the hit's task ends while the colour is still returning. It runs
    // on the destroy token alone, so a caller who cancels later does not leave the enemy red.
    SetColor(platform::Color::white(), kHitRecoverDuration, GetDestroyCancellationToken());
}

// Hides the displays, plays the fall and then switches the node off. The node is not destroyed, so
// pointers to the view stay good until the board removes it. A fall cut short by cancellation is
// logged and leaves the node's active state alone.
platform::Task<> Enemy::PlayDeathAnimationAsync(platform::CancellationToken token) {
    HideAllUI(false);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    const bool cancelled = co_await PlayAnimationSuppressThrowAsync(kDead, false, nullptr, linked.Token());
    if (cancelled) {
        platform::Console::Error("Enemy destroy");
        co_return;
    }
    gameObject().SetActive(false);
}

// Completes at once for a still image, whose picture keeps its colour.
platform::Task<> Enemy::SetColorAsync(platform::Color color, float duration,
                                      platform::CancellationToken token) {
    if (!HasSkeletonData()) co_return;
    auto tween = platform::Tweens::ColorTo(settings.characterSkeletonView, color, duration);
    // Kills the tween on cancellation, so it does not go on writing colours after the wait has
    // been given up. The lambda holds its own copy of the tween.
    platform::CancellationRegistration kill = token.Register([tween] { tween->Kill(); });
    co_await tween->AwaitCompletion(token);
}

// For callers that do not wait for the colour: as nobody awaits the task, its failures go through
// LogFailures.
void Enemy::SetColor(platform::Color color, float duration, platform::CancellationToken token) {
    platform::LogFailures(SetColorAsync(color, duration, std::move(token))).Forget();
}

// Passes on the slot of the entity the view stands for, so the board needs no look-up by button.
// Without a callback or an entity in the state the tap does nothing.
void Enemy::OnClickIntent() {
    if (state_.onClickIntentCallback && state_.entity) state_.onClickIntentCallback(state_.entity->index);
}

void Enemy::OnClickEffect() {
    if (state_.onClickEffectOnEnemy && state_.entity) state_.onClickEffectOnEnemy(state_.entity->index);
}

// ---- animation events

void Enemy::RegisterAnimationEvents() {
    if (!HasSkeletonData()) return;
    // Dropping earlier subscriptions first keeps a repeated registration from handling the same
    // event twice.
    DeregisterAnimationEvents();
    platform::AnimationState* animation = settings.characterSkeletonView->animationState();
    eventSubscription_ = animation->event.Subscribe(
        [this, animation](platform::TrackEntry& entry, const platform::SkeletonEventData& e) {
            // An entry that has been replaced can still send events while it blends out. They are
            // ignored, so that an attack interrupted by a hit does not end the hit's wait.
            if (animation->GetCurrent(0).get() != &entry) return;
            for (const auto& name : EnemyEventRegister) {
                if (e.name != name) continue;
                // Ends every pending wait of this view at the blow; the animation plays on.
                platform::CancellationTokenSource old = std::move(animationCts_);
                // The new source is in place before the old one is cancelled: if the cancellation
                // resumes waiting code on the spot, a motion started there has to link to the new
                // source and not to the spent one.
                animationCts_ = platform::CancellationTokenSource();
                old.Cancel();
                return;
            }
        });
    completeSubscription_ = animation->complete.Subscribe([this, animation](platform::TrackEntry& entry) {
        if (animation->GetCurrent(0).get() != &entry || !onAnimationEndAction_) return;
        // Taken out and cleared before it is called, so it runs once, and an action that starts
        // another animation with an end action of its own does not have that one wiped afterwards.
        auto action = std::move(onAnimationEndAction_);
        onAnimationEndAction_ = nullptr;
        action();
    });
}

// The handlers capture this, so they must be gone before the view is.
void Enemy::DeregisterAnimationEvents() {
    eventSubscription_.Dispose();
    completeSubscription_.Dispose();
}

void Enemy::OnEnable() {
    for (platform::Button* button : settings.btnIntent) {
        if (!button) continue;
        // Removing first leaves one listener on the button however often the view is enabled. The
        // view's own address is the key under which the listener is added and removed.
        button->onClick.RemoveListener(this);
        button->onClick.AddListener(this, [this] { OnClickIntent(); });
    }
    if (settings.btnEffect) {
        settings.btnEffect->onClick.RemoveListener(this);
        settings.btnEffect->onClick.AddListener(this, [this] { OnClickEffect(); });
    }
}

void Enemy::OnDisable() {
    // Asks whether the button is alive and not just whether it is null, because it may have been
    // destroyed before the view when a whole hierarchy comes down.
    for (platform::Button* button : settings.btnIntent)
        if (platform::IsAlive(button)) button->onClick.RemoveListener(this);
    if (platform::IsAlive(settings.btnEffect)) settings.btnEffect->onClick.RemoveListener(this);
}

void Enemy::OnDestroy() {
    DeregisterAnimationEvents();
    // The still images go with the view that loaded them.
    for (auto& [id, handle] : handles_)
        if (handle.IsValid()) handle.Release();
    handles_.clear();
}

// Copies the settings alone. The state, entity, image handles, subscriptions and cancellation
// source start fresh, so a copy neither releases the original's images nor answers its events.
std::shared_ptr<platform::Component> Enemy::Clone() const {
    auto copy = std::make_shared<Enemy>();
    copy->settings = settings;
    return copy;
}

// Points the copied settings at the copy's own parts. A reference left out would go on driving the
// original's part, so a new pointer in settings needs a line here as well.
void Enemy::RemapReferences(const platform::CloneMap& map) {
    settings.layoutSetting = map.MapComponent(settings.layoutSetting);
    if (settings.rectCharacter)
        settings.rectCharacter = platform::AsRect(map.Map(&settings.rectCharacter->gameObject()));
    settings.alphaCharacter = map.MapComponent(settings.alphaCharacter);
    settings.characterRenderer = map.MapComponent(settings.characterRenderer);
    settings.characterSkeletonView = map.MapComponent(settings.characterSkeletonView);
    settings.statContainer = map.MapComponent(settings.statContainer);
    settings.intentQueue = map.MapComponent(settings.intentQueue);
    // The loop variable is a reference to the pointer, which is what writes the mapped button back
    // into the array.
    for (auto*& button : settings.btnIntent) button = map.MapComponent(button);
    settings.btnEffect = map.MapComponent(settings.btnEffect);
    settings.canvas = map.MapComponent(settings.canvas);
    if (settings.tauntUI) settings.tauntUI = map.Map(settings.tauntUI);
}

}  // namespace Game::Board
