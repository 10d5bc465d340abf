/*
 * Gives item code its balance numbers, either as fixed constants or as values picked by rank. A
 * ranked accessor passes its index and a shared two-element table to At, which checks the index
 * and returns the element. Constants carry what is the same at both ranks and need no index. All
 * members are static, so the structs hold no state and are used by name without an object. No
 * index is clamped here: a caller must bring an item's rank down to 0 or 1 before it asks.
 */
#pragma once

// The per-rank tuning of every run item, in one file: the classes are tiny and read as one table,
// so splitting them per item would only scatter the numbers.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/utilities/index_error.h"

namespace Game::GConst::ItemData {

// Two-element tables, element 0 for a base item and 1 for an item upgraded once. Accessors with
// the same element type and values share one table, named after its values.
namespace SharedObject {
// In a table name a double underscore stands for the decimal point and a single one parts the two
// elements, so 0__02_0__03 reads 0.02 and 0.03. A changed value therefore calls for a changed
// name, or for another table.
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__02_0__03{0.02f, 0.03f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__05_0__07{0.05f, 0.07f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__1_0__15{0.1f, 0.15f};
// Both elements are equal, so the rank makes no difference, yet an accessor that uses it still
// rejects an index outside 0 and 1.
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__2_0__2{0.2f, 0.2f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__2_0__3{0.2f, 0.3f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__25_0__3{0.25f, 0.3f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__4_0__5{0.4f, 0.5f};
// Serves items 1003, 1032, 1034, 1048, 1068 and 1086. To retune just one of them, point its
// accessor at another table; an edit here moves all six.
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__4_0__6{0.4f, 0.6f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__5_0__7{0.5f, 0.7f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__5_0__75{0.5f, 0.75f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__6_0__6{0.6f, 0.6f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__6_0__9{0.6f, 0.9f};
// The one table here whose second element is the smaller, so code must not assume that an upgrade
// raises every number.
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__67_0__5{0.67f, 0.5f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__7_1__05{0.7f, 1.05f};
// Used for attack values and also for the defence value of Item1107. Tables are shared by value
// and not by meaning, so look up all users before an edit.
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__8_1__2{0.8f, 1.2f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__85_1__3{0.85f, 1.3f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_0__9_1__4{0.9f, 1.4f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_1_1__5{1.0f, 1.5f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_1__2_1__5{1.2f, 1.5f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_1__2_1__8{1.2f, 1.8f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_1__4_2__1{1.4f, 2.1f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_1__5_2__2{1.5f, 2.2f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_1__5_2__25{1.5f, 2.25f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_1__6_2__4{1.6f, 2.4f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_1__8_2__7{1.8f, 2.7f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_2__5_3{2.5f, 3.0f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_3_4__5{3.0f, 4.5f};
inline constexpr std::array<float, 2> ARRAY_FLOAT_3__5_4__75{3.5f, 4.75f};
inline constexpr std::array<int32_t, 2> ARRAY_INT_1_2{1, 2};
// The most widely shared table here. It feeds passive stacks, but also the multipliers of Item1031
// and Item1106.
inline constexpr std::array<int32_t, 2> ARRAY_INT_2_3{2, 3};
inline constexpr std::array<int32_t, 2> ARRAY_INT_2_4{2, 4};
inline constexpr std::array<int32_t, 2> ARRAY_INT_3_3{3, 3};
inline constexpr std::array<int32_t, 2> ARRAY_INT_3_4{3, 4};
inline constexpr std::array<int32_t, 2> ARRAY_INT_3_5{3, 5};
inline constexpr std::array<int32_t, 2> ARRAY_INT_4_6{4, 6};
inline constexpr std::array<int32_t, 2> ARRAY_INT_5_7{5, 7};
inline constexpr std::array<int32_t, 2> ARRAY_INT_6_8{6, 8};
inline constexpr std::array<int32_t, 2> ARRAY_INT_6_12{6, 12};
inline constexpr std::array<int32_t, 2> ARRAY_INT_10_15{10, 15};
// Holds item ids, not amounts; Item1069 picks one of them by rank.
inline constexpr std::array<int32_t, 2> ARRAY_INT_1063_1066{1063, 1066};
}  // namespace SharedObject

// Element `index` of a table; any index but 0 and 1 (negative ones too) is an index error.
template <typename T>
T At(const std::array<T, 2>& table, int32_t index) {
    // Must come before the subscript, because operator[] of std::array checks nothing. The index
    // is still signed at this point: cast first, -1 would turn into a huge std::size_t.
    Quendar::Core::CheckIndex(index, table.size());
    // Returns by value, and the cast cannot change the index, which is 0 or 1 by now. At is not
    // constexpr, so the accessors cannot be used in constant expressions, while the plain
    // constants can.
    return table[static_cast<std::size_t>(index)];
}

struct Item1001 {
    // The only entry here that gives a passive type as text next to the numeric id.
    static constexpr std::string_view PassiveType = "ItemEffect";
    static constexpr int32_t PassiveId = 507;
    static constexpr int32_t PassiveStack = 1;
    static int32_t GetItemCountAt(int32_t index) { return At(SharedObject::ARRAY_INT_3_5, index); }
};
struct Item1002 {
    // The same number as Item1012 below, so a change of that id has to be made here too.
    static constexpr int32_t ItemId = 1012;
    static constexpr int32_t ItemAmount = 10;
};
struct Item1003 {
    static float GetBaseHAAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__4_0__6, index); }
};
struct Item1004 {
    // The digit at the end of a name ties an id to its stack: 207 goes with 1 and 208 with 5.
    // Other structs with several passives number them the same way.
    static constexpr int32_t PassiveId1 = 207;
    static constexpr int32_t PassiveStack1 = 1;
    static constexpr int32_t PassiveId2 = 208;
    static constexpr int32_t PassiveStack2 = 5;
};
struct Item1005 {
    static constexpr int32_t ItemAmount = 3;
};
// An empty struct holds no numbers, so its item has nothing to tune in this file.
struct Item1006 {};
struct Item1007 {};
struct Item1008 {
    static constexpr int32_t ItemAmount = 10;
};
struct Item1009 {
    static constexpr int32_t CurrencyAmount = 1;
};
struct Item1011 {
    // Percentages in this file are fractions: 0.04f is 4 percent. Writing 4 would mean a
    // hundredfold.
    static constexpr float HealthPercent = 0.04f;
};
struct Item1012 {
    static constexpr int32_t PassiveId = 313;
    static constexpr int32_t PassiveStack = 1;
};
struct Item1013 {
    static constexpr int32_t PassiveId = 302;
    static constexpr int32_t PassiveStack = 1;
};
struct Item1014 {
    static constexpr int32_t PassiveId = 301;
    static constexpr int32_t PassiveStack = 1;
};
struct Item1016 {
    static constexpr int32_t PassiveId = 303;
    static constexpr int32_t PassiveStack = 1;
};
struct Item1018 {
    static constexpr int32_t TurnCount = 3;
    // A constant and not an accessor, since the value does not depend on the rank.
    static constexpr float BaseATK = 3.0f;
};
struct Item1019 {
    static float GetBaseDEFAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1__2_1__8, index); }
};
struct Item1020 {
    // Index 1 returns 1.2f, which the contract test sees as a hit of strength 12 for an upgraded
    // item.
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__8_1__2, index); }
};
// Two attack values, each with its own pair. The upgraded ones are close to 1.5 times the base but
// not equal to it (0.9 x 1.5 is 1.35, the table has 1.4), so they have to be looked up and not
// computed.
struct Item1021 {
    static float GetBaseATK1At(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__9_1__4, index); }
    static float GetBaseATK2At(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1__5_2__2, index); }
};
struct Item1022 {
    static float GetBaseHAAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1_1__5, index); }
};
struct Item1023 {
    static constexpr int32_t TokenAmount = 1;
    static constexpr float ChanceGain = 0.5f;
};
struct Item1024 {
    static constexpr int32_t PassiveId = 201;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1025 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__85_1__3, index); }
};
struct Item1026 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1__5_2__25, index); }
};
struct Item1027 {
    // The same passive id, 201, stands in several other structs as a separate constant. Changing
    // it here leaves the others as they are.
    static constexpr int32_t PassiveId = 201;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__5_0__75, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1028 {
    static constexpr int32_t PassiveId = 214;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1029 {
    static constexpr int32_t PassiveId = 217;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
// Only the first passive grows with the rank, from 6 to 8. The second stays at a stack of 1 and so
// needs no index.
struct Item1030 {
    static constexpr int32_t PassiveId1 = 201;
    static constexpr int32_t PassiveId2 = 314;
    static constexpr int32_t PassiveStack2 = 1;
    static int32_t GetPassiveStack1At(int32_t index) { return At(SharedObject::ARRAY_INT_6_8, index); }
};
struct Item1031 {
    static constexpr int32_t PassiveId = 201;
    // Both accessors keep one ratio across ranks: 10 / 2 and 15 / 3 are both 5. Changing one pair
    // alone makes that ratio depend on the rank.
    static int32_t GetPassiveMultiplyAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
    static int32_t GetMaxGainAt(int32_t index) { return At(SharedObject::ARRAY_INT_10_15, index); }
};
struct Item1032 {
    static constexpr int32_t AttackTimes = 2;
    static constexpr int32_t PassiveId = 201;
    static constexpr int32_t AdditionalPerStrength = 3;
    // The only value of this item that the rank changes; the two attacks and the 3 per strength
    // stay fixed.
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__4_0__6, index); }
};
struct Item1033 {
    static constexpr int32_t PassiveId = 201;
    static float GetBaseDEFAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__2_0__3, index); }
};
struct Item1034 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__4_0__6, index); }
};
struct Item1035 {
    static constexpr int32_t PassiveId = 512;
    static float GetBaseATKBuffAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__6_0__9, index); }
};
struct Item1036 {
    // The required count is the same at both ranks, while both attack values grow. The second is
    // about 2.3 times the first at index 0 (3.5 / 1.5) and about 2.1 times at index 1 (4.75 /
    // 2.25).
    static constexpr int32_t SwordRequire = 4;
    static float GetBaseATK1At(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1__5_2__25, index); }
    static float GetBaseATK2At(int32_t index) { return At(SharedObject::ARRAY_FLOAT_3__5_4__75, index); }
};
struct Item1037 {
    static constexpr int32_t PassiveId = 306;
    // The upgrade weighs mostly on the stack: attack rises from 2.5 to 3, a fifth more, while the
    // stack doubles from 6 to 12.
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_2__5_3, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_6_12, index); }
};
struct Item1038 {
    static constexpr float BaseATK = 1.2f;
};
struct Item1039 {
    // Refers to another item by id, here the one that the contract test knows under the key
    // item_1026.
    static constexpr int32_t ItemId = 1026;
    static int32_t GetItemAmountAt(int32_t index) { return At(SharedObject::ARRAY_INT_3_5, index); }
};
struct Item1040 {
    static constexpr float AdditionalPercent = 0.01f;
    static float GetBaseHAAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__02_0__03, index); }
};
struct Item1041 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__7_1__05, index); }
};
struct Item1042 {
    // A fraction that stays the same for an upgraded item, so the upgrade raises the attack from
    // 1.8 to 2.7 without raising this loss.
    static constexpr float PercentHealthLost = 0.05f;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1__8_2__7, index); }
};
struct Item1043 {
    static constexpr float AdditionalPercent = 0.01f;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__5_0__7, index); }
    // One tenth of the base attack at both ranks: 0.05 against 0.5 and 0.07 against 0.7. Edit both
    // pairs together to keep that relation.
    static float GetAdditionalPerPercentAt(int32_t index) {
        return At(SharedObject::ARRAY_FLOAT_0__05_0__07, index);
    }
};
struct Item1044 {};
struct Item1045 {
    static constexpr float HealthRequire = 0.8f;
    // At index 0 the multiplier is 1, which leaves a value as it is; index 1 doubles it.
    static int32_t GetBlockMultiplyAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1046 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_2__5_3, index); }
    // The threshold moves with the rank as well, from 0.25 to 0.3. Read it with the same index as
    // the attack value, or the two will belong to different ranks.
    static float GetHealthLowerRequireAt(int32_t index) {
        return At(SharedObject::ARRAY_FLOAT_0__25_0__3, index);
    }
};
struct Item1047 {
    static constexpr int32_t PassiveId = 307;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__5_0__7, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1048 {
    static constexpr int32_t PassiveId1 = 301;
    static constexpr int32_t PassiveId2 = 307;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__4_0__6, index); }
    // Belongs to PassiveId1 by its digit. PassiveId2 has no stack number in this struct.
    static int32_t GetPassiveStack1At(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1049 {
    static constexpr int32_t PassiveId = 206;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1050 {
    static constexpr int32_t PassiveId = 202;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1051 {
    static constexpr int32_t PassiveId = 202;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__8_1__2, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1052 {
    // Equal to PercentHealthLost of Item1042 but independent of it, so each item's loss can be
    // tuned alone.
    static constexpr float HealthLost = 0.05f;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1__4_2__1, index); }
};
struct Item1053 {
    static constexpr int32_t PassiveId = 202;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__8_1__2, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
    // Twice the plain stack at both ranks: 2 against 1, and 4 against 2.
    static int32_t GetPassiveStackInsteadAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_4, index); }
};
struct Item1054 {
    static constexpr int32_t PassiveId = 201;
    static float GetBaseHAAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__1_0__15, index); }
};
struct Item1055 {
    static constexpr int32_t PassiveId = 202;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__5_0__75, index); }
    static int32_t GetPassiveStack1At(int32_t index) { return At(SharedObject::ARRAY_INT_3_4, index); }
    // Twice the first stack at both ranks, 6 against 3 and 8 against 4. The contract test expects
    // the 8 after using an item of rank 2.
    static int32_t GetPassiveStack2At(int32_t index) { return At(SharedObject::ARRAY_INT_6_8, index); }
};
struct Item1056 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__4_0__5, index); }
    // The number of attacks grows together with their value, so the upgrade counts twice: 3 x 0.4
    // = 1.2 at index 0, but 4 x 0.5 = 2.0 at index 1.
    static int32_t GetAttackTimeAt(int32_t index) { return At(SharedObject::ARRAY_INT_3_4, index); }
};
struct Item1057 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__7_1__05, index); }
};
struct Item1058 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__5_0__75, index); }
};
struct Item1059 {
    // Gives 0.6 at both ranks, so an upgrade leaves this attack unchanged.
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__6_0__6, index); }
};
struct Item1060 {
    static constexpr int32_t PassiveId = 510;
};
// No numbers to tune: in the contract test its hit takes its strength from Block, where 4 Block
// give a strength of 4.
struct Item1061 {};
struct Item1062 {};
struct Item1063 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__7_1__05, index); }
};
struct Item1064 {
    static constexpr int32_t PassiveId = 204;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1065 {
    // Item1023 and Item1105 carry the same two values in constants of their own. Change all three
    // if they are meant to stay alike.
    static constexpr int32_t TokenAmount = 1;
    static constexpr float ChanceGain = 0.5f;
};
struct Item1066 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__8_1__2, index); }
};
struct Item1067 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__6_0__9, index); }
};
struct Item1068 {
    static constexpr int32_t PassiveId = 307;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__4_0__6, index); }
    // Three attacks at both ranks, unlike Item1056. Here the upgrade works through the value, 3 x
    // 0.4 = 1.2 against 3 x 0.6 = 1.8, and through the stack.
    static int32_t GetAttackTimeAt(int32_t index) { return At(SharedObject::ARRAY_INT_3_3, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_3_5, index); }
};
struct Item1069 {
    static constexpr int32_t ItemAmount = 4;
    // An upgrade changes which item is named and not how many: 1063 at index 0, 1066 at index 1,
    // with the amount fixed at 4. The result is an id, so never scale it or add to it.
    static int32_t GetItemIDAt(int32_t index) { return At(SharedObject::ARRAY_INT_1063_1066, index); }
};
struct Item1070 {
    static constexpr int32_t PassiveId = 309;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1071 {
    static constexpr int32_t PassiveId = 215;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1072 {
    static constexpr int32_t PassiveId = 216;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1073 {
    static constexpr int32_t PassiveId = 511;
};
struct Item1080 {
    static constexpr int32_t PassiveId = 305;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1083 {
    static constexpr int32_t PassiveId = 305;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__6_0__9, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1084 {
    static constexpr int32_t PassiveId = 305;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1086 {
    static constexpr int32_t PassiveId = 305;
    static float GetBaseHAAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__4_0__6, index); }
};
struct Item1089 {
    static constexpr int32_t PassiveId = 204;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_3_4, index); }
    // Not a fixed multiple of the plain stack, unlike in Item1053: 5 against 3, then 7 against 4.
    static int32_t GetPassiveStackInsteadAt(int32_t index) { return At(SharedObject::ARRAY_INT_5_7, index); }
};
struct Item1090 {
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__8_1__2, index); }
};
struct Item1091 {
    static constexpr int32_t PassiveId = 301;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__8_1__2, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
// Has the same id, attack and stack values as Item1091. The ranked ones come from the same tables,
// so editing a table moves both items, while the id is a separate constant in each.
struct Item1092 {
    static constexpr int32_t PassiveId = 301;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__8_1__2, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1093 {
    static constexpr int32_t PassiveId = 301;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_4_6, index); }
};
struct Item1094 {
    static constexpr int32_t PassiveId = 301;
};
struct Item1095 {
    static constexpr int32_t PassiveId = 301;
    static float GetBaseHAAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__5_0__75, index); }
};
struct Item1103 {
    static constexpr int32_t PassiveId = 208;
    // Starts at 1.2 like Item1019 and Item1111 but reaches only 1.5 where they reach 1.8, hence a
    // table of its own.
    static float GetBaseDEFAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1__2_1__5, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1104 {
    static constexpr int32_t PassiveId = 306;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1105 {
    static constexpr int32_t TokenAmount = 1;
    static constexpr float ChanceGain = 0.5f;
};
struct Item1106 {
    static int32_t GetStatMultiplyAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1107 {
    static float GetBaseDEFAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__8_1__2, index); }
};
struct Item1108 {
    static constexpr int32_t PassiveId = 208;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1_1__5, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1109 {
    static float GetBaseDEFAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1__6_2__4, index); }
};
struct Item1110 {
    static constexpr int32_t PassiveId = 203;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1111 {
    static constexpr int32_t PassiveId = 203;
    static float GetBaseDEFAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_1__2_1__8, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_2_3, index); }
};
struct Item1115 {
    static float GetHealthPercentConvertAt(int32_t index) {
        return At(SharedObject::ARRAY_FLOAT_0__2_0__2, index);
    }
    // Falls from 0.67 to 0.5 with the upgrade, while the other value of this item stays at 0.2.
    static float GetRatioAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_0__67_0__5, index); }
};
struct Item1116 {
    static float GetDamageByBlockAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_3_4__5, index); }
};
struct Item1117 {
    static constexpr int32_t PassiveId = 208;
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_4_6, index); }
};
struct Item1118 {
    static constexpr int32_t PassiveId1 = 306;
    static constexpr int32_t PassiveId2 = 201;
    static float GetBaseATKAt(int32_t index) { return At(SharedObject::ARRAY_FLOAT_2__5_3, index); }
    static int32_t GetPassiveStackAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1119 {
    static int32_t GetItemAmountAt(int32_t index) { return At(SharedObject::ARRAY_INT_3_5, index); }
};
struct Item1120 {
    static int32_t GetPassiveMultiplyAt(int32_t index) { return At(SharedObject::ARRAY_INT_1_2, index); }
};
struct Item1121 {
    // Both values are constants, so a base item and an upgraded one read the same numbers.
    static constexpr float BaseATK = 2.0f;
    static constexpr float ATKPercentSteal = 0.5f;
};
// Three numbered steps with falling health limits, none of them ranked. At a health fraction of
// 0.6 the first two limits, 0.9 and 0.7, are undercut but not the third, 0.5. Keep the limits in
// falling order, so that reaching a later step implies the earlier ones.
struct Item1122 {
    static constexpr float BaseDEF = 3.0f;
    static constexpr int32_t PassiveId1 = 203;
    static constexpr int32_t PassiveStack1 = 5;
    static constexpr float HealthBelow1 = 0.9f;
    static constexpr int32_t PassiveId2 = 208;
    static constexpr int32_t PassiveStack2 = 5;
    static constexpr float HealthBelow2 = 0.7f;
    static constexpr int32_t PassiveId3 = 213;
    static constexpr int32_t PassiveStack3 = 1;
    static constexpr float HealthBelow3 = 0.5f;
};

}  // namespace Game::GConst::ItemData
