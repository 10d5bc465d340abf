/*
 * Builds a gallery page of six enemies on a board, with their intents showing and two floating
 * indicators caught partway. Build first installs an altered copy of the config tables, then
 * assembles the camera and board by hand and steps the main frame loop until the wave has spawned.
 * Only then does it ask for intents, enemy UI and indicators, because those work on the spawned
 * views. The config tables are shared by the whole process, so the earlier ones go back after the
 * last step and before the root is returned.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/pages.h"
#include "combat_presentation/board/board.h"
#include "combat_presentation/board/board_layout_readers.h"
#include "combat_presentation/board/enemy.h"
#include "combat_presentation/effects/effect_controller.h"
#include "config/loader/loader.h"
#include "config/loader/table_set.h"
#include "config/tables/battle/character_animation_config.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/scene/camera.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "run/entities/entity.h"
#include "run/entities/stat_manager.h"

namespace Game::App::Gallery {
namespace {

constexpr int kWidth = 720, kHeight = 720;

// The shipped tables with one enemy's skeleton row left out, so the page shows a still image too.
std::shared_ptr<const Config::TableSet> TablesWithAStillImage(int32_t stillId) {
    // The starting point is whatever set is installed; the asset store is read only when there is
    // none.
    auto shipped = Config::Loader::Current();
    if (!shipped) shipped = Config::Loader::BuildSet(platform::FileAssetStore::Main());
    // Works on a copy because the installed set is put back later: only the copy's animation table
    // is exchanged, and the original keeps its own.
    auto set = std::make_shared<Config::TableSet>(*shipped);
    std::vector<Config::CharacterAnimationRecord> rows;
    // Without an animation table the list stays empty and an empty table is installed. An id that
    // matches no row leaves every row in.
    if (set->CharacterAnimationConfig)
        for (const auto& [id, row] : set->CharacterAnimationConfig->Records())
            if (id != stillId) rows.push_back(row);
    auto animations = std::make_shared<Config::CharacterAnimationConfig>();
    (void)animations->SetRecords(rows);
    set->CharacterAnimationConfig = animations;
    return set;
}

// Gives a callback that places an indicator at x = 0 and the given height. It captures y by value,
// so it can be called after RaiseTo has returned, and it is a template because the two effects use
// different indicator types.
template <class T>
std::function<void(T*)> RaiseTo(float y) {
    return [y](T* indicator) { platform::AsRect(&indicator->gameObject())->SetAnchoredPosition({0, y}); };
}

platform::GameObject* Build() {
    Board::RegisterBoardLayoutReaders();
    // May be null when nothing is installed yet; the end of the function treats that case
    // separately.
    const auto previous = Config::Loader::Current();
    // 1002 is the id placed in slot 1 below. The tables have to be in place before the wave
    // spawns.
    Config::Loader::Install(TablesWithAStillImage(1002));
    platform::FrameLoop& loop = platform::FrameLoop::Main();

    platform::GameObject* root = platform::GameObject::Create("EnemyBoardPage");
    platform::GameObject* cam = platform::GameObject::Create("Main Camera", root);
    cam->SetTag(platform::Camera::kMainCameraTag);
    // An orthographic size of 5 shows 10 units of height. Raised by 2, the camera sees y from -3
    // to 7, which takes in the rows at 0 and 3.2, and on this square page x from -5 to 5.
    cam->AddComponent<platform::Camera>()->SetOrthographicSize(5);
    cam->transform().SetLocalPosition({0, 2, 0});

    platform::GameObject* boardNode = platform::GameObject::Create("Board", root);
    auto* board = boardNode->AddComponent<Board::Board>();
    platform::GameObject* bg = platform::CreateUiObject("Background", boardNode);
    // No layout fills the board's settings here, so each reference is wired by hand, and all of
    // them before InitializeAsync.
    board->settings.backgroundCanvas = bg->AddComponent<platform::Canvas>();
    board->settings.backgroundCanvas->SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
    board->settings.backgroundCanvas->SetSortingOrder(-10);
    board->settings.canvasScaler = bg->AddComponent<platform::CanvasScaler>();
    platform::GameObject* image = platform::CreateUiObject("Image", bg);
    // Anchored to a vertical line at the centre, the image follows the canvas height but has zero
    // width; nothing in this function widens it.
    platform::AsRect(image)->SetAnchors({0.5f, 0}, {0.5f, 1});
    platform::AsRect(image)->SetSizeDelta({0, 0});
    board->settings.imageBackGround = image->AddComponent<platform::Image>();
    // Slots 0 to 2 are the front row and 3 to 5 the back one. Slot 4 gives x = (1 - 1) * 3 + 0.3 =
    // 0.3 and y = 3.2.
    for (int i = 0; i < 6; ++i) {
        platform::GameObject* slot = platform::GameObject::Create("Slot" + std::to_string(i), boardNode);
        // The back row stands higher and a little apart from the front one.
        slot->transform().SetLocalPosition({(i % 3 - 1) * 3.0f + (i / 3) * 0.3f, (i / 3) * 3.2f, 0});
        board->settings.positions[static_cast<size_t>(i)] = &slot->transform();
    }
    board->InitializeAsync({}).Forget();
    board->SetupChapterVisualAsync(0, {}).Forget();

    std::vector<IBoard::EntityPtr> wave;
    // The position in this array is the slot, so slot 0 holds 1001 and slot 5 holds 1006.
    const int32_t ids[] = {1001, 1002, 1003, 1004, 1005, 1006};
    for (int slot = 0; slot < 6; ++slot) {
        auto e = std::make_shared<Entity>(EntityId(300000101 + slot), Id(ids[slot]), EntityType::Enemy);
        e->index = slot;
        // Health reads 12 of 20, so the enemies appear partly hurt.
        e->StatManager().GetOrCreate(StatType::MaxHealth).SetValue(20);
        e->StatManager().GetOrCreate(StatType::CurrentHealth).SetValue(12);
        wave.push_back(e);
    }
    auto spawned = board->SpawnEnemiesAsync(wave, FormationType{}, {});
    // Steps until the spawn is done, but for no more than 900 frames, or 15 seconds of loop time,
    // so a spawn that never completes cannot hang the gallery.
    for (int i = 0; i < 900 && !spawned.IsCompleted(); ++i) loop.RunFrames(1, 1.0 / 60.0);
    const std::vector<std::vector<std::string>> intents = {{"101", "108"}, {"104"}, {"107", "101"},
                                                           {"102"},        {"110"}, {"101", "104", "108"}};
    // An empty slot has no view and is passed over. The intent lists match the slots by position,
    // so both need six entries.
    for (int slot = 0; slot < 6; ++slot)
        if (auto* view = board->Enemies()[static_cast<size_t>(slot)])
            view->ShowIntentsAsync(intents[static_cast<size_t>(slot)], {}).Forget();
    board->ShowUIEnemies(Clips::ShowEnemyUIType::All);
    loop.RunFrames(30, 1.0 / 60.0);

    // One enemy takes a critical pierce hit and another gains attack: both caught mid-flight, raised
    // from the character's feet to its chest.
    auto* hit = dynamic_cast<Board::Enemy*>(board->Enemies()[1]);
    // The cast gives null for an empty slot or another kind of view, and the effect is then left
    // out.
    auto* buffed = dynamic_cast<Board::Enemy*>(board->Enemies()[4]);
    if (hit && hit->settings.rectCharacter) {
        AttackClip clip;
        clip.trueDamageAmount = 1234;
        clip.damageType = DamageType::Pierce | DamageType::Critical;
        platform::IgnoreCancellation(
            Effects::EffectController::ShowDamageScreenIndicatorAsync(
                hit->settings.rectCharacter, clip, RaiseTo<Effects::TextUIIndicator>(110), {}))
            .Forget();
    }
    if (buffed && buffed->settings.rectCharacter)
        platform::IgnoreCancellation(Effects::EffectController::ShowStatScreenIndicatorAsync(
                                         buffed->settings.rectCharacter,
                                         Effects::StatIndicatorData("icon_intent_buff"), StatType::Attack,
                                         nullptr, RaiseTo<Effects::StatUIIndicator>(130), {}))
            .Forget();
    // A third of a second on, neither indicator has been waited for, so the picture shows them in
    // motion.
    loop.RunFrames(20, 1.0 / 60.0);
    // Later pages read the same global tables. A null previous means none were installed, and
    // clearing restores just that.
    if (previous)
        Config::Loader::Install(previous);
    else
        Config::Loader::Clear();
    return root;
}

}  // namespace

GalleryPage EnemyBoardPage() {
    return {"enemy_board", kWidth, kHeight, Build};
}

}  // namespace Game::App::Gallery
