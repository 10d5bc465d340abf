/*
 * Forms asset addresses from ids, enumeration values and small fixed tables, and loads font
 * materials by address. The helpers in the anonymous namespace supply rarity suffixes, lower-cased
 * names, chapter themes, set codes and checked id reads; the public methods add a prefix and
 * settle what a value without an entry yields. Item and equipment lookups also read config tables.
 * For a resource, GetIconEconomy picks the builder by resource type, while its background frame
 * first goes through GetRarity. The state kept here is the rarity rule, which SetRarityRule
 * replaces and GetRarity consults on each call.
 */
#include "kit/addresses/resource_utils.h"

#include <array>
#include <cctype>
#include <exception>

#include "config/loader/loader.h"
#include "config/tables/battle/item_physic_config.h"
#include "config/tables/meta/equipment_config.h"
#include "core/utilities/index_error.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/random/shared_random.h"
#include "platform/ui/text.h"
#include "platform/ui/text_assets.h"

namespace Game {

namespace {

using Quendar::Core::Result;
namespace RL = RetentionLayer;

// An unavailable table and an unknown id both come back as nullptr, so callers need one null test.
// The caller does not own the row.
const Config::ItemPhysicRecord* Row(const Id& id) {
    auto table = Config::Loader::ItemPhysicConfig();
    if (!table) return nullptr;
    auto row = table->Get(id);
    return row.IsErr() ? nullptr : row.Unwrap();
}

// Works on its own copy, one byte at a time, so the caller's text is unchanged.
std::string Lower(std::string text) {
    // The cast to unsigned char is required: std::tolower is undefined for a negative char value
    // other than EOF.
    for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Ties the address to the enumerator's name, so renaming an enumerator changes the addresses built
// from it and the assets must follow.
template <class E>
std::string LowerName(E value) {
    return Lower(platform::EnumName(value));
}

// The rarity read as an unsigned byte: None (-1) and anything above Mythic have no suffix.
const char* RaritySuffix(Rarity rarity) {
    // Indexed by the numeric value of Rarity, so the entries must stay in that order.
    static constexpr std::array<const char*, 6> kSuffix = {"C", "UC", "R", "E", "L", "M"};
    // The unsigned cast turns -1 into 255, which lets the single upper-bound test below reject
    // negative and too large values alike.
    const auto index = static_cast<uint8_t>(rarity);
    return index < kSuffix.size() ? kSuffix[index] : nullptr;
}

// Without a suffix the prefix is dropped too, so the caller gets the empty text and not half an
// address. Rarity value 2 with "ctn_equip_" gives "ctn_equip_R"; None gives "".
std::string WithSuffix(const char* prefix, Rarity rarity) {
    const char* suffix = RaritySuffix(rarity);
    return suffix ? std::string(prefix) + suffix : std::string();
}

// Chapters 0 to 39 map to seven themes; from chapter 1 on they repeat every 13 chapters.
enum class Theme : uint8_t {
    // The order matters: a theme's number indexes kThemeName and is also written into the chapter
    // background address.
    TranqilGrove,
    GoblinCave,
    AncientRuin,
    MushroomForest,
    Volcano,
    ThunderMountain,
    FrostyHollow
};
// Slot 0 belongs to chapter 1 and slot 12 to chapter 13; chapter 14 starts again at slot 0.
constexpr std::array<Theme, 13> kThemeCycle = {
    Theme::TranqilGrove,   Theme::GoblinCave,   Theme::AncientRuin, Theme::MushroomForest,
    Theme::GoblinCave,     Theme::AncientRuin,  Theme::Volcano,     Theme::ThunderMountain,
    Theme::MushroomForest, Theme::FrostyHollow, Theme::Volcano,     Theme::ThunderMountain,
    Theme::FrostyHollow};
// Same order as Theme. The spelling is part of the addresses and of the skin names, so it must
// match the assets exactly.
constexpr std::array<const char*, 7> kThemeName = {"Tranqil_Grove",   "Goblin_Cave", "Ancient_Ruin",
                                                   "Mushroom_Forest", "Volcano",     "Thunder_Mountain",
                                                   "Frosty_Hollow"};

// Returns false and leaves `theme` untouched for ids outside 0 to 39, so callers must test the
// result before using the theme.
bool ThemeOf(int32_t chapterId, Theme& theme) {
    if (chapterId < 0 || chapterId > 39) return false;
    // Chapter 0 is handled apart because (0 - 1) % 13 is -1 in C++, which would become a huge
    // index after the cast. Chapter 20 gives 19 % 13 = 6, Volcano; chapter 39 gives 38 % 13 = 12,
    // Frosty Hollow.
    theme = chapterId == 0 ? Theme::TranqilGrove : kThemeCycle[static_cast<size_t>((chapterId - 1) % 13)];
    return true;
}

// The chapter address getters append this text to their prefix, so an unknown chapter yields a
// non-empty address that carries the offending id.
std::string ChapterNotFound(int32_t chapterId) {
    return "Icon chapter " + std::to_string(chapterId) + " not found.";
}

// Set codes of equipment ids 110 to 125.
constexpr std::array<const char*, 16> kSetCodes110 = {"01", "01", "01", "03", "01", "02", "01", "01",
                                                      "01", "01", "02", "02", "02", "02", "02", "03"};

// Ids outside the three ranges share "01". For example 22 gives "02", 26 gives "01", and 113 reads
// slot 3 of the table, "03".
std::string SetCode(int32_t equipmentId) {
    if (equipmentId >= 20 && equipmentId <= 25) return "02";
    if (equipmentId >= 30 && equipmentId <= 35) return "03";
    // The range test keeps the index within 0 to 15, the table's exact extent; change the range
    // and the table together.
    if (equipmentId >= 110 && equipmentId <= 125) return kSetCodes110[static_cast<size_t>(equipmentId - 110)];
    return "01";
}

// The integer at `index` of an id, or the index error for an id too short.
int32_t IntAt(const Id& id, size_t index) {
    // The check has to come before the read, since the callers pass fixed positions without
    // knowing how many integers the id holds.
    Quendar::Core::CheckIndex(static_cast<std::ptrdiff_t>(index), id.size());
    return id[index];
}

// The value at position `m` of an enumeration's declared values, or the index error past them.
template <class E>
E ByPosition(int32_t m) {
    // The number is a place in the declared list, not the enumerator's numeric value; the two
    // differ as soon as the values have gaps or do not start at 0.
    const auto values = platform::EnumEntries<E>();
    Quendar::Core::CheckIndex(m, values.size());
    return values[static_cast<size_t>(m)].value;
}

// Joins the parts with the size last: "icon_exp_", "class" and X56 give "icon_exp_class_56". The
// prefix brings its own separator.
std::string IconWithSize(const std::string& prefix, const std::string& name, Size size) {
    return prefix + name + "_" + ToAddress(size);
}

// Being noreturn matters to the callers: they invoke it at the end of switch cases, where
// returning would let control run into the next case.
[[noreturn]] void OutOfRange(const char* parameter) {
    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                    std::string("Specified argument was out of the range of valid values. (Parameter '") +
                        parameter + "')");
}

}  // namespace

// --- Templates, skeletons and characters ---

std::string ResourceUtils::GetGrabberPrefabAddress(int32_t id) {
    return "grabber_" + std::to_string(id);
}

// Draws from the shared random source when the row has variants, so two calls with the same id may
// give different addresses. Keep the result if the same prefab is needed again.
std::string ResourceUtils::GetGrabbableItemPrefabAddress(const Id& id) {
    const auto* row = Row(id);
    if (row && !row->variants.empty()) {
        // The drawn number indexes the variants directly, so it must stay below n; the empty test
        // above guarantees that n is at least 1.
        const auto n = static_cast<int32_t>(row->variants.size());
        return GRABBABLE_ITEM_PREFAB_ADDRESS_PREFIX +
               row->variants[static_cast<size_t>(platform::SharedRandom::Range(0, n))];
    }
    // Reached without a table, without a row, or with a row that lists no variants.
    return GRABBABLE_ITEM_PREFAB_ADDRESS_PREFIX + std::to_string(id.MainId());
}

std::string ResourceUtils::GetCharacterSkeletonAddress(const std::string& id) {
    return id + "_SkeletonData";
}

std::string ResourceUtils::GetEnemyCharacterImageAddress(const Id& id) {
    return "character_enemy_" + id.ToString();
}

// The emotion part comes before the style part, and the defaults add nothing: actor 3 with Normal
// and InSide gives "icon_avatar_N_3". Any other style appends "_outSide", whose capital letter is
// kept.
std::string ResourceUtils::GetIconAvatarAddress(int32_t actorId, ActorState::Emotion emotion,
                                                ActorState::Style style) {
    std::string address = "icon_avatar_N_" + std::to_string(actorId);
    if (emotion != ActorState::Emotion::Normal) address += "_" + LowerName(emotion);
    if (style != ActorState::Style::InSide) address += "_outSide";
    return address;
}

// --- Items, perks, curses, effects and keywords ---

std::string ResourceUtils::GetItemIconAddress(const Id& id) {
    // Unlike the prefab lookup, this takes the first variant every time, so an item's icon stays
    // the same between calls whichever prefab was drawn.
    const auto* row = Row(id);
    if (row && !row->variants.empty()) return "icon_item_" + row->variants.front();
    return "icon_item_" + std::to_string(id.MainId());
}

// A rarity without a suffix still gets a usable container here, "ctn_item_empty", where the
// WithSuffix getters return the empty text.
std::string ResourceUtils::GetRarityItemIconAddress(Rarity rarity) {
    const char* suffix = RaritySuffix(rarity);
    return std::string("ctn_item_") + (suffix ? suffix : "empty");
}

// Follows the same fallback as the item container: None gives "ctn_perk_empty".
std::string ResourceUtils::GetRarityPerkIconAddress(Rarity rarity) {
    const char* suffix = RaritySuffix(rarity);
    return std::string("ctn_perk_") + (suffix ? suffix : "empty");
}

std::string ResourceUtils::GetRarityItemDescriptionAddress(ItemDescriptionUIStyle uiStyle, Rarity rarity,
                                                           bool isCurse) {
    const bool horizontal = uiStyle == ItemDescriptionUIStyle::Horizontal;
    // The curse test comes first, so the rarity of a curse has no influence on its card.
    if (isCurse) return horizontal ? "ctn_item-descr_Curse_horizontal" : "ctn_item-descr_Curse";
    const char* suffix = RaritySuffix(rarity);
    // This fallback is one fixed card for both layouts; the horizontal ending is added only to
    // rarities that have a suffix.
    if (!suffix) return "ctn_item-descr_M";
    return std::string("ctn_item-descr_") + suffix + (horizontal ? "_horizontal" : "");
}

std::string ResourceUtils::GetPerkIconAddress(int32_t id) {
    return "icon_perk_" + std::to_string(id);
}

// A curse overrides the rarity. Otherwise only Rare, Epic and Legendary have a border, and other
// rarities give the empty text.
std::string ResourceUtils::GetBorderPerkIconAddress(Rarity rarity, bool isCurse) {
    if (isCurse) return "ctn_perk_Curse";
    switch (rarity) {
        case Rarity::Rare:
            return "ctn_perk_R";
        case Rarity::Epic:
            return "ctn_perk_E";
        case Rarity::Legendary:
            return "ctn_perk_L";
        default:
            return {};
    }
}

std::string ResourceUtils::GetIconCurseAddress(int32_t curseId) {
    return "icon_curse_" + std::to_string(curseId);
}

std::string ResourceUtils::GetIconEffectAddress(int32_t key) {
    return "icon_effect_" + std::to_string(key);
}

// Lower-casing makes the lookup independent of how the key is capitalised in its source.
std::string ResourceUtils::GetIconKeywordAddress(const std::string& key) {
    return "icon_keyword_" + Lower(key);
}

// Materials, tags and plain keywords share one prefix, so a material and a tag with the same name
// resolve to the same icon.
std::string ResourceUtils::GetIconMaterialAddress(ItemEntityMaterial material) {
    return "icon_keyword_" + LowerName(material);
}

std::string ResourceUtils::GetIconTagAddress(ItemEntityTag tag) {
    return "icon_keyword_" + LowerName(tag);
}

// Only Mythic has its own icon; every other rarity, None included, takes the "L" one.
std::string ResourceUtils::GetIconRandomAddress(Rarity rarity) {
    return rarity == Rarity::Mythic ? "icon_item-random_M" : "icon_item-random_L";
}

// The zero is a fixed part of the prefix, not padding: 7 gives "icon_spell_07" and 12 gives
// "icon_spell_012".
std::string ResourceUtils::GetIconSpellAddress(int32_t spellId) {
    return "icon_spell_0" + std::to_string(spellId);
}

// --- Stage events and dialogue ---

ResourceUtils::AddressPair ResourceUtils::GetChoiceStageEventAddress(StageEventType eventType,
                                                                     DialogueChoiceType choiceType) {
    // The event type affects the result only for Execution; the other choices have a fixed pair.
    // An empty second part means the button has no symbol.
    switch (choiceType) {
        case DialogueChoiceType::NextDay:
            return {"ctn_btn_event-opt_t1-02", "icon_btn_syb-next"};
        case DialogueChoiceType::Leave:
        case DialogueChoiceType::ExecutionText:
            return {"ctn_btn_event-opt_t2", ""};
        case DialogueChoiceType::Execution:
            return GetExecutionEventAddress(eventType);
        case DialogueChoiceType::Outcome:
            return {"ctn_btn_event-opt_t1-01", ""};
        // A reward always opens on the collector's button, whatever the event.
        case DialogueChoiceType::OpenReward:
            return GetExecutionEventAddress(StageEventType::Collector);
    }
    // Reached only by a value that none of the cases names; both parts are then empty.
    return {"", ""};
}

// Battle-like events share the "t1-03" button, and the rest use "t1-01" with a symbol that depends
// on the event. GetChoiceStageEventAddress delegates here, so a change also shows on its Execution
// and OpenReward choices.
ResourceUtils::AddressPair ResourceUtils::GetExecutionEventAddress(StageEventType eventType) {
    using T = StageEventType;
    switch (eventType) {
        case T::NormalBattle:
        case T::EliteBattle:
        case T::BossBattle:
        case T::MimicSurprise:
        case T::TrialOfTheStrong:
        case T::ThievesGang:
            return {"ctn_btn_event-opt_t1-03", "icon_btn_syb-battle"};
        case T::Campfire:
            return {"ctn_btn_event-opt_t1-01", "icon_btn_syb-campfire"};
        case T::Merchant:
        case T::Alchemist:
            return {"ctn_btn_event-opt_t1-01", "icon_btn_syb-merchant"};
        case T::Blacksmith:
            return {"ctn_btn_event-opt_t1-01", "icon_btn_syb-blacksmith"};
        case T::Collector:
        case T::CursedAltar:
        case T::SanctuaryAltar:
        case T::MysteriousTreasure:
        case T::MysteriousTreasure1:
        case T::TheCrossRoads:
            return {"ctn_btn_event-opt_t1-01", "icon_btn_syb-collector"};
        // An event not listed above keeps the common button and simply has no symbol.
        default:
            return {"ctn_btn_event-opt_t1-01", ""};
    }
}

std::string ResourceUtils::GetDialogueBackgroundAddress(FortuneType fortune) {
    switch (fortune) {
        case FortuneType::Bad:
            return "ctn_event-log_01-03";
        case FortuneType::Lucky:
            return "ctn_event-log_01-02";
        default:
            return "ctn_event-log_01-01";
    }
}

std::string ResourceUtils::GetBackgroundIllustrationStageEvent(StageEventType eventType) {
    // The second variants of an event share their base's illustration.
    switch (eventType) {
        // The parameter is a copy, so rewriting it changes the name looked up below and nothing
        // for the caller.
        case StageEventType::SanctuaryAltar1:
            eventType = StageEventType::SanctuaryAltar;
            break;
        case StageEventType::WillOfTheWisp1:
            eventType = StageEventType::WillOfTheWisp;
            break;
        case StageEventType::MysteriousTreasure1:
            eventType = StageEventType::MysteriousTreasure;
            break;
        default:
            break;
    }
    // The name keeps its capitals here, unlike the addresses built with LowerName: BossBattle
    // gives "bg_stage-event_BossBattle".
    return "bg_stage-event_" + platform::EnumName(eventType);
}

std::string ResourceUtils::GetIllustrationFrameStageEvent(FortuneType fortune) {
    return "ctn_fr_illust_" + LowerName(fortune);
}

std::string ResourceUtils::GetIconStageEventAddress(StageEventType eventType) {
    using T = StageEventType;
    // The code for every event type without a case below, so a newly added event shows this icon
    // until it gets one.
    const char* code = "10";
    switch (eventType) {
        case T::BeginRun:
            code = "00";
            break;
        case T::NormalBattle:
            code = "01";
            break;
        case T::EliteBattle:
            code = "02";
            break;
        case T::BossBattle:
            code = "03-04";
            break;
        case T::Campfire:
            code = "05";
            break;
        case T::Merchant:
            code = "06";
            break;
        case T::Blacksmith:
            code = "07";
            break;
        case T::Alchemist:
            code = "08";
            break;
        case T::Collector:
            code = "09";
            break;
        case T::MysteriousTreasure:
        // The variant is listed beside its base because the folding done for illustrations does
        // not apply here.
        case T::MysteriousTreasure1:
        case T::SpikeTrap:
        case T::HiddenStash:
        case T::PoisonGas:
        case T::AncientBracelet:
        case T::CursedCoin:
            code = "11";
            break;
        default:
            break;
    }
    return std::string("icon_event-stg_") + code;
}

// --- Equipment and rarity decorations ---

std::string ResourceUtils::GetIconEquipmentAddress(int32_t equipmentId) {
    // The id alone decides the set code, but the row is still needed for the equipment type. Id 31
    // gives "icon_e-set_03_" followed by the row's lower-case type.
    auto table = Config::Loader::Equipments::EquipmentConfig();
    if (!table) return {};
    // The indexer logs a missing row; the empty address then makes the sprite setter say so too.
    const auto* row = (*table)[equipmentId];
    if (!row) return {};
    return "icon_e-set_" + SetCode(equipmentId) + "_" + LowerName(row->type);
}

std::string ResourceUtils::GetContainerEquipmentByRarityAddress(Rarity rarity) {
    return WithSuffix("ctn_equip_", rarity);
}

std::string ResourceUtils::GetContainerEquipmentDescriptionByRarityAddress(Rarity rarity) {
    return WithSuffix("ctn_e-descr_03_", rarity);
}

// The suffix serves only as a range check, which keeps the final digit between 1 and 6: rarity
// value 0 gives "ctn_equip-descr_01-01", value 5 gives "ctn_equip-descr_01-06".
std::string ResourceUtils::GetContainerPlaceHolderTagByRarityAddress(Rarity rarity) {
    if (!RaritySuffix(rarity)) return {};
    return "ctn_equip-descr_01-0" + std::to_string(static_cast<int>(rarity) + 1);
}

// The null test must precede the concatenation, because appending a null character pointer to a
// string is undefined.
std::string ResourceUtils::GetIconEquipmentTypeAddress(EquipmentType type, Rarity rarity) {
    const char* suffix = RaritySuffix(rarity);
    if (!suffix) return {};
    return "icon_equip-tag_" + LowerName(type) + "_" + suffix;
}

std::string ResourceUtils::GetContainerEquipmentTagAddress(Rarity rarity) {
    return WithSuffix("ctn_equip-tag_", rarity);
}

std::string ResourceUtils::GetContainerEquipmentLabelRarity(Rarity rarity) {
    switch (rarity) {
        case Rarity::Uncommon:
            return "ctn_e-descr_05-02";
        case Rarity::Rare:
            return "ctn_e-descr_05-03";
        case Rarity::Epic:
            return "ctn_e-descr_05-04";
        // Takes in every rarity without a label of its own above, None included.
        default:
            return "ctn_e-descr_05-01";
    }
}

std::string ResourceUtils::GetIconEquipmentSymbolAddress(EquipmentType type) {
    return "icon_equip-syb_" + LowerName(type);
}

std::string ResourceUtils::GetIconEquipmentDropdownAddress(EquipmentType type, bool isOn) {
    return "icon_dropdown_" + LowerName(type) + (isOn ? "_on" : "_off");
}

std::string ResourceUtils::GetIconRarityAddress(Rarity rarity) {
    return WithSuffix("icon_rarity_", rarity);
}

// Rare to Mythic have their own locks, numbered from 01; the remaining rarities share "02-05".
std::string ResourceUtils::GetIconLockRarityAddress(Rarity rarity) {
    switch (rarity) {
        case Rarity::Rare:
            return "icon_lock_02-01";
        case Rarity::Epic:
            return "icon_lock_02-02";
        case Rarity::Legendary:
            return "icon_lock_02-03";
        case Rarity::Mythic:
            return "icon_lock_02-04";
        default:
            return "icon_lock_02-05";
    }
}

// Numbered like the placeholder tag, rarity value plus one, so value 0 ends in "Style_01". The
// prefix is wrapped in std::string because two character pointers cannot be added.
std::string ResourceUtils::GetMaterialOutlineByRarityAddress(Rarity rarity) {
    if (!RaritySuffix(rarity)) return {};
    return std::string(NOTOSANS_BOLD_OUTLINE_STYLE) + "0" + std::to_string(static_cast<int>(rarity) + 1);
}

// --- Talent tree, chapters, shop and HUD ---

std::string ResourceUtils::GetIconTalentCoreAddress(StatType stat) {
    switch (stat) {
        case StatType::MaxHealth:
            return "icon_talent_core_04";
        case StatType::Defense:
            return "icon_talent_core_02";
        case StatType::HealAmplify:
            return "icon_talent_core_01";
        case StatType::Attack:
            return "icon_talent_core_03";
        // Only the four stats above have a core icon; callers must expect the empty text for
        // others.
        default:
            return {};
    }
}

std::string ResourceUtils::GetNumberBorderTalentTreeAddress(LockState lockState) {
    // With no default case, the compiler can warn when a new lock state is left out.
    switch (lockState) {
        case LockState::Locked:
            return "ctn_gen_22-01";
        case LockState::CanBeUnlocked:
        case LockState::Unlocked:
            return "ctn_gen_22-02";
    }
    // Reached only by a number cast to LockState that matches no case. It is written out instead
    // of calling OutOfRange because the message also reports the actual value.
    platform::Throw(platform::ExceptionKind::ArgumentOutOfRange,
                    "Specified argument was out of the range of valid values. (Parameter 'lockState')\n"
                    "Actual value was " +
                        std::to_string(static_cast<int>(lockState)) + ".");
}

std::string ResourceUtils::GetBackgroundTooltipTalentTreeAddress(bool isStat) {
    return isStat ? "ctn_gen_21-02" : "ctn_gen_21-01";
}

// Volcano chapters are refused even though they have an icon and a background: with the cycle
// above these are 7, 11, 20, 24, 33 and 37.
Result<std::string> ResourceUtils::GetSkinSkeletonIconChapter(int32_t chapterId) {
    Theme theme{};
    // ThemeOf has to run first, since it fills `theme`; the short-circuit keeps the default value
    // from being tested for an invalid id.
    if (!ThemeOf(chapterId, theme) || theme == Theme::Volcano)
        return Result<std::string>::Err("Skin not found.");
    return Result<std::string>::Ok(kThemeName[static_cast<size_t>(theme)]);
}

// An id outside 0 to 39 does not give the empty text: 40 yields "icon_chapter_Icon chapter 40 not
// found."
std::string ResourceUtils::GetIconChapterAddress(int32_t chapterId) {
    Theme theme{};
    if (!ThemeOf(chapterId, theme)) return "icon_chapter_" + ChapterNotFound(chapterId);
    return std::string("icon_chapter_") + kThemeName[static_cast<size_t>(theme)];
}

// Uses the theme's number where the icon uses its name: chapter 7 is Volcano, so the background is
// "bg_chapter_4" and the icon "icon_chapter_Volcano".
std::string ResourceUtils::GetBackgroundChapterAddress(int32_t chapterId) {
    Theme theme{};
    if (!ThemeOf(chapterId, theme)) return "bg_chapter_" + ChapterNotFound(chapterId);
    return "bg_chapter_" + std::to_string(static_cast<int>(theme));
}

std::string ResourceUtils::GetPrivilegeCardFrontAddress(int32_t packId) {
    return "icon_shop_pc0" + std::to_string(packId) + "_front";
}

std::string ResourceUtils::GetPrivilegeCardBackAddress(int32_t packId) {
    return "icon_shop_pc0" + std::to_string(packId) + "_back";
}

std::string ResourceUtils::GetIconChestWithType(ChestType type) {
    switch (type) {
        case ChestType::Limited:
            return "icon_chest_06";
        case ChestType::Legendary:
            return "icon_chest_05";
        case ChestType::Gold:
            return "icon_chest_04";
        case ChestType::Silver:
            return "icon_chest_03";
        default:
            // Chest types without a number use their enumerator name with its capitals kept.
            return "icon_chest_" + platform::EnumName(type);
    }
}

// Icons exist for 1 to 3 only, so the index counts from 1; 0 and 4 both give the empty text.
std::string ResourceUtils::GetButtonSpeedIcon(int32_t index) {
    if (index < 1 || index > 3) return {};
    return "icon_btn_spdx" + std::to_string(index);
}

// --- Text materials ---

platform::Task<> ResourceUtils::SetMaterialAsync(platform::Text* text, std::string resourcePath,
                                                 platform::CancellationToken) {
    // The try block spans the load, the wait and the assignment, so a null text is reported with
    // the same line as a failed load and nothing thrown there leaves the task.
    try {
        // The handle is dropped unreleased: the preset stays loaded for the process.
        auto handle = platform::Assets::LoadAsync<platform::FontMaterial>(resourcePath);
        // The coroutine may suspend here, so the caller must keep the text object alive until the
        // task ends. The path is a by-value parameter for the same reason: it lives in the
        // coroutine and can still be logged afterwards.
        auto material = co_await handle;
        if (!text) platform::Throw(platform::ExceptionKind::NullReference, "The text is null.");
        text->SetFontSharedMaterial(std::move(material));
    } catch (...) {
        platform::Console::Error("Material not found: " + resourcePath);
    }
}

// Hands the material back instead of applying it. A failed load is logged and gives a null
// pointer, so the caller must test the result.
platform::Task<std::shared_ptr<const platform::FontMaterial>> ResourceUtils::GetMaterialAsync(
    std::string resourcePath, platform::CancellationToken) {
    std::shared_ptr<const platform::FontMaterial> material;
    try {
        auto handle = platform::Assets::LoadAsync<platform::FontMaterial>(resourcePath);
        // Awaited inside the try block so that a load error is raised where the handler can turn
        // it into null.
        material = co_await handle;
    } catch (...) {
        platform::Console::Error("Material not found: " + resourcePath);
        material = nullptr;
    }
    co_return material;
}

// --- Resource icons ---

std::string ResourceUtils::Economy::GetIconCurrencyAddress(RL::CurrencyType currencyType, Size size) {
    return IconWithSize("icon_ccy_", LowerName(currencyType), size);
}

// Shares its prefix with GetIconCurrencyAddress, so enumerators of the two currency types with the
// same name lead to one icon.
std::string ResourceUtils::Economy::GetIconGameCurrencyAddress(CurrencyType currencyType, Size size) {
    return IconWithSize("icon_ccy_", LowerName(currencyType), size);
}

// The prefix names no kind of asset, so the stamina type's own name has to tell this icon apart
// from others.
std::string ResourceUtils::Economy::GetIconStaminaAddress(RL::StaminaType type, Size size) {
    return IconWithSize("icon_", LowerName(type), size);
}

std::string ResourceUtils::Economy::GetIconExperienceAddress(RL::ExperienceType type, Size size) {
    return IconWithSize("icon_exp_", LowerName(type), size);
}

std::string ResourceUtils::Economy::GetIconClassExperienceAddress(RL::ExperienceType type, RL::ClassExpType,
                                                                  Size size) {
    return IconWithSize("icon_exp_", LowerName(type), size);
}

std::string ResourceUtils::Economy::GetIconEquipmentShardAddress(EquipmentType type, Size size) {
    return IconWithSize("icon_shard-", LowerName(type), size);
}

std::string ResourceUtils::Economy::GetIconStandardChestKey(RL::StandardChestsType type, Size size) {
    return IconWithSize("icon_gacha_K-", LowerName(type), size);
}

// Standard and limited keys share the prefix as well; only the chest's name separates them.
std::string ResourceUtils::Economy::GetIconLimitedChestKey(RL::LimitedChestsType type, Size size) {
    return IconWithSize("icon_gacha_K-", LowerName(type), size);
}

std::string ResourceUtils::Economy::GetIconCacheAddress(RL::CacheType type, Size size) {
    return IconWithSize("icon_cache-", LowerName(type), size);
}

std::string ResourceUtils::Economy::GetIconChallengeTokenAddress(Size size) {
    return "icon_challengeToken_" + ToAddress(size);
}

std::string ResourceUtils::Economy::GetIconConsumableAddress() {
    platform::Console::Error("not implemented yet");
    return "icon_consumable_address";
}

// Reads the id as a path: the first integer picks an entry of the resource type's enumeration, and
// for some types the second and third refine it. The chosen builder then forms the address.
std::string ResourceUtils::Economy::GetIconEconomy(const Resource& resource, Size size) {
    const Id& id = resource.id;
    const int32_t m = id.MainId();
    switch (resource.type) {
        case ResourceType::Currency:
            return GetIconCurrencyAddress(ByPosition<RL::CurrencyType>(m), size);
        case ResourceType::Stamina:
            return GetIconStaminaAddress(ByPosition<RL::StaminaType>(m), size);
        case ResourceType::Experience: {
            const auto type = ByPosition<RL::ExperienceType>(m);
            // The second integer is read before the builder runs, so a class experience id holding
            // only its main id raises the index error even though the class leaves the address
            // unchanged.
            if (type == RL::ExperienceType::Class)
                return GetIconClassExperienceAddress(type, static_cast<RL::ClassExpType>(IntAt(id, 1)), size);
            return GetIconExperienceAddress(type, size);
        }
        case ResourceType::Progression: {
            if (ByPosition<RL::ProgressionType>(m) != RL::ProgressionType::EquipEnhanceMaterials)
                OutOfRange("type");
            // The second integer is taken as the enumerator's numeric value, not as a position in
            // the declared list as the main id is.
            return GetIconEquipmentShardAddress(static_cast<EquipmentType>(IntAt(id, 1)), size);
        }
        case ResourceType::Gacha: {
            if (ByPosition<RL::GachaType>(m) != RL::GachaType::EquipmentChestKey) OutOfRange("type");
            // A chest key needs three integers: the main id for the gacha kind, the second for the
            // key type and the third for the chest. The third is read only once the key type is
            // known.
            const auto keyType = static_cast<RL::EquipmentChestKeyType>(static_cast<uint8_t>(IntAt(id, 1)));
            switch (keyType) {
                case RL::EquipmentChestKeyType::Standard:
                    return GetIconStandardChestKey(static_cast<RL::StandardChestsType>(IntAt(id, 2)), size);
                case RL::EquipmentChestKeyType::Limited:
                    return GetIconLimitedChestKey(static_cast<RL::LimitedChestsType>(IntAt(id, 2)), size);
            }
            // Takes key types that are neither Standard nor Limited. It throws, so control does
            // not continue into the Cache case.
            OutOfRange("keyType");
        }
        case ResourceType::Cache:
            return GetIconCacheAddress(ByPosition<RL::CacheType>(m), size);
        case ResourceType::Equipment:
            // The main id is the equipment id itself here, not a position, and the size has no
            // effect because equipment icons carry no size suffix.
            return ResourceUtils::GetIconEquipmentAddress(m);
        case ResourceType::GameCurrency:
            return GetIconGameCurrencyAddress(ByPosition<CurrencyType>(m), size);
        // These types are recognised but have no icon here, so the log line can name them; the
        // default below cannot rely on a known name. Both return the empty text.
        case ResourceType::Consumable:
        case ResourceType::Stat:
        case ResourceType::ItemWithConfigId:
        case ResourceType::ItemWithGuid:
        case ResourceType::ItemFromRarity:
            platform::Console::Error("Type " + platform::EnumName(resource.type) + " not supported");
            return {};
        default:
            platform::Console::Error("Type not supported");
            return {};
    }
}

// A resource whose rarity comes out as None gets the empty text, since the frame needs a rarity
// suffix. Errors raised while finding the rarity pass through to the caller.
std::string ResourceUtils::Economy::GetBackgroundIconEconomy(const Resource& resource) {
    return ResourceUtils::GetContainerEquipmentByRarityAddress(GetRarity(resource));
}

// Takes over the given function and affects every later GetRarity call. An empty function counts
// as no rule.
void ResourceUtils::Economy::SetRarityRule(RarityRule rule) {
    rarityRule_ = std::move(rule);
}

// The test is needed because calling an empty std::function throws std::bad_function_call.
Rarity ResourceUtils::Economy::GetRarity(const Resource& resource) {
    return rarityRule_ ? rarityRule_(resource) : StandInRarity(resource);
}

// Works from the resource type and the integers of its id, without reading any config table.
Rarity ResourceUtils::Economy::StandInRarity(const Resource& resource) {
    const Id& id = resource.id;
    switch (resource.type) {
        case ResourceType::Currency: {
            const int32_t m = id.MainId();
            // Main id 0 is Uncommon, 1 is Legendary, and any other number falls back to Common
            // without a range check.
            return m == 0 ? Rarity::Uncommon : m == 1 ? Rarity::Legendary : Rarity::Common;
        }
        case ResourceType::Experience: {
            const int32_t m = id.MainId();
            return m == 0 || m == 2 ? Rarity::Uncommon : Rarity::Common;
        }
        case ResourceType::Progression:
            return id.MainId() == 0 ? Rarity::Uncommon : Rarity::Common;
        case ResourceType::Gacha: {
            // Both integers are read before any test, so a gacha id needs at least three integers
            // whatever its key type.
            const int32_t key = IntAt(id, 1), chest = IntAt(id, 2);
            if (key == 1 && chest == 0) return Rarity::Legendary;
            // The three standard chests map to consecutive rarities: chest 0 gives value 2, Rare,
            // and chest 2 gives value 4, Legendary.
            if (key == 0 && chest >= 0 && chest <= 2) return static_cast<Rarity>(chest + 2);
            // Every other pair ends here, for example a limited key with chest 1.
            OutOfRange("resource");
        }
        case ResourceType::Equipment: {
            // The equipment rarity's main grade: its sub-grades share their grade's frame.
            using ER = RL::EquipmentRarity;
            // For equipment the second integer holds the grade, while the main id names the piece,
            // so an id without a grade raises the index error.
            const auto grade = static_cast<ER>(IntAt(id, 1));
            switch (grade) {
                case ER::Common:
                    return Rarity::Common;
                case ER::Uncommon:
                    return Rarity::Uncommon;
                case ER::Rare:
                    return Rarity::Rare;
                case ER::Epic:
                case ER::Epic1:
                case ER::Epic2:
                    return Rarity::Epic;
                case ER::Legendary:
                case ER::Legendary1:
                case ER::Legendary2:
                case ER::Legendary3:
                    return Rarity::Legendary;
                case ER::Mythic:
                case ER::Mythic1:
                case ER::Mythic2:
                case ER::Mythic3:
                case ER::Mythic4:
                    return Rarity::Mythic;
                // An unknown grade is not an error: it becomes None, which leaves the resource
                // without a frame.
                default:
                    return Rarity::None;
            }
        }
        default:
            // Resource types without a rule of their own are Common, so they still get a frame.
            return Rarity::Common;
    }
}

}  // namespace Game
