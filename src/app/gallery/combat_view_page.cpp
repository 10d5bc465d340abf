// The battle's screen layer from its shipped layout: the round and wave header, the inventory
// button, three claw tokens in their queue and two grabbed items in theirs.
#include <memory>

#include "app/gallery/pages.h"
#include "config/loader/loader.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/random/shared_random.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "run/base_gameplay_mode.h"
#include "run/combat_model/combat_state_data.h"
#include "run/entities/item_entity.h"
#include "run_ui/combat_view.h"
#include "run_ui/run_ui_layout_readers.h"

namespace Game::App::Gallery {
namespace {

constexpr int kWidth = 540, kHeight = 1080;

void RunUntil(const platform::Task<>& task) {
    auto& loop = platform::FrameLoop::Main();
    for (int i = 0; i < 120 && !task.IsCompleted(); ++i) loop.RunFrames(1, 1.0 / 60.0);
}

platform::GameObject* Build() {
    if (!Config::Loader::ItemConfig())
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
    RunUI::RegisterRunUiLayoutReaders();
    // The tokens' turns are drawn from the shared random: the same every time.
    platform::SharedRandom::InitState(7);

    platform::GameObject* root = platform::CreateUiObject("CombatViewPage");
    root->AddComponent<platform::Canvas>();
    auto* scaler = root->AddComponent<platform::CanvasScaler>();
    // The battle's own canvas size, drawn at half scale.
    scaler->SetReferenceResolution({kWidth * 2, kHeight * 2});
    scaler->SetMatchWidthOrHeight(0);
    platform::GameObject* background = platform::CreateUiObject("Background", root);
    auto* rect = platform::AsRect(background);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    background->AddComponent<platform::Image>()->SetColor({0.157f, 0.188f, 0.251f, 1});

    auto* view = dynamic_cast<RunUI::CombatView*>(RunUI::MakeCombatView(*root));
    view->gameObject().SetActive(true);
    platform::FrameLoop::Main().RunFrames(1, 1.0 / 60.0);

    // Round 3 of the second of three waves; the run model lives as long as the page may be drawn.
    static BaseGameplayModeData run;
    run.combatData = std::make_shared<CombatStateData>();
    run.combatData->playerTurnCount = 3;
    run.combatData->waveIndex = 1;
    run.combatData->waves = {101, 102, 103};
    auto setup = view->SetupAsync(std::make_shared<RunUI::CombatView::State>(&run), {});
    RunUntil(setup);

    for (int32_t token : {1, 2, 3}) {
        auto push = view->TokenQueue().PushItemAsync(token, {});
        RunUntil(push);
    }
    for (int64_t guid : {1, 2}) {
        auto item =
            std::make_shared<ItemEntity>(EntityId(guid), Id(guid == 1 ? 1003 : 1010), EntityId::Empty, 0);
        item->ResetTemporaryData();
        auto push = view->ItemQueueCollection().PushAsync(item, {});
        RunUntil(push);
    }
    platform::FrameLoop::Main().RunFrames(90, 1.0 / 60.0);
    return root;
}

}  // namespace

GalleryPage CombatViewPage() {
    return {"combat_view", kWidth, kHeight, Build};
}

}  // namespace Game::App::Gallery
