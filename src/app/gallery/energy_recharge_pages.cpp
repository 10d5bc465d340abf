#include <memory>
#include <vector>

#include "app/gallery/pages.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/economy/inventories_api.h"
#include "meta/energy/energy_packs.h"
#include "meta_ui/shop/energy/energy_recharge_operations.h"
#include "meta_ui/shop/energy/energy_recharge_popup.h"
#include "meta_ui/shop/view/shop_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/tween_manager.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
namespace MainMenuChrome {
void StartMeta();
}
// Named, not anonymous: the gallery's pages share one unity build.
namespace EnergyRechargeScreens {

namespace Shop = MetaUI::Shop;
using Packs = RetentionLayer::Stamina::API;
constexpr const char* kAddress = "layouts/popups/energy_recharge_popup";

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// The player's energy and today's purchases, then the popup in column i with the state the
// header's opener builds, shown to its rest.
void Moment(platform::GameObject* root, int i, int32_t energy, int advertsBought, int currencyBought) {
    RetentionLayer::Economy::Inventories::API::SetResource(Resource(ResourceType::Stamina, Id(0), energy));
    Packs::OverwriteData(nullptr);
    for (int n = 0; n < advertsBought; ++n) Packs::BuyPack(Shop::EnergyRechargeOperations::kAdsPackId);
    for (int n = 0; n < currencyBought; ++n) Packs::BuyPack(Shop::EnergyRechargeOperations::kCurrencyPackId);
    auto* made =
        platform::LayoutLoader::Instantiate(kAddress, PageColumn(root, i, 3, "Moment", "gallery/moment"));
    auto* popup = made->GetComponent<Shop::EnergyRechargePopup>();
    Steps(1);
    (void)popup->InitializeAsync({});
    auto setup = popup->SetupAsync(Shop::EnergyRechargeOperations::GetEnergyRechargePopupState(), {});
    Steps(1);
    platform::CancellationTokenSource show;
    auto shown = popup->ShowAsync(show.Token());
    Steps(30);
    show.Cancel();
    Steps(1);
    shown.MarkObserved();
    setup.MarkObserved();
    platform::TweenManager::Main().KillAll(true);
    // The column keeps its energy when the next one sets another: the hide's first step ends the
    // popup's following of the counter, and its motion is dropped before it moves anything.
    auto hidden = popup->HideAsync({});
    platform::TweenManager::Main().KillAll(false);
    Steps(1);
    hidden.MarkObserved();
}

// Every pack for sale at 12 of 30 energy; the advert and currency packs sold out; a full bar.
platform::GameObject* BuildEnergyRecharge() {
    MainMenuChrome::StartMeta();
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    Widgets::RegisterEconomyLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Shop::RegisterShopLayoutReaders();
    platform::GameObject* root = PageCanvas("EnergyRechargePage", "#3A4A5CFF", 3 * 1080);
    Moment(root, 0, 12, 0, 0);
    Moment(root, 1, 12, 3, 4);
    Moment(root, 2, 30, 0, 0);
    // The later pages see a fresh day.
    Packs::OverwriteData(nullptr);
    return root;
}

}  // namespace EnergyRechargeScreens

std::vector<GalleryPage> EnergyRechargePages() {
    return {{"energy_recharge", 1620, 1080, EnergyRechargeScreens::BuildEnergyRecharge}};
}

}  // namespace Game::App::Gallery
