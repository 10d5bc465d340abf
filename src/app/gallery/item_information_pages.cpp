#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "combat_world/item_information_utils.h"
#include "config/loader/loader.h"
#include "kit/ui/interaction_layout_readers.h"
#include "kit/ui/tooltip_system.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform.h"
#include "run/services/ports/item_information_popup_state.h"
#include "run_ui/popups/item_information/container_keyword.h"
#include "run_ui/popups/item_information/item_information_layout_readers.h"
#include "run_ui/popups/item_information/item_information_popup.h"
#include "run_ui/popups/rows/keyword_element.h"
#include "run_ui/popups/rows/status_keyword_element.h"
#include "run_ui/popups/tooltips/keyword_tooltip.h"
#include "run_ui/popups/tooltips/tooltips_layout_readers.h"
#include "widgets/control_layout_readers.h"
#include "widgets/widgets_layout_readers.h"

namespace Game::App::Gallery {
namespace {

using nlohmann::json;
using State = GameSystem::ItemInformationPopupState;
using ButtonState = GameSystem::ItemInformation::ContainerButtonState;
using GameSystem::KeywordData;

constexpr int kWidth = 540, kHeight = 1080;

void Prepare() {
    EnsureShippedTables();
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Widgets::RegisterWidgetsLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    RunUI::RegisterItemInformationLayoutReaders();
    RunUI::RegisterTooltipsLayoutReaders();
}

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

GameSystem::ContainerKeywordState Keywords(const Id& id, SelectionToken::Type type) {
    GameSystem::ContainerKeywordState keyword;
    keyword.KeywordList = ItemInformationUtils::GetKeywords(id, type);
    keyword.OnClickSubKeyword = &ItemInformationUtils::OnClickSubKeyword;
    return keyword;
}

GameSystem::ContainerItemState Item(int32_t id, std::vector<std::string> tags) {
    SelectionToken token = SelectionToken::FromItemConfigId(Id(id), 1, 1, false);
    token.tags = std::move(tags);
    return GameSystem::ContainerItemState(token);
}

// The popup opened as the controller would: set up, shown, its motions run to their end.
platform::GameObject* BuildPopup(const std::string& name, State state) {
    Prepare();
    platform::GameObject* root = PageCanvas(name);
    auto* made = platform::LayoutLoader::Instantiate(RunUI::kItemInformationPopupAddress, root);
    auto* popup = made->GetComponent<RunUI::ItemInformationPopup>();
    (void)popup->InitializeAsync({});
    (void)popup->SetupAsync(std::make_shared<State>(std::move(state)), {});
    Steps(2);
    (void)popup->ShowAsync({});
    Steps(60);
    platform::TweenManager::Main().KillAll(true);
    return root;
}

platform::GameObject* BuildItem() {
    Prepare();
    // Wood with two tags: three chips, and the item's keywords.
    return BuildPopup("ItemInformationPage",
                      State::ItemInformation(Item(1004, {"Attack", "Sword"}),
                                             Keywords(Id(1004), SelectionToken::Type::Item)));
}

platform::GameObject* BuildPool() {
    Prepare();
    GameSystem::ContainerEnhancementState enhancements;
    enhancements.EnhancementList = {{506, "ID: 506"}, {507, "ID: 507"}, {510, "ID: 510"}};
    return BuildPopup("ItemInformationPoolPage",
                      State::ItemMachineWithoutTransformLinked(enhancements, Item(1004, {"Attack"}),
                                                               Keywords(Id(1004), SelectionToken::Type::Item),
                                                               ButtonState::LocateItem({})));
}

platform::GameObject* BuildPurchase() {
    Prepare();
    return BuildPopup(
        "ItemInformationPurchasePage",
        State::ItemMerchantPurchase(Item(1002, {"Defense"}), Keywords(Id(1002), SelectionToken::Type::Item),
                                    ButtonState::Purchase({}, Resource::GameCurrency(CurrencyType::Coin, 45),
                                                          GoodsState::CannotAfford, "btn-purchase")));
}

platform::GameObject* BuildOffer() {
    Prepare();
    return BuildPopup("ItemInformationOfferPage",
                      State::ItemOfferTrading(
                          Item(1001, {"Support"}), GameSystem::ContainerKeywordState::Invalid(),
                          ButtonState::OfferWithDescription({}, "btn-offer", "magic-fountain-warning")));
}

platform::GameObject* BuildPerk() {
    Prepare();
    const auto perks = Config::Loader::Passive::PerkConfig();
    const auto* record = perks ? perks->Records().Find(1009) : nullptr;
    const SelectionToken token =
        record ? SelectionToken::FromPerk(*record, -1, -1, false) : SelectionToken::Empty;
    return BuildPopup("ItemInformationPerkPage",
                      State::ItemInformation(GameSystem::ContainerItemState(token),
                                             Keywords(Id(1009), SelectionToken::Type::Perk)));
}

// The tooltip layer of the page, started as the game starts it.
Quendar::Core::Utils::TooltipSystem* StartTooltipLayer(platform::GameObject* root) {
    platform::LayoutLoader::Instantiate("layouts/tooltip_layer", root);
    auto* system = Quendar::Core::Utils::TooltipSystem::Instance();
    (void)system->InitializeAsync({});
    return system;
}

// A tap on the popup's row of `key` opens one layer; with `second`, a tap on the first linked row
// of that layer opens a second one beside it.
platform::GameObject* BuildKeywordTooltip(const char* name, int32_t item, std::vector<std::string> tags,
                                          int32_t key, bool second) {
    Prepare();
    platform::GameObject* root = BuildPopup(
        name,
        State::ItemInformation(Item(item, std::move(tags)), Keywords(Id(item), SelectionToken::Type::Item)));
    auto* system = StartTooltipLayer(root);
    auto* popup = root->GetComponentInChildren<RunUI::ItemInformationPopup>();
    for (auto* row : popup->settings.containerKeyword->keywordElements())
        if (row->gameObject().activeSelf() && row->state() && row->state()->KeywordData.Id == Id(key)) {
            row->OnClickSubTooltip();
            break;
        }
    Steps(3);
    auto* tooltip = dynamic_cast<RunUI::KeywordTooltip*>(system->keywordTooltip());
    if (second && tooltip)
        for (auto* row : tooltip->keywordElements())
            if (row->gameObject().activeSelf() && row->gameObject().name().ends_with("_Sub")) {
                row->OnClickSubTooltip();
                break;
            }
    Steps(3);
    platform::TweenManager::Main().KillAll(true);
    return root;
}

// Item 1014 links Poison alone, so its row stands in the middle: Poison links Max Health, shown
// above the copy.
platform::GameObject* BuildKeywordTooltipOneLayer() {
    return BuildKeywordTooltip("KeywordTooltipPage", 1014, {"Support"}, 301, false);
}

// Item 1048 links Poison and Recoil, in two columns: Recoil's row on the right links Max Health,
// shown above its copy; Max Health links Health, shown in a column on the left of its copy.
platform::GameObject* BuildKeywordTooltipTwoLayers() {
    return BuildKeywordTooltip("KeywordTooltipLayersPage", 1048, {"Attack"}, 307, true);
}

// An intent's copy over the keyword intent 112 links (Strength, which links on); the battle names
// its intents, the page gives a sample name of its own.
platform::GameObject* BuildEnemyIntentTooltip() {
    Prepare();
    platform::GameObject* root = PageCanvas("EnemyIntentTooltipPage");
    auto* system = StartTooltipLayer(root);
    // Where an intent row of the board's top enemy would stand.
    const json row = {
        {"name", "IntentRow"},
        {"rect",
         {{"anchorMin", {0.5, 0.5}}, {"anchorMax", {0.5, 0.5}}, {"pos", {0, 400}}, {"size", {420, 100}}}}};
    auto* intentRow = platform::AsRect(platform::LayoutLoader::Build(row.dump(), root, "gallery/intent_row"));
    Steps(2);  // the canvas scales the page first
    const platform::Vector3 world = intentRow->position();
    const platform::Vector2 at{world.x, world.y};
    auto state = std::make_shared<const GameSystem::EnemyIntentTooltipState>(
        KeywordData(Id(112), "Empower", "Gains Strength before its next attack."), at);
    (void)system->ShowTooltipEnemyIntentAsync(state, {});
    Steps(3);
    platform::TweenManager::Main().KillAll(true);
    return root;
}

}  // namespace

std::vector<GalleryPage> TooltipPages() {
    return {{"keyword_tooltip", kWidth, kHeight, BuildKeywordTooltipOneLayer},
            {"keyword_tooltip_layers", kWidth, kHeight, BuildKeywordTooltipTwoLayers},
            {"enemy_intent_tooltip", kWidth, kHeight, BuildEnemyIntentTooltip}};
}

std::vector<GalleryPage> ItemInformationPages() {
    return {{"item_information", kWidth, kHeight, BuildItem},
            {"item_information_pool", kWidth, kHeight, BuildPool},
            {"item_information_purchase", kWidth, kHeight, BuildPurchase},
            {"item_information_offer", kWidth, kHeight, BuildOffer},
            {"item_information_perk", kWidth, kHeight, BuildPerk}};
}

}  // namespace Game::App::Gallery
