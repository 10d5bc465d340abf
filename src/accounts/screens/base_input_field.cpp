/*
 * Checks the text of an account input field and shows the outcome as a frame, a mark and a
 * coloured message. Initialize listens for the end of an edit, which then runs through
 * IsInputValid and SetupUI and on to the listeners of _editResult, such as those added by
 * WatchField. Setup empties the field and returns it to a neutral look; for a password it also
 * connects the eye toggle, which calls back into the field to hide or show the text. Listeners are
 * removed through subscriptions that first test whether the watched component is still alive.
 */
#include "accounts/screens/base_input_field.h"

#include <locale.h>
#include <wctype.h>

#include <array>
#include <regex>
#include <utility>

#include "kit/ui/color_extensions.h"
#include "kit/ui/ui_utils.h"
#include "platform/json/utf8.h"
#include "platform/localization/composite_format.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"

namespace Game::Accounts::Screens {
namespace {

using Quendar::Core::Utils::ColorExtensions;
using Quendar::Core::Utils::UIUtils;

// The first code point of every run of ten decimal digits in the basic plane.
constexpr std::array<char32_t, 37> kDigitZeros{
    0x30,   0x660,  0x6F0,  0x7C0,  0x966,  0x9E6,  0xA66,  0xAE6,  0xB66,  0xBE6,  0xC66,  0xCE6,  0xD66,
    0xDE6,  0xE50,  0xED0,  0xF20,  0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};

// Each table entry stands for ten code points in a row: 0x665 is a digit because it lies between
// 0x660 and 0x669.
bool IsDecimalDigit(char32_t c) {
    for (char32_t zero : kDigitZeros)
        if (c >= zero && c < zero + 10) return true;
    return false;
}

// Letters by the Unicode tables of the C.UTF-8 locale (digits are told apart first: that locale
// counts other scripts' digits as alphabetic).
bool IsLetter(char32_t c) {
    // Created once and kept for the life of the process. If the system has no such locale the
    // handle is null, and only the ASCII letters count.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (c < 0x80 || !utf8) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return iswalpha_l(static_cast<wint_t>(c), utf8) != 0;
}

// The code points of a UTF-8 text; a broken sequence counts as one character of its own.
std::vector<char32_t> CodePoints(std::string_view text) {
    std::vector<char32_t> points;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        char32_t c = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4;
            c = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            c = lead & 0x1F;
        }
        // A sequence cut off by the end of the text counts as a single character, which also keeps
        // the loop below from reading past the end.
        if (i + length > text.size()) length = 1;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            // Only bytes of the form 10xxxxxx continue a sequence. At any other byte the lead is
            // taken alone and reading resumes right after it, so the following characters are not
            // swallowed.
            if ((next & 0xC0) != 0x80) {
                length = 1;
                c = lead;
                break;
            }
            // Each continuation byte adds six bits. For the bytes C3 A9, c starts as 0x03 and
            // becomes (0x03 << 6) | 0x29 = 0xE9.
            c = (c << 6) | (next & 0x3F);
        }
        points.push_back(c);
        i += length;
    }
    return points;
}

bool Has(BaseInputField::InputCheck checks, BaseInputField::InputCheck check) {
    return (checks & check) != BaseInputField::InputCheck::None;
}

}  // namespace

// ---- TriggerHiddenTextToggle ----

void TriggerHiddenTextToggle::Init(BaseInputField& inputField) {
    // Kept as a plain pointer, so the field must still exist whenever the toggle changes.
    _inputField = &inputField;
    if (!toggle) return;
    // Set silently, since the listener of an earlier Init may still be attached; Setup calls
    // OnToggleChange(false) itself right afterwards.
    toggle->SetIsOnWithoutNotify(false);
    const uint64_t listener = toggle->onValueChanged.AddListener([this](bool isOn) { OnToggleChange(isOn); });
    auto watch = std::weak_ptr<platform::Component>(toggle->shared_from_this());
    platform::Toggle* bound = toggle;
    // The weak pointer guards the plain one: bound is touched only while the toggle is held and
    // alive, so dropping the subscription after the toggle is gone does nothing.
    _binding = platform::Subscription([watch, bound, listener] {
        if (auto held = watch.lock(); held && held->IsAlive()) bound->onValueChanged.RemoveListener(listener);
    });
}

void TriggerHiddenTextToggle::OnToggleChange(bool isOn) {
    const size_t index = isOn ? 1 : 0;
    if (icon) icon->SetSprite(sprites[index]);
    if (_inputField) _inputField->OnToggleChange(isOn);
}

std::shared_ptr<platform::Component> TriggerHiddenTextToggle::Clone() const {
    auto copy = std::make_shared<TriggerHiddenTextToggle>();
    copy->toggle = toggle;
    copy->icon = icon;
    copy->sprites = sprites;
    return copy;
}

void TriggerHiddenTextToggle::RemapReferences(const platform::CloneMap& map) {
    toggle = map.MapComponent(toggle);
    icon = map.MapComponent(icon);
}

// ---- BaseInputField ----

void BaseInputField::Initialize() {
    if (!inputField) return;
    const uint64_t listener = inputField->onEndEdit.AddListener([this](const std::string& text) {
        // Judges the text the event brings. The look is updated before the listeners run, so a
        // message one of them puts on the field, such as one about a repeated password, is not
        // overwritten here.
        const Result result = IsInputValid(text);
        SetupUI(result.Message, result.IsErr(), true);
        _editResult.Invoke(result);
    });
    auto watch = std::weak_ptr<platform::Component>(inputField->shared_from_this());
    platform::InputField* bound = inputField;
    _endEdit = platform::Subscription([watch, bound, listener] {
        if (auto held = watch.lock(); held && held->IsAlive()) bound->onEndEdit.RemoveListener(listener);
    });
}

void BaseInputField::Setup() {
    SetText(std::string());
    if (type == ContentType::Password && toggle) {
        toggle->Init(*this);
        // The silent reset in Init told nobody, so the hidden icon and the password content type
        // are applied here.
        toggle->OnToggleChange(false);
    }
    // Comes last, so the neutral look wins over anything the steps above have put on the field.
    SetupUI(std::nullopt, false, false);
}

BaseInputField::Result BaseInputField::IsInputValid() const {
    return IsInputValid(Get());
}

BaseInputField::Result BaseInputField::IsInputValid(std::string_view content) const {
    // The first check that fails decides the message, so an empty text with both Empty and Minimum
    // set reports that it is empty, not that it is too short.
    if (Has(inputCheck, InputCheck::Empty) && content.empty()) return Result::Err(std::string(kEmptyMessage));
    // Lengths are counted in characters, not bytes: "é1" takes three bytes in UTF-8 but counts as
    // two.
    const std::vector<char32_t> points = CodePoints(content);
    if (Has(inputCheck, InputCheck::Minimum) && static_cast<int64_t>(points.size()) < minimumCharacter) {
        const platform::FormatArgument argument = minimumCharacter;
        return Result::Err(platform::CompositeFormat(kMinimumMessage, std::span(&argument, 1)));
    }
    if (Has(inputCheck, InputCheck::NumbersAndCharacters)) {
        // Both flags start true and each character can only clear them. In "abc12345" the a clears
        // allDigits and the 1 clears allLetters, so it passes; "abc" leaves allLetters true and is
        // refused. A sign such as "!" clears both.
        bool allDigits = true;
        bool allLetters = true;
        for (char32_t c : points) {
            const bool digit = IsDecimalDigit(c);
            allDigits = allDigits && digit;
            allLetters = allLetters && !digit && IsLetter(c);
        }
        // An empty text is all digits.
        if (allDigits || allLetters) return Result::Err(std::string(kNumbersAndCharactersMessage));
    }
    if (Has(inputCheck, InputCheck::Mail) && !IsValidMail(content))
        return Result::Err(std::string(kMailMessage));
    return Result::Ok();
}

bool BaseInputField::IsValidMail(std::string_view input) {
    // Compiled once, on first use. The pattern needs text before the @ and a dot followed by at
    // least two letters, so "player@" fails, and so does an empty text even without the Empty
    // check.
    static const std::regex pattern(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)");
    return std::regex_match(input.begin(), input.end(), pattern);
}

void BaseInputField::SetupUI(const std::optional<std::string>& errorCode, bool isError,
                             bool isShowCheckMark) {
    if (imgBackground) imgBackground->SetSprite(isError ? errorFrame : normalFrame);
    if (imgCheck) {
        // Both the field's own setting and the caller must ask for the mark; Setup passes false,
        // so a fresh field shows none.
        const bool show = showCheckMark && isShowCheckMark;
        if (show) imgCheck->SetSprite(isError ? errorMark : checkMark);
        imgCheck->gameObject().SetActive(show);
    }
    if (!textDescription) return;
    // A result without a message hides the label, while the frame and mark set above still show
    // the outcome.
    if (!errorCode || errorCode->empty()) {
        textDescription->gameObject().SetActive(false);
        return;
    }
    textDescription->gameObject().SetActive(true);
    const std::string hex = ColorExtensions::ToHexRGBA(isError ? errorColor : correctColor, true);
    textDescription->SetText(UIUtils::WithColor(*errorCode, hex));
}

void BaseInputField::OnEndEdit(const std::string&) {
    // Reads the field's current text and ignores the argument. Unlike the listener added in
    // Initialize, it does not pass the result on to _editResult.
    const Result result = IsInputValid();
    SetupUI(result.Message, result.IsErr(), true);
}

void BaseInputField::OnToggleChange(bool isOn) {
    if (!inputField) return;
    inputField->SetContentType(isOn ? platform::InputField::ContentType::Standard
                                    : platform::InputField::ContentType::Password);
    // Submitted after the content type has changed, so the field handles it under the new type.
    inputField->Submit();
}

std::string BaseInputField::Get() const {
    return inputField ? inputField->text() : std::string();
}

void BaseInputField::SetText(const std::string& text) {
    if (inputField) inputField->SetText(text);
}

void BaseInputField::SetPlaceHolderText(const std::string& text) {
    if (placeHolder) placeHolder->SetText(text);
}

void BaseInputField::OnDisable() {
    // Without clearOnDisable the text and the mark outlast hiding, and it takes a Setup to clear
    // them.
    if (!clearOnDisable) return;
    SetText(std::string());
    if (imgCheck) imgCheck->gameObject().SetActive(false);
}

std::shared_ptr<platform::Component> BaseInputField::Clone() const {
    // Neither the end-of-edit subscription nor the listeners of _editResult are copied, so a clone
    // reacts to edits only after its own Initialize.
    auto copy = std::make_shared<BaseInputField>();
    copy->inputField = inputField;
    copy->type = type;
    copy->inputCheck = inputCheck;
    copy->imgBackground = imgBackground;
    copy->normalFrame = normalFrame;
    copy->errorFrame = errorFrame;
    copy->textDescription = textDescription;
    copy->normalColor = normalColor;
    copy->correctColor = correctColor;
    copy->errorColor = errorColor;
    copy->imgCheck = imgCheck;
    copy->checkMark = checkMark;
    copy->errorMark = errorMark;
    copy->placeHolder = placeHolder;
    copy->showCheckMark = showCheckMark;
    copy->clearOnDisable = clearOnDisable;
    copy->minimumCharacter = minimumCharacter;
    copy->toggle = toggle;
    return copy;
}

void BaseInputField::RemapReferences(const platform::CloneMap& map) {
    // Only pointers to components are mapped to the clone's own; sprites, colours and settings
    // stay as Clone copied them.
    inputField = map.MapComponent(inputField);
    imgBackground = map.MapComponent(imgBackground);
    textDescription = map.MapComponent(textDescription);
    imgCheck = map.MapComponent(imgCheck);
    placeHolder = map.MapComponent(placeHolder);
    toggle = map.MapComponent(toggle);
}

platform::Subscription WatchField(BaseInputField* field,
                                  std::function<void(const BaseInputField::Result&)> onEdit) {
    if (!field) return {};
    // Starts the field's own listening first, since without it an edit would never reach
    // _editResult. A missing optional field gives an empty subscription, so callers need no test
    // of their own.
    field->Initialize();
    return field->EditResult().Subscribe(std::move(onEdit));
}

}  // namespace Game::Accounts::Screens
