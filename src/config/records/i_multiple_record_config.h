#pragma once

namespace Game::Config {

// Marks a table of many records under keys (every DataTableConfig), as against a single-record
// data asset that shares their base.
class IMultipleRecordConfig {
public:
    virtual ~IMultipleRecordConfig() = default;
};

}  // namespace Game::Config
