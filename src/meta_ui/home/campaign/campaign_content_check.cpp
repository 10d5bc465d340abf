/*
 * Gathers the sprite addresses of the campaign view: nine fixed button pictures first, then an
 * icon and a background for each row of the loaded chapter table.
 */
#include "meta_ui/home/campaign/campaign_content_check.h"

#include <algorithm>

#include "config/loader/loader.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "kit/addresses/resource_utils.h"

namespace Game::MetaUI::Home {

std::vector<std::string> CampaignContentAddresses() {
    std::vector<std::string> out = {
        "icon_campaign_drawer",         "icon_campaign_idle_reward", "icon_campaign_chapter_reward",
        "icon_campaign_challenge",      "icon_campaign_seven_quest", "icon_campaign_chapter_pack",
        "icon_campaign_privilege_card", "btn_campaign_start",        "btn_campaign_continue"};
    const auto add = [&out](std::string address) {
        // Two chapters may resolve to the same address; the first one keeps its place and the
        // later one is dropped.
        if (std::find(out.begin(), out.end(), address) == out.end()) out.push_back(std::move(address));
    };
    // Without a loaded chapter table the result is just the nine fixed names.
    if (const auto chapters = Config::Loader::Campaigns::ChapterConfig())
        for (const auto& [id, row] : chapters->Records()) {
            add(ResourceUtils::GetIconChapterAddress(id));
            add(ResourceUtils::GetBackgroundChapterAddress(id));
        }
    return out;
}

}  // namespace Game::MetaUI::Home
