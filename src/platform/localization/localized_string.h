#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/localization/format_argument.h"

namespace platform {

class LocalizationStore;

// A live reference to one entry: its subscribers are told the text when it is first available
// (inside Subscribe when the table is loaded, else once it has loaded), again when the culture
// changes, when its arguments are set, and when a persistent variable its text reads changes.
// A text whose format fails is reported to the console and delivered as the missing-text marker.
class LocalizedString {
public:
    using Handler = std::function<void(const std::string&)>;

    LocalizedString(std::string table, std::string key, std::vector<FormatArgument> arguments = {},
                    LocalizationStore* store = nullptr);

    const std::string& table() const noexcept;
    const std::string& key() const noexcept;
    void SetArguments(std::vector<FormatArgument> arguments);
    // The text now (the missing-text marker for a miss).
    std::string GetLocalizedString() const;

    [[nodiscard]] Subscription Subscribe(Handler handler);

private:
    struct State;
    static void Refresh(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

}  // namespace platform
