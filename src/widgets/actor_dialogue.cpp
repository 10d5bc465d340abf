/*
 * Drives a speech bubble through setup, reveal, skip and hiding. Setup stores the state, lays the
 * parts out for the speaker's side, measures the texts while they are whole and only then hides
 * everything; the reveal and the skip animate from there to the same resting look. Portrait and
 * bubble move inside one sequence, while the typing tweens run outside it and have to be stopped
 * separately. The portrait loads on its own, guarded by a lifetime token that is cancelled on
 * destruction.
 */
#include "widgets/actor_dialogue.h"

#include <algorithm>
#include <cmath>

#include "kit/addresses/resource_utils.h"
#include "kit/localization/localize_utility.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/text.h"

namespace Game::Widgets {

namespace {

constexpr float kPortraitDuration = 0.3f;
// Times from the sequence's start, in seconds. The bubble begins as the portrait ends (0.3), and
// its slide ends as typing begins (0.3 + 0.3 = 0.6), so changing one duration means checking the
// next start.
constexpr float kBubbleAt = 0.3f;
constexpr float kBubbleFadeDuration = 0.2f;
constexpr float kBubbleSlideDuration = 0.3f;
constexpr float kTypingAt = 0.6f;
// Has to outlast kLineTypingDuration: the line is whole at 0.6 + 0.85 = 1.45 s and the sequence
// ends at 0.6 + 0.9 = 1.5 s.
constexpr float kHoldAfterTyping = 0.9f;
constexpr float kLineTypingDuration = 0.85f;
constexpr float kNameTypingDuration = 0.3f;
constexpr float kSkipDuration = 0.1f;

// Rethrows to get at the exception's type. Anything that is not a platform::Exception counts as a
// real failure.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::Exception& e) {
        return e.IsCancellation();
    } catch (...) {
        return false;
    }
}

}  // namespace

const ActorDialogue::SideLayout& ActorDialogue::LayoutFor(ActorState::Side side) {
    // The start positions are not mirror images of each other: the bubble slides in 180 units
    // from the left, 280 from the right.
    static const SideLayout left{{95, -200}, {35, 32}, {-30, -115}, 1,     {115, 0},
                                 -65,        {230, 0}, {0, 0},      {0, 1}};
    // The values are positional and follow the member order of SideLayout. The offsets keep 230
    // units free on the portrait's side: the left layout raises the minimum x, the right one
    // lowers the maximum x.
    static const SideLayout right{{-95, -200}, {-35, 32}, {-6, -115}, -1,    {-115, 0},
                                  165,         {0, 0},    {-230, 0},  {1, 1}};
    return side == ActorState::Side::Left ? left : right;
}

std::string ActorDialogue::PortraitAddress(const ActorState& actor) const {
    return ResourceUtils::GetIconAvatarAddress(actor.actorId, actor.emotion, settings.avatarStyle);
}

// Counts in the unit the typing tweens use, so the result is the end value of a full reveal. With
// rich text on, "<b>Hi</b><sprite=1>" gives 3: two letters and one sprite.
int ActorDialogue::VisibleCharacterCount(const platform::Text& text) {
    const std::string& s = text.text();
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (text.richText() && s[i] == '<') {
            const size_t close = s.find('>', i);
            // A '<' that is never closed is no tag and is counted below like any other character.
            if (close != std::string::npos) {
                // A sprite is drawn as one character; other tags draw nothing.
                if (s.compare(i, 7, "<sprite") == 0) ++count;
                // Lands on the '>' itself; the loop's increment then steps past it.
                i = close;
                continue;
            }
        }
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a character of
        // several bytes counts once, at its lead byte.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++count;
    }
    return count;
}

platform::Task<> ActorDialogue::SetupAsync(std::optional<State> state,
                                           platform::CancellationToken cancellationToken) {
    (void)cancellationToken;
    if (!state) co_return;
    state_ = std::move(state);
    const State& s = *state_;
    const SideLayout& layout = LayoutFor(s.actorState.side);
    auto& set = settings;

    if (set.rectContent) set.rectContent->gameObject().SetActive(true);

    if (set.rectActor) set.rectActor->SetAnchors(layout.anchor, layout.anchor);
    for (platform::RectTransform* rect : {set.rectArrow, set.rectNameHolder}) {
        if (!rect) continue;
        rect->SetAnchors(layout.anchor, layout.anchor);
        // The pivot follows the anchor to the same upper corner, so the plate widens inwards from
        // its side when it is sized to the name below. The portrait keeps its own pivot.
        rect->SetPivot(layout.anchor);
    }

    // Not awaited: a late portrait lands whenever it comes.
    LoadPortraitAsync(PortraitAddress(s.actorState), lifetime_.Token()).Forget();

    // Typing left over from an earlier reveal would go on writing the visible count over the
    // values set here.
    StopTextReveal();
    // Measured whole: the label's preferred sizes count only the characters it shows.
    for (platform::Text* text : {set.actorName, set.dialogueText})
        if (text) text->SetMaxVisibleCharacters(-1);
    if (set.actorName)
        set.actorName->SetText(LocalizeUtility::GetLocalizeString(
            LocalizeUtility::CHARACTER, "character_" + std::to_string(s.actorState.actorId) + "_name"));
    if (set.dialogueText)
        set.dialogueText->SetText(
            s.dialogueLocalizeKey.empty()
                ? std::string()
                : LocalizeUtility::GetLocalizeString(s.dialogueLocalizeTable, s.dialogueLocalizeKey));

    // Needs the new name already set and fully visible, otherwise the plate would take the width
    // of the old or the hidden text.
    if (set.rectNameHolder && set.actorName)
        set.rectNameHolder->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal,
                                                      set.actorName->preferredWidth());
    // The offsets fix the bubble's width, and a label stretched inside it wraps to that width, so
    // they come before the preferred height is read.
    if (set.rectDialog) {
        set.rectDialog->SetOffsetMin(layout.dialogOffsetMin);
        set.rectDialog->SetOffsetMax(layout.dialogOffsetMax);
    }
    if (set.rectActor) set.rectActor->SetAnchoredPosition(layout.actorPosition);
    if (set.rectNameHolder) set.rectNameHolder->SetAnchoredPosition(layout.nameHolderPosition);
    if (set.rectArrow) {
        set.rectArrow->SetAnchoredPosition(layout.arrowPosition);
        set.rectArrow->SetLocalScale({layout.arrowScaleX, 1, 0});
    }
    if (set.rectContent) {
        cellSize_ = set.rectContent->size().y;
        // Forcing fits the height to the text but never below kMinimumForcedHeight. Without it the
        // content keeps the height it has.
        if (s.isForceSetContainerHeight && set.dialogueText)
            set.rectContent->SetSizeWithCurrentAnchors(
                platform::RectAxis::Vertical,
                std::max(set.dialogueText->preferredHeight(), kMinimumForcedHeight));
        // Distance from the anchor plus height plus padding: content 10 below the top and 150 high
        // gives 10 + 150 + 20 = 180, or 230 once forced to 200.
        cellSize_ =
            std::abs(set.rectContent->anchoredPosition().y) + set.rectContent->size().y + kCellPadding;
    }

    // The hidden start of the reveal.
    StopContentTweens();
    if (set.alphaActor) set.alphaActor->SetAlpha(0);
    if (set.alphaDialog) set.alphaDialog->SetAlpha(0);
    // Hiding the texts has to wait until the measuring above is done, since hidden characters do
    // not count towards the preferred sizes.
    if (set.actorName) set.actorName->SetMaxVisibleCharacters(0);
    if (set.dialogueText) set.dialogueText->SetMaxVisibleCharacters(0);
    if (set.rectActor) set.rectActor->SetLocalScale({0, 0, 0});
    if (set.rectDialog) set.rectDialog->SetAnchoredPosition({layout.dialogStartX, 0});
}

platform::Task<> ActorDialogue::LoadPortraitAsync(std::string address, platform::CancellationToken lifetime) {
    try {
        // Never released: portraits stay loaded for the process, as other sprites set by address.
        auto handle = platform::Assets::LoadAsync<platform::Sprite>(address);
        auto sprite = co_await handle;
        // The component may be gone by the time the load finishes, so the token, held by value, is
        // checked before any member is touched.
        if (lifetime.IsCancellationRequested()) co_return;
        if (handle.Status() != platform::AsyncOperationStatus::Succeeded || !sprite) {
            platform::Console::Error("path not found: " + address);
            co_return;
        }
        if (settings.actorIcon) {
            settings.actorIcon->SetSprite(std::move(sprite));
            // Resizes the image's own rect to the sprite, replacing the size it was laid out with.
            settings.actorIcon->SetNativeSize();
        }
    } catch (...) {
        if (lifetime.IsCancellationRequested()) co_return;
        // A cancelled load is not a missing portrait and stays out of the log.
        if (!IsCancellation(std::current_exception())) platform::Console::Error("path not found: " + address);
    }
}

// The x at which both the reveal and the skip end: 115 for the left side, -115 for the right.
// Before the first setup the left side is assumed.
float ActorDialogue::RestingX() const {
    return LayoutFor(state_ ? state_->actorState.side : ActorState::Side::Left).dialogPosition.x;
}

void ActorDialogue::StopTextReveal() {
    if (settings.actorName) platform::Tweens::Kill(settings.actorName);
    if (settings.dialogueText) platform::Tweens::Kill(settings.dialogueText);
}

void ActorDialogue::ShowTextsWhole() {
    // Stopped first, or a running typing tween would set the count back to a partial value on its
    // next update.
    StopTextReveal();
    for (platform::Text* text : {settings.actorName, settings.dialogueText})
        if (text) text->SetMaxVisibleCharacters(VisibleCharacterCount(*text));
}

void ActorDialogue::StopContentTweens() {
    // The parts are of two types, so they are listed as plain addresses, which is all Kill needs
    // to find their tweens. Parts that are not set are skipped.
    for (const void* target :
         {static_cast<const void*>(settings.rectActor), static_cast<const void*>(settings.rectDialog),
          static_cast<const void*>(settings.alphaActor), static_cast<const void*>(settings.alphaDialog)})
        if (target) platform::Tweens::Kill(target);
}

void ActorDialogue::StartTyping() {
    // Outside the reveal sequence: killing or skipping the sequence does not stop these, a skip
    // or a new setup stops them itself.
    StopTextReveal();
    if (settings.dialogueText)
        platform::Tweens::MaxVisibleCharacters(
            settings.dialogueText, VisibleCharacterCount(*settings.dialogueText), kLineTypingDuration)
            ->SetEase(platform::Ease::Linear);
    // Line and name start together, but the name is whole after 0.3 s, well before the line.
    if (settings.actorName)
        platform::Tweens::MaxVisibleCharacters(settings.actorName, VisibleCharacterCount(*settings.actorName),
                                               kNameTypingDuration)
            ->SetEase(platform::Ease::OutQuad);
}

platform::Task<> ActorDialogue::ShowMotionAsync(bool isShowMotion, float delay,
                                                platform::CancellationToken cancellationToken) {
    // An earlier sequence would otherwise go on moving the same parts alongside the new one.
    // Killing it also ends the wait of whoever awaited it.
    if (_sequenceDialog && _sequenceDialog->IsActive()) _sequenceDialog->Kill();
    auto& set = settings;
    const float restingX = RestingX();
    // The delay is not applied on this path; the final look is set at once.
    if (!isShowMotion) {
        if (set.alphaActor) set.alphaActor->SetAlpha(1);
        if (set.alphaDialog) set.alphaDialog->SetAlpha(1);
        if (set.rectActor) set.rectActor->SetLocalScale({1, 1, 1});
        if (set.rectDialog) set.rectDialog->SetAnchoredPosition({restingX, 0});
        ShowTextsWhole();
        co_return;
    }

    auto sequence = platform::Tweens::Sequence();
    sequence->SetTarget(this).SetLink(&gameObject());
    sequence->SetDelay(delay);
    if (set.rectActor) {
        auto pop = platform::Tweens::Scale(set.rectActor, 1, kPortraitDuration);
        pop->SetEase(platform::Ease::OutBack);
        sequence->Insert(0, pop);
    }
    if (set.alphaActor) sequence->Insert(0, platform::Tweens::Fade(set.alphaActor, 1, kPortraitDuration));
    if (set.alphaDialog)
        sequence->Insert(kBubbleAt, platform::Tweens::Fade(set.alphaDialog, 1, kBubbleFadeDuration));
    if (set.rectDialog) {
        auto slide = platform::Tweens::AnchorPosX(set.rectDialog, restingX, kBubbleSlideDuration);
        slide->SetEase(platform::Ease::OutBack);
        sequence->Insert(kBubbleAt, slide);
    }
    // The callback holds a bare this, which is why OnDestroy must kill the sequence before the
    // component goes away.
    sequence->InsertCallback(kTypingAt, [this] { StartTyping(); });
    // Animates nothing. It stretches the sequence to 1.5 s so that awaiting it also covers the
    // typing, which the sequence does not contain.
    sequence->Insert(kTypingAt, platform::Tweens::Value(0, 1, kHoldAfterTyping, [](float) {}));
    _sequenceDialog = sequence;

    // Either the caller's token or the component's destruction ends the wait. The linked source is
    // a local of the coroutine and so lives as long as the await.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({cancellationToken, lifetime_.Token()});
    co_await sequence->AwaitCompletion(linked.Token());
}

void ActorDialogue::SkipDialog() {
    ShowTextsWhole();
    // Before 0.6 s the typing callback is still pending in this sequence; left alive, it would
    // start typing again over the whole texts.
    if (_sequenceDialog && _sequenceDialog->IsActive()) _sequenceDialog->Kill();
    auto& set = settings;
    auto sequence = platform::Tweens::Sequence();
    sequence->SetTarget(this).SetLink(&gameObject());
    if (set.rectActor) {
        auto pop = platform::Tweens::Scale(set.rectActor, 1, kSkipDuration);
        pop->SetEase(platform::Ease::OutBack);
        sequence->Insert(0, pop);
    }
    if (set.alphaActor) sequence->Insert(0, platform::Tweens::Fade(set.alphaActor, 1, kSkipDuration));
    if (set.alphaDialog) sequence->Insert(0, platform::Tweens::Fade(set.alphaDialog, 1, kSkipDuration));
    // All parts start at 0 and move on from wherever the reveal left them, so a skip works at any
    // moment.
    if (set.rectDialog) {
        auto slide = platform::Tweens::AnchorPosX(set.rectDialog, RestingX(), kSkipDuration);
        slide->SetEase(platform::Ease::OutBack);
        sequence->Insert(0, slide);
    }
    // Kept in the same member, so a following reveal, skip or destruction can kill the skip as
    // well.
    _sequenceDialog = sequence;
}

void ActorDialogue::OnHide() {
    if (settings.alphaDialog) platform::Tweens::Kill(settings.alphaDialog);
    if (settings.rectContent) {
        platform::Tweens::Kill(settings.rectContent);
        // The next SetupAsync that is given a state switches the content back on.
        settings.rectContent->gameObject().SetActive(false);
    }
}

void ActorDialogue::OnDestroy() {
    // Makes a portrait load still under way return without touching the component, and ends a
    // pending reveal wait through the linked token.
    lifetime_.Cancel();
    if (_sequenceDialog && _sequenceDialog->IsActive()) _sequenceDialog->Kill();
}

}  // namespace Game::Widgets
