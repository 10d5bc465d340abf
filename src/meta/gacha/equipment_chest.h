#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/values/resource.h"
#include "meta/equipment/equipments_api.h"
#include "meta/gacha/gacha_manager.h"
#include "platform/random/random_stream.h"

namespace Game::RetentionLayer {

namespace GachaSystems {

// Rolls one chest record with its own xorshift generator. A normal roll draws the spread, then
// the pool pick (always three steps); a pity roll picks from the selected preset with the shared
// random source and leaves the generator alone. The wish list is ignored.
class StandardEquipmentChestWeight final : public IGachaResultWeight<int32_t, Resource> {
public:
    // The state is the seed after one step (a seed of 0 stays 0).
    StandardEquipmentChestWeight(Config::EquipmentChestGachaRecord config, uint32_t seed);

    using IGachaResultWeight<int32_t, Resource>::Gacha;
    Resource Gacha(PitySystem<int32_t>& pitySystem, std::span<const Id> wishList) override;

    uint32_t State() const { return _random.state; }
    const Config::EquipmentChestGachaRecord& Config() const { return _config; }

    // A normal result's amount: the configured one plus the spread, lifted to 1 when the spread
    // reaches 0 or below (a paid roll always grants something).
    static int32_t SpreadAmount(int32_t configured, int32_t delta);

private:
    Config::EquipmentChestGachaRecord _config;
    platform::RandomStream _random;
};

// A roll result: a resource, or an item of equipment. No roll of the current chests makes the
// second.
struct GachaReward {
    enum class Category : uint8_t { Resource = 0, Equipment = 1 };

    Category category = Category::Resource;
    std::optional<Progressions::Equipments::EquipmentModel> equipmentModel;
    std::optional<Game::Resource> resource;

    explicit GachaReward(Game::Resource r) : category(Category::Resource), resource(std::move(r)) {}
    explicit GachaReward(Progressions::Equipments::EquipmentModel model)
        : category(Category::Equipment), equipmentModel(model) {}

    friend bool operator==(const GachaReward& a, const GachaReward& b) {
        if (a.category != b.category || a.equipmentModel != b.equipmentModel) return false;
        if (a.resource.has_value() != b.resource.has_value()) return false;
        return !a.resource ||
               (a.resource->CompareKind(*b.resource) && a.resource->amount == b.resource->amount);
    }
};

using EquipmentChestBanner = GachaManager<int32_t, Resource>;

// The one way a chest's banner is built (the shop and the debug roll): trigger pity count of
// preset i -> i, the banner named `bannerName`, a new roller and the record's main cost.
struct EquipmentChestBanners {
    // The banner name the shop gives record `id`: "equipment_chest_banner_" + id.
    static std::string ShopBannerName(int32_t id);
    static constexpr const char* SIM_BANNER_NAME = "sim_limited_banner";

    // The roller's seed: the millisecond tick count read as unsigned; replaceable for tests.
    inline static std::function<uint32_t()> seedSource;
    static uint32_t NextSeed();

    static std::shared_ptr<EquipmentChestBanner> Build(const Config::EquipmentChestGachaRecord& record,
                                                       const std::string& bannerName);
    static std::shared_ptr<EquipmentChestBanner> Build(const Config::EquipmentChestGachaRecord& record,
                                                       const std::string& bannerName, uint32_t seed);
    // The shop's banner of record `id` of the loaded chest table; a missing record raises.
    static std::shared_ptr<EquipmentChestBanner> BuildShopBanner(int32_t id);
    static const Config::EquipmentChestGachaRecord& Record(int32_t id);

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting();
#endif
};

}  // namespace GachaSystems

namespace StandardChestSystems {

class API {
public:
    API() = delete;
    // Legendary 13, Gold 12, Silver 11 (14 - type); any other type is out of range.
    static int32_t GetEquipmentChestConfigId(Config::ChestType chestType);
};

}  // namespace StandardChestSystems

}  // namespace Game::RetentionLayer
