#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "config/tables/meta/equipment_chest_gacha_config.h"
#include "config/types/actor_state.h"
#include "config/types/currency_type.h"
#include "config/types/dialogue_choice_type.h"
#include "config/types/equipment_types.h"
#include "config/types/item_entity_types.h"
#include "config/types/meta_resource_kinds.h"
#include "config/types/rarity.h"
#include "config/types/stage_event_type.h"
#include "config/types/stat_type.h"
#include "config/values/id.h"
#include "config/values/lock_state.h"
#include "config/values/resource.h"
#include "core/result.h"
#include "kit/addresses/icon_size.h"
#include "platform/enums/enum.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace platform {
class Text;
struct FontMaterial;
}  // namespace platform

namespace Game {

// The two layouts of an item description card.
enum class ItemDescriptionUIStyle : int32_t { Vertical = 0, Horizontal = 1 };
ENUM_NAMES(ItemDescriptionUIStyle, Vertical, Horizontal)

// Every asset address of the game, formed by rule: a prefix naming the kind of asset, then an
// id, a lower-case enumeration name, a rarity suffix, a size suffix or a code from a fixed table.
// An address the rule has no entry for is the empty text unless a rule names its fallback.
class ResourceUtils {
public:
    ResourceUtils() = delete;

    using DialogueChoiceType = Gameplay::StageEvents::DialogueChoiceType;
    using EquipmentType = RetentionLayer::EquipmentType;
    using ChestType = Config::ChestType;
    // (button background, symbol)
    using AddressPair = std::pair<std::string, std::string>;

    static constexpr const char* ENEMY_PREFAB_ADDRESS = "enemy_prefab";
    static constexpr const char* GRABBABLE_ITEM_PREFAB_ADDRESS_PREFIX = "grabbabble_item_";
    static constexpr const char* NOTOSANS_BOLD_OUTLINE_STYLE = "NotoSans-Bold - Style_";

    // Templates, skeletons and characters.
    static std::string GetGrabberPrefabAddress(int32_t id);
    // One of the row's variants at random, or the main id when it has none (or no row).
    static std::string GetGrabbableItemPrefabAddress(const Id& id);
    static std::string GetCharacterSkeletonAddress(const std::string& id);
    static std::string GetEnemyCharacterImageAddress(const Id& id);
    static std::string GetIconAvatarAddress(int32_t actorId, ActorState::Emotion emotion,
                                            ActorState::Style style);

    // Items, perks, curses, effects and keywords.
    // The row's first variant, or the main id.
    static std::string GetItemIconAddress(const Id& id);
    static std::string GetRarityItemIconAddress(Rarity rarity);
    static std::string GetRarityPerkIconAddress(Rarity rarity);
    static std::string GetRarityItemDescriptionAddress(ItemDescriptionUIStyle uiStyle, Rarity rarity,
                                                       bool isCurse);
    static std::string GetPerkIconAddress(int32_t id);
    static std::string GetBorderPerkIconAddress(Rarity rarity, bool isCurse);
    static std::string GetIconCurseAddress(int32_t curseId);
    static std::string GetIconEffectAddress(int32_t key);
    static std::string GetIconKeywordAddress(const std::string& key);
    static std::string GetIconMaterialAddress(ItemEntityMaterial material);
    static std::string GetIconTagAddress(ItemEntityTag tag);
    static std::string GetIconRandomAddress(Rarity rarity);
    static std::string GetIconSpellAddress(int32_t spellId);

    // Stage events and dialogue.
    static AddressPair GetChoiceStageEventAddress(StageEventType eventType, DialogueChoiceType choiceType);
    static AddressPair GetExecutionEventAddress(StageEventType eventType);
    static std::string GetDialogueBackgroundAddress(FortuneType fortune);
    static std::string GetBackgroundIllustrationStageEvent(StageEventType eventType);
    static std::string GetIllustrationFrameStageEvent(FortuneType fortune);
    static std::string GetIconStageEventAddress(StageEventType eventType);

    // Equipment and rarity decorations.
    // The equipment's row is read from the equipment table; without one the table logs its
    // line and the address is empty.
    static std::string GetIconEquipmentAddress(int32_t equipmentId);
    static std::string GetContainerEquipmentByRarityAddress(Rarity rarity);
    static std::string GetContainerEquipmentDescriptionByRarityAddress(Rarity rarity);
    static std::string GetContainerPlaceHolderTagByRarityAddress(Rarity rarity);
    static std::string GetIconEquipmentTypeAddress(EquipmentType type, Rarity rarity);
    static std::string GetContainerEquipmentTagAddress(Rarity rarity);
    static std::string GetContainerEquipmentLabelRarity(Rarity rarity);
    static std::string GetIconEquipmentSymbolAddress(EquipmentType type);
    static std::string GetIconEquipmentDropdownAddress(EquipmentType type, bool isOn);
    static std::string GetIconRarityAddress(Rarity rarity);
    static std::string GetIconLockRarityAddress(Rarity rarity);
    static std::string GetMaterialOutlineByRarityAddress(Rarity rarity);

    // Talent tree, chapters, shop and HUD.
    static std::string GetIconTalentCoreAddress(StatType stat);
    // A value outside LockState raises an argument-out-of-range error naming "lockState".
    static std::string GetNumberBorderTalentTreeAddress(LockState lockState);
    static std::string GetBackgroundTooltipTalentTreeAddress(bool isStat);
    // The theme's skin; "Skin not found." for the Volcano chapters and ids outside 0 to 39.
    static Quendar::Core::Result<std::string> GetSkinSkeletonIconChapter(int32_t chapterId);
    static std::string GetIconChapterAddress(int32_t chapterId);
    static std::string GetBackgroundChapterAddress(int32_t chapterId);
    static std::string GetPrivilegeCardFrontAddress(int32_t packId);
    static std::string GetPrivilegeCardBackAddress(int32_t packId);
    static std::string GetIconChestWithType(ChestType type);
    static std::string GetButtonSpeedIcon(int32_t index);

    // Text materials: a font-material preset loaded straight by address, its handle never
    // released. A failed load logs "Material not found: " + the address; neither fails its task.
    static platform::Task<> SetMaterialAsync(platform::Text* text, std::string resourcePath,
                                             platform::CancellationToken token = {});
    static platform::Task<std::shared_ptr<const platform::FontMaterial>> GetMaterialAsync(
        std::string resourcePath, platform::CancellationToken token = {});

    // Resource icons in two sizes.
    class Economy {
    public:
        Economy() = delete;

        using RarityRule = std::function<Rarity(const Resource&)>;

        static std::string GetIconCurrencyAddress(RetentionLayer::CurrencyType currencyType, Size size);
        static std::string GetIconGameCurrencyAddress(CurrencyType currencyType, Size size);
        static std::string GetIconStaminaAddress(RetentionLayer::StaminaType type, Size size);
        static std::string GetIconExperienceAddress(RetentionLayer::ExperienceType type, Size size);
        // The class does not enter the address.
        static std::string GetIconClassExperienceAddress(RetentionLayer::ExperienceType type,
                                                         RetentionLayer::ClassExpType classType, Size size);
        static std::string GetIconEquipmentShardAddress(EquipmentType type, Size size);
        static std::string GetIconStandardChestKey(RetentionLayer::StandardChestsType type, Size size);
        static std::string GetIconLimitedChestKey(RetentionLayer::LimitedChestsType type, Size size);
        static std::string GetIconCacheAddress(RetentionLayer::CacheType type, Size size);
        static std::string GetIconChallengeTokenAddress(Size size);
        static std::string GetIconConsumableAddress();
        // The icon of any resource. A main id past its type's list, or an id too short for the
        // integers read, raises the index error; an unexpected progression, gacha or key type an
        // argument-out-of-range error.
        static std::string GetIconEconomy(const Resource& resource, Size size);
        // The rarity frame of the resource's display rarity.
        static std::string GetBackgroundIconEconomy(const Resource& resource);

        // The display rarity of a resource. Its owner (the meta economy) sits above the kit and
        // installs its rule; until then the stand-in applies the same table. Null restores it.
        static void SetRarityRule(RarityRule rule);
        static Rarity GetRarity(const Resource& resource);
        static Rarity StandInRarity(const Resource& resource);

    private:
        inline static RarityRule rarityRule_;
    };
};

}  // namespace Game
