#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "config/types/currency_type.h"
#include "config/types/equipment_types.h"
#include "config/types/meta_resource_kinds.h"
#include "config/types/rarity.h"
#include "config/types/resource_type.h"
#include "config/values/id.h"
#include "platform/json/fields.h"

namespace Game {

// The unit of every cost, reward, grant and balance. Its kind is (type, id): equality, hashing
// and ordering look at the kind only, never the amount, and arithmetic keeps the left kind.
struct Resource {
    using ResourceType = Game::ResourceType;

    ResourceType type = ResourceType::Currency;
    Id id;
    int32_t amount = 0;

    Resource() = default;
    Resource(ResourceType t, Id i, int32_t a) : type(t), id(std::move(i)), amount(a) {}

    // {Currency, [-1], 0}; an empty resource cell reads as this.
    static const Resource Free;

    static Resource Ads();
    static Resource Cache(RetentionLayer::CacheType kind, int32_t amount);
    static Resource Currency(RetentionLayer::CurrencyType currency, int32_t amount);
    static Resource Currency(CurrencyType currency, int32_t amount);
    static Resource GameCurrency(CurrencyType currency, int32_t amount);
    static Resource Equipment(int32_t configId, RetentionLayer::EquipmentRarity rarity, int32_t amount);
    static Resource Exp(RetentionLayer::ExperienceType kind, int32_t amount);
    // [2, class id]; [2] alone when the class id's low byte is zero (no class).
    static Resource ClassExp(int32_t classId, int32_t amount);
    static Resource EventExp(RetentionLayer::EventEXPType kind, int32_t amount);
    static Resource EquipmentChest(RetentionLayer::EquipmentChestKeyType keyKind, int32_t chestKind,
                                   int32_t amount);
    static Resource EquipmentStandardChest(RetentionLayer::StandardChestsType kind, int32_t amount);
    static Resource EquipmentLimitedChest(RetentionLayer::LimitedChestsType kind, int32_t amount);
    static Resource EquipEnhanceMaterials(RetentionLayer::EquipmentType slot, int32_t amount);
    static Resource Stamina(RetentionLayer::StaminaType kind, int32_t amount);
    static Resource ItemWithConfigId(Id configId, int32_t amount);
    static Resource ItemWithConfigId(int32_t configId, int32_t amount) {
        return ItemWithConfigId(Id(configId), amount);
    }
    // The id holds the entity id's low 32 bits.
    static Resource ItemWithGuid(int64_t entityId, int32_t amount);
    static Resource ItemFromRarity(Rarity rarity, int32_t amount);

    // Type by its number, then id by the id ordering: -1, 0 or +1; an absent resource sorts first.
    int CompareTo(const Resource& other) const noexcept;
    int CompareTo(const Resource* other) const noexcept { return other ? CompareTo(*other) : 1; }
    bool CompareKind(const Resource& other) const noexcept { return type == other.type && id == other.id; }

    friend bool operator==(const Resource& a, const Resource& b) noexcept { return a.CompareKind(b); }
    friend std::strong_ordering operator<=>(const Resource& a, const Resource& b) noexcept {
        return a.CompareTo(b) <=> 0;
    }

    Resource operator-() const;
    Resource operator+(int32_t n) const;
    Resource operator+(const Resource& other) const { return *this + other.amount; }
    Resource operator-(const Resource& other) const;
    Resource operator*(int32_t n) const;
    // The product in single precision, widened and rounded half to even (4.5 gives 4).
    Resource operator*(float factor) const;
    // Truncated toward zero; 0 raises "mul cant be 0".
    Resource operator/(int32_t n) const;

    size_t Hash() const noexcept { return id.Hash() * 31 + static_cast<uint32_t>(type); }

private:
    Resource WithAmount(int64_t value) const;
};
RECORD_FIELDS(Resource, FIELD(type), FIELD(id), FIELD(amount))

inline const Resource Resource::Free{ResourceType::Currency, Id::Invalid, 0};

}  // namespace Game

template <>
struct std::hash<Game::Resource> {
    std::size_t operator()(const Game::Resource& r) const noexcept { return r.Hash(); }
};
