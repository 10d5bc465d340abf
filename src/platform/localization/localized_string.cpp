/*
 * Keeps one localized text current for its subscribers. The object and its callbacks meet in a
 * shared State, which the callbacks hold weakly, so neither the store nor a pending load keeps a
 * dropped string alive. Subscribe hooks the store's events and obtains the first text; from then
 * on culture changes, variable changes and SetArguments go through Refresh, which formats again
 * and tells the subscribers. Until `available` is set, those triggers do nothing.
 */
#include "platform/localization/localized_string.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/localization/localization_store.h"

namespace platform {

struct LocalizedString::State {
    std::string table;
    std::string key;
    std::vector<FormatArgument> arguments;
    LocalizationStore* store = nullptr;
    Event<const std::string&> changed;
    // The "group.name" paths that the last Refresh collected; a variable change outside this list
    // is ignored.
    std::vector<std::string> usedVariables;
    bool available = false;
    bool waiting = false;
    Subscription cultureChanged;
    Subscription variableChanged;

    // Turns a thrown Exception into a console line and the missing-text marker, so a bad format
    // does not escape into an event's callbacks.
    std::string Text(std::vector<std::string>* used) {
        try {
            auto raw = store->GetRaw(table, key, arguments, used);
            return raw ? *raw : LocalizationStore::MissingText(table, key);
        } catch (const Exception& e) {
            Console::Error("Localization: " + table + "#" + key + ": " + e.what());
            return LocalizationStore::MissingText(table, key);
        }
    }
};

LocalizedString::LocalizedString(std::string table, std::string key, std::vector<FormatArgument> arguments,
                                 LocalizationStore* store)
    : state_(std::make_shared<State>()) {
    state_->table = std::move(table);
    state_->key = std::move(key);
    state_->arguments = std::move(arguments);
    state_->store = store ? store : &LocalizationStore::Main();
}

const std::string& LocalizedString::table() const noexcept {
    return state_->table;
}
const std::string& LocalizedString::key() const noexcept {
    return state_->key;
}

void LocalizedString::SetArguments(std::vector<FormatArgument> arguments) {
    state_->arguments = std::move(arguments);
    if (state_->available) Refresh(state_);
}

std::string LocalizedString::GetLocalizedString() const {
    return state_->Text(nullptr);
}

void LocalizedString::Refresh(const std::shared_ptr<State>& state) {
    std::vector<std::string> used;
    const std::string text = state->Text(&used);
    state->usedVariables = std::move(used);
    state->available = true;
    state->changed.Invoke(text);
}

Subscription LocalizedString::Subscribe(Handler handler) {
    auto& state = state_;
    std::weak_ptr<State> weak = state;
    // The first Subscribe hooks the store's events; later ones reuse those hooks.
    if (!state->cultureChanged) {
        state->cultureChanged = state->store->CultureChanged.Subscribe([weak] {
            if (auto s = weak.lock(); s && s->available) Refresh(s);
        });
        state->variableChanged = state->store->Variables().ValueChanged.Subscribe(
            [weak](const std::string& group, const std::string& name) {
                auto s = weak.lock();
                if (!s || !s->available) return;
                const std::string path = group + "." + name;
                if (std::find(s->usedVariables.begin(), s->usedVariables.end(), path) !=
                    s->usedVariables.end())
                    Refresh(s);
            });
    }
    // Registered before the first text is obtained, because Refresh reaches the new handler
    // through `changed`. The handler can therefore run before the caller holds the subscription.
    Subscription subscription = state->changed.Subscribe(handler);
    if (state->available) {
        handler(state->Text(nullptr));
    } else if (state->store->IsTableLoaded(state->table)) {
        Refresh(state);
    } else if (!state->waiting) {
        // Set before the request: Completed runs its callback at once for a finished operation,
        // and that callback clears the flag.
        state->waiting = true;
        state->store->GetLocalizedStringAsync(state->table, state->key, state->arguments)
            .Completed([weak](const LocalizedStringOperation&) {
                if (auto s = weak.lock()) {
                    s->waiting = false;
                    Refresh(s);
                }
            });
    }
    return subscription;
}

}  // namespace platform
