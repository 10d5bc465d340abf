// The settings screens on the shipped navigation root's popup controller, opened where the player
// opens them and driven through the input system; the volumes live in the fixture's preferences
// file and reach the fixture's mixer.
#include "meta_ui/home/settings/home_setting_popup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "accounts/support/support_services.h"
#include "kit/audio/g_audio.h"
#include "meta_ui/home/drawer/drawer_layout_readers.h"
#include "meta_ui/home/drawer/drawer_popup.h"
#include "meta_ui/home/main_menu/testing/home_screens_fixture.h"
#include "meta_ui/home/settings/base_container_volume.h"
#include "meta_ui/home/settings/home_setting_operations.h"
#include "meta_ui/home/settings/home_settings_layout_readers.h"
#include "meta_ui/home/settings/language_popup.h"
#include "meta_ui/home/settings/language_services.h"
#include "meta_ui/home/settings/redeem_code_popup.h"
#include "meta_ui/home/settings/report_popup.h"
#include "meta_ui/home/settings/setting_popup.h"
#include "navigation/empty.h"
#include "platform/browser/system_browser.h"
#include "platform/input/input_system.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_effect.h"
#include "run/services/ports/report_popup_state.h"
#include "run/services/ports/setting_popup_state.h"
#include "run/services/settings/settings_api.h"
#include "widgets/color_utils.h"
#include "widgets/switch_control.h"

namespace Game::MetaUI::Home::HomeSettings {
namespace {

using GameSystem::PopupIndex;
using Testing::HomeScreensFixture;
using SettingsApi = GameSystem::Settings::API;

// Both prefixes end in a slash, so a child's path is appended directly: "Sound/Switch" becomes
// "Content/Tabs/Game/Content/Sound/Switch". The in-run popup keeps its game settings under another
// container, hence the second prefix.
constexpr const char* kGame = "Content/Tabs/Game/Content/";
constexpr const char* kInRunGame = "Content/ContainerGameSetting/Game/Content/";

// The mixer level expected for a linear volume. Zero needs its own branch because log10(0) is
// minus infinity; the floor is -80. Otherwise 0.5 gives about -6.02 and 0.4 about -7.96.
float Decibels(float volume) {
    return volume <= 0 ? -80.0f : 20.0f * std::log10(volume);
}

// Shared set-up and gestures for the tests below. A helper that acts on the screen also steps
// frames before it returns, so the caller can check the outcome at once; the frame count must
// cover the animation that the action starts.
class HomeSettingPopupTest : public HomeScreensFixture {
protected:
    void SetUp() override {
        HomeScreensFixture::SetUp();
        Drawers::RegisterDrawerLayoutReaders();
        RegisterHomeSettingsLayoutReaders();
        // The tab toggles click as they are pressed.
        Quendar::Audio::GAudio::Initialize(GameSystem::Audio::AudioShortcut::CoreSfx);
        HomeSettingOperations::InstallAsPort();
        SettingsApi::Initialize();
        // A fatal assertion inside OpenHome would only leave that helper. The macro makes SetUp
        // return too, so the lines after it do not run on a half-built home screen.
        ASSERT_NO_FATAL_FAILURE(
            OpenHome({},
                     {PopupIndex::Drawer, PopupIndex::HomeSetting, PopupIndex::Setting, PopupIndex::Language,
                      PopupIndex::Common, PopupIndex::Report, PopupIndex::RedeemCode},
                     {PopupIndex::Mail, PopupIndex::Storage, PopupIndex::AccountCenter}));
        // The recording launcher takes the place of the system browser, so the community link can
        // be checked in `opened`. The fixture keeps its own pointer to read it later.
        browser = std::make_shared<platform::RecordingBrowserLauncher>();
        platform::SystemBrowser::Install(browser);
    }
    // The operations port, the browser and the audio are installed process-wide, so they are reset
    // here or the next test would start with this one's. The base class is torn down last, the
    // reverse of SetUp.
    void TearDown() override {
        HomeSettingOperations::ResetForTesting();
        platform::SystemBrowser::ResetForTesting();
        Quendar::Audio::GAudio::ResetForTesting();
        HomeScreensFixture::TearDown();
    }

    // Returns a reference, so a missing popup or one of another type has to throw: dynamic_cast
    // gives null in both cases. The local shared pointer ends with the call, so the reference is
    // good only while the controller keeps the popup. The tests rely on that when they close a
    // popup, open it again and go on using the same reference.
    template <class P>
    P& Loaded(PopupIndex index) {
        std::shared_ptr<GameSystem::IPopupView> popup;
        popupController->TryGetPopup(index, popup);
        auto* typed = dynamic_cast<P*>(popup.get());
        if (!typed) throw std::runtime_error("the popup is not loaded");
        return *typed;
    }
    // The settings as the player opens them: the drawer, then its settings option.
    HomeSettingPopup& OpenFromDrawer() {
        // Showing is asynchronous: the task advances only as frames are stepped. The completion
        // check after 30 frames tells a popup that is still opening apart from one that opened
        // wrongly.
        auto shown =
            popupController->ShowPopupAsync(PopupIndex::Drawer, Quendar::Navigation::Empty::Instance());
        Step(30);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        TapAt(&Loaded<Drawers::DrawerPopup>(PopupIndex::Drawer).gameObject(), "Content/Options/btn_setting",
              30);
        // The exact stack is expected, so nothing else may be open when this helper is called.
        // Tests that call it after other popups close those first.
        EXPECT_EQ(Stack(), (std::vector<PopupIndex>{PopupIndex::Drawer, PopupIndex::HomeSetting}));
        return Loaded<HomeSettingPopup>(PopupIndex::HomeSetting);
    }
    // Opens straight through the controller, with no drawer below it. The state is shared, so a
    // test can keep its pointer and open the popup again with the same callbacks.
    SettingPopup& OpenInRun(std::shared_ptr<GameSystem::SettingPopupState> state) {
        auto shown = popupController->ShowPopupAsync(PopupIndex::Setting, std::move(state));
        Step(30);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        return Loaded<SettingPopup>(PopupIndex::Setting);
    }
    // The path is relative to the object that holds `on`. Two frames are enough for effects that
    // come at once; callers pass 20 for tab and volume animations and 30 where a popup opens or
    // closes.
    void Tap(platform::Component& on, const std::string& path, int frames = 2) {
        TapAt(&on.gameObject(), path, frames);
    }
    // For objects reached by pointer instead of by path, such as the language buttons found
    // through the collection's list.
    void TapNode(platform::GameObject& node, int frames = 2) {
        pointer.Click(platform::ScriptedPointer::CenterOf(*platform::AsRect(&node)));
        Step(frames);
    }
    // A drag of the slider's knob from its middle to `share` of its track, then the release.
    void DragSlider(platform::Slider& slider, float share, int frames = 2) {
        // Corners 0 and 2 are diagonally opposite, so the point halfway between them is the middle
        // of the track, and their x values are its two ends.
        auto corners = platform::AsRect(&slider.gameObject())->GetWorldCorners();
        const platform::Vector2 from = platform::Vector2::Lerp(corners[0], corners[2], 0.5f);
        // The share is not clamped. On a track from x = 100 to x = 300, 0.25 ends at 150, while
        // -0.2 ends at 60, left of the track, which pushes the slider surely to its minimum.
        const platform::Vector2 to{corners[0].x + (corners[2].x - corners[0].x) * share, from.y};
        pointer.Drag(from, to);
        Step(frames);
    }
    // `at` throws when the mixer group has no such parameter, so a volume that was not sent to the
    // mixer fails the test instead of reading as 0.
    float SfxDecibels() { return sound.SoundGroup()->parameters.at("sfx"); }
    float BgmDecibels() { return sound.MusicGroup()->parameters.at("bgm"); }
    void StoreAccountRecord(bool linked) {
        nlohmann::json record = {{"Version", 1},
                                 {"id", "P-77"},
                                 {"displayName", "Ada"},
                                 {"email", "ada@example.org"},
                                 {"isLinked", linked}};
        // The order matters: the write is queued, the flush puts it into the save file, and only
        // then can the accounts be read back from there. The popup must be opened after this to
        // show the new record.
        sqliteQueue->WriteNow("AccountData", record.dump());
        sqliteQueue->Flush();
        ReadAccountsFromSaveFile();
    }
    static bool Visible(platform::Component* c) { return c->gameObject().activeSelf(); }
    // Focuses the field with a tap and types through the input system (replacing what it held).
    void TypeInto(platform::Component& on, const std::string& path, const std::string& typed) {
        Tap(on, path);
        // Queued text reaches the focused field only when frames run, so the tap has to come first
        // and the steps after.
        platform::InputSystem::Main().QueueText(typed);
        Step(2);
    }

    std::shared_ptr<platform::RecordingBrowserLauncher> browser;
};

// Keeps every report instead of sending it.
class RecordingReportService final : public RetentionLayer::Support::ReportService {
public:
    void SendReport(RetentionLayer::Support::ReportType type, const std::string& email,
                    const std::string& description) override {
        sent.emplace_back(type, email, description);
    }
    // In the order of sending: type, e-mail, description. Nothing is merged, so two equal reports
    // make two entries.
    std::vector<std::tuple<RetentionLayer::Support::ReportType, std::string, std::string>> sent;
};

TEST_F(HomeSettingPopupTest, TheDrawersSettingsOpenOnTheAccountTabWhicheverTabItClosedOn) {
    HomeSettingPopup& popup = OpenFromDrawer();
    const auto active = ::Game::Widgets::ColorUtils::ColorToggleByActive();
    // First opening: it starts on Game and the forced Account toggle switches it.
    EXPECT_EQ(popup.currentType(), HomeSettingType::Account);
    EXPECT_TRUE(Visible(popup.homeSettingTabAccount));
    EXPECT_FALSE(Visible(popup.homeSettingTabGame));
    EXPECT_FALSE(Visible(popup.homeSettingTabOthers));
    // The toggle at index 0 is the Account tab's and must carry the "on" colour; index 1 stands
    // for the ones that are off.
    EXPECT_EQ(popup.toggles[0]->textTitle->color(), active.at(true));
    EXPECT_EQ(popup.toggles[1]->textTitle->color(), active.at(false));

    const std::tuple<const char*, HomeSettingType> rows[] = {
        {"Content/Toggles/tab_game", HomeSettingType::Game},
        {"Content/Toggles/tab_others", HomeSettingType::Other},
        {"Content/Toggles/tab_account", HomeSettingType::Account}};
    // A round ends with the settings reopened on Account, so the Game and Others rounds begin with
    // a real switch. The last row taps the tab already shown and closes from there.
    for (const auto& [tab, type] : rows) {
        SCOPED_TRACE(tab);
        Tap(popup, tab);
        EXPECT_EQ(popup.currentType(), type);
        EXPECT_EQ(Visible(popup.homeSettingTabGame), type == HomeSettingType::Game);
        EXPECT_EQ(Visible(popup.homeSettingTabOthers), type == HomeSettingType::Other);
        // Closed on this tab, the next opening is on Account again.
        Tap(popup, "Content/btn_close", 30);
        EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::Drawer});
        TapAt(&Loaded<Drawers::DrawerPopup>(PopupIndex::Drawer).gameObject(), "Content/Options/btn_setting",
              30);
        // `popup` is not fetched again: the reopened popup is the same object, so the tab it was
        // closed on would still show if opening did not set Account.
        EXPECT_EQ(popup.currentType(), HomeSettingType::Account);
        EXPECT_TRUE(Visible(popup.homeSettingTabAccount));
        EXPECT_FALSE(Visible(popup.homeSettingTabGame));
    }
    // The tab already shown: a tap changes nothing.
    Tap(popup, "Content/Toggles/tab_account");
    // A second tap must not switch the toggle off, or no tab would be chosen.
    EXPECT_TRUE(popup.toggles[0]->toggle->isOn());
    EXPECT_TRUE(Visible(popup.homeSettingTabAccount));
}

TEST_F(HomeSettingPopupTest, TheAccountPanelShrinksAroundTheHiddenDetailsWithoutALinkedAccount) {
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked" : "guest");
        StoreAccountRecord(linked);
        HomeSettingPopup& popup = OpenFromDrawer();
        HomeSettingTabAccount& tab = *popup.homeSettingTabAccount;
        // Without a linked account the details' height plus a gap of 50 is taken out of the panel,
        // and the game data below moves up by the same amount. Details 100 high would give h =
        // 150, a panel of 370 and a y of -461. The height can still be read after the details are
        // hidden, since switching an object off leaves its rect alone.
        const float h = linked ? 0 : tab.rectAccountDetails->rect().height + 50;
        EXPECT_FLOAT_EQ(tab.rectAccountPanels->rect().height, 520 - h);
        EXPECT_FLOAT_EQ(tab.rectGameData->anchoredPosition().y, -611 + h);
        EXPECT_EQ(tab.rectAccountDetails->gameObject().activeSelf(), linked);
        // Both texts are filled in for the guest as well, although the details are hidden then.
        EXPECT_EQ(tab.textUsername->text(), "Ada");
        EXPECT_EQ(tab.textGmail->text(), "ada@example.org");
        // Closes the settings and the drawer together, so the second round meets the empty stack
        // that OpenFromDrawer expects.
        auto hidden = popupController->HideAllPopupAsync({});
        Step(30);
    }
}

TEST_F(HomeSettingPopupTest, VolumeFlipsAndDragsAreStoredAndMixedAtEveryStep) {
    HomeSettingPopup& popup = OpenFromDrawer();
    Tap(popup, "Content/Toggles/tab_game", 20);
    BaseContainerVolume& sfx = *popup.homeSettingTabGame->volumeSound;
    BaseContainerVolume& bgm = *popup.homeSettingTabGame->volumeBGM;
    // The defaults: both on, the sliders at the stored volumes, the plain look, the mixer set.
    EXPECT_TRUE(sfx.switchUI->settings.toggle->isOn());
    EXPECT_FLOAT_EQ(sfx.slider->value(), 0.5f);
    EXPECT_FLOAT_EQ(bgm.slider->value(), 0.4f);
    EXPECT_FLOAT_EQ(sfx.uiEffect->toneIntensity(), 0);
    EXPECT_NEAR(SfxDecibels(), Decibels(0.5f), 1e-3);
    EXPECT_NEAR(BgmDecibels(), Decibels(0.4f), 1e-3);

    // Off: stored and silent at once, while the slider still moves.
    Tap(popup, std::string(kGame) + "Sound/Switch");
    // After only two frames the stored value and the mixer are already at their end, while the
    // slider is still on its way. Tying the stored volume to the slider's animation would break
    // this.
    EXPECT_FLOAT_EQ(SettingsApi::GetVolume().first, 0);
    EXPECT_FLOAT_EQ(SfxDecibels(), -80);
    EXPECT_GT(sfx.slider->value(), 0);
    // The slider cannot be dragged while the switch is off; turning the sound on again is left to
    // the switch.
    EXPECT_FALSE(sfx.slider->interactable());
    // Lets the slider's animation finish. The grey look, with tone at 1 and colour at 0.4, marks a
    // volume that is off.
    Step(20);
    EXPECT_FLOAT_EQ(sfx.slider->value(), 0);
    EXPECT_FLOAT_EQ(sfx.uiEffect->toneIntensity(), 1);
    EXPECT_FLOAT_EQ(sfx.uiEffect->colorIntensity(), 0.4f);
    // On again: back to the opening volume.
    Tap(popup, std::string(kGame) + "Sound/Switch", 20);
    EXPECT_FLOAT_EQ(SettingsApi::GetVolume().first, 0.5f);
    EXPECT_FLOAT_EQ(sfx.slider->value(), 0.5f);

    // A drag stores every value it passes; the release keeps the last one.
    DragSlider(*bgm.slider, 0.25f);
    // The pointer's position sets the value, so it only comes near 0.25. The mixer check below is
    // tight because it starts from the value really stored, not from the share asked for.
    EXPECT_NEAR(SettingsApi::GetVolume().second, 0.25f, 0.02f);
    EXPECT_NEAR(bgm.volume(), 0.25f, 0.02f);
    EXPECT_NEAR(BgmDecibels(), Decibels(SettingsApi::GetVolume().second), 1e-3);
    // Taken from the control after the release, so the later checks compare with the real value
    // and need no tolerance.
    const float released = bgm.volume();
    // Dragged to the end, the switch turns off; turned on, it returns to the released volume.
    DragSlider(*bgm.slider, -0.2f, 20);
    EXPECT_FALSE(bgm.switchUI->settings.toggle->isOn());
    EXPECT_FLOAT_EQ(SettingsApi::GetVolume().second, 0);
    // Reaching zero changes the stored volume but not the remembered one. With 0.25 released, the
    // drag stores 0 while volume() stays 0.25, and the switch has that to return to.
    EXPECT_FLOAT_EQ(bgm.volume(), released);
    Tap(popup, std::string(kGame) + "Music/Switch", 20);
    EXPECT_FLOAT_EQ(SettingsApi::GetVolume().second, released);

    // The stored record outlives the process: a new start reads the same volumes.
    platform::Preferences reopened(prefs->File());
    // The slot is reset before the second preferences object is bound, so the volumes come from
    // what was written to the file and not from the running settings.
    SettingsApi::Slot::ResetForTesting();
    SettingsApi::Bind(&reopened);
    EXPECT_FLOAT_EQ(SettingsApi::GetVolume().first, 0.5f);
    EXPECT_FLOAT_EQ(SettingsApi::GetVolume().second, released);
}

TEST_F(HomeSettingPopupTest, AVolumeStoredAtZeroOpensOffAndTurningItOnStaysSilent) {
    // Must come before the popup opens, because the game tab reads the stored volumes as it is set
    // up.
    SettingsApi::UpdateVolumeSound(0);
    HomeSettingPopup& popup = OpenFromDrawer();
    Tap(popup, "Content/Toggles/tab_game", 20);
    BaseContainerVolume& sfx = *popup.homeSettingTabGame->volumeSound;
    EXPECT_FALSE(sfx.switchUI->settings.toggle->isOn());
    EXPECT_FLOAT_EQ(sfx.uiEffect->toneIntensity(), 1);
    // Turning on returns to the volume the control opened with. Here that is 0, so the switch
    // shows on while the stored value stays 0 and the mixer stays at -80; the test above opens at
    // 0.5 and gets 0.5 back.
    Tap(popup, std::string(kGame) + "Sound/Switch", 20);
    EXPECT_TRUE(sfx.switchUI->settings.toggle->isOn());
    EXPECT_FLOAT_EQ(SettingsApi::GetVolume().first, 0);
    EXPECT_FLOAT_EQ(SfxDecibels(), -80);
}

TEST_F(HomeSettingPopupTest, TheGameTabsButtonsOpenTheLanguageAndReportPopupsAndTutorialIsComingSoon) {
    HomeSettingPopup& popup = OpenFromDrawer();
    Tap(popup, "Content/Toggles/tab_game", 20);
    EXPECT_EQ(popup.homeSettingTabGame->textLanguage->text(), "English");
    Tap(popup, std::string(kGame) + "btn_tutorial");
    EXPECT_EQ(ToastText(), "Coming soon");
    Tap(popup, std::string(kGame) + "btn_report_bugs", 30);
    // Fatal on purpose: the next line casts the report popup and reads its state, which makes no
    // sense if another popup is on top.
    ASSERT_EQ(Stack().back(), PopupIndex::Report);
    // The registry's report service, shared by every opening.
    EXPECT_EQ(Loaded<ReportPopup>(PopupIndex::Report).state()->reportService,
              HomeSettingOperations::GetReportService());
    // Closed through the controller, as the form's own Cancel is covered by the report test. The
    // game tab must be on top again for the next tap to reach it.
    auto hidden = popupController->HidePopupAsync(PopupIndex::Report);
    Step(30);

    // The language popup: fifteen buttons in two columns, English marked.
    Tap(popup, std::string(kGame) + "Language/btn_change", 30);
    ASSERT_EQ(Stack().back(), PopupIndex::Language);
    LanguagePopup& language = Loaded<LanguagePopup>(PopupIndex::Language);
    LanguageCollection& list = *language.languageCollection;
    // Fatal, because the loop and the taps below index into the list up to 14.
    ASSERT_EQ(list.elements.size(), 15u);
    // Fifteen buttons fill eight rows, the last with one button. A margin of 25 and eight rows of
    // 153 make 25 + 1224 = 1249.
    EXPECT_FLOAT_EQ(list.contentRect->rect().height, 1249);
    EXPECT_TRUE(list.scrollRect->settings().vertical);
    for (size_t i = 0; i < list.elements.size(); ++i) {
        SCOPED_TRACE(i);
        const auto pos = platform::AsRect(&list.elements[i]->gameObject())->anchoredPosition();
        EXPECT_FLOAT_EQ(pos.x, i % 2 == 0 ? -220 : 220);
        // Integer division gives the row and the remainder gives the column. Index 14 is row 7 on
        // the left: x is -220 and y is -25 - 1071 = -1096, one row of 153 above the bottom of the
        // content.
        EXPECT_FLOAT_EQ(pos.y, -25.0f - 153.0f * static_cast<float>(i / 2));
        // Buttons follow the order of the supported list, so an index into one is an index into
        // the other. The selection by index below depends on it.
        EXPECT_EQ(list.elements[i]->textLanguage->text(), ListSupportedLanguage()[i].second);
        EXPECT_EQ(list.elements[i]->goSelected->activeSelf(), i == 0);
    }
    // "Deutsch" marked and saved: the id, the opener's label, the popup gone.
    TapNode(list.elements[10]->gameObject());
    EXPECT_EQ(language.selectedLanguageIndex(), 10);
    Tap(language, "Content/btn_save", 30);
    EXPECT_EQ(HomeSettingOperations::GetLanguageServices()->currentLanguageId(), "de");
    EXPECT_EQ(popup.homeSettingTabGame->textLanguage->text(), "Deutsch");
    EXPECT_EQ(Stack().back(), PopupIndex::HomeSetting);
    // The next opening marks index 10 and makes no new buttons; Cancel keeps the choice.
    Tap(popup, std::string(kGame) + "Language/btn_change", 30);
    // The old `list` reference is used again: the popup is reused, and filling it a second time
    // must not append another fifteen buttons.
    ASSERT_EQ(list.elements.size(), 15u);
    int marks = 0;
    // Counts the marks over the whole list, so a mark left behind on English from the first
    // opening would make two.
    for (auto* element : list.elements) marks += element->goSelected->activeSelf() ? 1 : 0;
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(list.elements[10]->goSelected->activeSelf());
    // Marks another language first, so that Cancel has a pending choice to drop.
    TapNode(list.elements[11]->gameObject());
    Tap(language, "Content/btn_cancel", 30);
    EXPECT_EQ(HomeSettingOperations::GetLanguageServices()->currentLanguageId(), "de");
    EXPECT_EQ(popup.homeSettingTabGame->textLanguage->text(), "Deutsch");
}

TEST_F(HomeSettingPopupTest, AnEmptyLanguageChoiceOnlySaysNotSelected) {
    auto services = HomeSettingOperations::GetLanguageServices();
    // Neither list names a language. The call must still complete normally, show the toast and
    // leave the current language as it was.
    for (const std::vector<std::string>& ids : {std::vector<std::string>{}, std::vector<std::string>{""}}) {
        auto chosen = services->SelectAsync(ids, {});
        Step(2);
        EXPECT_TRUE(chosen.IsCompletedSuccessfully());
        EXPECT_EQ(ToastText(), LanguageServices::kNotSelected);
        EXPECT_EQ(services->GetCurrentLanguage(), "English");
    }
    // Compares a single byte. The Cyrillic letter that looks the same takes two bytes in UTF-8, so
    // it would not match.
    EXPECT_EQ(ListSupportedLanguage()[7].second.substr(0, 1), "P");  // a Latin P
}

TEST_F(HomeSettingPopupTest, TheInRunSettingsAskBeforeAbandoningAndQuitAtOnce) {
    // The callbacks only count, so the checks can tell "not called" from "called twice".
    int abandoned = 0, quit = 0;
    auto state = std::make_shared<GameSystem::SettingPopupState>();
    state->onClickAbandon = [&] { ++abandoned; };
    state->onClickQuit = [&] { ++quit; };
    SettingPopup& popup = OpenInRun(state);
    // The in-run tab shows the id "en" where the home tab shows the name "English".
    EXPECT_EQ(popup.tabGame->textLanguage->text(), "en");

    // Abandon, then "No": only the question closes.
    Tap(popup, "Content/btn_abandon", 30);
    ASSERT_EQ(Stack(), (std::vector<PopupIndex>{PopupIndex::Setting, PopupIndex::Common}));
    // Kept for the second question as well, since the controller shows the same common popup
    // again.
    auto* common = &Loaded<Navigation::Popup::BasePopup>(PopupIndex::Common);
    auto* description = platform::FindByPath(&common->gameObject(), "Content/Description");
    EXPECT_EQ(description->GetComponent<platform::Text>()->text(), SettingPopup::kAbandonQuestion);
    TapAt(&common->gameObject(), "Content/BtnReject", 30);
    EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::Setting});
    EXPECT_EQ(abandoned, 0);
    // "Yes": both close, then the abandon action.
    Tap(popup, "Content/btn_abandon", 30);
    TapAt(&common->gameObject(), "Content/BtnAccept", 30);
    // The question and the settings below it are both gone, although only the question's button
    // was tapped.
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(abandoned, 1);
    // Quit: closed and quit, no question.
    OpenInRun(state);
    Tap(popup, "Content/btn_quit", 30);
    EXPECT_TRUE(Stack().empty());
    EXPECT_EQ(quit, 1);
    // Still 1 from the earlier "Yes": quitting does not run the abandon action as well.
    EXPECT_EQ(abandoned, 1);
}

TEST_F(HomeSettingPopupTest, TheReportFormSendsWhatWasTypedUnchangedAndStartsOnBugAtEveryOpening) {
    using RetentionLayer::Support::ReportType;
    using Sent = std::tuple<ReportType, std::string, std::string>;
    auto service = std::make_shared<RecordingReportService>();
    // Each call wraps the same service in a new state, so `sent` keeps growing across openings and
    // is compared as a whole history.
    auto open = [&] {
        auto shown = popupController->ShowPopupAsync(PopupIndex::Report,
                                                     std::make_shared<GameSystem::ReportPopupState>(service));
        Step(30);
        EXPECT_TRUE(shown.IsCompletedSuccessfully());
        return &Loaded<ReportPopup>(PopupIndex::Report);
    };
    ReportPopup* popup = open();
    EXPECT_EQ(popup->currentType(), ReportType::Bug);
    EXPECT_TRUE(popup->toggles[0]->toggle->isOn());
    // Empty fields are sent too, and the form stays open.
    Tap(*popup, "Content/btn_send");
    // No check of the fields stands between the button and the service, so empty texts arrive as
    // they are.
    EXPECT_EQ(service->sent, (std::vector<Sent>{{ReportType::Bug, "", ""}}));
    EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::Report});

    Tap(*popup, "Content/Toggles/toggle_suggestion");
    EXPECT_EQ(popup->currentType(), ReportType::Suggestion);
    TypeInto(*popup, "Content/Form/Email", "ada@example.org");
    // The blanks at both ends are deliberate: they show that the text is not trimmed on its way to
    // the service.
    TypeInto(*popup, "Content/Form/Description", "  The chest opened twice ");
    Tap(*popup, "Content/btn_send");
    // A second tap sends the same report again. Sending neither clears the fields nor blocks a
    // repeat.
    Tap(*popup, "Content/btn_send");
    const Sent suggestion{ReportType::Suggestion, "ada@example.org", "  The chest opened twice "};
    EXPECT_EQ(service->sent, (std::vector<Sent>{{ReportType::Bug, "", ""}, suggestion, suggestion}));
    EXPECT_EQ(Stack(), std::vector<PopupIndex>{PopupIndex::Report});

    // Closed and opened again: Bug once more, the texts kept.
    Tap(*popup, "Content/btn_cancel", 30);
    EXPECT_TRUE(Stack().empty());
    popup = open();
    // Reopening resets the type but not the fields. The report sent below therefore mixes the new
    // default, Bug, with the texts typed for the suggestion.
    EXPECT_EQ(popup->currentType(), ReportType::Bug);
    EXPECT_TRUE(popup->toggles[0]->toggle->isOn());
    EXPECT_FALSE(popup->toggles[1]->toggle->isOn());
    EXPECT_EQ(popup->inputFieldEmail->text(), "ada@example.org");
    Tap(*popup, "Content/btn_send");
    EXPECT_EQ(service->sent.back(), (Sent{ReportType::Bug, "ada@example.org", "  The chest opened twice "}));
}

TEST_F(HomeSettingPopupTest, TheReportFieldsSitUnderTheirLabelsAndALongerLabelShortensTheDescription) {
    auto state = std::make_shared<GameSystem::ReportPopupState>(std::make_shared<RecordingReportService>());
    // One entry per opening, so the two layouts can be compared after the loop.
    float emailLabel[2] = {}, descriptionHeight[2] = {};
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        auto shown = popupController->ShowPopupAsync(PopupIndex::Report, state);
        Step(30);
        ReportPopup& popup = Loaded<ReportPopup>(PopupIndex::Report);
        auto* email = platform::AsRect(&popup.inputFieldEmail->gameObject());
        auto* description = platform::AsRect(&popup.inputFieldDescription->gameObject());
        emailLabel[opening] = popup.textEmail->preferredHeight();
        // The parts are stacked from the top: e-mail label, e-mail field, description label. With
        // heights of 40, 90 and 40 the description starts at 170 and gets the rest of the
        // content's height. Positions are negative because y grows upward.
        const float top =
            emailLabel[opening] + email->rect().height + popup.textDescription->preferredHeight();
        EXPECT_GT(emailLabel[opening], 0);
        EXPECT_FLOAT_EQ(email->anchoredPosition().y, -emailLabel[opening]);
        EXPECT_FLOAT_EQ(platform::AsRect(&popup.textDescription->gameObject())->anchoredPosition().y,
                        -(emailLabel[opening] + email->rect().height));
        EXPECT_FLOAT_EQ(description->anchoredPosition().y, -top);
        EXPECT_FLOAT_EQ(description->rect().height, popup.rectContent->rect().height - top);
        descriptionHeight[opening] = description->rect().height;
        // The next opening has a two-line e-mail label.
        popup.textEmail->SetText("Your e-mail\nso that we can write back to you");
        auto hidden = popupController->HidePopupAsync(PopupIndex::Report);
        Step(30);
    }
    EXPECT_GT(emailLabel[1], emailLabel[0]);
    // Only the e-mail label changed between the openings, so what it gained is exactly what the
    // description lost: a label going from 40 to 80 costs the description 40.
    EXPECT_FLOAT_EQ(descriptionHeight[0] - descriptionHeight[1], emailLabel[1] - emailLabel[0]);
}

TEST_F(HomeSettingPopupTest, TheOthersTabVisitsTheCommunityRedeemsNoCodeAndHasNoCreditsYet) {
    HomeSettingPopup& popup = OpenFromDrawer();
    Tap(popup, "Content/Toggles/tab_others", 20);
    Tap(popup, "Content/Tabs/Others/btn_visit");
    // Compares the whole list, so a single visit must open exactly one page.
    EXPECT_EQ(browser->opened,
              std::vector<std::string>{RetentionLayer::Support::CommunitySettings::CommunityUrl()});
    Tap(popup, "Content/Tabs/Others/btn_credits");
    EXPECT_EQ(ToastText(), "Coming soon");

    Tap(popup, "Content/Tabs/Others/btn_redeem", 30);
    ASSERT_EQ(Stack().back(), PopupIndex::RedeemCode);
    RedeemCodePopup& redeem = Loaded<RedeemCodePopup>(PopupIndex::RedeemCode);
    // The panel is sized from its title: the title's preferred height plus a fixed amount for the
    // rest.
    EXPECT_FLOAT_EQ(redeem.rectContent->rect().height,
                    redeem.textTitle->preferredHeight() + RedeemCodePopup::kPanelOverTitle);
    // An empty code and a typed one: the same answer, the popup open with the code still there.
    for (const char* code : {"", "CLAW-2026"}) {
        SCOPED_TRACE(code);
        // Looks at the first character, so the empty code skips the typing and the field is sent
        // untouched.
        if (*code) TypeInto(redeem, "Content/Code", code);
        Tap(redeem, "Content/btn_send");
        EXPECT_EQ(ToastText(), "Invalid code");
        EXPECT_EQ(Stack().back(), PopupIndex::RedeemCode);
        EXPECT_EQ(redeem.inputField->text(), code);
    }
    Tap(redeem, "Content/btn_cancel", 30);
    EXPECT_EQ(Stack().back(), PopupIndex::HomeSetting);
    Tap(popup, "Content/Tabs/Others/btn_redeem", 30);
    // Cancel leaves the typed code in the field, and the next opening does not clear it.
    EXPECT_EQ(redeem.inputField->text(), "CLAW-2026");
}

TEST_F(HomeSettingPopupTest, AVolumeChangedDuringARunIsTheOneTheHomeSettingsShow) {
    SettingPopup& inRun = OpenInRun(std::make_shared<GameSystem::SettingPopupState>());
    Tap(inRun, std::string(kInRunGame) + "Music/Switch", 20);
    // The in-run switch writes to the same stored settings that the home screen reads. The two
    // popups share no control, only that store.
    EXPECT_FLOAT_EQ(SettingsApi::GetVolume().second, 0);
    // Has to be closed before the drawer opens, since OpenFromDrawer expects just the drawer and
    // the home settings on the stack.
    Tap(inRun, "Content/btn_close", 30);
    HomeSettingPopup& home = OpenFromDrawer();
    Tap(home, "Content/Toggles/tab_game", 20);
    EXPECT_FALSE(home.homeSettingTabGame->volumeBGM->switchUI->settings.toggle->isOn());
    // The home control opens with a stored 0, so its slider is at zero from the start and its
    // switch is off.
    EXPECT_FLOAT_EQ(home.homeSettingTabGame->volumeBGM->slider->value(), 0);
}

}  // namespace
}  // namespace Game::MetaUI::Home::HomeSettings
