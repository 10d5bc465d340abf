#pragma once

#include <cstdint>
#include <string>

#include "config/records/data_table_config.h"
#include "platform/console.h"
#include "platform/json/type_name.h"

namespace Game::Config {

// The base of the pool tables that share a template: keyed by id, read from CSV, and named in
// messages by `Record::kTableClass` in the record's namespace ("Game.Config.StageEventPoolConfig")
// rather than by the template's specialisation.
template <class Record>
class NamedPoolConfig : public DataTableConfig<int32_t, Record> {
public:
    NamedPoolConfig() { this->serializerType = SerializerType::Csv; }

    // The record of `key`; a missing key logs "Key {0} not found in {1}" and gives null.
    const Record* operator[](int32_t key) const {
        if (const Record* record = this->Records().Find(key)) return record;
        platform::Console::Error("Key " + KeyText(key) + " not found in " + TableName());
        return nullptr;
    }

    std::string TableName() const {
        const std::string& record = platform::json::TypeName<Record>();
        return record.substr(0, record.rfind('.') + 1) + std::string(Record::kTableClass);
    }
};

}  // namespace Game::Config
