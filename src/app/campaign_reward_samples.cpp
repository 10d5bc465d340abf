// What `clawrun --popup IdleReward`, `--popup ConfirmQuickClaim` and `--popup ChapterClearReward` open.
#include <memory>

#include "app/preview_samples.h"
#include "meta/rewards/idles_api.h"
#include "meta_ui/rewards/campaign/confirm_quick_claim_popup.h"
#include "meta_ui/rewards/campaign/idle_reward_operations.h"
#include "platform/console.h"
#include "platform/tasks/task.h"
#include "run/services/ports/campaign_links.h"
#include "run/services/ports/popup_controller.h"
#include "run/services/ports/service_port.h"

namespace Game::App {

void RegisterCampaignRewardSamples() {
    // The player's own idle rewards, through the campaign bar's opener; a player whose idle rewards
    // have not started yet gets them started, as the feature's unlock does.
    RegisterPopupSample(GameSystem::PopupIndex::IdleReward, [] {
        if (!RetentionLayer::Idles::API::GetData()) RetentionLayer::Idles::API::Initialize();
        Frontend::UI::Popup::RegisterCampaignRewardLinks();
        GameSystem::CampaignLinks::showIdleRewardPopup();
        return platform::CompletedTask();
    });
    // The player's own chapter milestones, through the campaign bar's opener.
    RegisterPopupSample(GameSystem::PopupIndex::ChapterClearReward, [] {
        Frontend::UI::Popup::RegisterCampaignRewardLinks();
        GameSystem::CampaignLinks::showChapterRewardPopup();
        return platform::CompletedTask();
    });
    // The energy quick claim's question; confirm logs whether the reminder was ticked.
    RegisterPopupSample(GameSystem::PopupIndex::ConfirmQuickClaim, [] {
        if (!RetentionLayer::Idles::API::GetData()) RetentionLayer::Idles::API::Initialize();
        const auto offer = RetentionLayer::Idles::API::GetQuickClaimEnergyGoods();
        return GameSystem::Port<GameSystem::IPopupController>::Get().ShowPopupAsync(
            GameSystem::PopupIndex::ConfirmQuickClaim,
            std::make_shared<Frontend::UI::Popup::ConfirmQuickClaimPopup::State>(
                offer.GetFinalCost(), offer.quantity, 1,
                [](bool remind) {
                    platform::Console::Log(remind ? "Confirmed, reminder off" : "Confirmed");
                }),
            {});
    });
}

}  // namespace Game::App
