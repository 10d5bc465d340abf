/*
 * Runs the shop screen through its visits: InitializeAsync makes the tab containers and wires the
 * toggles, SetupAsync builds the models and picks the first tab, ShowAsync opens input, and
 * HideAsync clears the selection and disposes the models. Tab changes, by tap or by code, go
 * through a toggle's onValueChanged into ShopTypeChanged, which keeps _currentToggleType and
 * _currentShop in step. Refresh calls reach their container even when it is hidden, while grants
 * go to _currentShop if that tab is a listener too. ShowAsync also starts the silver-chest
 * tutorial, detached from the show itself.
 */
#include "meta_ui/shop/view/shop_view.h"

#include <utility>

#include "meta/progression/tutorials_api.h"
#include "meta_ui/shop/model/pack_model.h"
#include "meta_ui/shop/model/shop_view_operation.h"
#include "meta_ui/shop/model/top_up_model.h"
#include "meta_ui/shop/tabs/container_equipment_chest.h"
#include "meta_ui/shop/tabs/container_pack.h"
#include "meta_ui/shop/tabs/container_top_up.h"
#include "meta_ui/shop/tabs/placeholder_containers.h"
#include "meta_ui/shop/tabs/shop_toggle.h"
#include "meta_ui/shop/tabs/tab_parts.h"
#include "meta_ui/shop/view/trigger_tutorial_open_silver.h"
#include "platform/console.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "run/mode/ports/main_menu.h"
#include "run/mode/ports/toast_notification.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/tutorials_controller.h"
#include "run/services/ports/view_controller.h"
#include "widgets/base/ui_operations.h"

namespace Game::MetaUI::Shop {
namespace {

using Operations = RetentionLayer::Economy::GResources::Operations::ResourceOperations;
using Listener = Operations::IGainingResourceListener;
using Views = GameSystem::Port<GameSystem::IViewController>;
using Overlay = GameSystem::Port<GameSystem::ITutorialsController>;

// The container of a template layout, made under the scroll content; none without an address.
template <class C>
C* MakeContainer(const std::string& address, platform::ScrollRect* scrollRect) {
    if (address.empty()) return nullptr;
    // Without scroll content the parent is null. A result of null, here or for a layout lacking
    // the component, means the tab does not exist, and the callers test for it.
    auto* parent = scrollRect && scrollRect->content() ? &scrollRect->content()->gameObject() : nullptr;
    auto* made = platform::LayoutLoader::Instantiate(address, parent);
    return made ? made->GetComponent<C>() : nullptr;
}

// The scroll view's movement back to elastic however the jump ends.
struct ElasticAgain {
    // Declared before the switch to Clamped, so the destructor also runs when the awaited tween is
    // cancelled or throws. By then the scroll view may already be destroyed, hence the IsAlive
    // test.
    platform::ScrollRect* scrollRect;
    ~ElasticAgain() {
        if (!platform::IsAlive(scrollRect)) return;
        scrollRect->StopMovement();
        scrollRect->settings().movementType = platform::ScrollRect::MovementType::Elastic;
    }
};

}  // namespace

ShopToggle* ShopView::Toggle(ShopToggleType type) const {
    // The position in the list is the enum value, so the order of the toggles in the layout
    // decides which tab a button opens. None and values past the end of a short list give null.
    const auto i = static_cast<size_t>(type);
    return type == ShopToggleType::None || i >= toggles.size() ? nullptr : toggles[i];
}

platform::Task<Quendar::Core::Result<>> ShopView::InitializeAsync(platform::CancellationToken token) {
    _currentToggleType = ShopToggleType::None;
    // Cancels the containers' work when either the caller cancels or the view is destroyed. The
    // source stays in the coroutine frame until the awaited tasks have ended.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    _containerEquipmentChest = MakeContainer<ChestContainer>(containerEquipmentChest, scrollRect);
    _containerTopUp = MakeContainer<TopUpContainer>(containerTopUp, scrollRect);
    _containerPack = MakeContainer<PackContainer>(containerPack, scrollRect);
    std::vector<platform::Task<>> inits;
    if (_containerEquipmentChest)
        inits.push_back(::Game::Widgets::UIOperations::DropResult(
            _containerEquipmentChest->InitializeAsync(linked.Token())));
    if (_containerTopUp)
        inits.push_back(
            ::Game::Widgets::UIOperations::DropResult(_containerTopUp->InitializeAsync(linked.Token())));
    if (_containerPack)
        inits.push_back(
            ::Game::Widgets::UIOperations::DropResult(_containerPack->InitializeAsync(linked.Token())));
    for (size_t i = 0; i < toggles.size(); ++i) {
        ShopToggle* toggle = toggles[i];
        if (!platform::IsAlive(toggle)) continue;
        toggle->Initialize(static_cast<ShopToggleType>(i));
        // Removing first keeps one subscription per toggle if the view is initialized again; with
        // two, ShopTypeChanged would run twice for one tap.
        toggle->onValueChanged.RemoveListener(this);
        toggle->onValueChanged.AddListener(
            this, [this](ShopToggleType type, bool isOn) { ShopTypeChanged(type, isOn); });
    }
    co_await platform::WhenAll(std::move(inits));
    co_return co_await BaseView::InitializeAsync(token);
}

platform::Task<> ShopView::SetupAsync(std::shared_ptr<Quendar::Navigation::IViewState>,
                                      platform::CancellationToken token) {
    for (ShopToggle* toggle : toggles)
        if (platform::IsAlive(toggle)) toggle->SetOn(false, false);
    // Input stays off until ShowAsync has finished, so no tap can change tabs while the containers
    // are being set up.
    SetInteractableView(false);
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    // Must come before the m_ getters below, which hand this visit's models to the containers.
    ShopViewOperation::Initialize();
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> setups;
    if (_containerEquipmentChest)
        setups.push_back(_containerEquipmentChest->SetupAsync(
            ContainerEquipmentChest::State{ShopViewOperation::m_EquipmentChest()}, linked.Token()));
    if (_containerTopUp)
        setups.push_back(_containerTopUp->SetupAsync({ShopViewOperation::m_TopUp()}, linked.Token()));
    if (_containerPack)
        setups.push_back(_containerPack->SetupAsync(ContainerPack::State(ShopViewOperation::m_Pack()),
                                                    scrollRect, linked.Token()));
    co_await platform::WhenAll(std::move(setups));
    // Selected only after the set-ups, because ShopTypeChanged measures and shows the container.
    // It also relies on _currentToggleType being None, as InitializeAsync and HideAsync leave it:
    // if it still held Equipment, the early return would skip sizing and showing the tab.
    if (auto* equipment = Toggle(ShopToggleType::Equipment)) equipment->SetOn(true, true);
    // Last, so that the shop is the topmost listener.
    Operations::RegisterGainingResourceListener(this);
}

platform::Task<> ShopView::ShowAsync(platform::CancellationToken token) {
    std::vector<platform::Task<>> shows;
    if (::Game::MainMenu::IsInstalled())
        shows.push_back(
            ::Game::MainMenu::Get().ShowAsync(MainMenuFlags::Money | MainMenuFlags::Footer, token));
    shows.push_back(BaseView::ShowAsync(token));
    co_await platform::WhenAll(std::move(shows));
    // Reached once both the menu and the view have finished showing; a cancelled or failed show
    // leaves input off.
    SetInteractableView(true);
    TriggerNotification();
}

platform::Task<> ShopView::HideAsync(platform::CancellationToken) {
    // The highlight is cleared while _currentToggleType still names the tab. _currentShop keeps
    // its pointer after the hide, so it alone does not tell whether the shop is on screen.
    if (auto* selected = Toggle(_currentToggleType)) selected->SetGraphic(false);
    _currentToggleType = ShopToggleType::None;
    if (_currentShop) _currentShop->Hide();
    ShopViewOperation::Dispose();
    // The view stays the listener: grants while another view is current are declined and mailed.
    co_return;
}

void ShopView::Dispose() {
    ShopViewOperation::Dispose();
}

void ShopView::OnDestroy() {
    // A listener that is gone must not be asked about the next grant.
    Operations::UnregisterGainingResourceListener(this);
}

void ShopView::SetInteractableView(bool value) {
    if (canvasGroup) canvasGroup->SetInteractable(value);
}

void ShopView::ShopTypeChanged(ShopToggleType toggleType, bool isOn) {
    // The off event of the tab being left is ignored, and so is choosing the current tab again,
    // which therefore replays nothing.
    if (!isOn || toggleType == _currentToggleType) return;
    // Returns before any state changes: with Pack open, a tap on ValuePick shows the toast, and
    // Pack stays the current type, highlighted and visible.
    if (toggleType == ShopToggleType::ValuePick) {
        ToastNotification::Show(IToastNotification::State(kComingSoon, 0.5f, ToastStyle::Box));
        return;
    }
    if (auto* previous = Toggle(_currentToggleType)) previous->SetGraphic(false);
    _currentToggleType = toggleType;
    if (auto* selected = Toggle(toggleType)) selected->SetGraphic(true);
    if (_currentShop) _currentShop->Hide();
    switch (toggleType) {
        case ShopToggleType::Equipment:
            _currentShop = _containerEquipmentChest;
            break;
        case ShopToggleType::Pack:
            _currentShop = _containerPack;
            break;
        case ShopToggleType::TopUp:
            _currentShop = _containerTopUp;
            break;
        default:
            _currentShop = nullptr;
            break;
    }
    // Happens when the tab's container was not made. The type and highlight have already moved and
    // the old tab is hidden, so the code elsewhere must accept a null _currentShop.
    if (!_currentShop) {
        platform::Console::Error(kShopIsNull);
        return;
    }
    // The content takes the container's height, which sets how far the list can scroll. This
    // precedes the move to the top because a normalized position is a share of that scrollable
    // height. A container without a rect leaves the previous height in place.
    if (scrollRect && scrollRect->content())
        if (auto* rect = _currentShop->Container())
            scrollRect->content()->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                                             rect->rect().height);
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
    _currentShop->Show();
}

void ShopView::SetupTopUpTab(RetentionLayer::CurrencyType currencyType, bool immediate) {
    if (auto* topUp = Toggle(ShopToggleType::TopUp)) topUp->SetOn(true, true);
    if (!scrollRect) return;
    // Stops a scroll still running from an earlier call, which would otherwise go on moving the
    // list away from the new target, even after an immediate jump.
    platform::Tweens::Kill(scrollRect);
    // 1 is the top of the list and 0 the bottom: Diamond goes to the top, any other currency to
    // the bottom. Entering from another tab has just put the list at 1, so a scroll to Diamond
    // then has no distance to cover.
    const float target = currencyType == RetentionLayer::CurrencyType::Diamond ? 1.0f : 0.0f;
    if (immediate) {
        scrollRect->SetVerticalNormalizedPosition(target);
        return;
    }
    // With OutQuad the list covers most of the way early: after 0.1 s of 0.25 s, 1 - 0.6 * 0.6 =
    // 0.64 of the distance is done.
    platform::Tweens::VerticalNormalizedPos(scrollRect, target, kTopUpScrollDuration)
        ->SetEase(platform::Ease::OutQuad)
        .SetLink(&gameObject());
}

platform::Task<> ShopView::ShowEquipmentTab(float normalizedPosition, float duration) {
    if (_currentToggleType != ShopToggleType::Equipment)
        if (auto* equipment = Toggle(ShopToggleType::Equipment)) equipment->SetOn(true, true);
    if (!scrollRect) co_return;
    ElasticAgain elastic{scrollRect};
    scrollRect->settings().movementType = platform::ScrollRect::MovementType::Clamped;
    // The list jumps at once. The tween below then runs to the same position, so it holds the list
    // there for the duration rather than scrolling it.
    scrollRect->SetVerticalNormalizedPosition(normalizedPosition);
    platform::Tweens::Kill(scrollRect);
    auto tween = platform::Tweens::VerticalNormalizedPos(scrollRect, normalizedPosition, duration);
    tween->SetEase(platform::Ease::Linear).SetLink(&gameObject());
    co_await tween->AwaitCompletion(GetDestroyCancellationToken());
}

void ShopView::UpdateEquipmentChest() {
    if (_containerEquipmentChest) _containerEquipmentChest->UpdateChest();
}

void ShopView::UpdateRateUp() {
    if (_containerEquipmentChest) _containerEquipmentChest->UpdateRateUp();
    // Show is called directly because selecting the open tab again would be ignored by
    // ShopTypeChanged. A hidden tab gets the new data but must not be shown.
    if (_currentToggleType == ShopToggleType::Equipment && _currentShop) _currentShop->Show();
}

void ShopView::UpdateEquipmentDaily(std::shared_ptr<IExchanger<Resource>> controller) {
    if (_containerEquipmentChest) _containerEquipmentChest->UpdateEquipmentDaily(std::move(controller));
}

void ShopView::UpdateDailyTopup() {
    if (_containerTopUp) _containerTopUp->UpdateDailyTopup();
    if (_currentToggleType == ShopToggleType::TopUp && _currentShop) _currentShop->Show();
}

void ShopView::TemporarySetFreeCostSilverChest() {
    if (_containerEquipmentChest) _containerEquipmentChest->TemporarySetFreeCostSilverChest();
}

platform::RectTransform* ShopView::GetRectButtonSilverEquipmentTab() {
    return _containerEquipmentChest ? _containerEquipmentChest->GetRectButtonSilver() : nullptr;
}

bool ShopView::CanClaimProfitsImmediately(const std::string& key) {
    // Needed because _currentShop still points at the last tab after the shop hides; without this
    // test that hidden tab could accept a grant.
    if (!Views::IsInstalled() || !Views::Get().IsSameView(GameSystem::ViewIndex::Shop)) return false;
    // A cross-cast from the container interface: it gives null for a null _currentShop and for a
    // tab that is no listener, and both decline.
    auto* listener = dynamic_cast<Listener*>(_currentShop);
    return listener && listener->CanClaimProfitsImmediately(key);
}

void ShopView::OnGainingResources(const std::string& key, const std::vector<Resource>& resources) {
    if (auto* listener = dynamic_cast<Listener*>(_currentShop)) listener->OnGainingResources(key, resources);
}

void ShopView::TriggerNotification() {
    // Not awaited, so the show ends without waiting for the tutorial. It is bound to the view's
    // destruction, not to the show's token, and its failures are logged because no caller receives
    // them.
    platform::LogFailures(TriggerTutorialAsync(GetDestroyCancellationToken())).Forget();
}

platform::Task<> ShopView::TriggerTutorialAsync(platform::CancellationToken token) {
    if (RetentionLayer::Tutorials::API::IsFinishTutorial(RetentionLayer::TutorialsType::OpenSilverChest))
        co_return;
    // Lets a tutorial already on the overlay finish first, checking once per frame; destroying the
    // view ends the wait.
    if (Overlay::IsInstalled() && Overlay::Get().IsRunning())
        while (!Overlay::Get().IsFinish()) co_await platform::NextFrame(token);
    // The local copy keeps the callable and its captures alive while its coroutine is suspended,
    // even if the static is replaced meanwhile.
    if (auto flow = triggerTutorialOpenSilver) co_await flow(*this, token);
}

platform::Task<> ShopView::RunTutorialOpenSilver(ShopView& view, platform::CancellationToken token) {
    // The flow's callbacks capture its address, so it lives in this coroutine's frame and the task
    // is awaited here, not returned.
    TriggerTutorialOpenSilver flow(view);
    co_await flow.TriggerAsync(std::move(token));
}

// Copies the layout fields only. Containers and selection stay at their defaults until the copy's
// own InitializeAsync, and the pointers still refer to the source's objects until RemapReferences.
std::shared_ptr<platform::Component> ShopView::Clone() const {
    auto copy = std::make_shared<ShopView>();
    copy->canvasGroup = canvasGroup;
    copy->scrollRect = scrollRect;
    copy->toggles = toggles;
    copy->containerEquipmentChest = containerEquipmentChest;
    copy->containerTopUp = containerTopUp;
    copy->containerPack = containerPack;
    return copy;
}

void ShopView::RemapReferences(const platform::CloneMap& map) {
    canvasGroup = map.MapComponent(canvasGroup);
    scrollRect = map.MapComponent(scrollRect);
    // Taken by reference so that the mapped pointer is written back into the list.
    for (auto*& toggle : toggles) toggle = map.MapComponent(toggle);
}

}  // namespace Game::MetaUI::Shop
