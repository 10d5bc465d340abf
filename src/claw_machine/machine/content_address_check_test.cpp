/*
 * Runs the address check on the repository's own data and assets, first as they stand and then
 * with the catalogue broken in one way per case. The fixture installs the tables once per test,
 * and the cases share them, so only the catalogue changes from case to case. A case passes when
 * its expected line is found among the faults.
 */
#include "claw_machine/machine/content_address_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "claw_machine/machine/claw_machine_content.h"
#include "config/loader/loader.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/file_asset_store.h"
#include "platform/frame_loop.h"

namespace Game {
namespace {

class ContentAddressCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::FrameLoop::ResetForTesting();
        Config::Loader::ResetForTesting();
        platform::FileAssetStore store(CLAWRUN_SOURCE_DIR "/data");
        // The real tables are used, which is why the expected lines below can name rows such as
        // claw 2 or item-physics row 1004.
        Config::Loader::Install(Config::Loader::BuildSet(store));
        platform::AssetCatalogue::Main().SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        RegisterClawMachineLayoutReaders();
    }
    void TearDown() override {
        Config::Loader::ResetForTesting();
        platform::FrameLoop::ResetForTesting();
    }
};

TEST_F(ContentAddressCheckTest, TheShippedCatalogueResolvesEveryAddressTheRulesForm) {
    const auto faults = CheckContentAddresses();
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

TEST_F(ContentAddressCheckTest, ABrokenCatalogueShowsTheFailureLine) {
    using nlohmann::json;
    // A template that builds but carries no component, so the fault has to come from the root
    // check and not from the build.
    const json plain = {{"name", "Plain"}, {"transform", json::object()}};
    struct Case {
        const char* name;
        std::function<void(platform::AssetCatalogue&)> breakIt;
        std::string line;
        bool alone = true;  // the only fault
    };
    // Registering an address again replaces the shipped entry, so one broken entry gives one
    // fault. The last case loses the whole catalogue and has many, so it is not marked alone.
    const Case cases[] = {
        {"a claw template without a claw",
         [&](auto& c) {
             c.Register({"grabber_2", "template", "x.json", {{"inline", plain}}});
         },
         "grabber_2 (claw 2): no IGrabber on the template's root"},
        {"an item view without a view",
         [&](auto& c) {
             c.Register({"grabbabble_item_1004", "template", "x.json", {{"inline", plain}}});
         },
         "grabbabble_item_1004 (item-physics row 1004): no GrabbableItem on the template's root"},
        {"a view that is not a template",
         [](auto& c) {
             c.Register({"grabbabble_item_1005", "sprite", "sprites/icon_item_placeholder.png", {}});
         },
         "grabbabble_item_1005 (item-physics row 1005): a sprite, not a template"},
        {"a view whose file is gone",
         [](auto& c) {
             c.Register({"grabbabble_item_1006", "template", "templates/items/gone.json", {}});
         },
         "grabbabble_item_1006 (item-physics row 1006): the template does not build: Cannot read"},
        {"an icon whose image is gone",
         [](auto& c) {
             c.Register({"icon_item_1018_2", "sprite", "sprites/gone.png", {}});
         },
         "icon_item_1018_2 (item 1018's rounds): the sprite does not load"},
        {"no catalogue at all", [](auto& c) { c.SetRoot(CLAWRUN_SOURCE_DIR "/no_such_folder"); },
         "grabber_1 (claw 1): no asset at this address", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::FrameLoop::ResetForTesting();  // a fresh catalogue
        auto& catalogue = platform::AssetCatalogue::Main();
        // The reset dropped the root along with the previous case's broken entry, which would
        // otherwise be reported again and spoil the count of 1.
        catalogue.SetRoot(CLAWRUN_SOURCE_DIR "/assets");
        c.breakIt(catalogue);
        const auto faults = CheckContentAddresses();
        // A partial match is enough, because the reason may run on after the expected words, as it
        // does after "Cannot read".
        const bool shown = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find(c.line) != std::string::npos;
        });
        EXPECT_TRUE(shown) << (faults.empty() ? "no faults" : faults.front());
        if (c.alone) {
            EXPECT_EQ(faults.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace Game
