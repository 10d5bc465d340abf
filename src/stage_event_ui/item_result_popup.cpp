/*
 * Runs the result panel through set-up, show, hide and refresh. A set-up keeps the caller's state,
 * puts the tweened parts in their starting pose, makes or reuses the cards and then loads the
 * style's assets. A show tweens those parts to their resting values, so it relies on a set-up
 * before it, and a refresh is the two in sequence. A hide fades the panel out and then starts the
 * callback of the state held at that moment. The three styles at the top feed both the drawing and
 * the content check.
 */
#include "stage_event_ui/item_result_popup.h"

#include <utility>

#include "kit/ui/ui_utils.h"
#include "platform/assets/asset_catalogue.h"
#include "platform/assets/assets.h"
#include "platform/console.h"
#include "platform/enums/enum.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/tween/ui_tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite_loader.h"
#include "platform/ui/text.h"
#include "platform/ui/text_assets.h"
#include "stage_event_ui/popup_frame.h"
#include "stage_event_ui/popup_state_cast.h"
#include "widgets/item_description_element.h"

namespace Game::StageEventPopups {

namespace {

// The initialisers are positional and follow the field order of Style, so a field added or moved
// there must be matched in all three constants.
constexpr ItemResultPopup::Style kPositive{
    "ctn_glow_pos", "ctn_fr_selected_01-01", "NotoSans-Bold - Style_10", {0.95f, 0.8f, 0.44f, 1}, "", true};
// The prefix is a colour tag written in front of the title text, which tints the title without
// touching the text's own colour.
constexpr ItemResultPopup::Style kNegative{"ctn_glow_neg",
                                           "ctn_fr_selected_01-02",
                                           "NotoSans-Bold - Style_13",
                                           {0.64f, 0.64f, 0.64f, 1},
                                           "<#C5C6CB>",
                                           false};
constexpr ItemResultPopup::Style kRemove{"ctn_glow_warning",
                                         "ctn_fr_selected_01-03",
                                         "NotoSans-Bold - Style_07",
                                         {0.64f, 0.64f, 0.64f, 1},
                                         "<#FE9192>",
                                         false};

// A style's asset, or a failure of the set-up naming its address.
template <class T>
platform::Task<std::shared_ptr<const T>> LoadStyleAsset(std::string address) {
    std::shared_ptr<const T> asset;
    try {
        auto handle = platform::Assets::LoadAsync<T>(address);
        asset = co_await handle;
    } catch (...) {
        // Falls through to the null check, so a load that throws and a load that gives nothing end
        // in the same exception.
        asset = nullptr;
    }
    if (!asset)
        platform::Throw(platform::ExceptionKind::InvalidOperation,
                        "The item result's style asset " + address + " could not be loaded");
    co_return asset;
}

// Turns a load with a result into a task without one, so that sprite and font material loads fit
// in one vector for WhenAll. The reference is held across the suspension: the target must outlive
// the task, and it is written only when the load succeeds.
template <class T>
platform::Task<> LoadInto(std::string address, std::shared_ptr<const T>& into) {
    into = co_await LoadStyleAsset<T>(std::move(address));
}

}  // namespace

const ItemResultPopup::Style* ItemResultPopup::StyleOf(EffectUI effect) {
    switch (effect) {
        case EffectUI::Positive:
            return &kPositive;
        case EffectUI::Negative:
            return &kNegative;
        case EffectUI::Remove:
            return &kRemove;
    }
    // Reached by a number cast to the enum, such as 7. SetupUIAsync takes the null as a sign to
    // keep the last style.
    return nullptr;
}

// Two addresses for each style, so six entries. A new style has to be added to this array and to
// StyleMaterials by hand, or ContentFaults passes over it.
std::vector<std::string> ItemResultPopup::StyleSprites() {
    std::vector<std::string> list;
    for (const Style* style : {&kPositive, &kNegative, &kRemove}) {
        list.emplace_back(style->glow);
        list.emplace_back(style->cardGlow);
    }
    return list;
}

std::vector<std::string> ItemResultPopup::StyleMaterials() {
    return {kPositive.titleMaterial, kNegative.titleMaterial, kRemove.titleMaterial};
}

// Throws nothing for a bad address: it collects one line for each, and an empty list means that
// all nine addresses passed.
std::vector<std::string> ItemResultPopup::ContentFaults() {
    std::vector<std::string> faults;
    for (const auto& address : StyleSprites())
        if (auto fault = platform::SpriteAddressFault(address); !fault.empty())
            faults.push_back(address + ": " + fault);
    for (const auto& address : StyleMaterials()) {
        const auto entry = platform::AssetCatalogue::Main().Find(address);
        // An address registered under another type is as much a fault as one that is absent.
        if (!entry || entry->type != "font_material")
            faults.push_back(address + ": no font material at this address");
    }
    return faults;
}

// Finds a card's parts from its slot alone, which lets RemapReferences rebuild a cloned card from
// the mapped slot. A null slot gives an empty card and a slot without a description gives only the
// slot, so users of a card test each pointer.
ItemResultPopup::Card ItemResultPopup::CardOf(platform::RectTransform* slot) const {
    Card card;
    card.slot = slot;
    if (!slot) return card;
    card.description = slot->gameObject().GetComponentInChildren<Widgets::ItemDescriptionElement>(true);
    if (card.description) {
        card.content = card.description->settings.rectContent;
        card.group = card.description->settings.alphaContent;
    }
    return card;
}

platform::Task<Quendar::Core::Result<>> ItemResultPopup::InitializeAsync(platform::CancellationToken token) {
    SetIsShowing(false);
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // Covers the cards already in the list; those made later are initialised in SetupCards. The
    // work is not awaited, so a failing card is logged and does not hold up the panel.
    for (auto& card : _itemElements)
        if (card.description)
            platform::LogFailures(IgnoreResult(card.description->InitializeAsync(linked.Token()))).Forget();
    if (settings.btnHide) Quendar::Core::Utils::UIUtils::Inject(*settings.btnHide, this, [this] { Close(); });
    co_return co_await BasePopup::InitializeAsync(token);
}

// Nothing suspends before the style assets are loaded, so the poses are reset and the cards made
// in one go before that wait. A missing asset faults this task, and a refresh then does not go on
// to ShowAsync.
platform::Task<> ItemResultPopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                             platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    auto& own = StateAs<State>(state);
    // The aliasing constructor points at the concrete state while sharing ownership with the
    // incoming pointer. The earlier state is replaced together with its callback, so a close after
    // a refresh runs the new one.
    _popupState = std::shared_ptr<State>(state, &own);
    if (!IsShowing()) {
        // A set-up of a popup already shown keeps its alpha: a refresh does not blink.
        if (auto* group = settings.alphaContent) {
            // A fade still running would overwrite the alpha set on the next line.
            platform::Tweens::Kill(group);
            group->SetAlpha(0);
            // Stays off until ShowAsync turns it on, so the panel takes no input while its assets
            // load.
            group->SetInteractable(false);
        }
        SetIsShowing(true);
    }
    // The title and the glows are reset on a refresh too, so they play their entry again while the
    // panel's own alpha stays put.
    if (auto* title = settings.textTitlePopup) {
        platform::Tweens::Kill(title);
        title->transform().SetLocalScale({0, 0, 0});
    }
    for (platform::Image* image : {settings.imageDecorPositive, settings.imageGlow}) {
        if (!image) continue;
        platform::Tweens::Kill(image);
        image->SetColor({0, 0, 0, 0});
    }
    SetupCards(linked.Token());
    co_await SetupUIAsync(_popupState->effectUI, linked.Token());
}

// The list of cards only grows. After a result with three tokens, one with two reuses slots 0 and
// 1 and deactivates slot 2. _popupState must be set before the call.
void ItemResultPopup::SetupCards(platform::CancellationToken token) {
    const auto& tokens = _popupState->itemTokens;
    const size_t n = tokens.size();
    while (_itemElements.size() < n) {
        if (!settings.itemPrefab || !settings.itemContainer)
            platform::Throw(platform::ExceptionKind::NullReference,
                            "ItemResultPopup needs its card template and the cards' container");
        auto* made = platform::GameObject::Instantiate(&settings.itemPrefab->gameObject(),
                                                       &settings.itemContainer->gameObject());
        Card card = CardOf(platform::AsRect(made));
        if (card.description)
            platform::LogFailures(IgnoreResult(card.description->InitializeAsync(token))).Forget();
        // Added even when no description was found: the loop counts entries, so skipping one would
        // instantiate slots without end, and card i must stay paired with token i.
        _itemElements.push_back(card);
    }
    for (size_t i = 0; i < _itemElements.size(); ++i) {
        Card& card = _itemElements[i];
        if (!card.slot) continue;
        if (i >= n) {
            card.slot->gameObject().SetActive(false);
            continue;
        }
        card.slot->gameObject().SetActive(true);
        if (card.group) {
            // Tweens of the last show, delayed ones included, would otherwise pull the card out of
            // its starting pose.
            platform::Tweens::Kill(card.group);
            card.group->SetAlpha(0);
        }
        if (card.content) {
            platform::Tweens::Kill(card.content);
            card.content->SetLocalScale({0, 0, 0});
            card.content->SetAnchoredPosition({0, kRiseFromY});
        }
        if (auto* description = card.description) {
            // Copied because the detached work may outlive this call and the state that owns the
            // tokens.
            SelectionToken shown = tokens[i];
            // A token the tables do not know fails its own card; the others are drawn.
            RunDetached([description, shown, token] { return description->SetupAsync(0, shown, token); });
        }
    }
}

// Sprites, material, title and tip colour are written only after all three loads have succeeded,
// so a failed load does not leave them mixed from two styles. The decor is switched before that.
platform::Task<> ItemResultPopup::SetupUIAsync(EffectUI effect, platform::CancellationToken) {
    if (settings.imageDecorPositive) settings.imageDecorPositive->SetEnabled(effect == EffectUI::Positive);
    const Style* style = StyleOf(effect);
    // Not a failure: the title and look of the last set-up stay, while the cards already belong to
    // the new state.
    if (!style) {
        platform::Console::Log("Type: " + std::to_string(static_cast<int32_t>(effect)) + " not supported");
        co_return;
    }
    std::shared_ptr<const platform::Sprite> glow, cardGlow;
    std::shared_ptr<const platform::FontMaterial> material;
    std::vector<platform::Task<>> loads;
    loads.push_back(LoadInto<platform::Sprite>(style->glow, glow));
    loads.push_back(LoadInto<platform::Sprite>(style->cardGlow, cardGlow));
    loads.push_back(LoadInto<platform::FontMaterial>(style->titleMaterial, material));
    co_await platform::WhenAll(std::move(loads));
    if (settings.tipText) settings.tipText->SetColor(style->tipColour);
    _titleGradient = style->titleGradient;
    if (auto* title = settings.textTitlePopup) {
        // For a removal titled "Result" the text becomes "<#FE9192>Result".
        title->SetText(std::string(style->titlePrefix) + _popupState->popupTitle);
        title->SetFontSharedMaterial(material);
    }
    if (settings.imageGlow) settings.imageGlow->SetSprite(glow);
    if (settings.imageItemGlow) settings.imageItemGlow->SetSprite(cardGlow);
}

// Starts the tweens and returns without waiting, so the task is complete while the panel is still
// moving.
platform::Task<> ItemResultPopup::ShowAsync(platform::CancellationToken) {
    if (auto* group = settings.alphaContent) {
        group->SetInteractable(true);
        platform::Tweens::Fade(group, 1, 0.15f);
    }
    if (auto* title = settings.textTitlePopup) {
        platform::Tweens::Fade(title, 1, 0.45f);
        platform::Tweens::Scale(&title->transform(), 1, 0.45f)->SetEase(settings.animationCurveTitle);
    }
    if (auto* glow = settings.imageGlow) platform::Tweens::ColorTo(glow, {1, 1, 1, 1}, 0.25f);
    if (auto* decor = settings.imageDecorPositive)
        platform::Tweens::ColorTo(decor, {1, 0.75f, 0.35f, 1}, 0.15f)->SetDelay(0.15f);
    // Bounded by the tokens as well as the list, since the list may hold hidden cards of a larger
    // result.
    const size_t n = _popupState ? _popupState->itemTokens.size() : 0;
    for (size_t i = 0; i < n && i < _itemElements.size(); ++i) {
        const Card& card = _itemElements[i];
        // The third card, i = 2, starts after 0.2 s; its fade and scale end at 0.5 s and its rise
        // at 0.55 s. OutBack carries it a little past its place before it settles.
        const float delay = kCardStep * static_cast<float>(i);
        if (card.group) platform::Tweens::Fade(card.group, 1, 0.3f)->SetDelay(delay);
        if (card.content) {
            platform::Tweens::Scale(card.content, 1, 0.3f)->SetDelay(delay);
            platform::Tweens::AnchorPos(card.content, {0, 0}, 0.35f)
                ->SetEase(platform::Ease::OutBack)
                .SetDelay(delay);
        }
    }
    co_return;
}

platform::Task<> ItemResultPopup::HideAsync(platform::CancellationToken token) {
    // Cleared before the fade, so that a set-up arriving during it treats the panel as hidden and
    // starts again from alpha 0.
    SetIsShowing(false);
    if (auto* group = settings.alphaContent) {
        platform::Tweens::Kill(group);
        auto fade = platform::Tweens::Fade(group, 0, kHideFade);
        co_await fade->AwaitCompletion(token);
    }
    // The callback of the state current now, started and not awaited.
    if (_popupState && _popupState->onHidePopupCallback) {
        auto callback = _popupState->onHidePopupCallback;
        platform::LogFailures(callback()).Forget();
    }
}

platform::Task<> ItemResultPopup::RefreshAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                               platform::CancellationToken token) {
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    // The show must follow even on an open panel, because the set-up has just shrunk the title and
    // cards to nothing and made the glows transparent.
    co_await SetupAsync(std::move(state), linked.Token());
    co_await ShowAsync(linked.Token());
}

// The copy still points at the original's components until RemapReferences has run. The state is
// left out, so a clone needs its own set-up.
std::shared_ptr<platform::Component> ItemResultPopup::Clone() const {
    auto copy = std::make_shared<ItemResultPopup>();
    copy->settings = settings;
    copy->_itemElements = _itemElements;
    return copy;
}

// A component pointer added to Settings needs a line here, or a clone would go on driving the
// original's object.
void ItemResultPopup::RemapReferences(const platform::CloneMap& map) {
    settings.alphaContent = map.MapComponent(settings.alphaContent);
    settings.textTitlePopup = map.MapComponent(settings.textTitlePopup);
    settings.tipText = map.MapComponent(settings.tipText);
    settings.imageGlow = map.MapComponent(settings.imageGlow);
    settings.imageItemGlow = map.MapComponent(settings.imageItemGlow);
    settings.itemPrefab = MapRect(map, settings.itemPrefab);
    settings.itemContainer = MapRect(map, settings.itemContainer);
    settings.imageDecorPositive = map.MapComponent(settings.imageDecorPositive);
    settings.btnHide = map.MapComponent(settings.btnHide);
    // Only the slot is mapped; the other parts are looked up again beneath it.
    for (auto& card : _itemElements) card = CardOf(MapRect(map, card.slot));
}

}  // namespace Game::StageEventPopups
