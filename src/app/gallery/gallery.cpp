/*
 * Keeps the ordered list of gallery pages and renders each one offscreen to a PNG. The list is
 * created on first use, can be extended or overridden by registration, and is walked by
 * RunGallery, which passes one page at a time to RenderGalleryPage. The canvas and column helpers
 * are for the page builders, which describe nodes as JSON and have the layout loader build them.
 * Pages run one after another in one process and share the main frame loop, screen size, render
 * target, config tables and meta game, so their order matters and each has to be torn down before
 * the next.
 */
#include "app/gallery/gallery.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/gallery/pages.h"
#include "config/loader/loader.h"
#include "config/tables/battle/item_config.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/screen.h"
#include "platform/ui/render_system.h"

namespace Game::App::Gallery {
namespace {

// The list is a function-local static, filled once by the lambda on the first call, so whoever
// calls first, to read or to register, finds the built-in pages already there. The page factories
// run at that point, while the build functions wait for RenderGalleryPage.
std::vector<GalleryPage>& Pages() {
    static std::vector<GalleryPage> pages = [] {
        std::vector<GalleryPage> builtIn;
        // The order of these calls is the order of rendering. What one page leaves in shared state
        // is what the next one starts from, so moving an entry can change the pictures after it.
        builtIn.push_back(BaseIconsPage());
        builtIn.push_back(NavigationPage());
        builtIn.push_back(SpeechBubblesPage());
        builtIn.push_back(HudPanelsPage());
        builtIn.push_back(StatContainerPage());
        builtIn.push_back(SmallControlsPage());
        builtIn.push_back(EnemyBoardPage());
        builtIn.push_back(ItemIconsPage());
        builtIn.push_back(DescriptionCardsPage());
        builtIn.push_back(ItemQueuePage());
        builtIn.push_back(BattleHudPage());
        builtIn.push_back(CombatViewPage());
        builtIn.push_back(PopupMotionPage());
        builtIn.push_back(ToastsPage());
        builtIn.push_back(CommonPopupPage());
        builtIn.push_back(NetworkPopupsPage());
        // Factories that give several pages return a vector; its entries are moved in one by one
        // and keep their relative order.
        for (auto& page : AccountCenterPages()) builtIn.push_back(std::move(page));
        builtIn.push_back(LoadingPopupPage());
        builtIn.push_back(LoadingScreenPage());
        builtIn.push_back(EconomyGridPage());
        builtIn.push_back(WorldIconsPage());
        builtIn.push_back(EquipmentCardsPage());
        for (auto& page : ItemInformationPages()) builtIn.push_back(std::move(page));
        for (auto& page : StageEventPages()) builtIn.push_back(std::move(page));
        for (auto& page : TooltipPages()) builtIn.push_back(std::move(page));
        for (auto& page : EnemyIntentPages()) builtIn.push_back(std::move(page));
        for (auto& page : CharacterStatusPages()) builtIn.push_back(std::move(page));
        for (auto& page : InventoryPages()) builtIn.push_back(std::move(page));
        for (auto& page : RunResultPages()) builtIn.push_back(std::move(page));
        for (auto& page : ObtainRewardsPages()) builtIn.push_back(std::move(page));
        for (auto& page : RewardAnnouncementPages()) builtIn.push_back(std::move(page));
        for (auto& page : MailPages()) builtIn.push_back(std::move(page));
        for (auto& page : SevenDayQuestPages()) builtIn.push_back(std::move(page));
        for (auto& page : StageEventPopupPages()) builtIn.push_back(std::move(page));
        for (auto& page : ChooseItemPages()) builtIn.push_back(std::move(page));
        for (auto& page : AlchemistPages()) builtIn.push_back(std::move(page));
        builtIn.push_back(TutorialOverlayPage());
        for (auto& page : ManageAccountPages()) builtIn.push_back(std::move(page));
        for (auto& page : ShopPages()) builtIn.push_back(std::move(page));
        // Last: it starts the meta game in memory, which the pages before it never need.
        for (auto& page : MainMenuPages()) builtIn.push_back(std::move(page));
        // After the main menu's: they start the meta game too.
        for (auto& page : CampaignRewardPages()) builtIn.push_back(std::move(page));
        // After the main menu's: the energy recharge reads the meta game's energy and packs.
        for (auto& page : EnergyRechargePages()) builtIn.push_back(std::move(page));
        for (auto& page : PowerToastPages()) builtIn.push_back(std::move(page));
        // After the main menu's too: the free card's countdown reads the meta clock.
        for (auto& page : PrivilegeCardPages()) builtIn.push_back(std::move(page));
        // Last: they change the talent and tutorial records of the meta game in memory.
        for (auto& page : TalentTreePages()) builtIn.push_back(std::move(page));
        // After the talents': they claim class steps in the meta game in memory.
        for (auto& page : ClassProgressionPages()) builtIn.push_back(std::move(page));
        // Over the meta game in memory too: the shop's visit models read its records.
        for (auto& page : ShopViewPages()) builtIn.push_back(std::move(page));
        return builtIn;
    }();
    return pages;
}

}  // namespace

// One record stands for the whole shipped set: if item 1004 is present, the current tables stay. A
// set with no item table, or with a smaller one that lacks 1004, is replaced entirely, not merged.
void EnsureShippedTables() {
    const auto items = Config::Loader::ItemConfig();
    if (!items || !items->HasRecord(Id(1004)))
        Config::Loader::Install(Config::Loader::BuildSet(platform::FileAssetStore::Main()));
}

// Match 0 scales by width, so the reference width fixes the scale. A 1620-pixel page with a
// reference of 3 * 1080 = 3240 draws at one half, the same as a 540-pixel page with the default
// 1080.
platform::GameObject* PageCanvas(const std::string& name, const char* colour, int referenceWidth,
                                 int referenceHeight) {
    using nlohmann::json;
    // Anchors on opposite corners with zero size make a node cover its parent exactly; the canvas
    // and its background share this.
    const json stretch = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}};
    // The single child is wrapped with json::array so that it is a list of one whatever way nested
    // braces would be deduced.
    const json page = {
        {"name", name},
        {"rect", stretch},
        {"components",
         {{{"type", "Canvas"}, {"props", {{"sortingOrder", 0}}}},
          {{"type", "CanvasScaler"},
           {"props", {{"referenceResolution", {referenceWidth, referenceHeight}}, {"match", 0}}}}}},
        {"children", json::array({{{"name", "Background"},
                                   {"rect", stretch},
                                   {"components", {{{"type", "Image"}, {"props", {{"color", colour}}}}}}}})}};
    // The null parent makes this a root node, which RenderGalleryPage destroys once the builder
    // has returned it.
    return platform::LayoutLoader::Build(page.dump(), nullptr, "gallery/" + name);
}

// Anchors the column by fractions of the root's width, so it needs no pixel sizes. Column 1 of 3
// runs from 1/3 to 2/3, and its right edge is computed just as the left edge of column 2 is, so
// neighbours meet. `of` must not be zero, and `i` runs from 0 to `of` - 1.
platform::GameObject* PageColumn(platform::GameObject* root, int i, int of, const std::string& namePrefix,
                                 const std::string& address) {
    using nlohmann::json;
    // The cast to double matters: integer division would turn 1 / 3 into 0.
    const json column = {{"name", namePrefix + std::to_string(i)},
                         {"rect",
                          {{"anchorMin", {static_cast<double>(i) / of, 0}},
                           {"anchorMax", {static_cast<double>(i + 1) / of, 1}},
                           {"size", {0, 0}}}}};
    return platform::LayoutLoader::Build(column.dump(), root, address);
}

// This is the live list, not a copy. Registering a page can reallocate it, so references and
// iterators into it must not be kept across RegisterGalleryPage.
const std::vector<GalleryPage>& GalleryPages() {
    return Pages();
}

// Names are the key. A page with a known name takes over the old one's place in the order, and a
// new name goes to the end, after the built-in pages.
void RegisterGalleryPage(GalleryPage page) {
    for (auto& existing : Pages())
        if (existing.name == page.name) {
            existing = std::move(page);
            return;
        }
    Pages().push_back(std::move(page));
}

// Runs a page from build to teardown on the shared loop and screen. The returned image owns its
// pixels, so it outlives both the nodes and the render target.
platform::PixelImage RenderGalleryPage(const GalleryPage& page) {
    auto& loop = platform::FrameLoop::Main();
    // The size is set before the build because builders may step the loop and lay out against the
    // screen.
    platform::Screen::SetSize({static_cast<float>(page.width), static_cast<float>(page.height)});
    auto target = platform::Renderer::CreateOffscreen(page.width, page.height);
    platform::GameObject* root = page.build();
    // Attached only after the build, so frames the builder steps itself do not go to this target,
    // and a builder that throws has not attached it.
    platform::RenderSystem::Main().SetTarget(target.get());
    loop.RunFrames(2, 1.0 / 60.0);
    platform::PixelImage image{page.width, page.height, target->ReadPixels()};
    // The render system holds only a raw pointer to the target, which dies when this function
    // returns, so it is detached first.
    platform::RenderSystem::Main().SetTarget(nullptr);
    // A builder may return null, or its root may already have been destroyed while the loop ran.
    if (root && root->IsAlive()) platform::GameObject::Destroy(root);
    // One more frame lets the destruction take effect before the next page builds.
    loop.RunFrames(1, 1.0 / 60.0);
    return image;
}

int RunGallery(const std::string& dir) {
    std::error_code ec;
    // The error-code form does not throw. A directory that could not be made shows up below as a
    // failed write for each page.
    std::filesystem::create_directories(dir, ec);
    int code = 0;
    for (const GalleryPage& page : GalleryPages()) {
        const std::string file = (std::filesystem::path(dir) / (page.name + ".png")).string();
        // A page that throws costs only its own picture: the error is printed, the result becomes
        // 1 and stays so, and the loop goes on.
        try {
            const platform::PixelImage image = RenderGalleryPage(page);
            if (!platform::WritePng(file, image)) {
                std::cerr << "clawrun: cannot write " << file << "\n";
                code = 1;
                continue;
            }
            std::cout << page.name << " " << image.width << "x" << image.height << " " << file << "\n";
        } catch (const std::exception& e) {
            std::cerr << "clawrun: gallery page " << page.name << ": " << e.what() << "\n";
            code = 1;
        }
    }
    return code;
}

}  // namespace Game::App::Gallery
