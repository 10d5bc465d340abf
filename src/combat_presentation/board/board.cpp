/*
 * Brings enemy views into the scene and passes a fight's events on to them. Spawning loads the
 * shared template, copies it at the slot's anchor, sets the copy up and stores it in the slot
 * array. Later calls find a view there by slot or guid and check that it is still alive before
 * using it, since the array does not own it. StartCombat opens the tap handlers, and Clear closes
 * them and destroys the views, so a fight that follows a Clear needs StartCombat again.
 */
#include "combat_presentation/board/board.h"

#include <cmath>
#include <exception>

#include "combat_presentation/board/enemy.h"
#include "kit/addresses/resource_utils.h"
#include "kit/resources/resources_context.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/layout/world_template.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/instantiate_async.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "random/list_pool.h"
#include "run/entities/passive.h"
#include "run/entities/passive_manager.h"
#include "run/services/ports/character_status_popup_state.h"
#include "run/services/ports/enemy_intent_popup_state.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::Board {

namespace {
using Quendar::Core::Result;
using Popups = GameSystem::Port<GameSystem::IPopupController>;

// Starts the popup without waiting for it, so a failure ends up in the log and not in the tap
// handler. The lambda refers to this function's own parameters and moves from them, so it has to
// run once, before the function returns.
void ShowPopup(GameSystem::PopupIndex index, std::shared_ptr<GameSystem::IPopupState> state,
               platform::CancellationToken token) {
    platform::StartLoggingFailures(
        [&] { return Popups::Get().ShowPopupAsync(index, std::move(state), std::move(token)); });
}
}  // namespace

void Board::Awake() {
    TakeOriginalScale();
}

// Takes the canvas scale once, at the first call that finds a canvas. Later calls change nothing,
// so a canvas rescaled afterwards does not alter the scale handed to enemy layouts.
void Board::TakeOriginalScale() {
    if (scaleTaken_ || !settings.backgroundCanvas) return;
    originalScale_ = settings.backgroundCanvas->transform().localScale();
    scaleTaken_ = true;
}

// Stricter than the plain IsAlive checks elsewhere: the view must exist, have an entity, and that
// entity must not be dead. A view still playing its death therefore does not count.
bool Board::Living(const Enemy* view) {
    return platform::IsAlive(view) && view->Entity() && !view->Entity()->IsDead();
}

platform::Task<Result<>> Board::InitializeAsync(platform::CancellationToken token) {
    (void)token;
    if (settings.backgroundCanvas) settings.backgroundCanvas->SetWorldCamera(platform::Camera::main());
    if (settings.imageBackGround) {
        float reference =
            settings.canvasScaler ? settings.canvasScaler->referenceResolution().x : kMinBackgroundWidth;
        // NaN is tested separately because std::max(NaN, 1620) would return the NaN. A reference
        // width of 1080 gives 1620, and 2400 stays 2400.
        const float width =
            std::isnan(reference) ? kMinBackgroundWidth : std::max(reference, kMinBackgroundWidth);
        if (auto* rt = platform::AsRect(&settings.imageBackGround->gameObject()))
            rt->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
    }
    initialized_ = true;
    co_return Result<>::Ok();
}

platform::Task<> Board::SetupChapterVisualAsync(int32_t chapterId, platform::CancellationToken token) {
    // Ends the load when the caller cancels or when this board is destroyed, whichever comes
    // first.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
        settings.imageBackGround, ResourceUtils::GetBackgroundChapterAddress(chapterId), linked.Token());
}

void Board::StartCombat() {
    isInBattle_ = true;
}

platform::Task<> Board::SpawnEnemiesAsync(std::vector<EntityPtr> entities, FormationType formationType,
                                          platform::CancellationToken token) {
    (void)formationType;  // the rules have put the formation into the entities' slots already
    currentEnemies_ = 0;
    // One living enemy is enough to turn the whole group down, so the previous group must be dead
    // or cleared first.
    for (const Enemy* view : enemies_)
        if (Living(view)) co_return;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // One after the other: each enemy finishes its appearance before the next is spawned.
    for (auto& entity : entities) co_await SpawnEnemyAsync(entity, linked.Token());
}

platform::Task<> Board::SpawnEnemyAsync(EntityPtr entity, platform::CancellationToken token) {
    if (!entity || entity->IsDead()) co_return;
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The slot comes from the entity, not from its place in the spawned list.
    const int32_t index = entity->index;
    if (index < 0 || index >= static_cast<int32_t>(enemies_.size()))
        platform::Throw(platform::ExceptionKind::IndexOutOfRange,
                        "Enemy slot " + std::to_string(index) + " is outside the board (0-5).");
    auto handle = co_await LoadTemplateAsync(kEnemyTemplate);
    // LoadTemplateAsync takes no token, so a cancellation during the load is noticed here, before
    // anything is added to the scene.
    linked.Token().ThrowIfCancellationRequested();
    std::shared_ptr<const platform::GameObject> root = handle.Result();
    if (!root || !root->GetComponent<Enemy>())
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        std::string("The template \"") + kEnemyTemplate + "\" has no Enemy on its root.");
    // A slot without an anchor falls back to the board's own position.
    platform::Transform* anchor = settings.positions[static_cast<size_t>(index)];
    const platform::Vector3 at = anchor ? anchor->position() : transform().position();
    auto copies =
        co_await platform::InstantiateAsync(root.get(), &gameObject(), at, {0, 0, 0}, linked.Token());
    Enemy* view = copies.empty() ? nullptr : copies.front()->GetComponent<Enemy>();
    if (!view) platform::Throw(platform::ExceptionKind::InvalidOperation, "The enemy view was not made.");
    TakeOriginalScale();  // a board built from a layout learns its canvas after waking
    if (view->settings.layoutSetting) view->settings.layoutSetting->Set(index, originalScale_);
    ++currentEnemies_;
    // Built apart from the co_await: a braced temporary there is destroyed twice by the compiler.
    Enemy::State state{entity, platform::Delegate<int32_t>::Bind(this, &Board::OnClickIntentEnemy),
                       platform::Delegate<int32_t>::Bind(this, &Board::OnClickEffectOnEnemy)};
    co_await view->SetupAsync(std::move(state), linked.Token());
    // Stored after set-up, so a search by guid cannot return a half-prepared view, and before the
    // appearance, so the enemy can already be found while that plays.
    enemies_[static_cast<size_t>(index)] = view;
    co_await view->OnShowCharacterAsync(linked.Token());
}

void Board::ShowUIEnemies(Clips::ShowEnemyUIType uiType) {
    for (Enemy* view : enemies_)
        if (Living(view)) view->OnShowUI(uiType);
}

platform::Task<> Board::DisposeCurrentEnemiesAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The hides are all requested before the first is awaited, so they can overlap. Views of dead
    // enemies are included, as the test is IsAlive and not Living.
    std::vector<platform::Task<>> fades;
    for (Enemy* view : enemies_)
        if (platform::IsAlive(view)) fades.push_back(view->HideCharacterAsync(linked.Token()));
    for (auto& fade : fades) co_await std::move(fade);
    // Has to follow the waits, because it destroys the very views that are fading.
    Clear();
}

// Plays the deaths in slot order, whatever the order of the guids, and holds the caller back just
// long enough. With three enemies and two guids the count goes 3, 2, 1: both falls run on
// unattended and two short delays are awaited. With all three guids it reaches 0, and the third
// fall is awaited in full. A guid listed twice lowers the count twice.
platform::Task<> Board::ShowEntityDeadAsync(std::vector<EntityId> guids, platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto waits = Quendar::RandomGenerators::ListPool<platform::Task<>>::Borrow();
    for (Enemy* view : enemies_) {
        if (!platform::IsAlive(view) || !view->Entity()) continue;
        for (const EntityId& guid : guids) {
            if (view->Entity()->guid != guid) continue;
            --currentEnemies_;
            if (currentEnemies_ == 0) {
                // The board's last enemy: its whole fall is awaited.
                waits->push_back(view->PlayDeathAnimationAsync(linked.Token()));
            } else {
                platform::LogFailures(view->PlayDeathAnimationAsync(linked.Token())).Forget();
                waits->push_back(platform::DelayTask(kDeathStagger, linked.Token()));
            }
        }
    }
    for (auto& wait : *waits) co_await std::move(wait);
    // Adds one more frame even when no guid matched, so the call does not finish within the frame
    // it started in.
    co_await platform::NextFrame(linked.Token());
}

void Board::ReceiveDamage(const std::vector<AttackClip>& clips, platform::CancellationToken token) {
    (void)token;  // the hits run on by themselves, to their own view's end at the latest
    // A clip whose target is not on the board is passed over. The hits are not awaited, so several
    // can run at the same time.
    for (const AttackClip& clip : clips)
        if (Enemy* view = FindEnemyView(clip.targetGuid))
            platform::LogFailures(view->TakeDamageAsync(clip, view->GetDestroyCancellationToken())).Forget();
}

// Does not ask whether the entity is dead, so an enemy can still be found for its death or a late
// hit as long as its view exists.
Enemy* Board::FindEnemyView(EntityId guid) const {
    for (Enemy* view : enemies_)
        if (platform::IsAlive(view) && view->Entity() && view->Entity()->guid == guid) return view;
    return nullptr;
}

IBoardEnemy* Board::FindEnemy(EntityId guid) {
    return FindEnemyView(guid);
}

// Keeps the length and order of the input, with nullptr for each guid not found: if the second of
// two enemies is gone, the result is {view, nullptr}. Callers can match by position but must check
// each entry.
std::vector<IBoardEnemy*> Board::FindEnemies(const std::vector<EntityId>& guids) {
    std::vector<IBoardEnemy*> out;
    out.reserve(guids.size());
    for (const EntityId& guid : guids) out.push_back(FindEnemyView(guid));
    return out;
}

platform::Canvas* Board::GetMiddlePositionCanvas(EntityId guid) {
    // Walks by index because the slot decides the row: i / 3 gives canvas 0 for slots 0 to 2 and
    // canvas 1 for slots 3 to 5.
    for (size_t i = 0; i < enemies_.size(); ++i) {
        const Enemy* view = enemies_[i];
        if (platform::IsAlive(view) && view->Entity() && view->Entity()->guid == guid)
            return settings.middlePositions[i / 3];
    }
    return nullptr;
}

// An enemy that is gone counts as finished, so the caller's sequence goes on. The caller's token
// is passed on as it is, without linking it to the board's end.
platform::Task<> Board::PlayEnemyAttackAnimationAsync(EntityId guid, platform::CancellationToken token) {
    Enemy* view = FindEnemyView(guid);
    if (!view) return platform::CompletedTask();
    return view->PlayAttackAnimationAsync(std::move(token));
}

platform::Task<> Board::PlayEnemyCastSpellAnimationAsync(EntityId guid, platform::CancellationToken token) {
    Enemy* view = FindEnemyView(guid);
    if (!view) return platform::CompletedTask();
    return view->PlayCastSpellAnimationAsync(std::move(token));
}

// Tells a bad index apart from an empty slot by the error text. A dead enemy is still returned
// while its view exists.
Result<IGameWorldEntity*> Board::GetGameWorldEntityAtIndex(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(enemies_.size()))
        return Result<IGameWorldEntity*>::Err(std::string(kIndexOutOfRange));
    Enemy* view = enemies_[static_cast<size_t>(index)];
    if (!platform::IsAlive(view)) return Result<IGameWorldEntity*>::Err(std::string(kEntityNotFound));
    return Result<IGameWorldEntity*>::Ok(view);
}

Result<IEntity*> Board::GetEntityAtIndex(int32_t index) {
    auto found = GetGameWorldEntityAtIndex(index);
    // The two Result types differ, so the error is wrapped anew; on success the pointer converts
    // to its base interface.
    if (found.IsErr()) return Result<IEntity*>::Err(found.Message);
    return Result<IEntity*>::Ok(found.Value);
}

Result<IGameWorldEntity*> Board::GetGameWorldEntity(EntityId guid) {
    Enemy* view = FindEnemyView(guid);
    if (!view) return Result<IGameWorldEntity*>::Err(std::string(kEntityNotFound));
    return Result<IGameWorldEntity*>::Ok(view);
}

Result<IEntity*> Board::GetEntity(EntityId guid) {
    auto found = GetGameWorldEntity(guid);
    if (found.IsErr()) return Result<IEntity*>::Err(found.Message);
    return Result<IEntity*>::Ok(found.Value);
}

// Empties the slots but keeps the loaded templates, so the next spawn need not load again. The
// enemy count is left as it is.
Result<> Board::Clear() {
    isInBattle_ = false;
    // Taken by reference, so that setting view to nullptr empties the slot itself and not a copy.
    for (Enemy*& view : enemies_) {
        if (platform::IsAlive(view)) platform::GameObject::Destroy(&view->gameObject());
        view = nullptr;
    }
    return Result<>::Ok();
}

void Board::OnClickIntentEnemy(int32_t enemyIndex) {
    if (!isInBattle_) {
        platform::Console::Log("Out battle");
        return;
    }
    // Front and back of one column, then the next column.
    static constexpr std::array<int32_t, 6> kOrder = {0, 3, 1, 4, 2, 5};
    std::vector<std::shared_ptr<Game::Entity>> listed;
    // With living enemies in slots 0, 1 and 3 the list is 0, 3, 1. The popup gets the tapped slot
    // number as it stands, which is not a position in this list.
    for (int32_t slot : kOrder) {
        const Enemy* view = enemies_[static_cast<size_t>(slot)];
        if (Living(view)) listed.push_back(view->Entity());
    }
    ShowPopup(GameSystem::PopupIndex::EnemyIntent,
              std::make_shared<GameSystem::EnemyIntentPopupState>(enemyIndex, std::move(listed)),
              GetDestroyCancellationToken());
}

void Board::OnClickEffectOnEnemy(int32_t enemyIndex) {
    if (!isInBattle_) {
        platform::Console::Log("Out battle");
        return;
    }
    const Enemy* found = nullptr;
    // Matches the entity's own index, and skips dead enemies, so a tap on a falling enemy ends in
    // the error below.
    for (const Enemy* view : enemies_)
        if (Living(view) && view->Entity()->index == enemyIndex) {
            found = view;
            break;
        }
    if (!found) {
        platform::Console::Error("Enemy is null");
        return;
    }
    const auto entity = found->Entity();
    platform::OrderedMap<int32_t, std::shared_ptr<Passive>> passives;
    // Gathers buffs, then debuffs, into one entry per config id. A later passive with the same id
    // replaces the earlier one, and ids of 0 or less are left out.
    for (PassiveType type : {PassiveType::Buff, PassiveType::Debuff}) {
        const auto& byType = entity->PassiveManager().passiveByTypes;
        auto groups = byType.find(type);
        if (groups == byType.end()) continue;
        for (const auto& [priority, group] : groups->second) {
            (void)priority;
            for (const auto& [key, passive] : group) {
                (void)key;
                if (passive && passive->configId > 0) passives.insert_or_assign(passive->configId, passive);
            }
        }
    }
    // An enemy without listed passives opens no popup.
    if (passives.empty()) return;
    ShowPopup(GameSystem::PopupIndex::CharacterStatus,
              std::make_shared<GameSystem::CharacterStatusPopupState>(entity->configId, std::move(passives)),
              GetDestroyCancellationToken());
}

// Takes the address by value because it is needed again after the wait, when a caller's string
// might be gone.
platform::Task<platform::AssetHandle<platform::GameObject>> Board::LoadTemplateAsync(std::string address) {
    platform::AssetHandle<platform::GameObject> handle;
    if (auto it = handlers_.find(address); it != handlers_.end() && it->second.IsValid() &&
                                           it->second.Status() != platform::AsyncOperationStatus::Failed)
        handle = it->second;  // loaded, or still loading: shared
    if (!handle.IsValid()) {
        handle = platform::Assets::LoadAsync<platform::GameObject>(address);
        // Stored before the wait; this is what lets a second call find the load while it is still
        // running.
        handlers_[address] = handle;
    }
    bool failed = false;
    std::exception_ptr error;
    try {
        co_await handle;
    } catch (...) {
        failed = true;
        error = std::current_exception();
    }
    if (failed) {
        // Dropped, so the next spawn loads again.
        if (handle.IsValid()) handle.Release();
        // Erases the entry only if its handle is no longer valid. If another call has meanwhile
        // stored a new load under this address, that one stays.
        if (auto it = handlers_.find(address); it != handlers_.end() && !it->second.IsValid())
            handlers_.erase(it);
        std::rethrow_exception(error);
    }
    co_return handle;
}

// Gives back each template handle still held; this is the counterpart of the loads kept in
// LoadTemplateAsync.
void Board::OnDestroy() {
    for (auto& [address, handle] : handlers_)
        if (handle.IsValid()) handle.Release();
    handlers_.clear();
}

// Copies the settings alone. The new board starts with empty slots, no handles and outside battle,
// so it will not release the original's templates. Its references point into the original until
// RemapReferences runs.
std::shared_ptr<platform::Component> Board::Clone() const {
    auto copy = std::make_shared<Board>();
    copy->settings = settings;
    return copy;
}

void Board::RemapReferences(const platform::CloneMap& map) {
    settings.backgroundCanvas = map.MapComponent(settings.backgroundCanvas);
    settings.canvasScaler = map.MapComponent(settings.canvasScaler);
    settings.imageBackGround = map.MapComponent(settings.imageBackGround);
    // Transforms are mapped through their game object, which means dereferencing the pointer, so
    // unset anchors are skipped.
    for (auto*& p : settings.positions)
        if (p) p = &map.Map(&p->gameObject())->transform();
    for (auto*& c : settings.middlePositions) c = map.MapComponent(c);
}

}  // namespace Game::Board
