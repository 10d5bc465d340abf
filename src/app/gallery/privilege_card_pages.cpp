#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/pages.h"
#include "config/tables/meta/goods.h"
#include "config/values/resource.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_elements.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_popup.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_purchase_motion_popup.h"
#include "meta_ui/rewards/privilege_cards/privilege_cards_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
namespace MainMenuChrome {
void StartMeta();
}
// Named, not anonymous: the gallery's pages share one unity build.
namespace PrivilegeCardScreens {

namespace Popups = Frontend::UI::Popup;
using Record = Popups::PrivilegeCardElementState;
using RetentionLayer::CurrencyType;

constexpr const char* kCardsAddress = "layouts/popups/privilege_card_popup";
constexpr const char* kMotionAddress = "layouts/popups/privilege_card_purchase_motion";

// The free card's countdown reads the meta clock.
void Prepare() {
    MainMenuChrome::StartMeta();
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Popups::RegisterPrivilegeCardsLayoutReaders();
}

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

Goods<std::vector<Resource>> GoodsOf(std::vector<Resource> resources, bool canBuy) {
    return {std::move(resources), 1, Resource::Free, canBuy ? GoodsState::CanBuy : GoodsState::OutOfStock, 0};
}

// The shipped table's three cards, all unbought and claimable, or all owned and claimed today.
std::vector<Record> Records(bool owned) {
    const auto diamonds = [](int32_t n) { return Resource::Currency(CurrencyType::Diamond, n); };
    const auto gold = [](int32_t n) { return Resource::Currency(CurrencyType::Gold, n); };
    Record free;
    free.packId = "card_free_daily";
    free.price = "Free";
    free.normalPrivilege = {"privilege-daily-gift"};
    free.instantGoods = GoodsOf({}, true);
    free.dailyGoods = GoodsOf({diamonds(10)}, !owned);
    Record adFree;
    adFree.packId = "priviledge_card_ad_free";
    adFree.price = "$4.99";
    adFree.goldPrivilege = {"privilege-ad-free"};
    adFree.normalPrivilege = {"privilege-battle-speed-x3", "privilege-daily-diamonds"};
    adFree.instantGoods = GoodsOf({diamonds(300)}, !owned);
    adFree.dailyGoods = GoodsOf({diamonds(20)}, !owned);
    Record monthly;
    monthly.packId = "priviledge_card_monthly";
    monthly.price = "$9.99";
    monthly.goldPrivilege = {"privilege-max-energy-20"};
    monthly.normalPrivilege = {"privilege-skip-idle", "privilege-daily-diamonds", "privilege-daily-energy"};
    monthly.instantGoods = GoodsOf({diamonds(300), gold(10000)}, !owned);
    monthly.dailyGoods =
        GoodsOf({diamonds(100), Resource::Stamina(RetentionLayer::StaminaType::Energy, 10)}, !owned);
    monthly.daysRemaining = owned ? 27 : -1;
    return {free, adFree, monthly};
}

// The card popup in column i, opened as the controller does, `frames` into its entrance; every
// motion is then stopped where it stands.
void Cards(platform::GameObject* root, int i, bool owned, int frames) {
    auto* made = platform::LayoutLoader::Instantiate(
        kCardsAddress, PageColumn(root, i, 3, "Moment", "gallery/privilege_cards"));
    auto* popup = made->GetComponent<Popups::PrivilegeCardPopup>();
    Steps(1);
    auto init = popup->InitializeAsync({});
    Steps(1);
    auto setup = popup->SetupAsync(std::make_shared<Popups::PrivilegeCardPopup::State>(Records(owned)), {});
    Steps(2);
    platform::CancellationTokenSource show;
    auto shown = popup->ShowAsync(show.Token());
    Steps(frames);
    show.Cancel();
    Steps(1);
    shown.MarkObserved();
    init.MarkObserved();
    setup.MarkObserved();
    platform::TweenManager::Main().KillAll(false);
    // The free card's countdown held at a fixed time left, so the page reads the same on every run.
    if (auto* free = dynamic_cast<Popups::FreeCardElement*>(popup->basePrivilegeCardElements[0]);
        owned && free) {
        free->timerCountdown->StopTime();
        free->timerCountdown->UpdateTime(std::chrono::hours(9) + std::chrono::minutes(30));
    }
}

platform::GameObject* BuildCards() {
    Prepare();
    platform::GameObject* root = PageCanvas("PrivilegeCardsPage", "#3A4A5CFF", 3240);
    Cards(root, 0, false, 15);
    Cards(root, 1, false, 90);
    Cards(root, 2, true, 90);
    return root;
}

// The motion in column i from a tilted card at the column's lower left, `seconds` into its show;
// every motion is then stopped where it stands.
void Motion(platform::GameObject* root, int i, double seconds) {
    platform::GameObject* column = PageColumn(root, i, 3, "Moment", "gallery/privilege_card_motion");
    auto* made = platform::LayoutLoader::Instantiate(kMotionAddress, column);
    auto* popup = made->GetComponent<Popups::PrivilegeCardPurchaseMotionPopup>();
    Steps(1);
    auto init = popup->InitializeAsync({});
    const platform::Vector3 start = platform::AsRect(column)->TransformPoint({-180, -500, 0});
    auto setup = popup->SetupAsync(std::make_shared<Popups::PrivilegeCardPurchaseMotionPopup::State>(
                                       start, platform::Vector3{0, 0, 350}, platform::Vector3{0.5f, 0.5f, 1},
                                       platform::Vector2{400, 540}),
                                   {});
    auto shown = popup->ShowAsync({});
    Steps(static_cast<int>(seconds * 60 + 0.5));
    platform::TweenManager::Main().KillAll(false);
    Steps(1);
    init.MarkObserved();
    setup.MarkObserved();
    shown.MarkObserved();
}

platform::GameObject* BuildMotion() {
    Prepare();
    platform::GameObject* root = PageCanvas("PrivilegeCardMotionPage", "#101018FF", 3240);
    Motion(root, 0, 0.02);  // the tilted card where the icon sat
    Motion(root, 1, 0.5);   // edge-on in the flash of the line
    Motion(root, 2, 0.8);   // rising back with the burst
    return root;
}

}  // namespace PrivilegeCardScreens

std::vector<GalleryPage> PrivilegeCardPages() {
    return {{"privilege_cards", 1620, 1080, PrivilegeCardScreens::BuildCards},
            {"privilege_card_motion", 1620, 1080, PrivilegeCardScreens::BuildMotion}};
}

}  // namespace Game::App::Gallery
