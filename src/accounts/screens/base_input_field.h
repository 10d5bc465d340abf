#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"
#include "platform/draw/sprite.h"
#include "platform/enums/enum.h"
#include "platform/event.h"
#include "platform/math/color.h"
#include "platform/scene/component.h"

namespace platform {
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace platform

namespace Game::Accounts::Screens {

class BaseInputField;

// The eye beside a password field: on shows the typed text, off hides it.
class TriggerHiddenTextToggle final : public platform::Component {
public:
    platform::Toggle* toggle = nullptr;
    platform::Image* icon = nullptr;
    // Index 0 while hidden, 1 while shown.
    std::array<platform::SpritePtr, 2> sprites;

    // Serves `inputField` from now on, starting off (hidden).
    void Init(BaseInputField& inputField);
    void OnToggleChange(bool isOn);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    BaseInputField* _inputField = nullptr;
    platform::Subscription _binding;
};

// A text field that checks its text when an edit ends and shows the outcome on itself: the frame,
// the mark beside it and a coloured message line. Every end of an edit is published on EditResult,
// after the field shows it, so a subscriber may show something else.
class BaseInputField final : public platform::Component {
public:
    // Flags; run in the order of their values, the first failure wins.
    enum class InputCheck : uint8_t { None = 0, Empty = 2, Minimum = 4, NumbersAndCharacters = 8, Mail = 16 };
    enum class ContentType : uint8_t { Standard = 0, Password = 1 };

    static constexpr std::string_view kEmptyMessage = "This field cannot be empty";
    static constexpr std::string_view kMinimumMessage = "Cannot less than {0} characters";
    static constexpr std::string_view kNumbersAndCharactersMessage = "Must contains number and character";
    static constexpr std::string_view kMailMessage = "Mail is invalid";

    using Result = Quendar::Core::Result<>;

    platform::InputField* inputField = nullptr;
    ContentType type = ContentType::Standard;
    InputCheck inputCheck = InputCheck::None;
    platform::Image* imgBackground = nullptr;
    platform::SpritePtr normalFrame;
    platform::SpritePtr errorFrame;
    platform::Text* textDescription = nullptr;
    platform::Color normalColor{1, 1, 1, 1};
    platform::Color correctColor{0.32f, 0.77f, 0.42f, 1};
    platform::Color errorColor{0.9f, 0.3f, 0.3f, 1};
    platform::Image* imgCheck = nullptr;
    platform::SpritePtr checkMark;
    platform::SpritePtr errorMark;
    platform::Text* placeHolder = nullptr;
    bool showCheckMark = true;
    bool clearOnDisable = false;
    int32_t minimumCharacter = 0;
    TriggerHiddenTextToggle* toggle = nullptr;

    // Makes EditResult from the control's end-of-edit event; once, before anyone subscribes.
    void Initialize();
    platform::Event<const Result&>& EditResult() noexcept { return _editResult; }

    // Empty text, a password hidden, the normal frame, no mark and no message.
    void Setup();
    Result IsInputValid() const;
    Result IsInputValid(std::string_view content) const;
    static bool IsValidMail(std::string_view input);
    void SetupUI(const std::optional<std::string>& errorCode, bool isError, bool isShowCheckMark);
    // Checks the current text and shows the outcome with the mark, publishing nothing.
    void OnEndEdit(const std::string& s);
    // Shows (true) or masks (false) the text.
    void OnToggleChange(bool isOn);

    std::string Get() const;
    void SetText(const std::string& text);
    void SetPlaceHolderText(const std::string& text);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

protected:
    void OnDisable() override;

private:
    platform::Event<const Result&> _editResult;
    platform::Subscription _endEdit;
};

// Sets up a field of a content's layout and hands each ended edit to `onEdit`; a field the layout
// left out gives an empty subscription.
platform::Subscription WatchField(BaseInputField* field,
                                  std::function<void(const BaseInputField::Result&)> onEdit);

ENUM_FLAGS(BaseInputField::InputCheck, None, Empty, Minimum, NumbersAndCharacters, Mail)
ENUM_NAMES(BaseInputField::ContentType, Standard, Password)

}  // namespace Game::Accounts::Screens
