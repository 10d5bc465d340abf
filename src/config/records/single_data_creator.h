#pragma once

#include <string_view>

#include "config/records/data_table_config_origin.h"

namespace Game::Config {

// A single-record data asset on the table base. Its process-wide instance is never set by the
// game (null); it imports nothing, and its export is its subclass's.
template <class T>
class SingleDataCreator : public DataTableConfigOrigin {
public:
    static T* Instance() noexcept { return instance_; }
    bool Import(std::string_view) override { return false; }

#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() noexcept {
        instance_ = nullptr;
    }
#endif

protected:
    inline static T* instance_ = nullptr;
};

}  // namespace Game::Config
