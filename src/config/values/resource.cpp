/*
 * Builds resources of each kind and implements their comparison and amount arithmetic. The
 * factories encode their enum arguments as id elements through Signed, so the element order chosen
 * here defines which resources count as the same kind. Integer arithmetic computes in 64 bits and
 * narrows in WithAmount, which wraps; multiplying by a float clamps instead. Results copy the type
 * and id of the left operand.
 */
#include "config/values/resource.h"

#include <cmath>
#include <limits>

#include "platform/exception.h"

namespace Game {

namespace {
template <class E>
int32_t Signed(E value) {
    return static_cast<int32_t>(platform::EnumToInt(value));  // 8-bit kinds keep their sign (None stays -1)
}
}  // namespace

namespace RL = RetentionLayer;

Resource Resource::Ads() {
    return {ResourceType::Ads, Id(0), 1};
}
Resource Resource::Cache(RL::CacheType kind, int32_t amount) {
    return {ResourceType::Cache, Id(Signed(kind)), amount};
}
Resource Resource::Currency(RL::CurrencyType currency, int32_t amount) {
    return {ResourceType::Currency, Id(Signed(currency)), amount};
}
Resource Resource::Currency(CurrencyType currency, int32_t amount) {
    return {ResourceType::Currency, Id(Signed(currency)), amount};
}
// Takes the same enumeration as the Currency overload above but stores another type, so the two
// never compare equal even with equal ids.
Resource Resource::GameCurrency(CurrencyType currency, int32_t amount) {
    return {ResourceType::GameCurrency, Id(Signed(currency)), amount};
}
// Rarity is the second id element, so one config id at two rarities is two kinds: 3001 with Epic
// is [3001, 3].
Resource Resource::Equipment(int32_t configId, RL::EquipmentRarity rarity, int32_t amount) {
    return {ResourceType::Equipment, Id(configId, Signed(rarity)), amount};
}
Resource Resource::Exp(RL::ExperienceType kind, int32_t amount) {
    return {ResourceType::Experience, Id(Signed(kind)), amount};
}
Resource Resource::ClassExp(int32_t classId, int32_t amount) {
    const int32_t klass = Signed(RL::ExperienceType::Class);
    // Only the low byte decides whether a class is present, but the whole number is stored: 256
    // gives [2], while 257 gives [2, 257].
    if ((classId & 0xFF) == 0) return {ResourceType::Experience, Id(klass), amount};
    return {ResourceType::Experience, Id(klass, classId), amount};
}
Resource Resource::EventExp(RL::EventEXPType kind, int32_t amount) {
    return {ResourceType::Experience, Id(Signed(RL::ExperienceType::Event), Signed(kind)), amount};
}
Resource Resource::EquipmentChest(RL::EquipmentChestKeyType keyKind, int32_t chestKind, int32_t amount) {
    // Three elements, the most an Id holds without a heap allocation. The standard and limited
    // chest factories both come through here and differ in the middle element.
    return {ResourceType::Gacha, Id{0, Signed(keyKind), chestKind}, amount};
}
Resource Resource::EquipmentStandardChest(RL::StandardChestsType kind, int32_t amount) {
    return EquipmentChest(RL::EquipmentChestKeyType::Standard, Signed(kind), amount);
}
Resource Resource::EquipmentLimitedChest(RL::LimitedChestsType kind, int32_t amount) {
    return EquipmentChest(RL::EquipmentChestKeyType::Limited, Signed(kind), amount);
}
Resource Resource::EquipEnhanceMaterials(RL::EquipmentType slot, int32_t amount) {
    // The leading 0 is fixed and the slot follows it, so Amulet gives [0, 5].
    return {ResourceType::Progression, Id(0, Signed(slot)), amount};
}
Resource Resource::Stamina(RL::StaminaType kind, int32_t amount) {
    return {ResourceType::Stamina, Id(Signed(kind)), amount};
}
Resource Resource::ItemWithConfigId(Id configId, int32_t amount) {
    return {ResourceType::ItemWithConfigId, std::move(configId), amount};
}
Resource Resource::ItemWithGuid(int64_t entityId, int32_t amount) {
    return {ResourceType::ItemWithGuid, Id(static_cast<int32_t>(static_cast<uint32_t>(entityId))), amount};
}
Resource Resource::ItemFromRarity(Rarity rarity, int32_t amount) {
    return {ResourceType::ItemFromRarity, Id(Signed(rarity)), amount};
}

int Resource::CompareTo(const Resource& other) const noexcept {
    auto a = platform::EnumToInt(type);
    auto b = platform::EnumToInt(other.type);
    // A difference in type settles the order; ids are compared only within one type, and amounts
    // not at all.
    if (a != b) return a < b ? -1 : 1;
    return id.CompareTo(other.id);
}

// Amounts wrap on overflow, as 32-bit arithmetic does, rather than being undefined.
Resource Resource::WithAmount(int64_t value) const {
    // Going through unsigned keeps the low 32 bits: 2147483647 + 1 becomes -2147483648.
    return {type, id, static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)))};
}

Resource Resource::operator-() const {
    // Widened before negating, because -2147483648 has no positive 32-bit counterpart; the result
    // wraps back to -2147483648.
    return WithAmount(-static_cast<int64_t>(amount));
}
Resource Resource::operator+(int32_t n) const {
    return WithAmount(static_cast<int64_t>(amount) + n);
}
Resource Resource::operator-(const Resource& other) const {
    return WithAmount(static_cast<int64_t>(amount) - other.amount);
}
Resource Resource::operator*(int32_t n) const {
    // The product of two 32-bit values fits in 64 bits, so the wrap happens only in WithAmount.
    return WithAmount(static_cast<int64_t>(amount) * n);
}

Resource Resource::operator*(float factor) const {
    const float product = static_cast<float>(amount) * factor;
    const double rounded = std::nearbyint(static_cast<double>(product));  // the default mode: half to even
    int32_t result = 0;
    // The limits are tested before the cast, since converting an out-of-range double to an integer
    // is undefined. NaN fails both comparisons and the isnan test, which leaves the amount at 0.
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        result = std::numeric_limits<int32_t>::max();
    else if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        result = std::numeric_limits<int32_t>::min();
    else if (!std::isnan(rounded))
        result = static_cast<int32_t>(rounded);
    return {type, id, result};
}

Resource Resource::operator/(int32_t n) const {
    if (n == 0) platform::Throw(platform::ExceptionKind::General, "mul cant be 0");
    // Division drops the fraction, so -7 / 2 gives -3. In 64 bits -2147483648 / -1 is also
    // defined, and then wraps.
    return WithAmount(static_cast<int64_t>(amount) / n);
}

}  // namespace Game
