#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "config/records/data_table_config_origin.h"
#include "config/records/i_multiple_record_config.h"
#include "config/records/import_report.h"
#include "config/records/record_cells.h"
#include "config/records/record_map.h"
#include "config/records/table_key.h"
#include "core/csv/data_table_metadata.h"
#include "core/csv/escaped_bytes.h"
#include "core/result.h"
#include "platform/console.h"
#include "platform/json/json.h"

namespace Game::Config {

// A configuration table: records of type T under keys of type K, in row order (ascending key
// after an import). A table of the game is a record with a field list and `KeyToSearch`, and a
// class that names the table:
//
//   struct SpellRecord {
//       int32_t id = 0;
//       std::string logic;
//       int32_t KeyToSearch() const { return id; }
//   };
//   RECORD_FIELDS(SpellRecord, FIELD(id), FIELD(logic))
//   class SpellConfig final : public DataTableConfig<int32_t, SpellRecord> {};
//
// GetKey (the key's text) and DefaultKey (count + 1 for integer keys) have defaults that a
// table overrides where it differs. Tables are read-only while the game runs: look-ups are one
// hash probe that allocates nothing on a hit.
template <class K, class T>
requires IConfigRecord<T, K> && platform::json::HasFields<T>
class DataTableConfig : public DataTableConfigOrigin, public IMultipleRecordConfig {
public:
    using Key = K;
    using Record = T;

    const RecordMap<K, T>& Records() const noexcept { return records_; }

    // The record of `key`; a missing key logs "Key {0} not found in {1}" and gives null.
    const T* operator[](const K& key) const {
        if (const T* record = records_.Find(key)) return record;
        platform::Console::Error("Key " + Quendar::Core::Scripts::Utility::CSV::EscapedBytes(KeyText(key)) +
                                 " not found in " + TableName());
        return nullptr;
    }

    // The record, or the error "Key not found"; logs nothing.
    Quendar::Core::Result<const T*> Get(const K& key) const {
        if (const T* record = records_.Find(key)) return Quendar::Core::Result<const T*>::Ok(record);
        return Quendar::Core::Result<const T*>::Err(std::string(kKeyNotFound));
    }

    // The record of `key`, else that of `defaultKey`; raises "Key not found" when both are missing.
    const T& GetOr(const K& key, const K& defaultKey) const {
        return *Get(HasRecord(key) ? key : defaultKey).Unwrap();
    }

    bool HasRecord(const K& key) const { return records_.ContainsKey(key); }

    // GetKey of the key's record; raises "Key not found" when it is missing.
    std::string GetFullKey(const K& key) const { return GetKey(*Get(key).Unwrap()); }

    virtual std::string GetKey(const T& record) const { return KeyText(K(record.KeyToSearch())); }
    virtual K DefaultKey() const {
        if constexpr (std::is_integral_v<K>)
            return static_cast<K>(records_.Count() + 1);
        else
            return K{};
    }
    // Called when a loaded table is enabled; tables that keep a sorted search build it here.
    virtual void InitComparison() {}

    // The concrete table's full name, as messages give it.
    std::string TableName() const { return platform::json::DemangledName(typeid(*this)); }

    // Replaces the records (sorted by key, stably). A key given twice fails and keeps the old ones.
    Quendar::Core::Result<> SetRecords(std::vector<T> records) { return Replace(std::move(records), {}); }

    // Reads the text in this table's form. Bad cells and members are logged and keep their
    // field's default; a text that cannot be read as a whole (not CSV or JSON, no header, no
    // record, a duplicate key) fails with the table's path and leaves the records as they were.
    Quendar::Core::Result<ImportReport> TryImport(std::string_view text) {
        // Editors that save UTF-8 with a byte-order mark put it before the header: read past it.
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
        return serializerType == SerializerType::Csv ? ImportCsv(text) : ImportJson(text);
    }
    // As TryImport; a failure is raised.
    bool Import(std::string_view text) override {
        auto result = TryImport(text);
        if (result.IsErr()) platform::Throw(platform::ExceptionKind::Format, *result.Message);
        return true;
    }

    // The records in row order, as a JSON array (compact) or as CSV with a header row.
    Quendar::Core::Result<std::string> TryExport() const {
        return serializerType == SerializerType::Csv ? ExportCsv() : ExportJson();
    }
    std::string Export() override { return std::move(TryExport()).Unwrap(); }

    // The CSV column names in field order.
    static std::vector<std::string> Columns() {
        std::vector<std::string> names;
        platform::json::ForEachField<T>([&](const auto& field) { names.emplace_back(field.key); });
        return names;
    }

private:
    static constexpr std::string_view kKeyNotFound = "Key not found";
    static constexpr size_t kFieldCount = platform::json::FieldCount<T>();
    using CellReadFn = void (*)(const std::vector<std::string>&, T&, platform::json::ReadContext&);

    std::string Source() const { return AssetPath().empty() ? TableName() : AssetPath(); }
    // Reasons may quote cells: their control bytes are escaped.
    Quendar::Core::Result<> Fail(std::string_view reason) const {
        return Quendar::Core::Result<>::Err(Source() + ": " +
                                            Quendar::Core::Scripts::Utility::CSV::EscapedBytes(reason));
    }

    static const platform::json::JsonSettings& CellSettings() {
        // A nested value in a cell fails as a whole, so its error names the cell.
        static const auto settings = [] {
            auto s = jsonSerializerSettings();
            s.recoverMemberErrors = false;
            return s;
        }();
        return settings;
    }

    template <size_t I>
    static void ReadCell(const std::vector<std::string>& data, T& record, platform::json::ReadContext& ctx) {
        static constexpr auto field = std::get<I>(platform::json::FieldsOf<T>());
        detail::ReadFieldCells(field, data, record, ctx);
    }
    template <size_t... I>
    static constexpr std::array<CellReadFn, kFieldCount> CellReaders(std::index_sequence<I...>) {
        return {&ReadCell<I>...};
    }

    // Whether field I holds the record's key: KeyToSearch hands out that member (by reference),
    // or its value changes when the member's bytes do (a key returned by value).
    template <size_t I>
    static bool HoldsKey() {
        static constexpr auto field = std::get<I>(platform::json::FieldsOf<T>());
        T probe{};
        auto& member = field.Of(probe);
        using M = std::remove_cvref_t<decltype(member)>;
        if constexpr (std::is_lvalue_reference_v<decltype(probe.KeyToSearch())>) {
            const auto key = reinterpret_cast<std::uintptr_t>(std::addressof(probe.KeyToSearch()));
            const auto at = reinterpret_cast<std::uintptr_t>(std::addressof(member));
            return key >= at && key < at + sizeof(M);
        } else if constexpr (std::is_trivially_copyable_v<M> && !std::is_same_v<M, bool>) {
            const K before = K(probe.KeyToSearch());
            std::memset(static_cast<void*>(std::addressof(member)), 0x5a, sizeof(M));
            return !(K(probe.KeyToSearch()) == before);
        } else if constexpr (std::is_same_v<M, std::string>) {
            const K before = K(probe.KeyToSearch());
            member = "\x01";
            return !(K(probe.KeyToSearch()) == before);
        } else {
            return false;
        }
    }
    template <size_t... I>
    static std::array<bool, kFieldCount> KeyFields(std::index_sequence<I...>) {
        return {HoldsKey<I>()...};
    }
    static const std::array<bool, kFieldCount>& KeyFields() {
        static const auto fields = KeyFields(std::make_index_sequence<kFieldCount>{});
        return fields;
    }

    static std::optional<std::string> DuplicateColumn() {
        auto names = Columns();
        std::sort(names.begin(), names.end());
        auto it = std::adjacent_find(names.begin(), names.end());
        if (it == names.end()) return std::nullopt;
        return *it;
    }

    Quendar::Core::Result<> Replace(std::vector<T> records, std::vector<int32_t> rows) {
        std::vector<size_t> order(records.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::vector<K> keys;
        keys.reserve(records.size());
        for (const auto& r : records) keys.push_back(K(r.KeyToSearch()));
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
        for (size_t i = 1; i < order.size(); ++i) {
            if (keys[order[i - 1]] < keys[order[i]]) continue;
            std::string reason =
                "An item with the same key has already been added. Key: " + KeyText(keys[order[i]]);

            if (!rows.empty())
                reason += " (rows " + std::to_string(std::min(rows[order[i - 1]], rows[order[i]])) + " and " +
                          std::to_string(std::max(rows[order[i - 1]], rows[order[i]])) + ")";
            return Fail(reason);
        }
        std::vector<typename RecordMap<K, T>::value_type> entries;
        entries.reserve(records.size());
        for (size_t i : order) entries.emplace_back(std::move(keys[i]), std::move(records[i]));
        records_ = RecordMap<K, T>(std::move(entries));
        return Quendar::Core::Result<>::Ok();
    }

    // The import and export bodies instantiate every field's cell and JSON readers and writers:
    // they are in data_table_config_impl.h, compiled once per table by the table import.
    Quendar::Core::Result<ImportReport> ImportCsv(std::string_view text);
    Quendar::Core::Result<ImportReport> ImportJson(std::string_view text);
    Quendar::Core::Result<std::string> ExportJson() const;
    Quendar::Core::Result<std::string> ExportCsv() const;

    void LogCellError(ImportReport& report, int32_t row, int32_t column, const std::string& field,
                      std::string message) const {
        platform::Console::Error("Error when convert " + platform::json::TypeName<T>() + "\nField: " + field +
                                 "\nPath: " + Source() + " row " + std::to_string(row) + ", column " +
                                 std::to_string(column));
        platform::Console::Exception(message);
        report.CellErrors.push_back({row, column, field, std::move(message)});
    }

    RecordMap<K, T> records_;
};

}  // namespace Game::Config
