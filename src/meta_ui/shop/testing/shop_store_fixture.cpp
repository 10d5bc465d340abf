/*
 * Puts a simulated store under the shop, so that a test buys through the real purchase code and
 * reads back what came of it. SetUp prices products from the config table, notes each confirmed
 * product in `bought` and starts the purchase API; the helpers tap, step frames and read balances,
 * counts and the popup stack.
 */
#include "meta_ui/shop/testing/shop_store_fixture.h"

#include "config/loader/loader.h"
#include "config/tables/meta/iap_config.h"
#include "meta/economy/inventories_api.h"
#include "meta/links/store_links.h"
#include "meta/purchases/iaps_api.h"
#include "meta_ui/shop/model/chapter_pack_operations.h"
#include "navigation/common/popup_refresh.h"
#include "platform/ui/rect_transform.h"
#include "run/mode/ports/alchemist_popups.h"
#include "run/services/ports/campaign_links.h"

namespace Game::MetaUI::Shop::Testing {

void ShopStoreFixture::SetUp() {
    ShopFixture::SetUp();
    // An ASSERT that fails in the base leaves only the base's SetUp, and `popups` may then be null
    // when it is dereferenced below.
    if (HasFatalFailure()) return;
    Navigation::Common::ControllerPopupRefresh::Install(*popups);
    // Looks the price up by product id; a missing table or an unknown id gives an empty string.
    store = std::make_shared<platform::SimulatedPurchasingService>([](const std::string& productId) {
        const auto table = Config::Loader::IAPConfig();
        const auto* record = table ? table->GetRecordWithProductId(productId) : nullptr;
        return record ? record->defaultPrice : std::string();
    });
    store->onConfirm = [this](const platform::PurchasingProduct& product) { bought.push_back(product.id); };
    // The store, the counts and the preferences are all in place before Initialize runs.
    platform::IPurchasingService::Install(store);
    RetentionLayer::IAPs::ProcessPurchaseCounts::Install();
    RetentionLayer::IAPs::API::SetPreferences(prefs.get());
    RetentionLayer::IAPs::API::Initialize();
    ChapterPackOperations::InstallLinks();
    Step(3);
    ASSERT_TRUE(store->IsReady());
}

void ShopStoreFixture::TearDown() {
    GameSystem::CampaignLinks::ResetForTesting();
    RetentionLayer::ChapterPacks::Links::ResetForTesting();
    PopupRefresh::ResetForTesting();
    RetentionLayer::IAPs::ProcessPurchaseCounts::ResetForTesting();
    RetentionLayer::StoreLinks::ResetForTesting();
    ShopFixture::TearDown();
    // Reset after the base tear-down, so the purchase API and the store are still there while the
    // view is destroyed.
    RetentionLayer::IAPs::API::ResetForTesting();
    platform::IPurchasingService::ResetForTesting();
}

int32_t ShopStoreFixture::Held(RetentionLayer::CurrencyType currency) {
    // A currency is stored as a resource whose id is the enum's number.
    return RetentionLayer::Economy::Inventories::API::GetResource(ResourceType::Currency,
                                                                  Id(static_cast<int32_t>(currency)));
}

int32_t ShopStoreFixture::Bought(const std::string& key) {
    return RetentionLayer::IAPs::ProcessPurchaseCounts::Get(Config::IAPLimitType::Account, key);
}

void ShopStoreFixture::TapOn(platform::Component* part) {
    ASSERT_NE(part, nullptr);
    pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&part->gameObject())));
    Step(2);
}

std::vector<std::string> ShopStoreFixture::ToastTexts() const {
    return Toasts();
}

std::vector<ShopFixture::PopupIndex> ShopStoreFixture::Stack() const {
    return popups->StackedIndices();
}

bool ShopStoreFixture::OnTop(PopupIndex index) const {
    const auto stack = Stack();
    // The top is the last entry; an empty stack is checked first because back() needs an element.
    return !stack.empty() && stack.back() == index;
}

void ShopStoreFixture::ShowTab(ShopToggleType type) {
    TapTab(type);
    Step(60);
}

void ShopStoreFixture::CloseRewards() {
    auto closed =
        GameSystem::Port<GameSystem::IPopupController>::Get().HidePopupAsync(PopupIndex::ObtainReward, {});
    Step(20);
}

}  // namespace Game::MetaUI::Shop::Testing
