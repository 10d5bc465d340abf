/*
 * Fills one recycled mail row and brings it on screen. SetupAsync stores the mail, leaves the row
 * transparent and loads the reward icons, so OnShow has to follow before anything is visible.
 * OnShow either places the row at once or starts a delayed slide and fade, and RefreshCellView
 * cuts that entrance short. The _isShowing flag links the three: set-up clears it, and a finished
 * or shortened entrance sets it. Icons are kept and reused as the row passes from mail to mail.
 */
#include "meta_ui/rewards/mail/mail_element.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta/time/timer.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"
#include "widgets/base_lock_element.h"
#include "widgets/economy_element.h"
#include "widgets/ui_utils.h"

namespace Game::Frontend::UI::Popup {
namespace {

void Show(platform::GameObject* object, bool on) {
    if (platform::IsAlive(object)) object->SetActive(on);
}

// Server texts are shown as typed, never read as markup.
void SetRowText(platform::Text* text, const std::string& value) {
    if (!platform::IsAlive(text)) return;
    text->SetRichText(false);
    text->SetText(value);
}

}  // namespace

platform::Task<Quendar::Core::Result<>> MailElement::InitializeAsync(platform::CancellationToken) {
    // Bound once per row although the row changes mails; OnClickMail looks up the present mail at
    // the moment of the tap.
    if (button) Quendar::Core::Utils::UIUtils::Inject(*button, this, [this] { OnClickMail(); });
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> MailElement::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    _isShowing = false;
    if (platform::IsAlive(canvasGroup)) canvasGroup->SetAlpha(0);
    if (!_state.Mail) co_return;
    // This reference is used only before the co_await below. A new set-up during the load may
    // replace _state.Mail.
    const Mail& mail = *_state.Mail;
    const bool read = mail.Is(Mail::States::Read);
    const bool claimed = mail.Is(Mail::States::Claimed);
    const bool noGoods = mail.resources.empty();
    Show(rectUnread, !read);
    Show(rectRead, read);
    // The dot stays while something is left to do: a read mail with unclaimed goods keeps it, a
    // read mail without goods loses it, and a claimed mail never has it.
    Show(rectNoti, !((read && noGoods) || claimed));
    SetRowText(textTitle, mail.title);
    if (platform::IsAlive(textTimer))
        textTimer->SetText(Game::Widgets::UIUtils::FormattedMailExpired(
            mail.GetRemainingTime(RetentionLayer::Timers::Timer::Instance().Now())));
    SetRowText(textDescription, mail.description);
    if (platform::IsAlive(textDescription)) textDescription->gameObject().SetActive(noGoods);
    if (platform::IsAlive(lockElement)) lockElement->SetDarken(_state.IsMailLocked());
    // Loading ends when either the caller cancels or this row is destroyed. The source is a local
    // of the coroutine, so it lasts until the load is over.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await LoadItemsAsync(linked.Token());
}

// Grows the row's set of icons to what the mail needs, then lays all of them out. With 2 icons
// made, a mail with 5 goods adds 3; a following mail with 1 good makes none and hides 4.
platform::Task<> MailElement::LoadItemsAsync(platform::CancellationToken token) {
    const size_t wanted = _state.Mail ? _state.Mail->resources.size() : 0;
    if (_economyElements.size() < wanted && platform::IsAlive(economyTemplate) && rectEconomies) {
        auto made = co_await Game::Widgets::UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::MiddleLeft, *economyTemplate, *rectEconomies,
            static_cast<int32_t>(wanted - _economyElements.size()), token);
        for (auto* element : made) _economyElements.push_back(element);
    }
    // The row may have been set up again while the icons were made: lay out its present mail.
    const MailPtr mail = _state.Mail;
    const size_t n = mail ? mail->resources.size() : 0;
    const bool claimed = mail && mail->Is(Mail::States::Claimed);
    std::vector<platform::Task<>> setups;
    // Runs over the icons made, not over the goods, so that those left from a longer mail are
    // switched off.
    for (size_t i = 0; i < _economyElements.size(); ++i) {
        Game::Widgets::EconomyElement* element = _economyElements[i];
        if (!platform::IsAlive(element)) continue;
        if (i >= n) {
            element->gameObject().SetActive(false);
            continue;
        }
        element->gameObject().SetActive(true);
        auto* rect = platform::AsRect(&element->gameObject());
        rect->SetLocalScale({ELEMENT_SCALE, ELEMENT_SCALE, ELEMENT_SCALE});
        // The pitch is 200 * 0.6 + 20 = 140, which puts the icons at x = 10, 150, 290 and so on.
        rect->SetAnchoredPosition({kFirstIconX + kPitch * static_cast<float>(i), 0});
        setups.push_back(element->SetupAsync(std::make_shared<const Game::Widgets::EconomyElementState>(
                                                 static_cast<int32_t>(i), mail->resources[i]),
                                             token));
        element->ActiveTick(claimed);
    }
    co_await platform::WhenAll(std::move(setups));
}

void MailElement::OnShow(bool isShowMotion, float delay) {
    // A recycled row may still carry the tweens of its previous mail, which would fight the values
    // set below.
    if (contentRect) platform::Tweens::Kill(contentRect);
    if (platform::IsAlive(canvasGroup)) platform::Tweens::Kill(canvasGroup);
    if (!isShowMotion) {
        if (contentRect) contentRect->SetAnchoredPosition({0, 0});
        if (platform::IsAlive(canvasGroup)) canvasGroup->SetAlpha(1);
        _isShowing = true;
        return;
    }
    // With a delay of 0.15 s the fade ends at 0.40 s and the slide at 0.60 s; only the end of the
    // slide marks the row as shown.
    _showDelay = delay;
    if (contentRect) contentRect->SetAnchoredPosition({kEnterFromX, 0});
    if (platform::IsAlive(canvasGroup)) {
        canvasGroup->SetAlpha(0);
        platform::Tweens::Fade(canvasGroup, 1, kFadeDuration)->SetDelay(delay);
    }
    if (contentRect) {
        // The tween may outlast the row, so the callback touches this only after the weak
        // reference proves that the row still exists.
        std::weak_ptr<platform::Component> alive = weak_from_this();
        platform::Tweens::AnchorPosX(contentRect, 0, kMoveDuration)
            ->SetDelay(delay)
            .SetEase(platform::Ease::OutBack)
            .OnComplete([this, alive] {
                if (auto self = alive.lock(); self && self->IsAlive()) _isShowing = true;
            });
    }
}

// Ends a waiting or running entrance early: the content slides home in 0.15 s and the alpha jumps
// to 1. A row already shown is left alone.
void MailElement::RefreshCellView() {
    if (_isShowing) return;
    // Set right away rather than at the end of the short slide, so a repeated refresh does not
    // restart it.
    _isShowing = true;
    if (contentRect) {
        // Without this the delayed entrance would still play over the short slide.
        platform::Tweens::Kill(contentRect);
        platform::Tweens::AnchorPos(contentRect, {0, 0}, kSnapDuration);
    }
    if (platform::IsAlive(canvasGroup)) {
        platform::Tweens::Kill(canvasGroup);
        canvasGroup->SetAlpha(1);
    }
}

void MailElement::OnClickMail() {
    // The row changes nothing itself; it hands the id to the callback that came with its state.
    if (_state.Mail) _state.OnClicked(_state.Mail->id);
}

std::shared_ptr<platform::Component> MailElement::Clone() const {
    // The mail and the icon list are not copied, as those icons belong to the source row. The
    // references copied here still point into the source until RemapReferences runs.
    auto copy = std::make_shared<MailElement>();
    CopyCellViewTo(*copy);
    copy->contentRect = contentRect;
    copy->canvasGroup = canvasGroup;
    copy->lockElement = lockElement;
    copy->textTitle = textTitle;
    copy->textDescription = textDescription;
    copy->textTimer = textTimer;
    copy->economyTemplate = economyTemplate;
    copy->rectEconomies = rectEconomies;
    copy->rectUnread = rectUnread;
    copy->rectRead = rectRead;
    copy->rectNoti = rectNoti;
    copy->button = button;
    return copy;
}

void MailElement::RemapReferences(const platform::CloneMap& map) {
    // Rects are mapped through their game objects, which means reading the pointer, hence the null
    // check.
    if (contentRect) contentRect = platform::AsRect(map.Map(&contentRect->gameObject()));
    canvasGroup = map.MapComponent(canvasGroup);
    lockElement = map.MapComponent(lockElement);
    textTitle = map.MapComponent(textTitle);
    textDescription = map.MapComponent(textDescription);
    textTimer = map.MapComponent(textTimer);
    economyTemplate = map.MapComponent(economyTemplate);
    if (rectEconomies) rectEconomies = platform::AsRect(map.Map(&rectEconomies->gameObject()));
    rectUnread = map.Map(rectUnread);
    rectRead = map.Map(rectRead);
    rectNoti = map.Map(rectNoti);
    button = map.MapComponent(button);
}

}  // namespace Game::Frontend::UI::Popup
