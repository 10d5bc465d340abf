/*
 * Shows a character's passives as a row of effect icons beside its avatar, with one keyword card
 * that opens at the clicked icon. SetupAsync stores the state, fills the parts and locks input;
 * ShowAsync slides them in and unlocks it, while RefreshAsync does the same without the motion. A
 * click on an icon goes through OnClickEffect, which places the card, to LoadKeywords, which fills
 * and shows it. _isShowingKeyword and _currentEffectId record whether the card is up and for which
 * passive, and they decide whether a close request takes the card or the popup.
 */
#include "run_ui/popups/character_status/character_status_popup.h"

#include <string>
#include <utility>

#include "config/loader/loader.h"
#include "config/tables/battle/link_keyword_config.h"
#include "core/screen/rect_utility.h"
#include "kit/ui/tooltip_system.h"
#include "platform/console.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "run/entities/passive.h"
#include "run_ui/popups/character_status/status_effect_collection.h"
#include "run_ui/popups/enemy_intent/selection_element.h"
#include "run_ui/popups/rows/status_keyword_element.h"
#include "widgets/effect_collection.h"
#include "widgets/effect_element.h"

namespace Game::RunUI {

namespace {

// Starts work that the popup does not wait for; a failure is logged and does not reach the caller.
void Detach(platform::Task<> task) {
    platform::LogFailures(std::move(task)).Forget();
}

// Adapts an initialisation to the plain task that Detach takes. A returned error result is dropped
// here, while a thrown one still travels on to the log.
platform::Task<> DropStatusResult(platform::Task<Quendar::Core::Result<>> task) {
    (void)co_await std::move(task);
}

}  // namespace

platform::Task<Quendar::Core::Result<>> CharacterStatusPopup::InitializeAsync(
    platform::CancellationToken token) {
    // The parts are optional, so each is checked before use. Listeners are removed before they are
    // added, so initialising again does not make one click count twice.
    auto& s = settings;
    if (s.rectContent) {
        // The rect of the canvas that holds the content: the card is kept inside it.
        for (platform::GameObject* node = s.rectContent->gameObject().parent(); node; node = node->parent())
            if (node->GetComponent<platform::Canvas>()) {
                // The search starts at the content's parent and stops at the nearest canvas. If
                // there is none, OnClickEffect leaves the card unclamped.
                _rectCanvasParent = platform::AsRect(node);
                break;
            }
    }
    if (s.btnClose) {
        s.btnClose->onClick.RemoveListener(this);
        s.btnClose->onClick.AddListener(this, [this] { OnClickClosePopup(); });
    }
    if (s.currentKeyword) {
        Detach(DropStatusResult(s.currentKeyword->InitializeAsync(token)));
        // The card stays hidden until an icon is clicked.
        s.currentKeyword->gameObject().SetActive(false);
    }
    if (s.avatar) Detach(DropStatusResult(s.avatar->InitializeAsync(token)));
    if (s.effectScrollRect) {
        s.effectScrollRect->onValueChanged.RemoveListener(this);
        s.effectScrollRect->onValueChanged.AddListener(this,
                                                       [this](platform::Vector2 at) { OnScrollChange(at); });
    }
    co_return co_await BasePopup::InitializeAsync(token);
}

void CharacterStatusPopup::HideCard() {
    if (settings.currentKeyword) settings.currentKeyword->gameObject().SetActive(false);
    if (settings.rectArrowKeyword) settings.rectArrowKeyword->gameObject().SetActive(false);
}

platform::Task<> CharacterStatusPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                  platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto& s = settings;
    // Clicks are locked out while the content changes; ShowAsync or RefreshAsync unlocks it as its
    // last step.
    if (s.alphaContent) s.alphaContent->SetInteractable(false);
    if (const auto* given = dynamic_cast<const State*>(state.get()))
        _popupState = *given;
    else
        _popupState = State(Id(), {});
    // A card left open by an earlier set-up belongs to the old state, so its record is cleared
    // along with it. The value -1 stands for no effect shown.
    _isShowingKeyword = false;
    _currentEffectId = -1;
    HideCard();
    if (s.avatar) Detach(s.avatar->SetupAsync({0, _popupState.EntityConfigId, {}}, linked.Token()));
    // Gives the icons this popup's click handler, so a click comes back to OnClickEffect with the
    // passive's id and the icon's position.
    if (s.effectCollection)
        Detach(s.effectCollection->SetupAsync(
            StatusEffectCollection::FromPassives(
                _popupState.Passives,
                Widgets::EffectElement::OnClicked::Bind(this, &CharacterStatusPopup::OnClickEffect)),
            linked.Token()));
    co_return;
}

platform::Task<> CharacterStatusPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                                    platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await SetupAsync(std::move(state), linked.Token());
    // The popup is already on screen, so the row appears with 0 here, where ShowAsync passes 0.2,
    // and input is unlocked without any slide.
    if (settings.effectCollection) settings.effectCollection->OnShow(0);
    if (settings.alphaContent) settings.alphaContent->SetInteractable(true);
}

platform::Task<> CharacterStatusPopup::ShowAsync(platform::CancellationToken token) {
    // Ties the wait below to both the caller's token and the popup's own destruction, whichever
    // comes first.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto& s = settings;
    if (s.alphaContent) {
        // Earlier tweens are killed before the start values are set, or one still running would
        // overwrite them on its next step. The same holds for the background and the avatar below.
        platform::Tweens::Kill(s.alphaContent);
        s.alphaContent->SetAlpha(0);
    }
    platform::RectTransform* background =
        s.imageBackground ? platform::AsRect(&s.imageBackground->gameObject()) : nullptr;
    platform::RectTransform* avatar = s.avatar ? platform::AsRect(&s.avatar->gameObject()) : nullptr;
    if (background) {
        platform::Tweens::Kill(background);
        background->SetAnchoredPosition({2000, 0});
    }
    if (avatar) {
        platform::Tweens::Kill(avatar);
        avatar->SetAnchoredPosition({-100, 0});
    }
    if (s.effectCollection) s.effectCollection->OnShow(0.2f);
    // The parts move together: the fade takes 0.15 s and the background 0.4 s. The avatar waits
    // 0.15 s and slides for 0.3 s, so it comes to rest last, at 0.45 s.
    auto sequence = platform::Tweens::Sequence();
    if (s.alphaContent) sequence->Join(platform::Tweens::Fade(s.alphaContent, 1, 0.15f));
    if (background) sequence->Join(platform::Tweens::AnchorPosX(background, 0, 0.4f));
    if (avatar) {
        auto slide = platform::Tweens::AnchorPosX(avatar, 115, 0.3f);
        slide->SetDelay(0.15f);
        sequence->Join(slide);
    }
    sequence->SetEase(platform::Ease::OutQuad);
    co_await sequence->AwaitCompletion(linked.Token());
    // Unlocked after the motion, so an icon cannot be clicked while it is still moving and place
    // the card at a passing position.
    if (s.alphaContent) s.alphaContent->SetInteractable(true);
}

platform::Task<> CharacterStatusPopup::HideAsync(platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto& s = settings;
    if (s.effectCollection) s.effectCollection->Hide();
    if (s.alphaContent) {
        // A fade-in that is still running would pull the alpha the other way, so it is stopped
        // first. The base hide follows once the fade-out has ended.
        platform::Tweens::Kill(s.alphaContent);
        co_await platform::Tweens::Fade(s.alphaContent, 0, 0.15f)->AwaitCompletion(linked.Token());
    }
    co_await BasePopup::HideAsync(linked.Token());
}

void CharacterStatusPopup::OnScrollChange(platform::Vector2) {
    // Scrolling closes the card, never the popup.
    _isShowingKeyword = true;
    // With the flag forced on, the call below takes its card branch even if no card is open;
    // hiding a hidden card changes nothing.
    OnClickClosePopup();
}

void CharacterStatusPopup::OnClickClosePopup() {
    // Serves the close button, scrolling and a second click on the same icon. With a card open,
    // the first request closes just the card and the next one closes the popup.
    if (!_isShowingKeyword) {
        Close();
        return;
    }
    if (_currentEffectElement) {
        platform::Tweens::Kill(&_currentEffectElement->transform());
        platform::Tweens::Scale(&_currentEffectElement->transform(), 1, 0.2f)
            ->SetEase(platform::Ease::OutQuad);
    }
    _isShowingKeyword = false;
    // Without this reset, the next click on the same icon would count as a repeat and not open the
    // card again.
    _currentEffectId = -1;
    HideCard();
}

void CharacterStatusPopup::OnClickEffect(int32_t configId, platform::Vector2 worldPosition) {
    auto& s = settings;
    // A click on the icon whose card is open closes that card. No card has the id -1, so after a
    // close the same icon opens it anew.
    if (configId == _currentEffectId) {
        OnClickClosePopup();
        platform::Console::Log("This keyword has been shown");
        return;
    }
    _currentEffectId = configId;
    const platform::Vector3 at{worldPosition.x, worldPosition.y, 0};
    if (s.rectArrowKeyword) s.rectArrowKeyword->SetPosition(at);
    if (s.currentKeyword) {
        auto* card = platform::AsRect(&s.currentKeyword->gameObject());
        card->SetPosition(at);
        if (_rectCanvasParent) {
            // Clamped in the canvas's own units, so the margin holds at any screen size.
            const auto corners = _rectCanvasParent->GetWorldCorners();
            const auto canvas = _rectCanvasParent->rect();
            // World units per canvas unit, taken from the bottom-left and top-right corners. A
            // canvas 960 wide that spans 1920 in the world gives 2, so a point 500 from the left
            // edge is clamped as 250 and then scaled back by 2. An empty canvas uses 1, which
            // avoids a division by zero.
            const float sx = canvas.width > 0 ? (corners[2].x - corners[0].x) / canvas.width : 1;
            const float sy = canvas.height > 0 ? (corners[2].y - corners[0].y) / canvas.height : 1;
            const auto size = card->rect();
            const float x = Quendar::Core::RectUtility::ClampWidth(
                *_rectCanvasParent, size.width, (at.x - corners[0].x) / sx, card->pivot().x, kCardMargin);
            const float y = Quendar::Core::RectUtility::ClampHeight(
                *_rectCanvasParent, size.height, (at.y - corners[0].y) / sy, card->pivot().y, kCardMargin);
            card->SetPosition({corners[0].x + x * sx, corners[0].y + y * sy, 0});
        }
    }
    // Called after the placing above, because it keeps the x found there and sets its own y for
    // the card and the arrow.
    LoadKeywords(Id(configId));
    // The card is already up by now; the rest just enlarges the clicked icon, and is skipped if
    // the row has no icon for this id.
    if (!s.effectCollection) return;
    const auto& icons = s.effectCollection->FirstIcons();
    const auto icon = icons.find(configId);
    if (icon == icons.end() || !icon->second) return;
    // The element is remembered even after its card has closed, so this may be the very icon that
    // was clicked.
    if (_currentEffectElement) {
        platform::Tweens::Kill(&_currentEffectElement->transform());
        platform::Tweens::Scale(&_currentEffectElement->transform(), 1, 0.2f)
            ->SetEase(platform::Ease::OutQuad);
    }
    // Also stops the shrink started just above when the same icon is opened again; otherwise two
    // tweens would pull its scale in opposite directions.
    platform::Tweens::Kill(&icon->second->transform());
    platform::Tweens::Scale(&icon->second->transform(), kIconScale, 0.2f)->SetEase(platform::Ease::OutQuad);
    _currentEffectElement = icon->second;
}

void CharacterStatusPopup::LoadKeywords(const Id& keywordId) {
    auto& s = settings;
    // Both counts stay 0 if the popup's state holds no such passive.
    int32_t currentStack = 0, maxStack = 0;
    if (const auto passive = _popupState.Passives.find(keywordId.MainId());
        passive != _popupState.Passives.end() && passive->second) {
        currentStack = passive->second->stackManager.CurrentStack;
        maxStack = passive->second->MaxStack();
    }
    // A passive without a record of its own still shows its texts, without a sub-tooltip button.
    Id id = keywordId;
    if (const auto table = Config::Loader::GeneralLinkKeywordConfig())
        if (const auto* record = table->Records().Find(keywordId)) id = record->id;
    const GameSystem::KeywordData data = GameSystem::KeywordData::ToData(id);
    GameSystem::SubKeywordClick click;
    // The click handler stays empty for a keyword that has no sub-keyword.
    if (GameSystem::KeywordData::IsHasSubKeyword(id))
        click = GameSystem::SubKeywordClick::Bind(this, &CharacterStatusPopup::OnClickSubKeyword);
    if (s.currentKeyword)
        Detach(s.currentKeyword->SetupAsync(
            std::make_shared<const StatusKeywordElement::State>(data, currentStack, maxStack, click),
            GetDestroyCancellationToken()));
    if (s.currentKeyword) s.currentKeyword->gameObject().SetActive(true);
    if (s.rectArrowKeyword) s.rectArrowKeyword->gameObject().SetActive(true);
    _isShowingKeyword = true;
    if (s.currentKeyword) {
        auto* card = platform::AsRect(&s.currentKeyword->gameObject());
        // Raises the card by its own height plus the margin: a card 200 high goes to 200 +
        // kCardMargin, while the arrow below is set to 0. The x values from OnClickEffect are
        // kept.
        card->SetAnchoredPosition({card->anchoredPosition().x, card->rect().height + kCardMargin});
    }
    if (s.rectArrowKeyword)
        s.rectArrowKeyword->SetAnchoredPosition({s.rectArrowKeyword->anchoredPosition().x, 0});
}

void CharacterStatusPopup::OnClickSubKeyword(const GameSystem::KeywordData& keywordData,
                                             platform::Vector3 worldPosition, platform::Vector2 sizeDelta) {
    std::shared_ptr<Passive> passive;
    // The passive goes along only if the clicked keyword is the one whose card is open; for
    // another keyword the tooltip gets none.
    if (keywordData.Id.MainId() == _currentEffectId)
        if (const auto found = _popupState.Passives.find(_currentEffectId);
            found != _popupState.Passives.end())
            passive = found->second;
    // The tooltip is 480 wide with a passive and 420 without, and takes its height from the
    // caller.
    const platform::Vector2 size{passive ? 480.0f : 420.0f, sizeDelta.y};
    using Quendar::Core::Utils::TooltipSystem;
    if (!TooltipSystem::IsExist()) return;
    Detach(TooltipSystem::Instance()->ShowTooltipKeywordAsync(
        std::make_shared<const GameSystem::KeywordTooltipState>(
            keywordData, platform::Vector2{worldPosition.x, worldPosition.y}, size, passive),
        GetDestroyCancellationToken()));
}

std::shared_ptr<platform::Component> CharacterStatusPopup::Clone() const {
    auto copy = std::make_shared<CharacterStatusPopup>();
    copy->settings = settings;
    return copy;
}

void CharacterStatusPopup::RemapReferences(const platform::CloneMap& map) {
    auto& s = settings;
    // Rect transforms are mapped through their game objects, and the null check comes first
    // because the pointer is dereferenced to reach the object.
    auto rect = [&map](platform::RectTransform*& r) {
        if (r) r = platform::AsRect(map.Map(&r->gameObject()));
    };
    rect(s.rectContent);
    s.alphaContent = map.MapComponent(s.alphaContent);
    s.imageBackground = map.MapComponent(s.imageBackground);
    s.effectScrollRect = map.MapComponent(s.effectScrollRect);
    // After Clone the settings still point at the original's parts. A member added there needs a
    // line here as well, or the copy would change the original popup.
    s.effectCollection = map.MapComponent(s.effectCollection);
    s.avatar = map.MapComponent(s.avatar);
    s.currentKeyword = map.MapComponent(s.currentKeyword);
    rect(s.rectArrowKeyword);
    s.btnClose = map.MapComponent(s.btnClose);
}

}  // namespace Game::RunUI
