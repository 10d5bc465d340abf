/*
 * Opens the home view that belongs to a footer tab and keeps the header and footer in step with
 * it. A tab chosen in the footer comes back through ShowView, which starts OpenerOf in the
 * background. SwitchViewAsync instead awaits OpenerOf and then moves the footer's highlight
 * itself. InitializeAsync has to run before the footer can report a tab, because it hands over the
 * callback and the lock test. InstallAsPort separately exposes the menu to the rules, and
 * OnDestroy withdraws it.
 */
#include "meta_ui/home/main_menu/main_menu.h"

#include <string>
#include <utility>

#include "meta/equipment/equipment_operations.h"
#include "meta/progression/campaigns_api.h"
#include "meta/progression/features_api.h"
#include "meta/progression/progression_links.h"
#include "meta_ui/home/main_menu/main_menu_footer.h"
#include "meta_ui/home/main_menu/main_menu_header.h"
#include "navigation/empty.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "run/mode/ports/shop_view.h"
#include "run/services/ports/campaign_view_state.h"
#include "run/services/ports/service_port.h"
#include "run/services/ports/talent_tree_view_state.h"
#include "run/services/ports/view_controller.h"

namespace Game::MetaUI::Home {
namespace {

using RetentionLayer::FeaturesType;
using Views = GameSystem::Port<GameSystem::IViewController>;

// True when the two share at least one bit. The comparison is made in uint8_t, so a flag above bit
// 7 would be lost.
bool Has(MainMenuFlags flags, MainMenuFlags flag) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(flag)) != 0;
}

// Rejects values outside 0 to Adventure, including numbers cast to the enum. It relies on
// Adventure being the last tab; one added after it would be refused until the bound moves.
void ArgumentCheck(MainMenuFooterType type, const char* caller) {
    const int value = static_cast<int>(type);
    if (value < 0 || value > static_cast<int>(MainMenuFooterType::Adventure))
        platform::Throw(platform::ExceptionKind::Argument,
                        std::string("MainMenu.") + caller + ": " + platform::EnumName(type) + " (" +
                            std::to_string(value) + ") is not a footer tab");
}

}  // namespace

MainMenu::~MainMenu() = default;

// The aliasing shared_ptr shares the menu's ownership while pointing at its IMainMenu base, so the
// menu must already be owned by a shared_ptr when this is called.
void MainMenu::InstallAsPort() {
    ::Game::MainMenu::Install(std::shared_ptr<IMainMenu>(shared_from_this(), static_cast<IMainMenu*>(this)));
    // Captures a bare this, which is why OnDestroy has to clear the hook.
    RetentionLayer::ProgressionLinks::activeFooter = [this](MainMenuFooterType type) { ActiveFooter(type); };
}

void MainMenu::OnDestroy() {
    MonoSingleton::OnDestroy();
    // The footer also disposes in its own OnDestroy; running it twice does no harm, as the second
    // call finds nothing left to release.
    if (footer) footer->Dispose();
    // The rules must not reach a menu that is gone.
    if (::Game::MainMenu::IsInstalled() && &::Game::MainMenu::Get() == static_cast<IMainMenu*>(this)) {
        ::Game::MainMenu::Install(nullptr);
        // Cleared under the same test as the port: if a second menu has been installed meanwhile,
        // destroying the first leaves the second's hook in place.
        RetentionLayer::ProgressionLinks::activeFooter = nullptr;
    }
}

// Cancels when either the caller's token or the menu's destruction does. Callers keep the source
// as a local, so it lives in the coroutine frame for as long as the awaits that use its token.
platform::CancellationTokenSource MainMenu::Linked(platform::CancellationToken token) {
    return platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
}

platform::Task<Quendar::Core::Result<>> MainMenu::InitializeAsync(bool forceInit,
                                                                  platform::CancellationToken token) {
    // A repeated call is a successful no-op unless forceInit asks for the set-up to run again.
    if (_isInitialized && !forceInit) co_return Quendar::Core::Result<>::Ok();
    auto linked = Linked(token);
    std::vector<platform::Task<>> parts;
    if (header) {
        header->goToTopUpShop = [this](RetentionLayer::CurrencyType currency, platform::CancellationToken t) {
            return GoToTopUpShopAsync(currency, std::move(t));
        };
        parts.push_back(header->InitializeAsync(linked.Token()));
    }
    if (footer)
        parts.push_back(footer->InitializeAsync([this](MainMenuFooterType type) { ShowView(type); },
                                                &MainMenu::IsLockedToggle, linked.Token()));
    co_await platform::WhenAll(std::move(parts));
    // Set after both parts have finished, so a failed or cancelled set-up leaves it false and the
    // next call tries again.
    _isInitialized = true;
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> MainMenu::SetupHeaderAsync(platform::CancellationToken token) {
    auto linked = Linked(token);
    if (header) co_await header->SetupAsync(linked.Token());
}

platform::Task<> MainMenu::RefreshAsync(platform::CancellationToken token) {
    auto linked = Linked(token);
    std::vector<platform::Task<>> parts;
    parts.push_back(SetupHeaderAsync(linked.Token()));
    if (footer) parts.push_back(footer->RefreshAsync(linked.Token()));
    co_await platform::WhenAll(std::move(parts));
}

// Sets up the header's content first, even if the flags then hide it. Money | Footer shows both
// bars; Footer alone hides the header object and skips its ShowAsync.
platform::Task<> MainMenu::ShowAsync(MainMenuFlags flags, platform::CancellationToken token) {
    auto linked = Linked(token);
    co_await SetupHeaderAsync(linked.Token());
    const bool anyHeader = Has(flags, MainMenuFlags::Money) || Has(flags, MainMenuFlags::Stamina) ||
                           Has(flags, MainMenuFlags::Portrait);
    if (header) {
        header->gameObject().SetActive(anyHeader);
        if (anyHeader) co_await header->ShowAsync(flags, linked.Token());
    }
    // Reached once the header has finished showing, so a cancellation before that leaves the
    // footer as it was.
    if (footer) footer->gameObject().SetActive(Has(flags, MainMenuFlags::Footer));
}

// Despite the name this goes through the footer's TryOn, so a locked tab still gives the toast and
// no view. Nobody awaits the task; failures go to the log.
void MainMenu::ForceSwitchView(MainMenuFooterType type) {
    if (!footer) return;
    platform::LogFailures(footer->TryOn(type, GetDestroyCancellationToken())).Forget();
}

platform::Task<> MainMenu::SwitchViewAsync(MainMenuFooterType type, platform::CancellationToken token) {
    ArgumentCheck(type, "SwitchViewAsync");
    auto linked = Linked(token);
    // The view is opened before the highlight moves, so if the opener throws or is cancelled the
    // footer stays on the old tab. No lock test is made on this path.
    co_await OpenerOf(type, linked.Token());
    if (footer) footer->SwitchMotionToType(type);
}

platform::RectTransform* MainMenu::GetRectToggle(MainMenuFooterType type) {
    ArgumentCheck(type, "GetRectToggle");
    return footer ? footer->GetToggle(type) : nullptr;
}

const GameSystem::Features::Provider& MainMenu::GetFeatureProvider(MainMenuFooterType type) {
    ArgumentCheck(type, "GetFeatureProvider");
    // A reference cannot stand for "nothing", so a missing footer throws here, whereas
    // GetRectToggle returns null.
    if (!footer) platform::Throw(platform::ExceptionKind::InvalidOperation, "MainMenu has no footer");
    return footer->GetProvider(type);
}

bool MainMenu::IsActive() const {
    return gameObject().activeSelf();
}

void MainMenu::SetActive(bool active) {
    gameObject().SetActive(active);
}

platform::Task<> MainMenu::SetupButtonAsync() {
    // Calling an empty std::function would throw, hence the test.
    if (setupCampaignButtons) co_await setupCampaignButtons();
}

platform::Task<> MainMenu::GoToTopUpShopAsync(RetentionLayer::CurrencyType currencyType,
                                              platform::CancellationToken token) {
    // True when the shop is not the current tab, or when there is no footer to tell. Coming from
    // Equipment, the shop is opened first; already on Shop, that step is skipped and SetupTopUpTab
    // receives false.
    const bool isImmediate = !footer || footer->CurrentType != MainMenuFooterType::Shop;
    if (isImmediate) {
        // The highlight moves before the opener here, unlike in SwitchViewAsync. A second currency
        // tap during the load therefore finds Shop current and does not open the view again.
        if (footer) footer->SwitchMotionToType(MainMenuFooterType::Shop);
        co_await OpenerOf(MainMenuFooterType::Shop, token);
    }
    co_await ShowAsync(MainMenuFlags::Money | MainMenuFlags::Footer, token);
    // Holds the view while the raw shop pointer below is in use. If there is no controller or no
    // shop view, the tab set-up is left out without an error.
    std::shared_ptr<GameSystem::IView> view;
    if (Views::IsInstalled() && Views::Get().TryGetView(GameSystem::ViewIndex::Shop, view))
        if (auto* shop = dynamic_cast<IShopView*>(view.get())) shop->SetupTopUpTab(currencyType, isImmediate);
}

void MainMenu::ActiveFooter(MainMenuFooterType footerType) {
    if (footerType == MainMenuFooterType::None || !footer) return;
    footer->ActiveFooter(footerType);
}

void MainMenu::ShowView(MainMenuFooterType type) {
    if (type == MainMenuFooterType::None) return;
    // No caller waits for a tab's view, so just the menu's destruction cancels it.
    platform::StartLoggingFailures([this, type] { return OpenerOf(type, GetDestroyCancellationToken()); });
}

bool MainMenu::IsLockedToggle(MainMenuFooterType type) {
    FeaturesType feature = FeaturesType::None;
    switch (type) {
        case MainMenuFooterType::Shop:
            feature = FeaturesType::UnlockShop;
            break;
        case MainMenuFooterType::Equipment:
            feature = FeaturesType::UnlockEquipment;
            break;
        case MainMenuFooterType::TalentTree:
            feature = FeaturesType::UnlockTalent;
            break;
        case MainMenuFooterType::Adventure:
            feature = FeaturesType::UnlockAdventure;
            break;
        default:
            // Leaves before the features are asked, so IsHasMechanic is never called with None
            // from here.
            return false;
    }
    return !RetentionLayer::Features::API::IsHasMechanic(feature);
}

// Not a coroutine itself: it returns the chosen opener's task, and the token is moved into exactly
// one of them. None or an unknown type gives a completed task, not an exception.
platform::Task<> MainMenu::OpenerOf(MainMenuFooterType type, platform::CancellationToken token) {
#ifndef CLAWRUN_RELEASE
    if (openerForTesting) return openerForTesting(type, std::move(token));
#endif
    switch (type) {
        case MainMenuFooterType::Shop:
            return ShowShopViewAsync(std::move(token));
        case MainMenuFooterType::Equipment:
            return ShowEquipmentViewAsync(std::move(token));
        case MainMenuFooterType::Campaign:
            return ShowCampaignViewAsync(std::move(token));
        case MainMenuFooterType::TalentTree:
            return ShowTalentTreeViewAsync(std::move(token));
        case MainMenuFooterType::Adventure:
            return ShowAdventureViewAsync(std::move(token));
        default:
            return platform::CompletedTask();
    }
}

platform::Task<> MainMenu::ShowCampaignViewAsync(platform::CancellationToken token) {
    const int32_t chapter = RetentionLayer::Campaigns::API::GetHighestUnlockedCampaignChapter();
    // The stage is looked up within the highest unlocked chapter, so the campaign view gets the
    // player's furthest point. The view controller must be installed by now, as Get is called
    // without a check.
    auto state = std::make_shared<GameSystem::CampaignView::State>(
        chapter, RetentionLayer::Campaigns::API::GetHighestCampaignStage(chapter));
    co_await Views::Get().SwitchViewAsync(GameSystem::ViewIndex::Campaign, std::move(state),
                                          std::move(token));
}

platform::Task<> MainMenu::ShowTalentTreeViewAsync(platform::CancellationToken token) {
    co_await Views::Get().SwitchViewAsync(GameSystem::ViewIndex::TalentTree,
                                          std::make_shared<GameSystem::TalentTreeView::State>(),
                                          std::move(token));
}

platform::Task<> MainMenu::ShowEquipmentViewAsync(platform::CancellationToken token) {
    co_await RetentionLayer::Progressions::Equipments::Operations::ShowEquipmentViewAsync(std::move(token));
}

platform::Task<> MainMenu::ShowShopViewAsync(platform::CancellationToken token) {
    co_await Views::Get().SwitchViewAsync(GameSystem::ViewIndex::Shop, Quendar::Navigation::Empty::Instance(),
                                          std::move(token));
}

platform::Task<> MainMenu::ShowAdventureViewAsync(platform::CancellationToken) {
    co_return;
}

// The copied pointers still refer to the source's header and footer until RemapReferences swaps
// them. _isInitialized is left false, so the copy needs its own InitializeAsync.
std::shared_ptr<platform::Component> MainMenu::Clone() const {
    auto copy = std::make_shared<MainMenu>();
    copy->header = header;
    copy->footer = footer;
    return copy;
}

void MainMenu::RemapReferences(const platform::CloneMap& map) {
    header = map.MapComponent(header);
    footer = map.MapComponent(footer);
}

}  // namespace Game::MetaUI::Home
