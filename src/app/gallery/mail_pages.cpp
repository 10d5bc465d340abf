/*
 * Builds two gallery pages for the mail popups: the list, empty and filled, and the single mail in
 * three states. Each builder registers the layout readers, makes a canvas, and calls Open once per
 * column with a state made by hand. Open takes a popup through its whole opening and leaves it at
 * rest, so the columns are finished one after another on the shared frame loop.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/gallery/pages.h"
#include "kit/ui/interaction_layout_readers.h"
#include "meta/time/timer.h"
#include "meta_ui/rewards/mail/mail_info_popup.h"
#include "meta_ui/rewards/mail/mail_layout_readers.h"
#include "meta_ui/rewards/mail/mail_popup.h"
#include "meta_ui/widgets/meta_ui_widgets_layout_readers.h"
#include "navigation/common/common_layout_readers.h"
#include "platform/frame_loop.h"
#include "platform/layout/layout_loader.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/cancellation.h"
#include "platform/tween/tween_manager.h"
#include "widgets/control_layout_readers.h"
#include "widgets/economy_layout_readers.h"

namespace Game::App::Gallery {
// Named, not anonymous: the gallery's pages share one unity build.
namespace MailScreens {

namespace Popups = Frontend::UI::Popup;
using RetentionLayer::Mails::Mail;
using States = Mail::States;

// Has to run before the first Open of a page, because instantiating the popup layouts depends on
// these readers.
void Prepare() {
    Quendar::Core::Utils::RegisterInteractionLayoutReaders();
    Navigation::Common::RegisterCommonLayoutReaders();
    Widgets::RegisterControlLayoutReaders();
    Widgets::RegisterEconomyLayoutReaders();
    MetaUI::Widgets::RegisterMetaUiWidgetsLayoutReaders();
    Popups::RegisterMailLayoutReaders();
}

void Steps(int frames) {
    platform::FrameLoop::Main().RunFrames(frames, 1.0 / 60);
}

// A mail sent `hoursAgo` before the meta clock's now, so its texts read the same on every run.
std::shared_ptr<Mail> MakeMail(int32_t id, std::string title, std::string text, std::vector<Resource> goods,
                               States state, int hoursAgo) {
    auto mail =
        std::make_shared<Mail>(id, std::move(title), std::move(text), "Admin", std::move(goods), 7, state);
    mail->sentTime = RetentionLayer::Timers::Timer::Instance().Now() - std::chrono::hours(hoursAgo);
    return mail;
}

// Alternates the two kinds, so Goods(3) is 10 diamonds, 500 gold and 10 diamonds again; zero gives
// an empty list.
std::vector<Resource> Goods(int n) {
    const std::vector<Resource> kinds{Resource::Currency(RetentionLayer::CurrencyType::Diamond, 10),
                                      Resource::Currency(RetentionLayer::CurrencyType::Gold, 500)};
    std::vector<Resource> out;
    for (int i = 0; i < n; ++i) out.push_back(kinds[static_cast<size_t>(i) % kinds.size()]);
    return out;
}

// Opens the popup at `address` in `column` of `of` as the controller would, its motions run out.
template <class P>
void Open(platform::GameObject* root, int column, int of, const char* address,
          std::shared_ptr<GameSystem::IPopupState> state) {
    // P must sit on the top object of the layout at `address`, as the component is used unchecked.
    platform::GameObject* at = PageColumn(root, column, of, "Moment", "gallery/mail");
    auto* made = platform::LayoutLoader::Instantiate(address, at);
    auto* popup = made->GetComponent<P>();
    Steps(1);
    (void)popup->InitializeAsync({});
    // Setup is given two frames before the popup is shown, and the 90 frames after that are one
    // and a half seconds of motion.
    auto setup = popup->SetupAsync(std::move(state), {});
    Steps(2);
    auto shown = popup->ShowAsync({});
    Steps(90);
    // Completes whatever tweens are still running, in the whole program and not just this popup;
    // the extra frame lets their end values take effect.
    platform::TweenManager::Main().KillAll(true);
    Steps(1);
}

platform::GameObject* BuildList() {
    Prepare();
    // 2160 over two columns and 3240 over three both come to 1080 a column, and the page widths
    // listed below give each 540 pixels. Adding a column means raising both numbers.
    platform::GameObject* root = PageCanvas("MailListPage", "#3A4A5CFF", 2160);
    Open<Popups::MailPopup>(root, 0, 2, Popups::kMailPopupAddress,
                            std::make_shared<Popups::MailPopupState>());
    // The five row states in the services' order: unread first, then unclaimed, then claimed.
    auto full = std::make_shared<Popups::MailPopupState>();
    const std::vector<std::shared_ptr<Mail>> mails = {
        MakeMail(1, "Season rewards", "", Goods(3), States::None, 30),
        MakeMail(2, "Maintenance notice", "The servers rest on Tuesday.", {}, States::None, 5),
        MakeMail(3, "Chapter pack", "", Goods(2), States::Read, 50),
        MakeMail(4, "Welcome back", "Thank you for playing!", {}, States::Read, 70),
        MakeMail(5, "Purchase", "", Goods(1), States::All, 100),
    };
    for (const auto& mail : mails) full->itemStates.push_back({mail, {}});
    // These flags are set by hand, not worked out from the list. They agree with it as it stands:
    // mail 1 is unread and carries goods, while mails 4 and 5 have nothing left to claim. Keep
    // them in step when the mails change.
    full->hasUnreadRewardMail = true;
    full->hasDeletableMail = true;
    Open<Popups::MailPopup>(root, 1, 2, Popups::kMailPopupAddress, full);
    return root;
}

platform::GameObject* BuildInfo() {
    Prepare();
    platform::GameObject* root = PageCanvas("MailInfoPage", "#3A4A5CFF", 3240);
    auto state = [](std::shared_ptr<Mail> mail) {
        return std::make_shared<Popups::MailInfoPopupState>(std::move(mail), nullptr, nullptr);
    };
    // The first two columns differ only in id and state, unclaimed against claimed, so any visible
    // difference comes from the claim.
    Open<Popups::MailInfoPopup>(
        root, 0, 3, Popups::kMailInfoPopupAddress,
        state(MakeMail(1, "Season rewards", "Your rewards for the season.", Goods(2), States::None, 26)));
    Open<Popups::MailInfoPopup>(
        root, 1, 3, Popups::kMailInfoPopupAddress,
        state(MakeMail(2, "Season rewards", "Your rewards for the season.", Goods(2), States::All, 26)));
    // Thirty lines of body text and no goods, for a mail much longer than the others.
    std::string longText;
    for (int i = 1; i <= 30; ++i) longText += "Line " + std::to_string(i) + " of the patch notes.\n";
    Open<Popups::MailInfoPopup>(root, 2, 3, Popups::kMailInfoPopupAddress,
                                state(MakeMail(3, "Patch notes", longText, {}, States::Read, 200)));
    return root;
}

}  // namespace MailScreens

std::vector<GalleryPage> MailPages() {
    return {
        {"mail_list", 1080, 1080, MailScreens::BuildList},
        {"mail_info", 1620, 1080, MailScreens::BuildInfo},
    };
}

}  // namespace Game::App::Gallery
