/*
 * Shows the languages as a two-column list of buttons, keeps track of the marked one and passes it
 * on when Save is pressed. Setup runs from the popup down to the collection and its elements,
 * while a tap travels back up through callbacks: element, collection, popup. Only the popup knows
 * the selection, so it alone decides which element is marked and unmarked. InitializeAsync wires
 * the buttons, and SetupAsync must have supplied the state before a tap or Save has any effect.
 */
#include "meta_ui/home/settings/language_popup.h"

#include <algorithm>
#include <utility>

#include "kit/ui/ui_utils.h"
#include "meta_ui/home/settings/language_services.h"
#include "navigation/common/popup_tweening.h"
#include "platform/exception.h"
#include "platform/scene/game_object.h"
#include "platform/tasks/detached.h"
#include "platform/tasks/when_all.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "widgets/base/ui_operations.h"

namespace Game::MetaUI::Home::HomeSettings {

using Quendar::Core::Utils::UIUtils;

// ---- LanguageElement

platform::Task<Quendar::Core::Result<>> LanguageElement::InitializeAsync(platform::CancellationToken) {
    // The handler captures this element, so a cloned element needs its own InitializeAsync call to
    // get a handler that reports its own index and id.
    UIUtils::Inject(*button, this, [this] { OnClickLanguage(); });
    co_return Quendar::Core::Result<>::Ok();
}

platform::Task<> LanguageElement::SetupAsync(State state, platform::CancellationToken) {
    _state = std::move(state);
    textLanguage->SetText(_state.language);
    co_return;
}

// The element doesn't mark itself. It only reports its index and id, and the mark comes back
// through Select once the popup has cleared the previous one. Before SetupAsync the callback is
// empty and a tap does nothing.
void LanguageElement::OnClickLanguage() {
    if (_state.onChooseLanguage) _state.onChooseLanguage(_state.index, _state.id);
}

void LanguageElement::Select(bool isSelected) {
    if (goSelected) goSelected->SetActive(isSelected);
}

// Copies only the layout references, which still point into the source until RemapReferences runs.
// The state is left out, so a clone needs its own SetupAsync.
std::shared_ptr<platform::Component> LanguageElement::Clone() const {
    auto copy = std::make_shared<LanguageElement>();
    copy->textLanguage = textLanguage;
    copy->goSelected = goSelected;
    copy->button = button;
    return copy;
}

void LanguageElement::RemapReferences(const platform::CloneMap& map) {
    textLanguage = map.MapComponent(textLanguage);
    goSelected = map.Map(goSelected);
    button = map.MapComponent(button);
}

// ---- LanguageCollection

platform::Task<Quendar::Core::Result<>> LanguageCollection::InitializeAsync(platform::CancellationToken) {
    co_return Quendar::Core::Result<>::Ok();
}

// Sizes the content to its rows and allows scrolling only when it is taller than SCROLL_HEIGHT.
// The division is in whole numbers: 5 languages give 2 * 153 + 128 + 50 = 484. With 11 the height
// is 943 and the list stays fixed; with 12 it is 1096 and the list scrolls. A null table counts as
// zero languages.
void LanguageCollection::SetupScrollRect() {
    const auto n = static_cast<int32_t>(_state.languages ? _state.languages->size() : 0);
    const int32_t height = (n / CELL_PER_ROW) * (CELL_HEIGHT + PADDING) + CELL_HEIGHT + 2 * PADDING;
    contentRect->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, static_cast<float>(height));
    if (scrollRect) scrollRect->settings().vertical = height > SCROLL_HEIGHT;
}

platform::Task<> LanguageCollection::SetupAsync(State state, platform::CancellationToken token) {
    _state = std::move(state);
    // The check has to precede the size and table reads below, which dereference the pointer.
    if (!_state.languages) platform::Throw(platform::ExceptionKind::ArgumentNull, "languages is null");
    SetupScrollRect();
    const auto n = static_cast<int32_t>(_state.languages->size());
    // Only the shortfall is created: with 3 elements from an earlier opening and 5 languages, 2
    // more are made. When there are enough, max keeps the count at 0 and nothing is instantiated.
    const int32_t missing = std::max(0, n - static_cast<int32_t>(elements.size()));
    if (missing > 0) {
        auto made = co_await ::Game::Widgets::UIOperations::InstantiateElementsAsync(
            platform::TextAnchor::UpperCenter, *elementTemplate, *contentRect, missing, token);
        // Only the new elements are initialized, since the reused ones already had their click
        // handlers wired when they were made.
        std::vector<platform::Task<Quendar::Core::Result<>>> initialized;
        for (LanguageElement* element : made) {
            elements.push_back(element);
            initialized.push_back(element->InitializeAsync(token));
        }
        (void)co_await platform::WhenAll(std::move(initialized));
    }
    // All elements are hidden first, so leftovers from a longer table stay hidden when the loop
    // below shows only the first n.
    for (LanguageElement* element : elements) element->gameObject().SetActive(false);
    std::vector<platform::Task<>> started;
    const LanguageTable& table = *_state.languages;
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(elements.size()); ++i) {
        LanguageElement* element = elements[static_cast<size_t>(i)];
        const auto& [id, name] = table[static_cast<size_t>(i)];
        // Even indexes go to the left column and odd ones to the right, and i / 2 is the row.
        // Index 3 lands at x = 220 and y = -25 - 153 * 1 = -178.
        const float x = i % 2 == 0 ? -kColumnX : kColumnX;
        const float y = static_cast<float>(-PADDING - (CELL_HEIGHT + PADDING) * (i / 2));
        platform::AsRect(&element->gameObject())->SetAnchoredPosition({x, y});
        element->gameObject().SetActive(true);
        // The mark is cleared before the callback on the next line, because that callback marks
        // the current language at once; in the reverse order the mark would be lost. If no id
        // matches, no element is marked.
        element->Select(false);
        if (id == _state.currentLanguageId && _state.onChooseLanguage) _state.onChooseLanguage(i, id);
        started.push_back(element->SetupAsync(
            {i, id, name,
             [this](int32_t index, const std::string& chosen) { OnChooseLanguage(index, chosen); }},
            token));
    }
    co_await platform::WhenAll(std::move(started));
}

void LanguageCollection::OnChooseLanguage(int32_t index, const std::string& id) {
    if (_state.onChooseLanguage) _state.onChooseLanguage(index, id);
}

// An index outside the list is ignored, so with 5 elements both -1 and 5 do nothing.
void LanguageCollection::SelectLanguageElement(int32_t index, bool isSelected) {
    if (index < 0 || index >= static_cast<int32_t>(elements.size())) return;
    elements[static_cast<size_t>(index)]->Select(isSelected);
}

std::shared_ptr<platform::Component> LanguageCollection::Clone() const {
    auto copy = std::make_shared<LanguageCollection>();
    copy->scrollRect = scrollRect;
    copy->contentRect = contentRect;
    copy->elementTemplate = elementTemplate;
    copy->elements = elements;
    return copy;
}

// The content rectangle is remapped through its game object, hence the null test before
// gameObject() is called. The element pointers are remapped one by one, otherwise the clone would
// drive the source's buttons.
void LanguageCollection::RemapReferences(const platform::CloneMap& map) {
    scrollRect = map.MapComponent(scrollRect);
    if (contentRect) contentRect = platform::AsRect(map.Map(&contentRect->gameObject()));
    elementTemplate = map.MapComponent(elementTemplate);
    for (auto*& element : elements) element = map.MapComponent(element);
}

// ---- LanguagePopup

platform::Task<Quendar::Core::Result<>> LanguagePopup::InitializeAsync(platform::CancellationToken token) {
    // Cancel and the hide button both close without saving; only Save reaches the selector.
    UIUtils::Inject(*buttonSave, this, [this] { OnClickSave(); });
    UIUtils::Inject(*buttonCancel, this, [this] { Close(); });
    UIUtils::Inject(*buttonHide, this, [this] { Close(); });
    (void)co_await languageCollection->InitializeAsync(token);
    co_return co_await BasePopup::InitializeAsync(std::move(token));
}

platform::Task<> LanguagePopup::SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                           platform::CancellationToken token) {
    // The cast gives null for a null state as well as for one of another type, so both end in the
    // same exception.
    _state = std::dynamic_pointer_cast<LanguagePopupState>(state);
    if (!_state) platform::Throw(platform::ExceptionKind::InvalidCast, "Language needs a LanguagePopupState");
    popupTweening->Setup();
    // Starting from the current id means that Save without a tap submits the language already in
    // use.
    _selectedLanguageId = _state->currentLanguageId;
    // Named: a braced temporary inside co_await is destroyed twice by GCC 12.
    LanguageCollection::State list{
        _state->currentLanguageId, _state->languages,
        [this](int32_t index, const std::string& id) { OnClickLanguage(index, id); }};
    co_await languageCollection->SetupAsync(std::move(list), std::move(token));
}

platform::Task<> LanguagePopup::ShowAsync(platform::CancellationToken token) {
    // Either the caller's token or the destruction of the popup cancels the opening. The linked
    // source is a local that lives across both awaits.
    auto linked =
        platform::CancellationTokenSource::CreateLinkedTokenSource({token, GetDestroyCancellationToken()});
    co_await popupTweening->Show(linked.Token());
    co_await BasePopup::ShowAsync(linked.Token());
}

platform::Task<> LanguagePopup::HideAsync(platform::CancellationToken token) {
    co_await popupTweening->Hide(token);
    co_await BasePopup::HideAsync(token);
}

// The old mark is removed before the new one is set, so tapping the marked language again leaves
// it marked. The collection also calls this during setup to mark the current language.
void LanguagePopup::OnClickLanguage(int32_t index, const std::string& id) {
    languageCollection->SelectLanguageElement(_selectedLanguageIndex, false);
    _selectedLanguageId = id;
    _selectedLanguageIndex = index;
    languageCollection->SelectLanguageElement(index, true);
}

// The selector and the id are copied into the detached task, so it doesn't depend on the popup's
// members while it runs. The popup isn't closed here; LanguageServices::SelectAsync hides it after
// taking the choice.
void LanguagePopup::OnClickSave() {
    if (!_state || !_state->selectorAsync) return;
    auto selector = _state->selectorAsync;
    std::vector<std::string> ids{_selectedLanguageId};
    platform::StartLoggingFailures([selector, ids] { return selector->SelectAsync(ids, {}); });
}

// The opening state and the selection are not copied, so a clone starts without a selector and its
// Save does nothing until SetupAsync.
std::shared_ptr<platform::Component> LanguagePopup::Clone() const {
    auto copy = std::make_shared<LanguagePopup>();
    copy->popupTweening = popupTweening;
    copy->languageCollection = languageCollection;
    copy->buttonSave = buttonSave;
    copy->buttonCancel = buttonCancel;
    copy->buttonHide = buttonHide;
    return copy;
}

void LanguagePopup::RemapReferences(const platform::CloneMap& map) {
    popupTweening = map.MapComponent(popupTweening);
    languageCollection = map.MapComponent(languageCollection);
    buttonSave = map.MapComponent(buttonSave);
    buttonCancel = map.MapComponent(buttonCancel);
    buttonHide = map.MapComponent(buttonHide);
}

}  // namespace Game::MetaUI::Home::HomeSettings
