/*
 * Keeps a string, the label that shows it and a placeholder in step, and feeds keyboard text into
 * the string while the field has focus. Edits from typing and from code meet in Set, which
 * truncates, stores, redraws and then reports. Update runs each frame, passing typed text to Type
 * and ending the edit on enter or on a press elsewhere. Text is handled as UTF-8: the limit, the
 * mask and backspace work in code points, not bytes.
 */
#include "platform/ui/input_field.h"

#include "platform/frame_loop.h"
#include "platform/input/input_system.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

// Matches bytes of the form 10xxxxxx. In "é", C3 A9, only the second byte matches, so counting the
// others counts characters.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// The first `limit` characters of `s`, cut between code points.
std::string Truncated(std::string s, int limit) {
    if (limit <= 0) return s;
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i])) continue;
        // True at the first byte of the character after the last allowed one: with limit 3,
        // "abcdef" is cut at i = 3.
        if (count++ == static_cast<size_t>(limit)) {
            s.resize(i);
            break;
        }
    }
    return s;
}

void PopCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void InputField::Set(std::string text, bool notify) {
    text = Truncated(std::move(text), settings_.characterLimit);
    // Compared after the cut, so text that differs only beyond the limit is no change.
    const bool changed = text != settings_.text;
    settings_.text = std::move(text);
    Refresh();
    // Comes last, so a listener finds the new text already stored and shown.
    if (changed && notify) onValueChanged.Invoke(settings_.text);
}

std::string InputField::DisplayedText() const {
    if (settings_.contentType == ContentType::Standard) return settings_.text;
    return std::string(CharacterCount(settings_.text), '*');
}

void InputField::Submit() {
    Refresh();
    onSubmit.Invoke(settings_.text);
}

void InputField::Refresh() const {
    if (settings_.textComponent) settings_.textComponent->SetText(DisplayedText());
    if (settings_.placeholder) settings_.placeholder->gameObject().SetActive(settings_.text.empty());
}

void InputField::SetTextComponent(Text* text) {
    settings_.textComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    settings_.placeholder = placeholder;
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    settings_.characterLimit = limit < 0 ? 0 : limit;
    // Cuts text that is already too long at once, without a report.
    SetTextWithoutNotify(settings_.text);
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    selectAll_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again returns early and
    // onEndEdit is not repeated.
    focused_ = false;
    selectAll_ = false;
    onEndEdit.Invoke(settings_.text);
}

void InputField::Type(std::string_view typed) {
    size_t i = 0;
    while (i < typed.size()) {
        // With everything selected the edit starts from nothing: a character replaces the text and
        // a backspace clears it.
        std::string next = selectAll_ ? std::string() : settings_.text;
        if (typed[i] == '\b') {
            if (!selectAll_) PopCharacter(next);
            ++i;
        } else {
            size_t end = i + 1;
            while (end < typed.size() && IsContinuation(typed[end])) ++end;
            // A character over the limit is dropped, but the loop goes on, so a later backspace in
            // the same input still works.
            const bool full = settings_.characterLimit > 0 && !selectAll_ &&
                              CharacterCount(next) >= static_cast<size_t>(settings_.characterLimit);
            if (!full) next.append(typed.substr(i, end - i));
            i = end;
        }
        selectAll_ = false;
        // A listener may rewrite the text; the next edit starts from what it left.
        SetText(std::move(next));
    }
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // Lets Update tell a press on this field from one elsewhere in the same frame.
    pressFrame_ = FrameLoop::Main().FrameCount();
}

void InputField::OnPointerClick(PointerEventData&) {
    // A click in a field that already has focus does not select everything again.
    if (!focused_) ActivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    InputSystem& input = InputSystem::Main();
    if (input.PointerPressedThisFrame() && pressFrame_ != FrameLoop::Main().FrameCount()) {
        DeactivateInputField();
        return;
    }
    // Typed text goes in before enter is checked, so characters from the same frame are part of
    // what onEndEdit reports.
    if (!input.FrameText().empty()) Type(input.FrameText());
    if (input.GetKeyDown("enter")) DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

std::shared_ptr<Component> InputField::Clone() const {
    auto copy = std::make_shared<InputField>();
    CopySelectableTo(*copy);
    // Focus is not copied. The label and placeholder pointers still name the original's objects
    // until RemapReferences maps them.
    copy->settings_ = settings_;
    return copy;
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    settings_.textComponent = map.MapComponent(settings_.textComponent);
    settings_.placeholder = map.MapComponent(settings_.placeholder);
}

}  // namespace platform
