#pragma once

#include <string>

#include "meta/offers/chapter_packs_api.h"
#include "meta_ui/shop/states/chapter_pack_states.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::MetaUI::Shop {

// The chapter pack popup's services: its state from the running offers, opening, refreshing and
// closing it, and a pack's purchase within its limit (the pack tab's cards buy through it too).
class ChapterPackOperations {
public:
    ChapterPackOperations() = delete;

    static constexpr float kMinContentSize = 2150;
    static constexpr const char* kOutOfStock = "Out of Stock!";

    static void ShowChapterPackPopup();
    // The running offers' cards, reversed: the popup stacks them from the bottom, so the first
    // offer is the top card.
    static ChapterPackPopupState GetPopupState();
    // Retires the sold-out offers, then hides the popup.
    static void CloseChapterPackPopup();
    static platform::Task<> RefreshPopupAsync(platform::CancellationToken token);
    // Buys while the account's count is below the product's limit; "Out of Stock!" otherwise (a
    // product without a purchase record has limit -1 and is always refused).
    static void BuyPack(const std::string& productKey);

    // One card of a pack record, with the given offer time (kNoCountdown for none).
    static ChapterPackElementState CardOf(const Config::ChapterPackRecord& record,
                                          Quendar::Core::TickSpan duration);

    // The chapter pack feature's end-of-offer refresh and the campaign button's opener.
    static void InstallLinks();
};

}  // namespace Game::MetaUI::Shop
