/*
 * Checks the card table against the cards of the popup's layout. Each case joins a header and
 * three rows into a table, puts it in use and compares the whole list of faults, so their wording
 * and their order both count. An empty list means that the table fits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meta_ui/rewards/privilege_cards/privilege_cards_layout_readers.h"
#include "meta_ui/rewards/privilege_cards/testing/privilege_cards_fixture.h"

namespace Game::Frontend::UI::Popup {
namespace {

using PrivilegeCardContentTest = Testing::PrivilegeCardsFixture;

constexpr const char* kHeader =
    "productKey,isFree,goldPrivileges,privileges,instantRewards,dailyRewards,privilegeTypes,duration,"
    "cardVisualId\n";
// Nothing between two commas leaves that column empty: this row has a daily reward but no gold
// privileges, instant rewards or privilege type.
constexpr const char* kFreeRow = "card_free_daily,true,,privilege-daily-gift,,0~1~10,,0,0\n";
constexpr const char* kAdFreeRow =
    "priviledge_card_ad_free,false,privilege-ad-free,,0~1~300,0~1~20,AdFree,0,1\n";
constexpr const char* kMonthlyRow =
    "priviledge_card_monthly,false,,privilege-skip-idle,0~1~300,0~1~100,SkipIdle,30,2\n";

// The table against the shipped layout's cards (free, premium, monthly; six lines each).
TEST_F(PrivilegeCardContentTest, TheCardTableMustFitThePopupsCards) {
    struct Case {
        const char* name;
        std::string rows;
        std::vector<std::string> faults;
    };
    const std::string path = "Configuration/PrivilegeCard: ";
    // Faults name rows counted from 1 and come in row order. The last case puts two keys in the
    // gold column and five in the normal one; they share the same lines, so 2 + 5 = 7 is more than
    // the card's 6.
    const Case cases[] = {
        {"the shipped order", std::string(kFreeRow) + kAdFreeRow + kMonthlyRow, {}},
        {"a free row without a daily reward",
         std::string("card_free_daily,true,,privilege-daily-gift,,,,0,0\n") + kAdFreeRow + kMonthlyRow,
         {path + "card_free_daily: a free card needs a daily reward to show"}},
        {"kinds swapped",
         std::string("card_free_daily,false,,privilege-daily-gift,,0~1~10,,0,0\n") +
             "priviledge_card_ad_free,true,privilege-ad-free,,0~1~300,0~1~20,AdFree,0,1\n" + kMonthlyRow,
         {path + "card_free_daily: row 1 is shown by the free card, but the row is not free",
          path + "priviledge_card_ad_free: row 2 is shown by the premium card, but the row is free"}},
        {"more keys than lines",
         std::string(kFreeRow) + "priviledge_card_ad_free,false,a;b,c;d;e;f;g,0~1~300,0~1~20,AdFree,0,1\n" +
             kMonthlyRow,
         {path + "priviledge_card_ad_free: 7 privilege keys, but its card has 6 lines"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseCardTable(std::string(kHeader) + c.rows);
        EXPECT_EQ(CheckPrivilegeCardContent(), c.faults);
        Step();
    }
}

}  // namespace
}  // namespace Game::Frontend::UI::Popup
