#include <gtest/gtest.h>

#include <memory>

#include "run/services/ports/ads_service.h"
#include "run/services/ports/choose_reward_popup.h"
#include "run/services/ports/recording_ports.h"

namespace Game::GameSystem {
namespace {

TEST(RecordingAdsService, GrantsAtOnceUnlessRefusing) {
    RecordingAdsService ads;
    int granted = 0;
    ads.Show("reroll-reward", [&] { ++granted; });
    // From here a request is still logged but its callback does not run, so granted stays at 1
    // while shown reaches two entries.
    ads.refuse = true;
    ads.Show("reroll-reward-again", [&] { ++granted; });
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"reroll-reward", "reroll-reward-again"}));
}

TEST(RecordingPopupController, HidesAllAndHandsOutOnlyTheViewsItHas) {
    RecordingPopupController popups;
    auto reward = std::make_shared<RecordingChooseRewardPopup>();
    popups.views[PopupIndex::ChooseReward] = reward;
    (void)popups.ShowPopupAsync(PopupIndex::ChooseReward, nullptr, {});
    (void)popups.ShowPopupAsync(PopupIndex::ItemResult, nullptr, {});

    auto got = popups.GetPopupAsync(PopupIndex::ChooseReward, {});
    // Checked before Result is read; the lookup awaits nothing, so its task should already be
    // done.
    ASSERT_TRUE(got.IsCompletedSuccessfully());
    EXPECT_EQ(std::dynamic_pointer_cast<IChooseRewardPopup>(got.Result()), reward);
    auto none = popups.GetPopupAsync(PopupIndex::MerchantStore, {});
    ASSERT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_EQ(none.Result(), nullptr);

    (void)popups.HideAllPopupAsync({});
    EXPECT_EQ(popups.GetTopPopup(), PopupIndex::None);
    // Hiding everything records the stack from the bottom up, which here is the order of showing.
    EXPECT_EQ(popups.hidden, (std::vector<PopupIndex>{PopupIndex::ChooseReward, PopupIndex::ItemResult}));
}

}  // namespace
}  // namespace Game::GameSystem
