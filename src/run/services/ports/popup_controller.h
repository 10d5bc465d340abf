#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/enums/enum.h"
#include "platform/tasks/cancellation.h"
#include "platform/tasks/task.h"

namespace Game::GameSystem {

// Every popup of the game, by the index it is opened with. 1, 7, 17 and 26 are unused.
enum class PopupIndex : int32_t {
    None = 0,  // no popup shown
    Inventory = 2,
    StageEventSelecting = 3,  // the day's door selection
    AlchemistStore = 4,
    BlacksmithStore = 5,
    MerchantStore = 6,
    ItemInformation = 8,
    ChooseReward = 9,
    MergeItem = 10,
    UpgradeItem = 11,
    ChooseItem = 12,
    CollectorTreasure = 13,
    TradingItem = 14,
    ItemResult = 15,
    RunResult = 16,
    PlayerProfile = 18,
    Common = 19,
    Setting = 20,
    EnemyIntent = 21,
    CharacterStatus = 22,
    Drawer = 23,
    SelectionEquipment = 24,
    Cache = 25,
    IdleReward = 27,
    ConfirmQuickClaim = 28,
    ObtainReward = 29,
    AscendResult = 30,
    Storage = 31,
    ClassProgressionReward = 32,
    EconomyInfo = 33,
    ChapterClearReward = 34,
    Mail = 35,
    MailInfo = 36,
    SevenDayQuest = 37,
    EnergyRecharge = 38,
    WatchAdsConfirm = 39,
    HomeSetting = 40,
    RedeemCode = 41,
    Report = 42,
    Language = 43,
    Loading = 44,
    PrivilegeCard = 45,
    DailyReward = 46,
    ChapterPack = 47,
    EquipmentRate = 48,
    EconomyExchange = 49,
    LevelUp = 50,
    NewFeature = 51,
    ManageAccount = 52,
    AccountCenter = 53,
    GachaResult = 54,
    PrivilegeCardPurchaseMotion = 55,
};
ENUM_NAMES(PopupIndex, None, Inventory, StageEventSelecting, AlchemistStore, BlacksmithStore, MerchantStore,
           ItemInformation, ChooseReward, MergeItem, UpgradeItem, ChooseItem, CollectorTreasure, TradingItem,
           ItemResult, RunResult, PlayerProfile, Common, Setting, EnemyIntent, CharacterStatus, Drawer,
           SelectionEquipment, Cache, IdleReward, ConfirmQuickClaim, ObtainReward, AscendResult, Storage,
           ClassProgressionReward, EconomyInfo, ChapterClearReward, Mail, MailInfo, SevenDayQuest,
           EnergyRecharge, WatchAdsConfirm, HomeSetting, RedeemCode, Report, Language, Loading, PrivilegeCard,
           DailyReward, ChapterPack, EquipmentRate, EconomyExchange, LevelUp, NewFeature, ManageAccount,
           AccountCenter, GachaResult, PrivilegeCardPurchaseMotion)

// What a popup is set up with; each popup defines its own.
class IPopupState {
public:
    virtual ~IPopupState() = default;
};

// A loaded popup as the rules reach it; each popup that the rules drive while open derives its own.
class IPopupView {
public:
    virtual ~IPopupView() = default;
};

// The popup stack (PopupController).
class IPopupController {
public:
    static constexpr std::string_view kPortName = "PopupController";
    virtual ~IPopupController() = default;

    // Completes once the popup is shown.
    virtual platform::Task<> ShowPopupAsync(PopupIndex index, std::shared_ptr<IPopupState> state,
                                            platform::CancellationToken token) = 0;
    // Completes once the popup is hidden; nothing when it is not on the stack.
    virtual platform::Task<> HidePopupAsync(PopupIndex index, platform::CancellationToken token) = 0;
    // The popup on top of the stack; None when none is shown.
    virtual PopupIndex GetTopPopup() const = 0;
    // The state the popup on top was last shown or refreshed with; null when none is shown (or the
    // stack keeps no states). A player answering a popup's follow-ups reads them here.
    virtual std::shared_ptr<IPopupState> GetTopPopupState() const { return nullptr; }
    // Hides every open popup together; completes once they are hidden.
    virtual platform::Task<> HideAllPopupAsync(platform::CancellationToken token) = 0;
    // The popup of an index, loaded without being shown when needed; null when it has no view.
    virtual platform::Task<std::shared_ptr<IPopupView>> GetPopupAsync(PopupIndex index,
                                                                      platform::CancellationToken token) = 0;
    // The loaded popup of an index, never loading it; false (and null) when there is none.
    virtual bool TryGetPopup(PopupIndex index, std::shared_ptr<IPopupView>& popup) const {
        (void)index;
        popup = nullptr;
        return false;
    }
    // Shows the popup and gives it once shown (null when it has no view).
    virtual platform::Task<std::shared_ptr<IPopupView>> ShowPopupAndGetAsync(
        PopupIndex index, std::shared_ptr<IPopupState> state, platform::CancellationToken token) {
        co_await ShowPopupAsync(index, std::move(state), token);
        co_return co_await GetPopupAsync(index, std::move(token));
    }
};

}  // namespace Game::GameSystem
