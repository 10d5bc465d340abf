/*
 * Keeps a record as text under one preferences key, with the converter translating between record
 * and text. SaveToLocal serializes and stores; Load fetches and deserializes. Quarantine copies
 * the current text elsewhere and leaves the entry itself in place, so it has to run before a save
 * overwrites that text.
 */
#pragma once

#include <memory>
#include <string>

#include "core/data/data_storage.h"
#include "core/data/quarantine.h"
#include "core/exception.h"
#include "core/json/data_converter.h"
#include "platform/console.h"
#include "platform/prefs/preferences.h"

namespace Quendar::Core {

// One record as one text entry of the stored preferences, written at once on the calling thread.
template <class T>
class PrefDataStorage : public IDataStorage<T> {
public:
    using IDataStorage<T>::Load;
    // `preferences` is not owned and must outlive the storage; with null, each access goes to the
    // shared preferences.
    PrefDataStorage(std::string key, std::shared_ptr<IDataConverter> dataConverter,
                    platform::Preferences* preferences = nullptr)
        : Key(std::move(key)), DataConverter(std::move(dataConverter)), prefs_(preferences) {}

    const std::string Key;
    const std::shared_ptr<IDataConverter> DataConverter;

    bool IsHasData() override { return Prefs().HasKey(Key); }
    void Delete() override { Prefs().DeleteKey(Key); }
    void SaveToLocal(std::shared_ptr<T> data) override {
        std::string text;
        {
            // The inner block ends the key scope before the preferences are written.
            platform::json::RecordKeyScope scope(Key);
            text = DataConverter->Serialize(data);
        }
        Prefs().SetString(Key, text);
    }

    Result<T> Load(LoadReport* report) override {
        auto text = Prefs().GetString(Key);
        if (!text) return Result<T>::Err(std::string("Data not found"));
        return DataConverter->Deserialize<T>(*text, report);
    }

    Result<> Quarantine(std::string_view reason) override {
        auto text = Prefs().GetString(Key);
        // Nothing worth keeping, or the same text as last time, counts as success and makes no
        // further copy.
        if (!WorthQuarantine(text) || kept_.AlreadyKept(*text)) return Result<>::Ok();
        auto badKey = QuarantineKey(Key, [&](const std::string& k) { return Prefs().HasKey(k); });
        try {
            Prefs().SetString(badKey, *text);
        } catch (const Exception& e) {
            // Only an IO failure leads to the file fallback; other kinds go on to the caller.
            if (e.Kind() != ExceptionKind::IO) throw;
            // The copy would pass the preferences' size limit: it goes into a file of its own
            // beside them, as an unreadable preferences file does.
            auto kept = KeepBesideFile(Prefs().File(), Key, *text);
            if (kept.IsErr()) {
                platform::Console::Error("Stored record " + Key + " " + std::string(reason) +
                                         "; its text could not be kept: " + kept.Message.value_or(""));
                return Result<>::Err(kept.Message);
            }
            LogQuarantine(Key, kept.Value, reason);
            kept_.Remember(*text);
            return Result<>::Ok();
        }
        LogQuarantine(Key, badKey, reason);
        // Remembered only once a copy exists, so a failed attempt can be repeated for the same
        // text.
        kept_.Remember(*text);
        return Result<>::Ok();
    }

private:
    platform::Preferences& Prefs() { return prefs_ ? *prefs_ : platform::Preferences::Shared(); }
    platform::Preferences* prefs_;
    KeptTexts kept_;
};

}  // namespace Quendar::Core
