/*
 * Shows the outcome of an ascension, either one large item with its dialog or a scrolling grid
 * when there are several. Setup puts each animated part in its hidden starting place, ShowAsync
 * fades the popup in and plays a character intro, and the end of that intro starts ShowResult,
 * which reveals the title and the items. Two flags, _isShowingNpc and _isShowedReward, record how
 * far this has come; the close button reads them to skip the current stage first and to close only
 * when nothing is left to skip. Hiding starts the state's OnClose callback, through which the
 * caller learns that the popup is going away.
 */
#include "meta_ui/ascension/ascend_result_popup.h"

#include "meta_ui/ascension/ascension_ui_helpers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "platform/console.h"
#include "platform/exception.h"
#include "platform/particles/ui_particle.h"
#include "platform/scene/game_object.h"
#include "platform/skeleton/animation_state.h"
#include "platform/skeleton/skeleton_graphic.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "run/mode/ports/toast_notification.h"
#include "widgets/base/ui_operations.h"
#include "widgets/color_utils.h"
#include "widgets/skeleton_animation_utils.h"

namespace Game::Frontend::UI::View::AscendEquipment {
namespace {

using namespace Detail;

using Operations = Meta::Operations;
using Skeletons = ::Game::Widgets::SkeletonAnimationUtils;
using ::Game::Widgets::ColorUtils;
using ::Game::Widgets::EconomyElement;
using ::Game::Widgets::EconomyElementState;
using Quendar::Core::Result;

// Distance between the centres of neighbouring cells, used both across a row and from row to row.
constexpr float kPitch = AscendResultPopup::ELEMENT_SIZE + AscendResultPopup::ELEMENT_SPACING;

// The canvas that holds the popup (the outermost one), else its parent.
platform::RectTransform* CanvasRectOf(platform::GameObject& node) {
    // The walk goes on to the root and keeps overwriting the result, so a nested canvas loses to
    // one further out. A node without a parent falls back to itself.
    platform::RectTransform* found = nullptr;
    for (platform::GameObject* at = node.parent(); at; at = at->parent())
        if (at->GetComponent<platform::Canvas>()) found = platform::AsRect(at);
    if (found) return found;
    return node.parent() ? platform::AsRect(node.parent()) : platform::AsRect(&node);
}
// A cell's content waiting below its place, hidden, for the reveal.
void PrepareReveal(EconomyElement* cell) {
    // A tween still running from an earlier showing would overwrite the values set here, so it is
    // killed first.
    if (auto* content = cell->settings.rectContent) {
        platform::Tweens::Kill(content);
        content->SetAnchoredPosition({0, -AscendResultPopup::BASE_ELEMENT_SIZE});
    }
    if (auto* alpha = cell->settings.alphaContent) {
        platform::Tweens::Kill(alpha);
        alpha->SetAlpha(0);
    }
}
// Sets the same end values that the tweens of ShowMultipleAsync lead to, so a skipped reveal looks
// the same as a finished one.
void FinishReveal(EconomyElement* cell) {
    if (auto* content = cell->settings.rectContent) {
        platform::Tweens::Kill(content);
        content->SetAnchoredPosition({0, 0});
    }
    if (auto* alpha = cell->settings.alphaContent) {
        platform::Tweens::Kill(alpha);
        alpha->SetAlpha(1);
    }
}

}  // namespace

// False without a state and for an empty list too, so false alone does not mean several items.
bool AscendResultPopup::IsShowSingleReward() const {
    return _popupState && _popupState->Equipments.size() == 1;
}

// A row of n cells takes n * kPitch + ELEMENT_SPACING when one spacing is kept on both sides,
// hence the one spacing taken off before dividing. With a size of 100 and a spacing of 20, say, a
// width of 500 and no inset give floor(480 / 120) = 4.
int32_t AscendResultPopup::CellsPerRow(float canvasWidth, float sizeDeltaX, int32_t itemCount) {
    const auto fit =
        static_cast<int32_t>(std::floor((canvasWidth - std::abs(sizeDeltaX) - ELEMENT_SPACING) / kPitch));
    // Never more than there are items, so a short row can be centred, and at least 1 even for a
    // narrow canvas or no items, since the layout needs a row to fill.
    return std::max(1, std::min(itemCount, fit));
}

platform::Task<Result<>> AscendResultPopup::InitializeAsync(platform::CancellationToken token) {
    _rectCanvasParent = CanvasRectOf(gameObject());
    if (btnClose) Quendar::Core::Utils::UIUtils::Inject(*btnClose, this, [this] { OnClickClose(); });
    if (scrollRect) {
        // Removed before it is added, so initializing twice does not leave two listeners.
        scrollRect->onValueChanged.RemoveListener(this);
        scrollRect->onValueChanged.AddListener(this, [this](platform::Vector2 at) { OnScrollChanged(at); });
    }
    // Destroying the popup cancels the work as well as the caller's token does.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    std::vector<platform::Task<>> parts;
    if (currentEquipment) parts.push_back(IgnoreResult(currentEquipment->InitializeAsync(linked.Token())));
    for (EconomyElement* cell : materialElements)
        if (cell) parts.push_back(IgnoreResult(cell->InitializeAsync(linked.Token())));
    parts.push_back(IgnoreResult(BasePopup::InitializeAsync(linked.Token())));
    co_await platform::WhenAll(std::move(parts));
    // The parts are collected as tasks without a result, so a failed Result from one of them is
    // not passed on here.
    co_return Result<>::Ok();
}

platform::Task<> AscendResultPopup::SetupAsync(std::shared_ptr<Quendar::Navigation::IPopupState> state,
                                               platform::CancellationToken token) {
    auto typed = std::dynamic_pointer_cast<const State>(state);
    // A state of another type leaves the previous state and the layout untouched.
    if (!typed) co_return;
    _popupState = std::move(typed);
    // The state is already stored at this point, so even with no items its OnClose still runs when
    // the popup hides.
    if (_popupState->Equipments.empty()) co_return;
    // Started without waiting and tied to the popup's life rather than to the caller's token, so
    // the dialog does not hold up the layout of the items.
    if (ascendDialog)
        StartLogged(ascendDialog->SetupAsync(_popupState->AscendDialog, GetDestroyCancellationToken()));
    SetupMotion();
    if (IsShowSingleReward())
        co_await SetupSingleAsync(_popupState->Equipments.front(), token);
    else
        co_await SetupMultipleAsync(_popupState->Equipments, token);
}

// Sets the values from which ShowNpc and ShowResult animate. Popups can be set up again, so tweens
// left from the last showing are killed before their targets are reset.
void AscendResultPopup::SetupMotion() {
    if (canvasGroup) {
        platform::Tweens::Kill(canvasGroup);
        canvasGroup->SetAlpha(0);
        canvasGroup->SetInteractable(false);
    }
    if (alphaEffect) {
        platform::Tweens::Kill(alphaEffect);
        alphaEffect->SetAlpha(0);
    }
    if (textTitle) {
        platform::Tweens::Kill(textTitle);
        // The colour tween runs on the text and the scale tween on its transform, so each target
        // needs its own kill.
        platform::Tweens::Kill(&textTitle->gameObject().transform());
        textTitle->gameObject().transform().SetLocalScale({0, 0, 0});
        textTitle->SetColor(ColorUtils::WhiteClear);
    }
    if (npcSkeleton) {
        npcSkeleton->SetColor(ColorUtils::WhiteClear);
        if (auto* rect = RectOf(npcSkeleton)) {
            platform::Tweens::Kill(rect);
            // ShowNpc slides the character from x 350 to x 220.
            rect->SetAnchoredPosition({350, -125});
        }
        Show(npcSkeleton, false);
    }
    _isShowingNpc = false;
}

platform::Task<> AscendResultPopup::SetupSingleAsync(const Meta::EquipmentModel& item,
                                                     platform::CancellationToken token) {
    // There is no grid to reveal here, so a scroll event has nothing to skip and the close button
    // closes once the intro is over.
    _isShowedReward = true;
    Show(rectSingle, true);
    Show(rectMulti, false);
    if (ascendDialog) {
        if (ascendDialog->rectContent) {
            platform::Tweens::Kill(ascendDialog->rectContent);
            // The dialog waits below its place and invisible until ShowSingleAsync raises it.
            ascendDialog->rectContent->SetAnchoredPosition({0, -BASE_ELEMENT_SIZE});
        }
        if (ascendDialog->alphaContent) {
            platform::Tweens::Kill(ascendDialog->alphaContent);
            ascendDialog->alphaContent->SetAlpha(0);
        }
    }
    if (!currentEquipment) co_return;
    if (auto* rect = RectOf(currentEquipment)) {
        platform::Tweens::Kill(rect);
        rect->SetAnchoredPosition({0, 0});
        // Scale 0 is the start of the pop that ShowSingleAsync plays; the item stays unseen during
        // the intro.
        rect->SetLocalScale({0, 0, 0});
    }
    Show(effectEquipment, true);
    // Index 0 is what OnClickedEquipment later uses to find the item in the state's list.
    auto state = std::make_shared<const EconomyElementState>(
        0, Resource::Equipment(item.configId, item.rarity, 1),
        EconomyElementState::OnClickCallback::Bind(this, &AscendResultPopup::OnClickedEquipment),
        EconomyElementState::HideTooltipCallback{});
    co_await currentEquipment->SetupAsync(std::move(state), token);
}

platform::Task<> AscendResultPopup::SetupMultipleAsync(const std::vector<Meta::EquipmentModel>& items,
                                                       platform::CancellationToken token) {
    // Stays false until the reveal has ended or was skipped, which is how the close button and the
    // scroll listener know there is still something to finish.
    _isShowedReward = false;
    Show(rectSingle, false);
    Show(rectMulti, true);
    platform::RectTransform* content = scrollRect ? scrollRect->content() : nullptr;
    // The first cell is the template for the missing ones, so the grid grows only if there is at
    // least one cell and a content node to put copies in. Otherwise the items beyond the existing
    // cells are not drawn.
    if (materialElements.size() < items.size() && !materialElements.empty() && materialElements.front() &&
        content) {
        auto made = co_await ::Game::Widgets::UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::UpperCenter, *materialElements.front(), *content,
            static_cast<int32_t>(items.size() - materialElements.size()), token);
        materialElements.insert(materialElements.end(), made.begin(), made.end());
    }
    const float canvasWidth = _rectCanvasParent ? _rectCanvasParent->size().x : 0;
    const float inset = rectContent ? rectContent->sizeDelta().x : 0;
    const int32_t n = CellsPerRow(canvasWidth, inset, static_cast<int32_t>(items.size()));
    _cellPerRow = n;
    // Centre of the first cell of a row that is centred on x 0. With a size of 100, a spacing of
    // 20 and n = 4, say, this is -460 / 2 + 50 = -180, and the cells stand at -180, -60, 60 and
    // 180.
    const float rowStart =
        -(static_cast<float>(n) * ELEMENT_SIZE + static_cast<float>(n - 1) * ELEMENT_SPACING) / 2 +
        ELEMENT_SIZE / 2;
    float x = rowStart, y = -PADDING;
    // Height of a single row with its padding; each further row adds one pitch.
    float height = PADDING + ELEMENT_SIZE + PADDING;
    int32_t inRow = 0;
    std::vector<platform::Task<>> setups;
    for (size_t i = 0; i < materialElements.size(); ++i) {
        EconomyElement* cell = materialElements[i];
        if (!cell) continue;
        // Cells left over from a longer list are hidden and kept for the next use.
        if (i >= items.size()) {
            Show(cell, false);
            continue;
        }
        Show(cell, true);
        const auto& item = items[i];
        setups.push_back(cell->SetupAsync(
            std::make_shared<const EconomyElementState>(
                static_cast<int32_t>(i), Resource::Equipment(item.configId, item.rarity, 1),
                EconomyElementState::OnClickCallback::Bind(this, &AscendResultPopup::OnClickedEquipment),
                EconomyElementState::HideTooltipCallback{}),
            token));
        if (auto* rect = RectOf(cell)) {
            rect->SetLocalScale({BASE_ELEMENT_SCALE, BASE_ELEMENT_SCALE, 1});
            rect->SetAnchoredPosition({x, y});
        }
        x += kPitch;
        ++inRow;
        // A new row is opened only if another item follows. With 8 items at 4 per row the height
        // grows once, after the fourth, and not again after the eighth, which would leave an empty
        // row.
        if (inRow == n && i + 1 < items.size()) {
            inRow = 0;
            x = rowStart;
            y -= kPitch;
            height += kPitch;
        }
        // Moves the cell's inner content and not the cell, so the grid position set above stays as
        // it is.
        PrepareReveal(cell);
    }
    _contentHeight = height;
    if (content) content->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
    if (scrollRect) {
        // The visible area follows the content up to BASE_VIEW_SCROLL; beyond that it stops
        // growing and scrolling is switched on instead.
        if (auto* view = RectOf(scrollRect))
            view->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical,
                                            std::min(height + PADDING, BASE_VIEW_SCROLL));
        scrollRect->settings().vertical = height > BASE_VIEW_SCROLL;
        // 1 is the top of the list, so a reused popup does not open at the old scroll position.
        scrollRect->SetVerticalNormalizedPosition(1);
    }
    co_await platform::WhenAll(std::move(setups));
}

// Returns without waiting for the fade or the intro; the rest of the show runs on from the end of
// the intro's sequence.
platform::Task<> AscendResultPopup::ShowAsync(platform::CancellationToken) {
    if (canvasGroup) {
        platform::Tweens::Kill(canvasGroup);
        platform::Tweens::Fade(canvasGroup, 1, 0.15f);
    }
    ShowNpc();
    co_return;
}

void AscendResultPopup::ShowNpc() {
    _isShowingNpc = true;
    // Input is on during the intro so that a tap on the close button can cut it short.
    if (canvasGroup) canvasGroup->SetInteractable(true);
    // Stays 0 without a character or an attack animation, and the intro then lasts only as long as
    // the fade.
    float attack = 0;
    if (npcSkeleton) {
        // A skeleton that cannot play the attack costs only the animation: the error is logged and
        // the sequence below still leads on to the result.
        try {
            Skeletons::Initialize(*npcSkeleton);
            if (auto entry = Skeletons::SetAnimation(*npcSkeleton, Skeletons::Name::Attack, false))
                attack = entry->animationEnd();
        } catch (const platform::Exception& e) {
            platform::Console::Error(std::string("AscendResultPopup: no attack animation: ") + e.what());
        }
        Show(npcSkeleton, true);
    }
    _sequenceNpc = platform::Tweens::Sequence();
    if (npcSkeleton) {
        _sequenceNpc->Append(platform::Tweens::Fade(npcSkeleton, 1, 0.15f));
        if (auto* rect = RectOf(npcSkeleton)) {
            auto move = platform::Tweens::AnchorPosX(rect, 220, 0.15f);
            move->SetEase(platform::Ease::OutQuad);
            _sequenceNpc->Join(move);
        }
    } else {
        // Takes the place of the fade, so the timing does not depend on whether a character is
        // set.
        _sequenceNpc->AppendInterval(0.15f);
    }
    // The result starts kNpcOverlap before the attack ends; the lower bound of 0 covers an
    // animation shorter than that.
    _sequenceNpc->AppendInterval(std::max(0.0f, attack - kNpcOverlap));
    // The callback may run after the popup has been destroyed, so it touches this only after the
    // weak pointer has given back a living object.
    std::weak_ptr<platform::Component> alive = weak_from_this();
    _sequenceNpc->OnComplete([this, alive] {
        auto self = alive.lock();
        if (!self || !self->IsAlive()) return;
        _isShowingNpc = false;
        Show(npcSkeleton, false);
        if (canvasGroup) canvasGroup->SetInteractable(false);
        StartLogged(ShowResult());
    });
    // Ties the sequence to the node, so it does not run on after the node is gone.
    _sequenceNpc->SetLink(&gameObject());
}

// Input is off from here until the title has finished, so a tap cannot close the popup before its
// result is on screen.
platform::Task<> AscendResultPopup::ShowResult() {
    if (canvasGroup) canvasGroup->SetInteractable(false);
    auto title = platform::Tweens::Sequence();
    // Joined tweens start together, so the title takes as long as its longest part, the 0.5 s
    // scale.
    if (alphaEffect) title->Join(platform::Tweens::Fade(alphaEffect, 1, 0.2f));
    if (textTitle) {
        title->Join(platform::Tweens::ColorTo(textTitle, platform::Color::white(), 0.45f));
        auto scale = platform::Tweens::Scale(&textTitle->gameObject().transform(), 1.0f, 0.5f);
        scale->SetEase(platform::Ease::OutBack);
        title->Join(scale);
    }
    title->SetLink(&gameObject());
    if (ascendDialog) ascendDialog->OnShow(true);
    auto token = GetDestroyCancellationToken();
    if (IsShowSingleReward()) {
        co_await platform::WhenAll(title->AwaitCompletion(token), ShowSingleAsync(token));
    } else {
        // Only the title is awaited, so input returns while cells may still be coming in; that is
        // when a scroll or a tap can skip the reveal. The single item is awaited in full, since it
        // has no skip.
        StartLogged(ShowMultipleAsync(token));
        co_await title->AwaitCompletion(token);
    }
    if (canvasGroup) canvasGroup->SetInteractable(true);
}

platform::Task<> AscendResultPopup::ShowSingleAsync(platform::CancellationToken token) {
    if (effectEquipment) {
        effectEquipment->RefreshParticles();
        effectEquipment->Play();
    }
    platform::RectTransform* item = RectOf(currentEquipment);
    // With an item the steps are 0.6 s of pop, 0.235 s of rest, 0.25 s up to y 200 and 0.45 s of
    // dialog, 1.535 s in all.
    auto sequence = platform::Tweens::Sequence();
    if (item) {
        auto pop = platform::Tweens::Scale(item, 1.0f, 0.6f);
        pop->SetEase(platform::Ease::OutBack);
        sequence->Append(pop);
        sequence->AppendInterval(0.235f);
        sequence->Append(platform::Tweens::AnchorPosY(item, 200, 0.25f));
    }
    if (ascendDialog && ascendDialog->rectContent) {
        auto rise = platform::Tweens::AnchorPos(ascendDialog->rectContent, {0, 0}, 0.45f);
        rise->SetEase(platform::Ease::OutBack);
        sequence->Append(rise);
    } else {
        // Keeps the length of the sequence the same when there is no dialog to raise.
        sequence->AppendInterval(0.45f);
    }
    // Joined to the step before it, so the dialog fades in while it rises.
    if (ascendDialog && ascendDialog->alphaContent)
        sequence->Join(platform::Tweens::Fade(ascendDialog->alphaContent, 1, 0.3f));
    sequence->Join(platform::Tweens::DelayedCall(0.08f, [] {}));
    sequence->SetLink(&gameObject());
    try {
        co_await sequence->AwaitCompletion(token);
    } catch (...) {
        sequence->Kill();
        throw;
    }
    if (effectEquipment) {
        effectEquipment->Stop();
        Show(effectEquipment, false);
    }
}

// The smaller of both counts, because cells can outnumber the items after a longer list and can
// fall short when none could be copied.
size_t AscendResultPopup::ShownCells() const {
    return _popupState ? std::min(_popupState->Equipments.size(), materialElements.size()) : 0;
}

platform::Task<> AscendResultPopup::ShowMultipleAsync(platform::CancellationToken token) {
    _sequenceMultiReward = platform::Tweens::Sequence();
    const size_t count = ShownCells();
    for (size_t i = 0; i < count; ++i) {
        EconomyElement* cell = materialElements[i];
        if (!cell) continue;
        // Integer division gives the row, so cells of a row move together. At 4 per row, cells 0
        // to 3 wait 0.015 s and cells 4 to 7 wait 0.025 s. The lower bound of 1 keeps the division
        // valid if no row length has been set.
        const float delay =
            static_cast<float>(static_cast<int32_t>(i) / std::max(_cellPerRow, 1) + 1) * 0.01f + 0.005f;
        if (auto* content = cell->settings.rectContent) {
            auto move = platform::Tweens::AnchorPos(content, {0, 0}, 0.5f);
            move->SetEase(platform::Ease::OutBack).SetDelay(delay);
            // Inserted at time 0 and not appended, so the cells overlap and only their own delay
            // staggers them.
            _sequenceMultiReward->Insert(0, move);
        }
        if (auto* alpha = cell->settings.alphaContent) {
            auto fade = platform::Tweens::Fade(alpha, 1, 0.3f);
            fade->SetDelay(delay);
            _sequenceMultiReward->Insert(0, fade);
        }
    }
    std::weak_ptr<platform::Component> alive = weak_from_this();
    // Covers a reveal that runs to its end; OnScrollChanged sets the flag itself when it cuts the
    // reveal short.
    _sequenceMultiReward->OnComplete([this, alive] {
        if (auto self = alive.lock(); self && self->IsAlive()) _isShowedReward = true;
    });
    _sequenceMultiReward->SetLink(&gameObject());
    // A local copy keeps this sequence at hand across the wait, even if the member is given a new
    // one.
    auto sequence = _sequenceMultiReward;
    try {
        co_await sequence->AwaitCompletion(token);
    } catch (...) {
        sequence->Kill();
        throw;
    }
}

// Doubles as the skip: the first scroll during the reveal, or a tap on close, puts the cells in
// place at once. The flag makes later scroll events return immediately.
void AscendResultPopup::OnScrollChanged(platform::Vector2) {
    if (_isShowedReward) return;
    _isShowedReward = true;
    // Has to come before FinishReveal, or the running sequence would move the cells back to where
    // it was.
    if (_sequenceMultiReward && _sequenceMultiReward->IsActive()) _sequenceMultiReward->Kill();
    if (IsShowSingleReward()) return;
    for (size_t i = 0; i < ShownCells(); ++i)
        if (materialElements[i]) FinishReveal(materialElements[i]);
}

void AscendResultPopup::OnClickClose() {
    // Each tap undoes one stage: the intro first, then the reveal of the grid, and only then does
    // the popup close.
    if (_isShowingNpc) {
        Show(npcSkeleton, false);
        // Completing runs its callback, so the result's reveal starts at once.
        if (_sequenceNpc && _sequenceNpc->IsActive()) {
            auto sequence = _sequenceNpc;
            // The same callback clears _isShowingNpc, so the next tap goes past this branch.
            sequence->Complete(true);
            sequence->Kill();
        }
        return;
    }
    if (!_isShowedReward) {
        // The position is ignored by the listener, so an empty one serves to run the skip.
        OnScrollChanged({});
        return;
    }
    Close();
}

void AscendResultPopup::OnClickedEquipment(int32_t index, Resource, Quendar::Core::Utils::ITooltipProcessor*,
                                           Game::Widgets::IElementHighlight*) {
    // The index was fixed when the cell was set up, so it is checked against the list of the
    // current state before use.
    if (_popupState && index >= 0 && static_cast<size_t>(index) < _popupState->Equipments.size()) {
        Operations::ShowEquipmentInfoPreview(_popupState->Equipments[static_cast<size_t>(index)]);
        return;
    }
    ToastNotification::Show({"Invalid Equipment!", 0.5f, ToastStyle::Box});
}

platform::Task<> AscendResultPopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    if (canvasGroup) {
        // Ends a fade-in that may still be running, which would otherwise work against the
        // fade-out below.
        platform::Tweens::Kill(canvasGroup);
        canvasGroup->SetInteractable(false);
    }
    // Started before the fade and not awaited, so what the caller does on closing runs while the
    // popup is still fading.
    if (_popupState && _popupState->OnClose) StartLogged(_popupState->OnClose());
    if (canvasGroup) {
        auto fade = platform::Tweens::Fade(canvasGroup, 0, 0.15f);
        // A cancelled fade is swallowed here, so the base class still gets to finish hiding.
        co_await platform::IgnoreCancellation(fade->AwaitCompletion(linked.Token()));
    }
    co_await BasePopup::HideAsync(linked.Token());
}

// Copies the references to the UI parts and no running state: the popup state, the sequences and
// the canvas found by InitializeAsync are left out, so the copy has to be initialized itself.
// Until RemapReferences runs, the pointers still lead to the parts of the source.
std::shared_ptr<platform::Component> AscendResultPopup::Clone() const {
    auto copy = std::make_shared<AscendResultPopup>();
    copy->canvasGroup = canvasGroup;
    copy->alphaEffect = alphaEffect;
    copy->rectContent = rectContent;
    copy->rectSingle = rectSingle;
    copy->rectMulti = rectMulti;
    copy->npcSkeleton = npcSkeleton;
    copy->currentEquipment = currentEquipment;
    copy->ascendDialog = ascendDialog;
    copy->effectEquipment = effectEquipment;
    copy->materialElements = materialElements;
    copy->scrollRect = scrollRect;
    copy->textTitle = textTitle;
    copy->btnClose = btnClose;
    return copy;
}

// Turns each copied pointer into its counterpart in the cloned tree. A new UI reference has to be
// added both here and in Clone, or the copy would lack it or drive the source's part.
void AscendResultPopup::RemapReferences(const platform::CloneMap& map) {
    canvasGroup = map.MapComponent(canvasGroup);
    alphaEffect = map.MapComponent(alphaEffect);
    // A rect is mapped through its node and then taken from the mapped node again, unlike the
    // components, which are mapped directly.
    if (rectContent) rectContent = platform::AsRect(map.Map(&rectContent->gameObject()));
    rectSingle = map.Map(rectSingle);
    rectMulti = map.Map(rectMulti);
    npcSkeleton = map.MapComponent(npcSkeleton);
    currentEquipment = map.MapComponent(currentEquipment);
    ascendDialog = map.MapComponent(ascendDialog);
    effectEquipment = map.MapComponent(effectEquipment);
    for (auto& cell : materialElements) cell = map.MapComponent(cell);
    scrollRect = map.MapComponent(scrollRect);
    textTitle = map.MapComponent(textTitle);
    btnClose = map.MapComponent(btnClose);
}

}  // namespace Game::Frontend::UI::View::AscendEquipment
