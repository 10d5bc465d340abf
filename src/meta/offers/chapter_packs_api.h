#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/tables/meta/chapter_pack_config.h"
#include "core/data/i_data.h"
#include "core/result.h"
#include "core/time/date_time.h"
#include "meta/feature_facade.h"
#include "platform/collections/ordered_map.h"
#include "platform/json/ordered_map_json.h"

namespace Game::RetentionLayer::ChapterPacks {

using Quendar::Core::DateTime;
using Quendar::Core::TickSpan;

// "ChapterPackData": which packs are unlocked, which timed offers run (pack key to end, in the
// order they started) and which have ended. A pack's timed offer runs at most once.
struct Data : Quendar::Core::IData {
    bool initChapterOne = false;
    std::vector<std::string> packUnlocked;
    platform::OrderedMap<std::string, DateTime> packTimers;
    std::vector<std::string> packTimersClear;

    Data() { Version = 1; }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(initChapterOne), FIELD(packUnlocked),
                      FIELD(packTimers), FIELD(packTimersClear))

// The screens' calls into the chapter-pack popup, built later; empty: nothing to refresh.
struct Links {
    inline static std::function<void()> refreshPopup;
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        refreshPopup = nullptr;
    }
#endif
};

// The paid packs of the campaign chapters: unlocked as chapters become reachable, each offered
// for its table's duration once, listed while it has stock. Stock follows the account's purchase
// counter (the product's stack limit minus the purchases counted). Main thread only.
class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "ChapterPacks.API";

    static void Initialize();
    static void UnlockChapterPack(int32_t chapterId);
    static void UnlockChapterPack(const std::string& key);
    static void UnlockPackDebug(int32_t chapterId) { UnlockChapterPack(chapterId); }
    // Ends the timed offer of every sold-out timed pack.
    static void RemoveTimerPack();
    // Ends one pack's timed offer (appended to the cleared list even when none ran).
    static void RemoveTimerPack(const std::string& key);
    static void OnPurchaseCompleted(const Quendar::Core::Result<std::string>& result);
    static void OnFinishPackTimer(const std::string& key);

    // The smallest end - now over the running offers; zero when none runs.
    static TickSpan GetPackLeastRemainingTime();
    // End - now of the key's offer; zero when no offer runs at all, or the key has none.
    static TickSpan GetPackRemainingTime(const std::string& key);
    // The running offers' table records, in the order they started; keys the table lacks skipped.
    static std::vector<Config::ChapterPackRecord> GetTimerPacks();
    // The unlocked packs with stock, in unlock order; keys the table lacks skipped.
    static std::vector<Config::ChapterPackRecord> GetCurrentPacks();
    // Stack limit - purchases counted (−1 − count for a product the purchase table lacks).
    static int32_t GetProductRemainingPack(const std::string& productId);
    static bool HasPacks();

    // "pack_chap_" and the chapter id in three digits.
    static std::string PackKey(int32_t chapterId);

    // Null: a new default record.
    static void OverwriteData(std::shared_ptr<Data> data);
    static void Dispose();

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace Game::RetentionLayer::ChapterPacks
