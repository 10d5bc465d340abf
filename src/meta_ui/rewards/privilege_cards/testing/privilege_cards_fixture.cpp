/*
 * Sets up the services, layout readers, popup root and simulated store that the privilege card
 * tests run on, and takes them down again. SetUp goes from the services to the readers, then to
 * the root that needs them, and last to the purchases. The helpers act as a player would, through
 * the campaign link and the pointer, and then step frames so that the result can be read.
 */
#include "meta_ui/rewards/privilege_cards/testing/privilege_cards_fixture.h"

#include "config/values/resource.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/economy/inventories_api.h"
#include "meta/energy/stamina_api.h"
#include "meta/mailbox/mails_api.h"
#include "meta/offers/privilege_cards_api.h"
#include "meta/purchases/iaps_api.h"
#include "meta/rewards/resource_operations.h"
#include "meta/time/timers_api.h"
#include "meta_ui/rewards/announcements/announcements_layout_readers.h"
#include "meta_ui/rewards/privilege_cards/privilege_cards_layout_readers.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "navigation/navigation_layout_readers.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "run/services/ports/campaign_links.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::Frontend::UI::Popup::Testing {

void PrivilegeCardsFixture::SetUp() {
    // The base comes first here and last in TearDown, so it surrounds everything this fixture
    // adds.
    OffersFixture::SetUp();
    RetentionLayer::Timers::API::Initialize();
    RetentionLayer::StaminaAPI::Initialize();
    RetentionLayer::StaminaAPI::Setup();
    RetentionLayer::Mails::API::Initialize();
    // A set screen size gives the layouts known dimensions, which matters for taps aimed at the
    // centre of a rect.
    platform::Screen::SetSize({1080, 2160});
    platform::UiSystem::Main().fonts().UseFixedAdvance();
    platform::AssetCatalogue::Main().SetRoot(std::string(CLAWRUN_SOURCE_DIR) + "/assets");
    // The readers have to be registered before OpenShippedRoot builds layouts with them.
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::RegisterNavigationLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Game::Widgets::RegisterWidgetsLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    RegisterAnnouncementsLayoutReaders();
    RegisterPrivilegeCardsLayoutReaders();
    // A fatal failure while opening the root leaves SetUp here, before controller is read from it.
    ASSERT_NO_FATAL_FAILURE(shipped.OpenShippedRoot(
        {Index::Loading, Index::ObtainReward, Index::PrivilegeCard, Index::PrivilegeCardPurchaseMotion}));
    controller = shipped.controller;
    // The store answers with the purchase table's default prices and completes every purchase.
    purchases = std::make_shared<platform::SimulatedPurchasingService>([](const std::string& productId) {
        // The table is looked up at each price request, not once at set-up. A missing table or an
        // unknown product gives an empty price.
        const auto table = Config::Loader::IAPConfig();
        const auto* record = table ? table->GetRecordWithProductId(productId) : nullptr;
        return record ? record->defaultPrice : std::string();
    });
    // The store and the preferences are put in place before the purchase API starts, so it finds
    // both from its first call.
    platform::IPurchasingService::Install(purchases);
    prefs = std::make_unique<platform::Preferences>(prefsFolder / "preferences.json");
    // The API gets a raw pointer while the fixture keeps ownership, so prefs has to live until the
    // API is reset in TearDown.
    RetentionLayer::IAPs::API::SetPreferences(prefs.get());
    RetentionLayer::IAPs::API::Initialize();
    RegisterPrivilegeCardLinks();
    Step(5);
}

void PrivilegeCardsFixture::UseCardTable(const std::string& csv) {
    RetentionLayer::Testing::InstallOfferTables({}, csv);
}

// Kept out of SetUp so that a test can call UseCardTable before the cards start.
void PrivilegeCardsFixture::StartCards() {
    RetentionLayer::PrivilegeCards::API::Initialize();
}

// The root is closed while the services are still there for its popups. Frames are run on both
// sides of the closing, and only then are the links, the purchases and the layout loader reset.
void PrivilegeCardsFixture::TearDown() {
    Step();
    shipped.CloseShippedRoot();
    Step();
    GameSystem::CampaignLinks::ResetForTesting();
    RetentionLayer::IAPs::API::ResetForTesting();
    platform::IPurchasingService::ResetForTesting();
    platform::LayoutLoader::ResetForTesting();
    OffersFixture::TearDown();
}

void PrivilegeCardsFixture::Step(int frames) {
    // The fixed 1/60 s frame is what Seconds counts on: 0.5 s becomes 30 frames.
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60.0);
}

// Gives null when the controller sets no popup.
PrivilegeCardPopup* PrivilegeCardsFixture::Loaded() const {
    PrivilegeCardPopup* popup = nullptr;
    controller->TryGetPopup(Index::PrivilegeCard, popup);
    return popup;
}

// Two frames pass between the request and the lookup, as the popup is not expected to be there at
// once.
PrivilegeCardPopup* PrivilegeCardsFixture::OpenPopup() {
    GameSystem::CampaignLinks::openPrivilegeCardPopup();
    Step(2);
    return Loaded();
}

void PrivilegeCardsFixture::Tap(platform::Component& component) {
    TapNode(component.gameObject());
}

// The node must have a RectTransform, since the result of AsRect is dereferenced. The click lands
// at its centre on screen instead of calling a handler directly.
void PrivilegeCardsFixture::TapNode(platform::GameObject& node) {
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
    Step(2);
}

std::vector<std::string> PrivilegeCardsFixture::ToastTexts() const {
    std::vector<std::string> texts;
    for (const auto& toast : toasts->shown) texts.push_back(toast.Description);
    return texts;
}

int32_t PrivilegeCardsFixture::Diamonds() const {
    return RetentionLayer::Economy::Inventories::CurrencyAPI::GetCurrencyAmount(
        RetentionLayer::CurrencyType::Diamond);
}

int32_t PrivilegeCardsFixture::Gold() const {
    return RetentionLayer::Economy::Inventories::CurrencyAPI::GetCurrencyAmount(
        RetentionLayer::CurrencyType::Gold);
}

}  // namespace Game::Frontend::UI::Popup::Testing
