#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "config/tables/meta/goods_state.h"
#include "config/tables/meta/talent_config.h"
#include "config/types/talent_type.h"
#include "config/values/lock_state.h"
#include "core/data/i_data.h"
#include "core/result.h"
#include "meta/feature_facade.h"
#include "run/services/ports/talents_api.h"

namespace Game {

// A talent perk's meta effect, keyed in the perk passive table; `index` is the id of the talent
// that carries the perk.
class ITalentPerkPassiveLogic {
public:
    virtual ~ITalentPerkPassiveLogic() = default;
    virtual Quendar::Core::Result<> Invoke(int32_t index) = 0;
};

}  // namespace Game

namespace Game::RetentionLayer::Progressions::Models {

// The unlocked talents, each list in unlock order ("ProgressionData").
struct Data : Quendar::Core::IData {
    std::vector<int32_t> unlockedCoreTalentIndices;
    std::vector<int32_t> unlockedPerkTalentIndices;
    Data() { Version = 1; }
};
RECORD_FIELDS_DERIVED(Data, Quendar::Core::IData, FIELD(unlockedCoreTalentIndices),
                      FIELD(unlockedPerkTalentIndices))

class API : public Game::Api::FeatureFacade<Data, 1> {
public:
    static constexpr const char* kName = "Progressions.Models.API";
    static void OverwriteData(std::shared_ptr<Data> data) { OverwriteRecord(std::move(data)); }
};

}  // namespace Game::RetentionLayer::Progressions::Models

namespace Game::RetentionLayer::Talents {

using Config::TalentRecord;
using Quendar::Core::Result;

class API {
public:
    static constexpr const char* kName = "Talents.API";
    API() = delete;

    // The record, the perk effects of every unlocked talent, the two published costs; the
    // wallet's experience link refreshes the costs from then on.
    static void Initialize();

    // Another type than Core or Perk raises the argument-out-of-range error naming "talentType".
    static LockState GetTalentLockState(TalentType talentType, int32_t id,
                                        const TalentRecord** record = nullptr);
    static GoodsState GetTalentGoodsState(TalentType talentType, int32_t id);
    static Result<> UnlockTalent(TalentType talentType, int32_t id);
    // The tutorial's free unlock; an id already unlocked succeeds and changes nothing.
    static Result<> ForceUnlockFreeTalent(TalentType talentType, int32_t id);
    static void ClearAllUnlockedTalents();
    // Core rows in unlock order, then perk rows; an id without its row is skipped.
    static std::vector<TalentRecord> GetUnlockedTalents();
    static int32_t GetLatestCoreTalent();
    // A talent-tree key, or -1.
    static int32_t GetLatestPerkTalent();
    static void UpdateLatestCoreTalentCost();
    static void UpdateLatestPerkTalentCost();
};

// The run's view of the talents (Port<ITalentsApi>).
class TalentsPort final : public GameSystem::ITalentsApi {
public:
    std::vector<Config::TalentRecord> GetUnlockedTalents() const override {
        return API::GetUnlockedTalents();
    }
};

}  // namespace Game::RetentionLayer::Talents
