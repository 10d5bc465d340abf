/*
 * Checks how index-to-address JSON is parsed for views and popups: a good text gives its addresses
 * by enum value, a lookup without an entry throws, and each bad text yields its exact message. The
 * texts are inline, so the file name handed to Parse serves only for the messages.
 */
#include "navigation/asset_collection.h"

#include <gtest/gtest.h>

#include "navigation/popup/popup_index.h"
#include "navigation/view/view_index.h"

namespace Quendar::Navigation {
namespace {

using Game::Navigation::Popup::PopupIndex;
using Game::Navigation::View::ViewIndex;

TEST(AssetCollection, ReadsIndexNamesToAddressesAndNamesTheFaults) {
    auto views = BaseAssetCollection<ViewIndex>::Parse(
        R"({"Shop": "layouts/shop", "Empty": "layouts/empty"})", "views.json");
    ASSERT_FALSE(views.IsErr()) << *views.Message;
    EXPECT_EQ(views.Value.Get(ViewIndex::Shop), "layouts/shop");
    try {
        (void)views.Value.Get(ViewIndex::Class);
        ADD_FAILURE();
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.Kind(), platform::ExceptionKind::KeyNotFound);
    }
    struct Case {
        const char* text;
        const char* message;
    };
    // "{" is unreadable and "[1]" is valid JSON of the wrong kind; Parse tests for both in one
    // condition, so they share a message.
    for (const Case& c :
         {Case{R"({"Shopp": "x"})", "Cannot read popups.json: unknown index name 'Shopp'"},
          Case{R"({"Common": 3})", "Cannot read popups.json: the address of Common is not a text"},
          Case{"[1]", "Cannot read popups.json: not a JSON object"},
          Case{"{", "Cannot read popups.json: not a JSON object"}}) {
        auto r = BaseAssetCollection<PopupIndex>::Parse(c.text, "popups.json");
        ASSERT_TRUE(r.IsErr()) << c.text;
        EXPECT_EQ(*r.Message, c.message);
    }
    EXPECT_TRUE(BaseAssetCollection<PopupIndex>::LoadFile("/nonexistent/popups.json").IsErr());
}

}  // namespace
}  // namespace Quendar::Navigation
