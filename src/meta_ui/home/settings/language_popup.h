/*
 * Declares the language popup and the two components it is built from: a scrolling collection and
 * one element per language. The popup hands the collection a table and a callback, and the
 * collection hands each element its index, id and name with a callback of its own, so a tap climbs
 * back to the popup. Component pointers come from the layout or from cloning and are not owned
 * here, while each State holds what one opening needs.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "meta_ui/home/settings/supported_languages.h"
#include "navigation/popup/base_popup.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace platform

namespace Game::Navigation::Common {
class PopupTweening;
}

namespace Game::MetaUI::Home::HomeSettings {

// Defined in language_services.h. The forward declaration is enough because this header only holds
// a shared_ptr to it.
struct LanguagePopupState;

// One language button: its name and the mark of the chosen one.
class LanguageElement final : public platform::Component {
public:
    struct State {
        // Position in the collection's element list, which is also the row position in the
        // language table.
        int32_t index = 0;
        std::string id;
        std::string language;
        // Gets the index and id above on a tap; may be empty, in which case taps are ignored.
        std::function<void(int32_t, const std::string&)> onChooseLanguage;
    };

    platform::Text* textLanguage = nullptr;
    platform::GameObject* goSelected = nullptr;
    platform::Button* button = nullptr;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});
    void OnClickLanguage();
    void Select(bool isSelected);
    const State& state() const noexcept { return _state; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

// The two-column list of languages; its elements are made once and reused by later openings.
class LanguageCollection final : public platform::Component {
public:
    // Used above the first row, between rows and below the last one. A row step is therefore
    // CELL_HEIGHT + PADDING = 153.
    static constexpr int32_t PADDING = 25;
    static constexpr int32_t CELL_PER_ROW = 2;
    static constexpr int32_t CELL_HEIGHT = 128;
    // Content up to this height doesn't scroll; only a greater height turns vertical scrolling on.
    static constexpr int32_t SCROLL_HEIGHT = 961;
    // Distance of each column from the anchor: -220 for the left column and 220 for the right.
    static constexpr float kColumnX = 220;

    struct State {
        std::string currentLanguageId;
        // Not owned. The table must outlive the setup that reads it, and null makes SetupAsync
        // throw.
        const LanguageTable* languages = nullptr;
        std::function<void(int32_t, const std::string&)> onChooseLanguage;
    };

    platform::ScrollRect* scrollRect = nullptr;
    platform::RectTransform* contentRect = nullptr;
    LanguageElement* elementTemplate = nullptr;
    // Grows to the longest table shown so far and never shrinks; surplus elements are only
    // deactivated. Indexes given to SelectLanguageElement refer to this list.
    std::vector<LanguageElement*> elements;

    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token = {});
    platform::Task<> SetupAsync(State state, platform::CancellationToken token = {});
    // Reads the language count from the state, so the state has to be set first.
    void SetupScrollRect();
    void OnChooseLanguage(int32_t index, const std::string& id);
    void SelectLanguageElement(int32_t index, bool isSelected);

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    State _state;
};

// The language choice (Language): a tap marks a language, Save hands it to the opener's selector.
class LanguagePopup final : public Navigation::Popup::BasePopup {
public:
    Navigation::Common::PopupTweening* popupTweening = nullptr;
    LanguageCollection* languageCollection = nullptr;
    platform::Button* buttonSave = nullptr;
    platform::Button* buttonCancel = nullptr;
    platform::Button* buttonHide = nullptr;

    Navigation::Popup::PopupIndex PopupIndex() const override {
        return Navigation::Popup::PopupIndex::Language;
    }
    platform::Task<Quendar::Core::Result<>> InitializeAsync(platform::CancellationToken token) override;
    platform::Task<> SetupAsync(std::shared_ptr<Navigation::Popup::IPopupState> state,
                                platform::CancellationToken token) override;
    platform::Task<> ShowAsync(platform::CancellationToken token) override;
    platform::Task<> HideAsync(platform::CancellationToken token) override;

    void OnClickLanguage(int32_t index, const std::string& id);
    void OnClickSave();

    const std::string& selectedLanguageId() const noexcept { return _selectedLanguageId; }
    int32_t selectedLanguageIndex() const noexcept { return _selectedLanguageIndex; }

    std::shared_ptr<platform::Component> Clone() const override;
    void RemapReferences(const platform::CloneMap& map) override;

private:
    // Null until SetupAsync succeeds; Save does nothing without it.
    std::shared_ptr<LanguagePopupState> _state;
    // The id is what Save submits, while the index below only finds the element whose mark must be
    // removed at the next choice. OnClickLanguage changes both together.
    std::string _selectedLanguageId;
    int32_t _selectedLanguageIndex = 0;
};

}  // namespace Game::MetaUI::Home::HomeSettings
