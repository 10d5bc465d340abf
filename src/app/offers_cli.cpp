/*
 * Prints the player's mail, or the shop adverts, chapter packs and privilege cards, as plain
 * console lines. Each command reads its options, then hands its printing to one shared runner,
 * which starts the meta game, runs the requested frames, prints and quits. The printers take their
 * state from the meta APIs and the config tables, so they run after the start-up and before the
 * quit path. A failed start-up decides the exit code; otherwise the final save does.
 */
#include "app/offers_cli.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/meta_start.h"
#include "app/save_store_startup.h"
#include "config/loader/loader.h"
#include "config/tables/meta/chapter_pack_config.h"
#include "config/tables/meta/privilege_card_config.h"
#include "meta/mailbox/mails_api.h"
#include "meta/offers/chapter_packs_api.h"
#include "meta/offers/privilege_cards_api.h"
#include "meta/offers/shops_api.h"
#include "meta/time/timer.h"
#include "platform/enums/enum.h"
#include "platform/frame_loop.h"

namespace Game::App {
namespace {

namespace RL = RetentionLayer;
using Quendar::Core::TickSpan;

// Writes each resource as type~id and amount, with a comma before each but the first: one Currency
// of id 1 and amount 10 gives "[Currency~1 10]", an empty list "[]".
std::string Goods(const std::vector<Resource>& resources) {
    std::string goods;
    for (const auto& r : resources)
        goods += (goods.empty() ? "" : ", ") + std::string(platform::EnumName(r.type)) + "~" +
                 r.id.ToString() + " " + std::to_string(r.amount);
    return "[" + goods + "]";
}

// Days, then hours, minutes and seconds; a minus sign once past.
std::string Left(TickSpan span) {
    const bool past = span < TickSpan::zero();
    // The sign comes off before the division, or each field would carry its own minus. The cast
    // drops part seconds, so half a second past prints "-0d 00:00:00".
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(past ? -span : span).count();
    const auto days = seconds / 86400;
    seconds %= 86400;
    char text[64];
    // For 90061 seconds: 1 day leaves 3661, which prints as "1d 01:01:01". The casts match %lld
    // whatever integer type the count has.
    std::snprintf(text, sizeof text, "%s%lldd %02lld:%02lld:%02lld", past ? "-" : "",
                  static_cast<long long>(days), static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

const char* YesNo(bool value) {
    return value ? "yes" : "no";
}

void PrintMails() {
    // One reading of the clock serves the whole list, so the times left can be compared between
    // mails.
    const auto now = RL::Timers::Timer::Instance().Now();
    for (const auto& mail : RL::Mails::API::GetAllMails()) {
        if (!mail) continue;
        std::cout << "mail " << mail->id << ": " << mail->title << " from " << mail->sender << " "
                  << Goods(mail->resources) << " read " << YesNo(mail->Is(RL::Mails::Mail::States::Read))
                  << ", claimed " << YesNo(mail->Is(RL::Mails::Mail::States::Claimed)) << ", "
                  << Left(mail->GetRemainingTime(now)) << " left\n";
    }
    std::cout << "red dot " << (RL::Mails::API::HasNotiProperty().Value() ? "on" : "off") << "\n";
}

void PrintShop() {
    using Shops = RL::Shops::API;
    std::cout << "adverts";
    // A space before the first chest type, a comma from then on.
    const char* separator = " ";
    for (const auto type : {Config::ChestType::Silver, Config::ChestType::Gold, Config::ChestType::Legendary,
                            Config::ChestType::Limited}) {
        std::cout << separator << platform::EnumName(type) << " "
                  << Shops::GetCurrentWatchAdsWithChestType(type) << "/" << Shops::GetMaxWatchAds(type);
        separator = ", ";
    }
    // The gold pack's limit is written out here, while the chests' limits come from
    // GetMaxWatchAds.
    std::cout << "; gold pack " << Shops::GetCurrentWatchAdsForTopUpGoldPack() << "/1\n";
}

bool Has(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

void PrintPacks() {
    using Packs = RL::ChapterPacks::API;
    const auto table = Config::Loader::ChapterPackConfig();
    const auto data = Packs::GetData();
    // Without the table or the player's pack data no pack line is printed; the shop and card lines
    // don't depend on this.
    if (!table || !data) return;
    // The table decides which packs are listed and in what order: a row whose key is not in
    // packUnlocked prints as locked, and a key held only in the player's data is not printed.
    for (const auto& record : table->Records().Values()) {
        const auto& key = record.productKey;
        std::cout << "pack " << key << ": " << (Has(data->packUnlocked, key) ? "unlocked" : "locked");
        if (const auto it = data->packTimers.find(key); it != data->packTimers.end())
            std::cout << ", timed until " << it->second.ToString();
        if (Has(data->packTimersClear, key)) std::cout << ", cleared";
        std::cout << ", stock " << Packs::GetProductRemainingPack(key) << "\n";
    }
}

void PrintCards() {
    using Cards = RL::PrivilegeCards::API;
    // A missing table skips the cards but not the privileges below. A free card prints "free"
    // without regard to ownership, and a card counts as daily claimable only when the claim is
    // open and the card is free or owned.
    if (const auto table = Config::Loader::PrivilegeCardConfig())
        for (const auto& card : table->Records().Values())
            std::cout << "card " << card.productKey << ": "
                      << (card.isFree                       ? "free"
                          : Cards::IsOwned(card.productKey) ? "owned"
                                                            : "not owned")
                      << ", days left " << Cards::GetRemainingDayTimerPack(card.productKey)
                      << ", daily claimable "
                      << YesNo(Cards::CanClaimDailyRewards(card.productKey) &&
                               (card.isFree || Cards::IsOwned(card.productKey)))
                      << "\n";
    for (const auto type : {RL::PrivilegeType::X3, RL::PrivilegeType::X4, RL::PrivilegeType::AdFree,
                            RL::PrivilegeType::SkipIdle, RL::PrivilegeType::Max20Energy})
        std::cout << "privilege " << platform::EnumName(type) << " " << YesNo(Cards::HasPrivilege(type))
                  << "\n";
}

// The start-up, the frames of --seconds, `print`, then the quit (exit 1 when a save is not
// written).
template <class Print>
int RunMetaPrinting(const CommandLine& line, Print print) {
    int exitCode = 0;
    // The store stays in this scope until the quit is done, since it must outlive the game started
    // on it.
    auto saves = StartMetaCommand(line, exitCode);
    if (!saves) return exitCode;
    auto& loop = platform::FrameLoop::Main();
    // Whole seconds become frames of a sixtieth: --seconds 2 steps 120 frames, and without the
    // option none run before the printing.
    loop.RunFrames(static_cast<int>(line.Whole("--seconds", 0) * 60), 1.0 / 60);
    print();
    loop.RunQuitPath();
    // The flush follows the quit path, so what the quit path leaves to be saved is included in the
    // result.
    return saves->FlushForQuit() ? 0 : 1;
}

}  // namespace

void ReadMailCommand(const CommandLine& line) {
    ReadMetaCommand(line);
}

int RunMailCommand(const CommandLine& line) {
    ReadMailCommand(line);
    return RunMetaPrinting(line, [] { PrintMails(); });
}

void ReadOffersCommand(const CommandLine& line) {
    ReadMetaCommand(line);
}

int RunOffersCommand(const CommandLine& line) {
    ReadOffersCommand(line);
    // Nothing is printed until the runner calls this, once the game is up and its frames have run.
    return RunMetaPrinting(line, [] {
        PrintShop();
        PrintPacks();
        PrintCards();
    });
}

}  // namespace Game::App
