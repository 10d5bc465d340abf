#pragma once

#include <vector>

#include "app/gallery/gallery.h"

namespace Game::App::Gallery {

// Four icons: plain, grey, dark, both.
GalleryPage BaseIconsPage();
// A view under two stacked popups, opened through the controllers of "layouts/navigation_root".
GalleryPage NavigationPage();
// Two speech bubbles, one on each side, revealed.
GalleryPage SpeechBubblesPage();
// The tutorial overlay over three screens: a cut-out with frame and bubble, a swipe step, a
// press-down step.
GalleryPage TutorialOverlayPage();
// The battle HUD's panels: both spell groups, the cast-spell card twice, the banners, the warning,
// the day track and the speed button.
GalleryPage HudPanelsPage();
// A combatant's vitals: health 30/50, mana, a 12.3K shield and three effect icons.
GalleryPage StatContainerPage();
// Both currency colours, a plain and a grey button, a switch on and off, a locked and an open element.
GalleryPage SmallControlsPage();
// Six enemies on the board (skeletons and a still image) with their intents shown.
GalleryPage EnemyBoardPage();
// Item icons of four rarities, perk tiles and curse tiles.
GalleryPage ItemIconsPage();
// An item card (vertical), a perk card (horizontal) and a curse card.
GalleryPage DescriptionCardsPage();
// The combat item queue: a plain item, an enemy's and one with an item effect.
GalleryPage ItemQueuePage();
// The whole battle HUD at half size: a class 1 hero in battle, the day track at stage 3 of 10.
GalleryPage BattleHudPage();
// The battle's screen layer: the header, three claw tokens and two grabbed items in their queues.
GalleryPage CombatViewPage();
// The popup motion of both types (scale, slide by a curve): after set-up, mid-show, shown, mid-hide.
GalleryPage PopupMotionPage();
// A one-word box toast (120 high), a wrapped long one, and three one-line strips on their way.
GalleryPage ToastsPage();
// The common dialog: text only, one accept button, reject and accept.
GalleryPage CommonPopupPage();
// The network popups: no internet, the save-conflict confirmation, the game-server error.
GalleryPage NetworkPopupsPage();
// The loading overlay faded in.
GalleryPage LoadingPopupPage();
// The loading screen with its bar at 0, 0.45, 0.9 and full, one quarter each.
GalleryPage LoadingScreenPage();
// A resource grid of nine at four per row: currencies and equipment of every tier, one ticked.
GalleryPage EconomyGridPage();
// Reward icons on a row of three 20 apart and two on a row of four.
GalleryPage WorldIconsPage();
// Equipment cards in their states, and a short last row of cards.
GalleryPage EquipmentCardsPage();
// The item information popup: an item with three chips (layout 6), a pool item with enhancements
// (23), a purchase it cannot afford (38), an offer (70) and a perk.
std::vector<GalleryPage> ItemInformationPages();
// The keyword tooltip over the popup with one layer and with a second beside it, and the enemy
// intent tooltip listing an intent's keyword under its copy.
std::vector<GalleryPage> TooltipPages();

// The in-run inventory: nine machine items merged into six icons ("inventory"), and the Epic
// filter on ("inventory_filter").
std::vector<GalleryPage> InventoryPages();
// The enemy intent popup: three enemies with the second selected (three intents, two stolen
// items), and one enemy whose long intent list stops the panel at 1135.
std::vector<GalleryPage> EnemyIntentPages();
// The hero's status: two buffs and two debuffs, the first one's card open at the left edge.
std::vector<GalleryPage> CharacterStatusPages();
// The run result: a win half a second into the fill, a loss, an abandon, and a win at the top
// levels.
std::vector<GalleryPage> RunResultPages();
// The stage-event popups: "choose_reward" (three items with one chosen, four perks scrolled, curses
// to claim all, a battle's offer with skip and reroll) and "item_result" (a positive result of one
// card, two curses gained, three lifted).
std::vector<GalleryPage> StageEventPopupPages();
// The item chooser's four layouts ("choose_item"): filter and button with the Rare filter on and an
// item chosen, the button alone, the filter alone, and the bare grid with its current item marked.
std::vector<GalleryPage> ChooseItemPages();
// The alchemist's icons ("merge_icons"): an item, random Mythic and Rare results, a Rare gold
// ingredient and a Rare one; and the merge ring ("merge_item": three materials not ready, four
// ready with the ornament turning, a free recipe).
std::vector<GalleryPage> AlchemistPages();

// The obtained-rewards grid: three revealed, seven mid-reveal, and twenty-one scrolled halfway.
std::vector<GalleryPage> ObtainRewardsPages();
// The shop: the view on its chest and top-up stand-in tabs ("shop_view"), gold's information
// ("economy_info"), an exchange that can and one that cannot be made ("economy_exchange"), and the
// advert confirmation with the ad-free offer come in and with the card not for sale
// ("watch_ads_confirm"), the chest tab with the rotating chest open and closed
// ("shop_equipment_tab"), the daily offers ("daily_equipment"), the rate-up row of one and of
// eight ("rate_up"), the chest results: the chest, a ten-opening mid-reveal, its grid
// ("gacha_result"), the storage with every kind, filtered and empty ("storage"), the cache
// popup's three looks ("cache_popup") and the chapter pack popup with the shipped packs running,
// the top one sold out ("chapter_pack").
std::vector<GalleryPage> ShopPages();
// The shop view over the meta game in memory: on its chest and top-up tabs ("shop_view"), a new
// player's top-up tab ("shop_top_up"), the pack tab with the shipped packs and with none
// ("shop_pack_tab").
std::vector<GalleryPage> ShopViewPages();
// The idle rewards closed with every quick claim left and full with none left ("idle_reward"),
// the energy quick claim's question ("confirm_quick_claim"), and the chapter milestones claimable,
// locked and mid-slide ("chapter_clear_reward").
std::vector<GalleryPage> CampaignRewardPages();
// The energy recharge popup: every pack for sale, the advert and currency packs sold out, a full
// bar ("energy_recharge").
std::vector<GalleryPage> EnergyRechargePages();
// The account center: the Quendar button not signed in and linked, and every area shown
// ("account_center").
std::vector<GalleryPage> AccountCenterPages();
// The combat-power toast: a rise entering, counting, at its size peak and leaving, and a drop
// counting down ("power_toast").
std::vector<GalleryPage> PowerToastPages();
// Three moments side by side of the level-up (start, 1.8 s, 2.6 s), the new feature (padlock,
// revealed, mid-flight) and the daily cards (start, mid-flip, revealed).
std::vector<GalleryPage> RewardAnnouncementPages();
// The mail list empty and with its five row states; the mail detail unclaimed with two rewards,
// claimed, and without rewards with a long text.
std::vector<GalleryPage> MailPages();
// The fifteen-day event popup: its Missions tab on an open day of mixed missions and on a locked
// day chosen; its Rewards tab at 100 XP with premium locked and unlocked.
std::vector<GalleryPage> SevenDayQuestPages();
// The privilege cards: "privilege_cards" (mid-entrance, all unbought, all owned and claimed) and
// "privilege_card_motion" (the purchase motion's start, edge-on flash and final rise).
std::vector<GalleryPage> PrivilegeCardPages();
// The stage-event screen: "stage_event" (an actor's line, then a narrator day with gains, a loss
// and three choices) and "dialogue_log" (a run's log replayed after three days).
std::vector<GalleryPage> StageEventPages();

// The equipment-type filter closed on every type, and open with Ring chosen.
// The main menu's chrome five times: all of it on the campaign tab (the other tabs locked), money
// only, the shop tab open, the red dots on, and the campaign tab's motion at 0.9 s. Then the
// campaign view, the title screen (without and with an account record) and the drawer (a fresh
// player without and with a record, both red dots on).
std::vector<GalleryPage> MainMenuPages();
// The manage-account popup: "manage_account_sign_in" (fresh, field errors, login enabled),
// "manage_account_sign_up" (the first step with the e-mail's message and a mismatch, the second),
// "manage_account_recovery" (its three steps) and "manage_account_change_password" (a refused
// current password, the confirmation).
std::vector<GalleryPage> ManageAccountPages();
// A fresh player's meta game in memory, started once (what the main menu's pages show).
void StartGalleryMetaGame();
// The talent tree view: "talent_tree" (locked, can-unlock and unlocked rows; the next core's
// tooltip open), "talent_tooltip" (a core that can be bought, one the wallet cannot pay, a locked
// perk) and "talent_tutorial" (the tutorial's first two steps).
std::vector<GalleryPage> TalentTreePages();
// The class progression popup: "class_progression" (the warrior's track on a fresh save, at level
// 7 with two steps claimed, at the maximum level).
std::vector<GalleryPage> ClassProgressionPages();

}  // namespace Game::App::Gallery
