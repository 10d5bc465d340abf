/*
 * Ties the privilege card classes to their keys in the layouts, and checks that the card table
 * fits the cards of the popup. CheckPrivilegeCardContent fetches the loaded table, builds the
 * popup's layout and hands both to CheckPrivilegeCardTable, which pairs rows with cards by
 * position. Building the layout needs the readers, so RegisterPrivilegeCardsLayoutReaders has to
 * run first. Problems come back as text, and an empty list means that none was found.
 */
#include "meta_ui/rewards/privilege_cards/privilege_cards_layout_readers.h"

#include <exception>
#include <string>

#include "config/loader/loader.h"
#include "config/loader/path.h"
#include "config/tables/meta/privilege_card_config.h"
#include "meta/time/timer_countdown.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_elements.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_popup.h"
#include "meta_ui/rewards/privilege_cards/privilege_card_purchase_motion_popup.h"
#include "platform/layout/layout_fields.h"
#include "platform/layout/layout_loader.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "widgets/base_lock_element.h"
#include "widgets/button_general.h"
#include "widgets/economy_element.h"

namespace Game::Frontend::UI::Popup {

// Used both to build the layout and to start the messages about it.
inline constexpr const char* kPrivilegeCardPopupAddress = "layouts/popups/privilege_card_popup";

// Each entry pairs a member with its key in the layout. Members written bare further down, such as
// privilegeTexts, have no separate key and no Required mark. The two macros below hold the entries
// that several cards share, so a field added there reaches each card that uses them; they are
// undefined once the cards are listed.
LAYOUT_FIELDS(PrivilegeText, (text, "text", platform::Required),
              (claimedElement, "claimedElement", platform::Required),
              (goldElement, "goldElement", platform::Required))

#define PRIVILEGE_CARD_BASE_FIELDS                                                                        \
    (rectContent, "rectContent", platform::Required), (alphaContent, "alphaContent", platform::Required), \
        (btnBuy, "btnBuy", platform::Required)
#define PRIVILEGE_CARD_PREMIUM_FIELDS                                                                 \
    PRIVILEGE_CARD_BASE_FIELDS, privilegeTexts, instantRewards, dailyRewards,                         \
        (goSoldout, "goSoldout", platform::Required), (textActive, "textActive", platform::Required), \
        (recrIconCard, "recrIconCard", platform::Required)

LAYOUT_FIELDS(FreeCardElement, PRIVILEGE_CARD_BASE_FIELDS,
              (economyElement, "economyElement", platform::Required), (noti, "noti", platform::Required),
              (timerCountdown, "timerCountdown", platform::Required))
LAYOUT_FIELDS(PremiumCardElement, PRIVILEGE_CARD_PREMIUM_FIELDS)
LAYOUT_FIELDS(MonthlyCardElement, PRIVILEGE_CARD_PREMIUM_FIELDS,
              (timerElement, "timerElement", platform::Required),
              (textTimer, "textTimer", platform::Required))

#undef PRIVILEGE_CARD_PREMIUM_FIELDS
#undef PRIVILEGE_CARD_BASE_FIELDS

LAYOUT_FIELDS(PrivilegeCardPopup, (scrollRect, "scrollRect", platform::Required), basePrivilegeCardElements,
              (buttonClose, "buttonClose", platform::Required),
              (buttonHide, "buttonHide", platform::Required))

LAYOUT_FIELDS(PrivilegeCardPurchaseMotionPopup, (rectCard, "rectCard", platform::Required),
              (imageIconCard, "imageIconCard", platform::Required),
              (uiEffectCard, "uiEffectCard", platform::Required),
              (imageGlow, "imageGlow", platform::Required), (imageLine, "imageLine", platform::Required),
              (particleExplosion, "particleExplosion", platform::Required),
              (btnClose, "btnClose", platform::Required))

void RegisterPrivilegeCardsLayoutReaders() {
    // A class needs both its field list above and a place in this call.
    platform::RegisterLayoutReaders<PrivilegeText, FreeCardElement, PremiumCardElement, MonthlyCardElement,
                                    PrivilegeCardPopup, PrivilegeCardPurchaseMotionPopup>();
}

// Goes through the whole table and collects each mismatch instead of stopping at the first, so one
// run can report several rows.
std::vector<std::string> CheckPrivilegeCardTable(const Config::PrivilegeCardConfig& table,
                                                 const PrivilegeCardPopup& popup) {
    using Type = PrivilegeCardPopup::PrivilegeType;
    std::vector<std::string> faults;
    const std::string at = std::string(Config::Path::PRIVILEGE_CARD) + ": ";
    // Counts rows, so that the first row meets the first card. The order of the table's records
    // therefore has to follow the order of the popup's cards.
    size_t i = 0;
    for (const auto& row : table.Records().Values()) {
        const std::string where = at + row.productKey + ": ";
        // Stands before the position check, so it also covers rows that have no card.
        if (row.isFree && row.dailyRewards.empty())
            faults.push_back(where + "a free card needs a daily reward to show");
        // Rows beyond the last card are not a fault. With three cards, a fourth row gets the daily
        // reward check above and nothing more.
        if (i >= popup.basePrivilegeCardElements.size()) {
            ++i;
            continue;
        }
        const BasePrivilegeCardElement* element = popup.basePrivilegeCardElements[i];
        // Messages count rows from 1, while i counts from 0.
        const std::string place = "row " + std::to_string(i + 1);
        const Type type = element->Type();
        // Comparing the two booleans catches both mistakes: a free row on a paid card and a paid
        // row on the free card. A paid row passes on either kind of paid card.
        if (row.isFree != (type == Type::Daily))
            faults.push_back(where + place + " is shown by the " +
                             (type == Type::Daily    ? "free card"
                              : type == Type::AdFree ? "premium card"
                                                     : "monthly card") +
                             (row.isFree ? ", but the row is free" : ", but the row is not free"));
        // Gold and plain privileges share the same lines: 2 gold and 3 plain keys need at least 5
        // privilegeTexts. Spare lines are accepted.
        if (const auto* premium = dynamic_cast<const PremiumCardElement*>(element)) {
            const size_t keys = row.goldPrivileges.size() + row.privileges.size();
            if (keys > premium->privilegeTexts.size())
                faults.push_back(where + std::to_string(keys) + " privilege keys, but its card has " +
                                 std::to_string(premium->privilegeTexts.size()) + " lines");
        }
        ++i;
    }
    return faults;
}

// Builds a copy of the popup just for the check and destroys it before returning.
std::vector<std::string> CheckPrivilegeCardContent() {
    const auto table = Config::Loader::PrivilegeCardConfig();
    // Without a table there is nothing to compare, so the layout is not built at all.
    if (!table) return {std::string(Config::Path::PRIVILEGE_CARD) + ": not loaded"};
    platform::GameObject* root = nullptr;
    try {
        // A layout that fails to build becomes the single message returned. root is still null
        // then, so there is nothing to destroy.
        root = platform::LayoutLoader::Instantiate(kPrivilegeCardPopupAddress);
    } catch (const std::exception& e) {
        return {std::string(kPrivilegeCardPopupAddress) + ": " + e.what()};
    }
    std::vector<std::string> faults;
    // A null root and a root without the popup component end in the same message.
    if (auto* popup = root ? root->GetComponent<PrivilegeCardPopup>() : nullptr)
        faults = CheckPrivilegeCardTable(*table, *popup);
    else
        faults.push_back(std::string(kPrivilegeCardPopupAddress) + ": no PrivilegeCardPopup");
    // Destroyed only after the check, which reads the popup's cards. The faults are plain strings
    // and outlive it.
    if (root) platform::GameObject::Destroy(root);
    return faults;
}

}  // namespace Game::Frontend::UI::Popup
