/*
 * Fills and sizes the tooltip that describes one talent and offers its unlock. A state built with
 * an amount is a stat, one without is a perk, and this choice sets text, alignment and background.
 * SetupAsync copies the state into _state, waits for the two texts, adds up the height and then
 * loads the background and price; the button handler later calls the callback in the same _state.
 * Visibility is separate: InitializeAsync hides the tooltip, and Show and Hide switch it without
 * touching the content.
 */
#include "meta_ui/talents/talent_tree_tooltip_element.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "config/values/resource.h"
#include "core/screen/rect_utility.h"
#include "kit/addresses/resource_utils.h"
#include "kit/localization/localize_utility.h"
#include "kit/resources/resources_context.h"
#include "kit/ui/ui_utils.h"
#include "platform/localization/composite_format.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/color_utils.h"
#include "widgets/currency_element.h"

namespace Game::Frontend::UI::View::TalentTrees::ToolTips {
namespace {

constexpr float kResizeSeconds = 0.2f;

// A missing entry becomes an empty string, so a list with fewer than two texts does not read out
// of bounds.
std::string Entry(const std::vector<std::string>& contents, size_t i) {
    return i < contents.size() ? contents[i] : std::string();
}

// The amount as the game's number text shows a float: its shortest exact form ("4", "0.03").
std::string FloatText(float value) {
    // to_chars writes no terminator, so the string is built up to the returned end. The shortest
    // form of a float fits easily into 32 characters.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

platform::CancellationTokenSource Linked(platform::Component& owner, platform::CancellationToken token) {
    return platform::CancellationTokenSource::CreateLinkedTokenSource(
        {std::move(token), owner.GetDestroyCancellationToken()});
}

}  // namespace

// title and description read the base's Contents, because the contents parameter has already been
// moved from when they are initialised.
TalentTreeTooltipElement::State::State(std::vector<std::string> contents, float amount,
                                       RetentionLayer::CurrencyType currency, int32_t price, LockState lock,
                                       GoodsState goods, OnClickUnlock onUnlock)
    : TooltipElement::State(std::move(contents)),
      isStat(true),
      title(Entry(Contents, 0)),
      description(Entry(Contents, 1)),
      currencyType(currency),
      currencyAmount(price),
      lockState(lock),
      goodsState(goods),
      onClickUnlock(std::move(onUnlock)),
      statAmount(amount) {}

// The perk form: isStat is false, so statAmount stays 0 and is not read by SetupDescriptionAsync.
TalentTreeTooltipElement::State::State(std::vector<std::string> contents,
                                       RetentionLayer::CurrencyType currency, int32_t price, LockState lock,
                                       GoodsState goods, OnClickUnlock onUnlock)
    : TooltipElement::State(std::move(contents)),
      isStat(false),
      title(Entry(Contents, 0)),
      description(Entry(Contents, 1)),
      currencyType(currency),
      currencyAmount(price),
      lockState(lock),
      goodsState(goods),
      onClickUnlock(std::move(onUnlock)),
      statAmount(0) {}

platform::Task<Quendar::Core::Result<>> TalentTreeTooltipElement::InitializeAsync(
    platform::CancellationToken) {
    if (platform::IsAlive(btnUnlock))
        Quendar::Core::Utils::UIUtils::Inject(*btnUnlock, this, [this] { OnClickUnlock(); });
    Hide();
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> TalentTreeTooltipElement::SetupAsync(const TooltipElement::State& state,
                                                      platform::CancellationToken token) {
    // A state of another type gives a null _state: the texts stay as they were, the button goes
    // off, the size is still computed and the method returns before pictures and price.
    const auto* talent = dynamic_cast<const State*>(&state);
    // The state is copied, since OnClickUnlock needs it after the caller's object may be gone.
    _state = talent ? std::make_shared<const State>(*talent) : nullptr;
    auto linked = Linked(*this, token);
    {
        std::vector<platform::Task<>> texts;
        texts.push_back(SetupTitleAsync(linked.Token()));
        texts.push_back(SetupDescriptionAsync(linked.Token()));
        // Both texts must be in place before the height is measured, since preferredHeight depends
        // on them.
        co_await platform::WhenAll(std::move(texts));
    }
    const bool canUnlock = _state && _state->lockState == LockState::CanBeUnlocked;
    if (platform::IsAlive(btnUnlock)) btnUnlock->gameObject().SetActive(canUnlock);
    // With padding 20, title 30, description 50 and a button of 80, the height is 180 when the
    // unlock is possible and 100 otherwise.
    float height = paddingY;
    if (canUnlock && platform::IsAlive(btnUnlock))
        if (auto* rect = platform::AsRect(&btnUnlock->gameObject())) height += rect->rect().height;
    if (platform::IsAlive(title)) height += title->preferredHeight();
    if (platform::IsAlive(description)) height += description->preferredHeight();
    Height = height;
    if (rectContent) {
        // The width is kept. Height already holds the final value while an animated resize is
        // still running.
        const platform::Vector2 size{rectContent->sizeDelta().x, Height};
        if (_state && _state->playAnimation)
            platform::Tweens::SizeDelta(rectContent, size, kResizeSeconds, false);
        else
            rectContent->SetSizeDelta(size);
    }
    if (!_state) co_return;
    std::vector<platform::Task<>> parts;
    if (platform::IsAlive(rectImage))
        parts.push_back(Quendar::ResourceManagement::ResourcesContext::SetSpriteAsync(
            rectImage, ResourceUtils::GetBackgroundTooltipTalentTreeAddress(_state->isStat), token));
    if (platform::IsAlive(currencyElement)) {
        Widgets::CurrencyElement::State price;
        price.resource = Resource::Currency(_state->currencyType, _state->currencyAmount);
        price.currencyState = _state->goodsState;
        parts.push_back(currencyElement->SetupAsync(std::move(price), linked.Token()));
    }
    co_await platform::WhenAll(std::move(parts));
}

platform::Task<> TalentTreeTooltipElement::SetupTitleAsync(platform::CancellationToken token) {
    if (!_state || !platform::IsAlive(title)) co_return;
    // The label is kept locally and checked again after the wait, because it may be destroyed
    // while the text is being fetched.
    platform::Text* label = title;
    const std::string text =
        co_await LocalizeUtility::GetLocalizeStringAsync(LocalizeUtility::RETENTION_UI, _state->title, token);
    if (platform::IsAlive(label)) label->SetText(text);
}

platform::Task<> TalentTreeTooltipElement::SetupDescriptionAsync(platform::CancellationToken token) {
    if (!_state || !platform::IsAlive(description)) co_return;
    platform::Text* label = description;
    std::string text;
    if (_state->isStat) {
        label->SetAlignment(platform::TextAnchor::MiddleCenter);
        // The amount is formatted twice: 0.03 becomes text, goes through kStatAmountFormat, and
        // that result is the argument of the localised description.
        const platform::FormatArgument amount(FloatText(_state->statAmount));
        std::vector<platform::FormatArgument> values{platform::CompositeFormat(
            kStatAmountFormat, std::span<const platform::FormatArgument>(&amount, 1))};
        text = co_await LocalizeUtility::GetLocalizeStringAsync(
            LocalizeUtility::RETENTION_UI, _state->description, token, std::move(values));
    } else {
        label->SetAlignment(platform::TextAnchor::MiddleLeft);
        text = co_await LocalizeUtility::GetLocalizeStringAsync(LocalizeUtility::RETENTION_UI,
                                                                _state->description, token);
    }
    if (platform::IsAlive(label)) label->SetText(text);
}

void TalentTreeTooltipElement::Show() {
    if (!platform::IsAlive(canvasGroup)) return;
    canvasGroup->SetAlpha(1);
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
}

// Alpha, interaction and raycasts change together; an invisible group that still blocked raycasts
// would swallow presses meant for what lies behind it.
void TalentTreeTooltipElement::Hide() {
    if (!platform::IsAlive(canvasGroup)) return;
    canvasGroup->SetAlpha(0);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksRaycasts(false);
}

bool TalentTreeTooltipElement::IsShown() const {
    return platform::IsAlive(canvasGroup) && canvasGroup->alpha() > 0;
}

// Does nothing before the first set-up, after a state of another type, or with an empty callback.
void TalentTreeTooltipElement::OnClickUnlock() {
    if (_state && _state->onClickUnlock) _state->onClickUnlock();
}

// Without a content rectangle no point is inside.
bool TalentTreeTooltipElement::InSideObject(platform::Vector2 point) {
    return rectContent && Quendar::Core::RectUtility::IsMouseOverUI(*rectContent, point);
}

// Changes the shown text only. _state keeps the real price, so the next SetupAsync writes it back.
void TalentTreeTooltipElement::TemporarySetFreeCurrency() {
    if (platform::IsAlive(currencyElement))
        currencyElement->SetTextValue(kFreeText, Widgets::ColorUtils::HexColorToggleByActive().at(true));
}

platform::RectTransform* TalentTreeTooltipElement::GetRectButtonUnlock() const {
    return platform::IsAlive(btnUnlock) ? platform::AsRect(&btnUnlock->gameObject()) : nullptr;
}

// _state is not copied, so the copy has no text or unlock callback of its own until SetupAsync.
// Its references still name the source's parts until RemapReferences runs.
std::shared_ptr<platform::Component> TalentTreeTooltipElement::Clone() const {
    auto copy = std::make_shared<TalentTreeTooltipElement>();
    CopyElementTo(*copy);
    copy->canvasGroup = canvasGroup;
    copy->rectImage = rectImage;
    copy->title = title;
    copy->description = description;
    copy->btnUnlock = btnUnlock;
    copy->currencyElement = currencyElement;
    copy->paddingY = paddingY;
    return copy;
}

void TalentTreeTooltipElement::RemapReferences(const platform::CloneMap& map) {
    TooltipElement::RemapReferences(map);
    canvasGroup = map.MapComponent(canvasGroup);
    rectImage = map.MapComponent(rectImage);
    title = map.MapComponent(title);
    description = map.MapComponent(description);
    btnUnlock = map.MapComponent(btnUnlock);
    currencyElement = map.MapComponent(currencyElement);
}

}  // namespace Game::Frontend::UI::View::TalentTrees::ToolTips
