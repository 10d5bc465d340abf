/*
 * Puts a generated placeholder panel in place of each listed popup that has no layout in the given
 * collection. The collection functions fill the gaps through LayoutFor, which writes the panel as
 * JSON, registers it in the main asset catalogue and returns its address; the reader registered
 * there turns the entry back into a component that knows which popup it stands for. When shown or
 * refreshed, the component offers its state to one answerer shared by the whole process, and if
 * nobody answers it waits for a tap. Hiding drops the state and runs an item result's callback.
 */
#include "boot/world/stand_in_popup.h"

#include <nlohmann/json.hpp>

#include "meta/adverts/ads_service.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"
#include "run/mode/ports/alchemist_popups.h"

namespace Game::Boot::World {
namespace {

using Navigation::Popup::PopupIndex;

// The popups a battle's taps open: an enemy's intent, the hero's portrait and effects, the
// settings, the bag and an item of the bag.
constexpr PopupIndex kBattlePopups[] = {PopupIndex::EnemyIntent,   PopupIndex::CharacterStatus,
                                        PopupIndex::PlayerProfile, PopupIndex::Setting,
                                        PopupIndex::Inventory,     PopupIndex::ItemInformation};
// The popups a run's days open: the doors, the stores, the rewards, the item exchanges and the
// advert offer.
constexpr PopupIndex kRunPopups[] = {
    PopupIndex::StageEventSelecting, PopupIndex::AlchemistStore, PopupIndex::BlacksmithStore,
    PopupIndex::MerchantStore,       PopupIndex::ChooseReward,   PopupIndex::MergeItem,
    PopupIndex::UpgradeItem,         PopupIndex::ChooseItem,     PopupIndex::CollectorTreasure,
    PopupIndex::TradingItem,         PopupIndex::ItemResult,     PopupIndex::WatchAdsConfirm};

// The popups the home opens: the header's energy, the campaign bar's drawer and later features'
// popups, the drawer's mail, storage and settings, the title's account, settings and report, the
// equipment view's selection and the class view's progression rewards.
constexpr PopupIndex kMenuPopups[] = {PopupIndex::EnergyRecharge,
                                      PopupIndex::Drawer,
                                      PopupIndex::IdleReward,
                                      PopupIndex::ChapterClearReward,
                                      PopupIndex::ChapterPack,
                                      PopupIndex::PrivilegeCard,
                                      PopupIndex::SevenDayQuest,
                                      PopupIndex::Mail,
                                      PopupIndex::Storage,
                                      PopupIndex::HomeSetting,
                                      PopupIndex::Report,
                                      PopupIndex::ManageAccount,
                                      PopupIndex::AccountCenter,
                                      PopupIndex::SelectionEquipment,
                                      PopupIndex::ClassProgressionReward};

StandInPopup::Answer& CurrentAnswer() {
    static StandInPopup::Answer answer;
    return answer;
}

// Anchors, position and size are two-number arrays. With equal anchors the size is the box's own;
// with anchors {0, 0} and {1, 1} and size {0, 0} the box fills its parent.
nlohmann::json Rect(nlohmann::json anchorMin, nlohmann::json anchorMax, nlohmann::json pos,
                    nlohmann::json size) {
    return {{"anchorMin", std::move(anchorMin)},
            {"anchorMax", std::move(anchorMax)},
            {"pivot", {0.5, 0.5}},
            {"pos", std::move(pos)},
            {"size", std::move(size)}};
}

// The box is fixed at 700 by 90 and centred y units from the middle of the parent; a caller
// needing another box overwrites "rect" afterwards.
nlohmann::json Label(const std::string& name, const std::string& text, float y, int size,
                     const std::string& colour) {
    return {
        {"name", name},
        {"rect", Rect({0.5, 0.5}, {0.5, 0.5}, {0, y}, {700, 90})},
        {"components",
         {{{"type", "Text"},
           {"props", {{"text", text}, {"size", size}, {"alignment", "MiddleCenter"}, {"color", colour}}}}}}};
}

void RegisterReaderOnce() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::LayoutLoader::RegisterReader("StandInPopup", [](const platform::ComponentEntry& e) {
        // Reads back the enum name LayoutFor wrote into the props, so the two must use the same
        // spelling; an entry without "index" is read as "None".
        e.node.AddComponent<StandInPopup>()->index =
            platform::EnumParse<PopupIndex>(e.props.value("index", "None"));
    });
}

}  // namespace

// Only the index is carried over: the state and the watch callback belong to one showing and start
// empty in the copy.
std::shared_ptr<platform::Component> StandInPopup::Clone() const {
    auto copy = std::make_shared<StandInPopup>();
    copy->index = index;
    return copy;
}

void StandInPopup::AnswerWith(Answer answer) {
    // Replaces the previous answerer for popups already open too, at their next show or refresh.
    // An empty function is allowed, since Offer tests it before calling.
    CurrentAnswer() = std::move(answer);
}

platform::Task<> StandInPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                          platform::CancellationToken) {
    // Nothing is offered yet: ShowAsync does that with the state kept here.
    state_ = std::move(state);
    co_return;
}

platform::Task<> StandInPopup::ShowAsync(platform::CancellationToken) {
    Offer();
    co_return;
}

platform::Task<> StandInPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                            platform::CancellationToken) {
    // The replaced state's hide callback is not run; HideAsync looks only at the state held last.
    state_ = std::move(state);
    Offer();
    co_return;
}

void StandInPopup::Offer() {
    auto* popups = Navigation::Popup::PopupController::Instance();
    // The answerer is called only when it, the state and the popup controller all exist; with one
    // of them missing the popup counts as unanswered.
    const bool answered = CurrentAnswer() && state_ && popups &&
                          CurrentAnswer()(index, state_, static_cast<GameSystem::IPopupController&>(*popups));
    if (answered) platform::Console::Log("stand-in popup " + platform::EnumName(index) + " answered");
    // A person answers the panel: an advert offer keeps its one way on, the watch button.
    auto ads = std::dynamic_pointer_cast<WatchAdsConfirmationPopup::State>(state_);
    // Set anew on each offer, so a callback from an earlier state cannot linger. An answered
    // popup, another kind of state or an advert without a callback leaves it empty, and that also
    // hides the button below. The cast of a null state simply gives null.
    watchAds_ = !answered && ads ? ads->onClickWatchAds : std::function<void()>();
    if (auto* watch = gameObject().FindChild("Watch")) watch->SetActive(static_cast<bool>(watchAds_));
}

platform::Task<> StandInPopup::HideAsync(platform::CancellationToken) {
    auto result = std::dynamic_pointer_cast<ItemResultPopupState>(state_);
    // Cleared before the callback is awaited, so a state set while it runs is not wiped
    // afterwards; the local pointer keeps the old state, and the callback inside it, alive until
    // the await ends.
    state_.reset();
    if (result && result->onHidePopupCallback) co_await result->onHidePopupCallback();
}

void StandInPopup::Start() {
    // A tap anywhere on the panel or around it closes it.
    if (auto* button = gameObject().GetComponent<platform::Button>())
        button->onClick.AddListener(this, [this] { Close(); });
    auto* watch = gameObject().FindChild("Watch");
    if (auto* button = watch ? watch->GetComponent<platform::Button>() : nullptr)
        button->onClick.AddListener(this, [this] {
            // Copied: the advert's answer may hide this popup, and the next show sets it anew.
            if (auto watchAds = watchAds_) watchAds();
        });
}

// Gives friendlier words for some popups; the others show their enum name, so a popup added to the
// lists needs no case here.
std::string StandInPopup::TitleOf(Navigation::Popup::PopupIndex index) {
    switch (index) {
        case PopupIndex::EnemyIntent:
            return "Enemy intents";
        case PopupIndex::CharacterStatus:
            return "Character status";
        case PopupIndex::PlayerProfile:
            return "Hero";
        case PopupIndex::Setting:
            return "Settings";
        case PopupIndex::Inventory:
            return "Bag";
        case PopupIndex::ItemInformation:
            return "Item";
        case PopupIndex::EnergyRecharge:
            return "Energy";
        default:
            return platform::EnumName(index);
    }
}

std::string StandInPopup::LayoutFor(Navigation::Popup::PopupIndex index) {
    RegisterReaderOnce();
    const std::string name = platform::EnumName(index);
    const std::string address = "layouts/stand_in_popup/" + name;
    auto& catalogue = platform::AssetCatalogue::Main();
    // Makes repeated calls cheap and keeps a layout already registered there. For Mail the address
    // is "layouts/stand_in_popup/Mail"; the first call builds it, later ones return here.
    if (catalogue.Find(address)) return address;
    // The labels are 90 high and centred at 70, -20 and -110, so they span 25 to 115, -65 to 25
    // and -155 to -65: they touch without overlapping and stay within the window's 180 either side
    // of its centre.
    nlohmann::json window = {{"name", "Window"},
                             {"rect", Rect({0.5, 0.5}, {0.5, 0.5}, {0, 200}, {780, 360})},
                             {"components", {{{"type", "Image"}, {"props", {{"color", "#2B3140F5"}}}}}},
                             {"children",
                              {Label("Title", TitleOf(index), 70, 56, "#FFFFFFFF"),
                               Label("Later", "This screen comes later", -20, 34, "#C8CCD8FF"),
                               Label("Hint", "Tap to close", -110, 30, "#9AA0B0FF")}}};
    // The root fills the whole screen area given to the popup and carries the closing button
    // itself, which is why a tap beside the window counts as well. Its black at alpha 0x99 dims
    // what lies behind to about 60 percent.
    nlohmann::json popup = {{"name", "StandIn" + name},
                            {"rect", Rect({0, 0}, {1, 1}, {0, 0}, {0, 0})},
                            {"components",
                             {{{"type", "Image"}, {"props", {{"color", "#00000099"}}}},
                              {{"type", "Button"}, {"props", nlohmann::json::object()}},
                              {{"type", "StandInPopup"}, {"props", {{"index", name}}}}}},
                            {"children", {window}}};
    // Off until a state that offers an advert shows it, so the panel reads as before elsewhere.
    nlohmann::json watch = {{"name", "Watch"},
                            {"active", false},
                            {"rect", Rect({0.5, 0.5}, {0.5, 0.5}, {0, -100}, {320, 110})},
                            {"components",
                             {{{"type", "Image"}, {"props", {{"color", "#3E9E55FF"}}}},
                              {{"type", "Button"}, {"props", nlohmann::json::object()}}}},
                            {"children", {Label("Label", "Watch", 0, 44, "#FFFFFFFF")}}};
    // Label's standard 700-wide box would stick out of the 320-wide button, so the text gets the
    // button's own size.
    watch["children"][0]["rect"] = Rect({0.5, 0.5}, {0.5, 0.5}, {0, 0}, {320, 110});
    // Added to the root beside the window, not inside it. The window spans 20 to 380 above the
    // centre and the button -155 to -45, leaving a gap of 65 between them. Offer and Start look
    // the node up by the name "Watch".
    popup["children"].push_back(watch);
    // The entry carries the whole layout under "inline", so the popup must be complete, watch
    // button included, before this call.
    catalogue.Register({address, "layout", "stand_in_popup_" + name + ".json", {{"inline", popup}}});
    return address;
}

Navigation::Popup::PopupAssetCollection StandInPopup::BattleCollection(
    Navigation::Popup::PopupAssetCollection game) {
    for (const Navigation::Popup::PopupIndex index : kBattlePopups)
        if (!game.collection.contains(index)) game.collection[index] = LayoutFor(index);
    for (const Navigation::Popup::PopupIndex index : kRunPopups)
        if (!game.collection.contains(index)) game.collection[index] = LayoutFor(index);
    return game;
}

Navigation::Popup::PopupAssetCollection StandInPopup::MenuCollection(
    Navigation::Popup::PopupAssetCollection game) {
    // Fills only the home's list; battle and run popups missing from the collection stay missing
    // here.
    for (const Navigation::Popup::PopupIndex index : kMenuPopups)
        if (!game.collection.contains(index)) game.collection[index] = LayoutFor(index);
    return game;
}

}  // namespace Game::Boot::World
