// Every catalogued layout builds headless with the game's readers, and a broken one is named.
#include "app/layout_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/asset_catalogue.h"
#include "platform/frame_loop.h"

namespace {

class LayoutCheckTest : public ::testing::Test {
protected:
    // The frame loop is shared by the process, so a test must not start with what an earlier one
    // left in it.
    void SetUp() override { platform::FrameLoop::ResetForTesting(); }
    // The readers stay: the kit registers its own once per process.
    void TearDown() override { platform::FrameLoop::ResetForTesting(); }
};

TEST_F(LayoutCheckTest, EveryCataloguedLayoutBuildsAndBindsHeadless) {
    const auto layouts = platform::AssetCatalogue::Main().EntriesOfType("layout");
    std::vector<std::string> addresses;
    for (const auto& entry : layouts) addresses.push_back(entry.address);
    // With an empty catalogue the fault list would be empty too, and the test would pass without
    // building anything.
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "layouts/navigation_root"), addresses.end());
    const auto faults = clawrun::CataloguedLayoutFaults();
    // The message is evaluated only on failure, when front() has an element to show.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(LayoutCheckTest, ALayoutWithAnUnknownComponentOrAMissingReferenceIsNamed) {
    auto& catalogue = platform::AssetCatalogue::Main();
    // The component type is the only thing wrong here: no reader is registered for it.
    catalogue.Register({"layouts/test_unknown",
                        "layout",
                        "unknown.json",
                        {{"inline", {{"name", "U"}, {"components", {{{"type", "NoSuchComponent"}}}}}}}});
    // The type is known this time, but the anchor names an object that the layout does not
    // contain.
    catalogue.Register(
        {"layouts/test_unbound",
         "layout",
         "unbound.json",
         {{"inline",
           {{"name", "B"},
            {"components", {{{"type", "PopupController"}, {"props", {{"anchor", "Nowhere"}}}}}}}}}});
    const auto faults = clawrun::CataloguedLayoutFaults();
    ASSERT_EQ(faults.size(), 2u) << faults.front();
    // Registered second yet expected first: the order is the catalogue's listing, not that of
    // registration. Searching backwards from position 0 matches only at the start of the line.
    EXPECT_EQ(faults[0].rfind("layouts/test_unbound: ", 0), 0u) << faults[0];
    EXPECT_NE(faults[0].find("anchor"), std::string::npos) << faults[0];
    EXPECT_EQ(faults[1].rfind("layouts/test_unknown: ", 0), 0u) << faults[1];
    EXPECT_NE(faults[1].find("NoSuchComponent"), std::string::npos) << faults[1];
}

}  // namespace
