#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/selectable.h"

namespace platform {

class Graphic;
class Text;

// A one-line text field: a click focuses it (selecting all it holds, so typing replaces it), and
// while focused it takes the keyboard's typed text and backspaces from the input system each
// frame. A press elsewhere or enter ends the edit. Every edit is reported; code may set the text
// with or without a report. A password field draws one '*' per character and keeps the real
// text; after a change of content type, Submit redraws the text in its new form.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType : uint8_t { Standard = 0, Password = 1 };

    struct Settings {
        std::string text;
        Text* textComponent = nullptr;   // shows the text
        Graphic* placeholder = nullptr;  // shown while the text is empty
        int characterLimit = 0;          // characters (not bytes); 0 is no limit
        ContentType contentType = ContentType::Standard;
    };

    const std::string& text() const noexcept { return settings_.text; }
    // Reports the change (when it is one).
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

    Text* textComponent() const noexcept { return settings_.textComponent; }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const noexcept { return settings_.placeholder; }
    void SetPlaceholder(Graphic* placeholder);
    int characterLimit() const noexcept { return settings_.characterLimit; }
    void SetCharacterLimit(int limit);

    ContentType contentType() const noexcept { return settings_.contentType; }
    // Takes effect on the next redraw (an edit, a new text or Submit).
    void SetContentType(ContentType type) noexcept { settings_.contentType = type; }
    // Redraws the text in the current content type and reports it to onSubmit.
    void Submit();
    // What the text component shows: the text, or its mask for a password field.
    std::string DisplayedText() const;

    bool isFocused() const noexcept { return focused_; }
    void ActivateInputField();
    // Ends the edit, reporting the text to onEndEdit.
    void DeactivateInputField();

    // Applies typed text as the keyboard does ('\b' deletes the last character), one report per
    // edit. The focused field calls it with each frame's typing; tests may call it directly.
    void Type(std::string_view typed);

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSubmit;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;

    std::shared_ptr<Component> Clone() const override;
    void RemapReferences(const CloneMap& map) override;

protected:
    uint32_t Hooks() const override { return kUpdateHook; }
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    void Refresh() const;

    Settings settings_;
    bool focused_ = false;
    bool selectAll_ = false;  // the first edit after focusing replaces the whole text
    int64_t pressFrame_ = -1;
};

}  // namespace platform
