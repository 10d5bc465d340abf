/*
 * Tracks how far the player has come in the campaign and which milestones are claimed, in one
 * saved list where a chapter's id is its position. Initialize has to run first: it loads the
 * record and fits the list to the chapter table, and the other methods then read or change it in
 * place. A new highest stage or a claim is saved and also refreshes the red dot. Completion
 * rewards are worked out from the tables and a random stream alone, without touching the record.
 */
#include "meta/progression/campaigns_api.h"

#include <algorithm>
#include <string>

#include "config/loader/loader.h"
#include "config/tables/meta/chapter_reward_config.h"
#include "config/tables/stage_events/campaign_chapter_config.h"
#include "core/data/save_group.h"
#include "meta/economy/inventories_api.h"
#include "meta/notification/noti_system.h"
#include "meta/progression/features_api.h"
#include "meta/progression/progression_links.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/reactive_property_utils.h"
#include "random/random_from_weight.h"

namespace Game::RetentionLayer::Campaigns {
namespace {

std::vector<int32_t> ChapterIds() {
    std::vector<int32_t> ids;
    if (const auto table = Config::Loader::Campaigns::ChapterConfig())
        for (const auto& key : table->Records().Keys()) ids.push_back(key);
    return ids;
}

int32_t ChapterCount() {
    const auto table = Config::Loader::Campaigns::ChapterConfig();
    return table ? table->Records().Count() : 0;
}

// The chapter's milestone presets; a chapter without a reward row has none (the indexer logs it).
const std::vector<Config::MilestonePreset>& Presets(int32_t chapterId) {
    // Static, because callers get a reference that has to outlive the call.
    static const std::vector<Config::MilestonePreset> kNone;
    const auto table = Config::Loader::Campaigns::RewardConfig();
    if (!table) return kNone;
    const auto* row = (*table)[chapterId];
    return row ? row->milestoneRewards : kNone;
}

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

Chapter& At(std::vector<Chapter>& chapters, int32_t chapterId) {
    if (chapterId < 0 || chapterId >= static_cast<int32_t>(chapters.size()))
        platform::Throw(platform::ExceptionKind::IndexOutOfRange,
                        "Index was outside the bounds of the array.");
    return chapters[static_cast<size_t>(chapterId)];
}

}  // namespace

void API::Initialize() {
    InitializeRecord();
    UpdateHasClaimedMilestonesProperty();
    auto& maps = Record(kName).campaignMaps;
    const auto ids = ChapterIds();
    // Just the counts are compared: with as many chapters as table rows the record stays as it is
    // and nothing is saved.
    if (maps.size() == ids.size()) return;
    // Read before the clear, since it comes from the old states. Three completed chapters and a
    // table grown to five give 2, so 3 and 4 are added locked.
    const int32_t highest = GetHighestUnlockedCampaignChapter();
    // A copy, because maps refers to the record's own list, which is emptied next.
    const auto old = maps;
    maps.clear();
    // Stored chapters up to the highest are copied with their stage and claims. The last branch
    // serves a new player, whose old list is empty: highest is 0, so chapter 0 starts unlocked.
    for (const int32_t id : ids) {
        if (id > highest)
            maps.push_back({Chapter::State::Locked, 0, {}});
        else if (!old.empty() && id >= 0 && id < static_cast<int32_t>(old.size()))
            maps.push_back(old[static_cast<size_t>(id)]);
        else
            maps.push_back({Chapter::State::Unlocked, 0, {}});
    }
    Slot::Save();
}

int32_t API::GetHighestUnlockedCampaignChapter() {
    const auto& maps = Record(kName).campaignMaps;
    if (maps.empty()) return 0;
    const int32_t last = static_cast<int32_t>(maps.size()) - 1;
    int32_t candidate = 0;
    if (maps.back().state == Chapter::State::Completed) {
        candidate = last;
    } else {
        // From the end, the first chapter not locked decides: an unlocked one is the answer, a
        // completed one points to its successor. Completed, Completed, Locked gives 2; all locked
        // leaves 0.
        for (int32_t i = last; i >= 0; --i) {
            const auto state = maps[static_cast<size_t>(i)].state;
            if (state == Chapter::State::Unlocked) {
                candidate = i;
                break;
            }
            if (state == Chapter::State::Completed) {
                candidate = i + 1;
                break;
            }
        }
    }
    // The lower bound is applied last, so a missing table (count 0, cap -1) still gives 0.
    return std::max(0, std::min(candidate, ChapterCount() - 1));
}

bool API::UnlockNextCampaignChapter(int32_t& unlockedChapterId) {
    auto& maps = Record(kName).campaignMaps;
    const int32_t i = GetHighestUnlockedCampaignChapter();
    // Set before the first return, so a failed call leaves -1 and not the caller's old value.
    unlockedChapterId = -1;
    if (maps.empty()) {
        platform::Console::Warning("No more campaign chapters to unlock.");
        return false;
    }
    // i is a valid position here: the list is not empty, and the highest chapter never passes its
    // last entry.
    maps[static_cast<size_t>(i)].state = Chapter::State::Completed;
    if (i >= static_cast<int32_t>(maps.size()) - 1) {
        platform::Console::Warning("No more campaign chapters to unlock.");
        return false;
    }
    auto& next = maps[static_cast<size_t>(i) + 1];
    if (next.state == Chapter::State::Unlocked) {
        platform::Console::Warning("Next campaign chapter is already unlocked.");
        return false;
    }
    next.state = Chapter::State::Unlocked;
    Slot::Save();
    unlockedChapterId = i + 1;
    return true;
}

bool API::TryGetCampaignChapter(int32_t chapterId, Chapter*& chapter) {
    auto& maps = Record(kName).campaignMaps;
    chapter = nullptr;
    if (chapterId < 0 || chapterId >= static_cast<int32_t>(maps.size())) return false;
    // Points into the record itself: writes through it change the progress, and it dangles once
    // campaignMaps is rebuilt.
    chapter = &maps[static_cast<size_t>(chapterId)];
    return true;
}

bool API::TryClaimCampaignChapterMilestoneReward(int32_t chapterId, int32_t milestone,
                                                 std::vector<Resource>& claimedResources) {
    claimedResources.clear();
    Chapter* chapter = nullptr;
    if (!TryGetCampaignChapter(chapterId, chapter)) {
        platform::Console::Error("Invalid chapter ID: " + std::to_string(chapterId));
        return false;
    }
    if (Contains(chapter->claimedRewardMilestones, milestone)) {
        platform::Console::Warning("Milestone reward for chapter " + std::to_string(chapterId) +
                                   ", milestone " + std::to_string(milestone) + " is already claimed.");
        return false;
    }
    const auto& presets = Presets(chapterId);
    // The milestone has to equal a preset's start stage: with presets at 10 and 20, asking for 15
    // is refused.
    const auto preset = std::find_if(presets.begin(), presets.end(),
                                     [&](const auto& p) { return p.startFromStage == milestone; });
    if (preset == presets.end()) {
        platform::Console::Warning("Chapter " + std::to_string(chapterId) + " has no milestone " +
                                   std::to_string(milestone) + ".");
        return false;
    }
    // The mark and the pay reach the disk together, so a crash between them cannot lose the pay.
    Quendar::Core::SaveGroup::Run([&] {
        chapter->claimedRewardMilestones.push_back(milestone);
        Slot::Save();
        for (const auto& reward : preset->rewards) Economy::Inventories::API::AddResource(reward);
    });
    claimedResources = preset->rewards;
    // Comes after the mark, so the dot can go out when this was the last open milestone.
    UpdateHasClaimedMilestonesProperty();
    return true;
}

void API::UpdateHighestCampaignStage(int32_t chapterId, int32_t stage) {
    auto& chapter = At(Record(kName).campaignMaps, chapterId);
    // The stage never goes down, and an equal one costs neither a save nor a recount.
    if (stage <= chapter.highestStage) return;
    chapter.highestStage = stage;
    Slot::Save();
    UpdateHasClaimedMilestonesProperty();
}

std::pair<int32_t, int32_t> API::GetHighestCampaignStage() {
    const auto& maps = Record(kName).campaignMaps;
    // The latest chapter played wins, not the greatest stage: stage 30 in chapter 0 and 12 in
    // chapter 1 give (1, 12).
    for (int32_t i = static_cast<int32_t>(maps.size()) - 1; i >= 0; --i)
        if (maps[static_cast<size_t>(i)].highestStage > 0)
            return {i, maps[static_cast<size_t>(i)].highestStage};
    return {0, -1};
}

int32_t API::GetHighestCampaignStage(int32_t campaignId) {
    return At(Record(kName).campaignMaps, campaignId).highestStage;
}

std::pair<int32_t, int32_t> API::GetHighestClaimedCampaignMilestone() {
    const auto& maps = Record(kName).campaignMaps;
    for (int32_t c = 0; c < static_cast<int32_t>(maps.size()); ++c) {
        const auto& chapter = maps[static_cast<size_t>(c)];
        const auto& presets = Presets(c);
        // The first chapter with fewer claims than presets is the answer. Its presets are walked
        // from the last back, so with presets in rising order the first one both reached and
        // claimed is the highest; -1 means there is none.
        if (chapter.claimedRewardMilestones.size() < presets.size()) {
            for (auto it = presets.rbegin(); it != presets.rend(); ++it)
                if (it->startFromStage <= chapter.highestStage &&
                    Contains(chapter.claimedRewardMilestones, it->startFromStage))
                    return {c, it->startFromStage};
            return {c, -1};
        }
        if (c == static_cast<int32_t>(maps.size()) - 1)
            // A last chapter without presets has claimed nothing.
            return {c, chapter.claimedRewardMilestones.empty() ? -1 : chapter.claimedRewardMilestones.back()};
    }
    return {0, -1};
}

// Compares the furthest stage played (sc, ss) with the first chapter not fully claimed (mc, ms).
// With presets at 5 and 10 and stage 7, nothing claimed finds 5 and returns true; with 5 claimed,
// 5 is skipped, 10 lies past stage 7 and the result is false.
bool API::HasClaimedMilestones() {
    const auto [sc, ss] = GetHighestCampaignStage();
    const auto [mc, ms] = GetHighestClaimedCampaignMilestone();
    if (mc > sc) return false;
    for (int32_t c = mc; c <= sc; ++c) {
        for (const auto& preset : Presets(c)) {
            const int32_t p = preset.startFromStage;
            // Ends the whole search, which relies on presets rising by stage. In chapters before
            // sc a preset counts as reached whatever that chapter's own highest stage.
            if (c == sc && p > ss) return false;
            if (c == mc && p <= ms) continue;
            return true;
        }
    }
    return false;
}

void API::UpdateHasClaimedMilestonesProperty() {
    platform::SafeSetValue(Notification::NotiSystem::Campaigns::HasClaimedMileStonesProperty(),
                           HasClaimedMilestones());
}

void API::CheatCampaign(int32_t newChapter) {
    for (int32_t id = GetHighestUnlockedCampaignChapter() + 1; id <= newChapter; ++id) {
        int32_t unlocked = -1;
        // Stops at the first refusal, such as the end of the chapter list, so the calls below get
        // a newly unlocked id.
        if (!UnlockNextCampaignChapter(unlocked)) break;
        ProgressionLinks::Call(ProgressionLinks::unlockIdleReward, unlocked);
        Features::API::OnCampaignUnlocked(unlocked);
        ProgressionLinks::Call(ProgressionLinks::unlockChapterPack, unlocked);
    }
}

namespace {

// Keys and materials are entries of one each: a count from a progress far beyond any run's
// (stages in the millions) would fill memory, so it stops at a bound no run comes near.
constexpr int32_t kMostDropEntries = 10000;

int32_t DropCount(int32_t drawn, const char* what) {
    if (drawn <= kMostDropEntries) return drawn;
    platform::Console::Warning("Campaign completion: " + std::to_string(drawn) + " " + what + " drawn, " +
                               std::to_string(kMostDropEntries) + " paid");
    return kMostDropEntries;
}

}  // namespace

std::vector<Resource> API::GetRewardsForCampaignCompletion(int32_t chapterId, int32_t classId,
                                                           const BattleResult& result,
                                                           platform::RandomStream& random) {
    using Quendar::RandomGenerators::RandomFromWeight;
    using Quendar::RandomGenerators::Cyclic::Rate;
    const auto chapters = Config::Loader::Campaigns::ChapterConfig();
    const auto rewards = Config::Loader::Campaigns::RewardConfig();
    const auto* chapter = chapters ? (*chapters)[chapterId] : nullptr;
    if (!chapter)
        platform::Throw(platform::ExceptionKind::Argument,
                        "No row " + std::to_string(chapterId) + " in Campaigns/Chapter");
    const auto* row = rewards ? (*rewards)[chapterId] : nullptr;
    if (!row)
        platform::Throw(platform::ExceptionKind::Argument,
                        "No row " + std::to_string(chapterId) + " in Campaigns/ChapterReward");

    // A win counts whole multiples only: the multiplier is rounded down before it scales.
    // In 64 bits, then held at the int32 range like every amount below.
    int64_t progress = result.stage;
    // For example, a win at stage 20 with a multiplier of 2 scales by 40, another outcome by 20.
    if (result.outcome == BattleResultOutcome::Win) progress *= chapter->WinRewardCycleMultiplier();
    const int32_t n = Config::SaturateAmount(progress);

    std::vector<Resource> list;
    for (const auto& entry : row->guaranteeResources) list.push_back(Config::Scalable::Amount(entry, n));
    list.push_back(Resource::ClassExp(classId, Config::Scalable::Amount(row->classXp, n)));
    // From here the order of draws matters: diamonds, key count, the keys, material count, the
    // materials. Moving one changes the rewards that a given stream state yields.
    list.push_back(Resource::Currency(CurrencyType::Diamond,
                                      Config::Scalable::Amount(row->diamondDropDropRate, n, random)));
    const int32_t keys = DropCount(Config::Scalable::Amount(row->chestKeyDropRate, n, random), "keys");
    // Without weights there is nothing to pick from, so no key is added though the count was
    // drawn.
    for (int32_t i = 0; i < keys && !row->chestKeyWeights.empty(); ++i) {
        const Rate key = RandomFromWeight<Rate>::GetRandomIndexFromListRate(row->chestKeyWeights, random);
        list.push_back(
            Resource::EquipmentChest(static_cast<EquipmentChestKeyType>(static_cast<int32_t>(key.value)),
                                     static_cast<int32_t>(key.delta), 1));
    }
    const int32_t materials =
        DropCount(Config::Scalable::Amount(row->equipEnhanceMaterialDropRate, n, random), "materials");
    // Takes Amulet as the highest value of an enumeration that starts at 0 without gaps; a type
    // added after it would not drop.
    constexpr int32_t kSlotKinds = static_cast<int32_t>(EquipmentType::Amulet) + 1;
    for (int32_t i = 0; i < materials; ++i)
        list.push_back(
            Resource::EquipEnhanceMaterials(static_cast<EquipmentType>(random.NextInt(kSlotKinds)), 1));

    // Only the first entry below 1 goes, the last one taking its place.
    const auto below = std::find_if(list.begin(), list.end(), [](const Resource& r) { return r.amount < 1; });
    // Amounts 5, 0, 3, 2 become 5, 2, 3: the order is not kept.
    if (below != list.end()) {
        *below = list.back();
        list.pop_back();
    }
    return list;
}

}  // namespace Game::RetentionLayer::Campaigns
