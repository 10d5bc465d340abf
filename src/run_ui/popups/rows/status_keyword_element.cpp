/*
 * Extends the keyword row's set-up with up to two stack lines below a divider. The base places the
 * title and description first, and this code then works downwards from the description's bottom,
 * so the order of the steps matters. The base's Size stands unless a stack line is shown; then it
 * is replaced, and the content rect is resized to match.
 */
#include "run_ui/popups/rows/status_keyword_element.h"

#include <cmath>
#include <string>

#include "kit/localization/localize_utility.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Game::RunUI {

namespace {
// Accepts null, so callers can pass optional parts unchecked.
template <class Part>
void Show(Part* part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}
platform::RectTransform* RectOf(platform::Component* part) {
    return part ? platform::AsRect(&part->gameObject()) : nullptr;
}
}  // namespace

platform::Task<> StatusKeywordElement::SetupAsync(std::shared_ptr<const KeywordElement::State> state,
                                                  platform::CancellationToken token) {
    // The base lays the row out at once.
    (void)KeywordElement::SetupAsync(state, token);
    auto& s = statusSettings;
    // Stays 0 when the row has no description, which puts the divider at the top.
    float descriptionBottom = 0;
    if (settings.textDescription)
        descriptionBottom = std::abs(RectOf(settings.textDescription)->anchoredPosition().y) +
                            settings.textDescription->preferredHeight();
    // Hidden first, so that either line below can turn it on and a row set up again without stacks
    // loses it.
    Show(s.rectDivide, false);
    if (s.rectDivide) s.rectDivide->SetAnchoredPosition({0, -descriptionBottom});
    // A null state or a plain keyword state gives null here, and set-up ends with Size as the base
    // left it.
    const auto* status = dynamic_cast<const State*>(state.get());
    if (!status) co_return;

    const float divideBottom = descriptionBottom + (s.rectDivide ? s.rectDivide->sizeDelta().y : 0);
    float c = 0;
    if (status->currentStack >= 1 && s.textCurrentStack) {
        Show(s.rectDivide, true);
        Show(s.textCurrentStack, true);
        s.textCurrentStack->SetText(
            LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "stack") +
            std::to_string(status->currentStack));
        RectOf(s.textCurrentStack)->SetAnchoredPosition({0, -divideBottom});
        c = divideBottom + s.textCurrentStack->preferredHeight();
    } else {
        Show(s.textCurrentStack, false);
    }
    if (status->maxStack >= 1 && s.textMaxStack) {
        Show(s.rectDivide, true);
        Show(s.textMaxStack, true);
        s.textMaxStack->SetText(
            LocalizeUtility::GetLocalizeString(LocalizeUtility::RETENTION_UI, "max-stack") + ": " +
            std::to_string(status->maxStack));
        // Goes under the current-stack line if that is shown, otherwise straight under the
        // divider.
        const float top = status->currentStack >= 1 && s.textCurrentStack
                              ? std::abs(RectOf(s.textCurrentStack)->anchoredPosition().y) +
                                    s.textCurrentStack->preferredHeight()
                              : divideBottom;
        RectOf(s.textMaxStack)->SetAnchoredPosition({0, -top});
        c = top + s.textMaxStack->preferredHeight();
    } else {
        Show(s.textMaxStack, false);
    }
    if (c != 0) {
        // A c of 122 gives a Size of 147.
        Size = c + 25;
        if (settings.rectContent)
            settings.rectContent->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, Size);
    }
    co_return;
}

std::shared_ptr<platform::Component> StatusKeywordElement::Clone() const {
    auto copy = std::make_shared<StatusKeywordElement>();
    copy->settings = settings;
    copy->statusSettings = statusSettings;
    return copy;
}

void StatusKeywordElement::RemapReferences(const platform::CloneMap& map) {
    // The base remaps the inherited settings; without this call they would still point into the
    // source row.
    KeywordElement::RemapReferences(map);
    if (statusSettings.rectDivide)
        statusSettings.rectDivide = platform::AsRect(map.Map(&statusSettings.rectDivide->gameObject()));
    statusSettings.textCurrentStack = map.MapComponent(statusSettings.textCurrentStack);
    statusSettings.textMaxStack = map.MapComponent(statusSettings.textMaxStack);
}

}  // namespace Game::RunUI
