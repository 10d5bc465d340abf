/*
 * Pins down the small types that views and popups are built on: the shared and the per-popup empty
 * states, the numeric values of the two index enums, and the default lifecycle steps of the base
 * classes. It needs no scene or frame loop, because the default steps finish without waiting. The
 * enum checks guard the numbers themselves, so adding, removing or renumbering an entry means
 * updating them.
 */
#include <gtest/gtest.h>

#include <set>

#include "navigation/empty.h"
#include "navigation/popup/base_popup.h"
#include "navigation/popup/empty_state.h"
#include "navigation/popup/popup_index.h"
#include "navigation/view/base_view.h"
#include "navigation/view/view_index.h"

namespace Quendar::Navigation {
namespace {

using Game::Navigation::Popup::EmptyState;
using Game::Navigation::Popup::PopupIndex;
using Game::Navigation::View::ViewIndex;

// A second, unrelated popup state, needed to show that Equals looks at the dynamic type.
struct OtherState : IPopupState {};

TEST(NavigationTypes, EmptyIsOneObjectForViewsAndPopups) {
    const std::shared_ptr<Empty>& a = Empty::Instance();
    EXPECT_EQ(a.get(), Empty::Instance().get());
    std::shared_ptr<IViewState> asView = a;
    std::shared_ptr<IPopupState> asPopup = a;
    // The two pointers refer to different base parts of the object, so they are cast back to Empty
    // before being compared.
    EXPECT_EQ(dynamic_cast<Empty*>(asView.get()), dynamic_cast<Empty*>(asPopup.get()));
}

TEST(NavigationTypes, EmptyStatesAreAllEqualAndNothingElseIs) {
    EmptyState a, b;
    OtherState other;
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a.Equals(b));
    EXPECT_FALSE(a.Equals(other));
    // The shared Empty is also a popup state, yet it is a different type from EmptyState and so
    // compares unequal.
    EXPECT_FALSE(a.Equals(*Empty::Instance()));
    EXPECT_EQ(a.GetHashCode(), 0u);
    EXPECT_EQ(a.ToString(), "EmptyState { }");
}

TEST(NavigationTypes, IndicesHaveTheirNamesAndCounts) {
    std::set<int32_t> views;
    for (auto& e : platform::EnumEntries<ViewIndex>()) views.insert(static_cast<int32_t>(e.value));
    EXPECT_EQ(views.size(), 10u);
    EXPECT_EQ(*views.rbegin(), 9);
    EXPECT_EQ(platform::EnumName(ViewIndex::TalentTree), "TalentTree");

    std::set<int32_t> popups;
    for (auto& e : platform::EnumEntries<PopupIndex>()) popups.insert(static_cast<int32_t>(e.value));
    // With 55 as the highest value, 0 to 55 gives 56 numbers; less the four gaps checked below, 52
    // remain.
    EXPECT_EQ(popups.size(), 52u);
    for (int32_t unused : {1, 7, 17, 26}) EXPECT_EQ(popups.count(unused), 0u);
    EXPECT_EQ(*popups.rbegin(), 55);
    EXPECT_EQ(platform::EnumParse<PopupIndex>("PrivilegeCardPurchaseMotion"),
              PopupIndex::PrivilegeCardPurchaseMotion);
}

class DefaultView : public Game::Navigation::View::BaseView {
public:
    // The return type is written in full because the method's own name hides the enum's inside the
    // class.
    Game::Navigation::View::ViewIndex ViewIndex() const override {
        return Game::Navigation::View::ViewIndex::Shop;
    }
};
class DefaultPopup : public Game::Navigation::Popup::BasePopup {
public:
    Game::Navigation::Popup::PopupIndex PopupIndex() const override {
        return Game::Navigation::Popup::PopupIndex::Common;
    }
};

TEST(NavigationTypes, DefaultViewsAndPopupsRunEveryStepAtOnce) {
    DefaultView view;
    EXPECT_FALSE(view.IsInitialized());
    // Result() is read with no frame run in between, so this also requires initialization to
    // complete at once.
    EXPECT_FALSE(view.InitializeAsync({}).Result().IsErr());
    EXPECT_TRUE(view.IsInitialized());
    EXPECT_TRUE(view.SetupAsync(Empty::Instance(), {}).IsCompletedSuccessfully());
    EXPECT_TRUE(view.ShowAsync({}).IsCompletedSuccessfully());
    EXPECT_TRUE(view.RefreshAsync(Empty::Instance(), {}).IsCompletedSuccessfully());
    EXPECT_TRUE(view.HideAsync({}).IsCompletedSuccessfully());
    view.Dispose();
    EXPECT_EQ(view.ViewIndex(), ViewIndex::Shop);

    DefaultPopup popup;
    EXPECT_FALSE(popup.IsInitialized());
    EXPECT_FALSE(popup.InitializeAsync({}).Result().IsErr());
    EXPECT_TRUE(popup.IsInitialized());
    auto empty = Game::Navigation::Popup::BasePopup::Empty();
    EXPECT_NE(dynamic_cast<EmptyState*>(empty.get()), nullptr);
    EXPECT_TRUE(popup.SetupAsync(empty, {}).IsCompletedSuccessfully());
    EXPECT_TRUE(popup.ShowAsync({}).IsCompletedSuccessfully());
    EXPECT_TRUE(popup.HideAsync({}).IsCompletedSuccessfully());
    popup.OnDispose();
}

}  // namespace
}  // namespace Quendar::Navigation
