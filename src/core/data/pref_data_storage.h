#pragma once

#include <memory>
#include <string>

#include "core/data/data_storage.h"
#include "core/data/quarantine.h"
#include "core/json/data_converter.h"
#include "platform/prefs/preferences.h"

namespace Quendar::Core {

// One record as one text entry of the stored preferences, written at once on the calling thread.
template <class T>
class PrefDataStorage : public IDataStorage<T> {
public:
    using IDataStorage<T>::Load;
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
        if (!WorthQuarantine(text)) return Result<>::Ok();
        auto badKey = QuarantineKey(Key, [&](const std::string& k) { return Prefs().HasKey(k); });
        Prefs().SetString(badKey, *text);
        LogQuarantine(Key, badKey, reason);
        return Result<>::Ok();
    }

private:
    platform::Preferences& Prefs() { return prefs_ ? *prefs_ : platform::Preferences::Shared(); }
    platform::Preferences* prefs_;
};

}  // namespace Quendar::Core
