#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "core/data/rune.h"
#include "platform/exception.h"

namespace Game::Api {

// The part every meta feature facade shares: one persisted record of type TData in its slot
// (bound to its storage and key by the record registry before any facade runs), created with
// defaults when nothing was stored and replaced by defaults when stored under another version.
// A facade derives from it, names itself in kName and adds its own start-up after
// InitializeRecord.
template <class TData, int32_t kVersion>
class FeatureFacade {
public:
    using Slot = Quendar::Core::Rune<TData>;
    static constexpr int32_t VERSION = kVersion;

    // No record: the defaults, saved. Another version: the slot's reset (when a copy is stored,
    // its text is kept aside and defaults are saved over it; an unstored record stays as it is).
    // Answers whether a new default record was made.
    static bool InitializeRecord() {
        if (!Slot::IsContains()) {
            Slot::CreateNew();
            Slot::Save();
            return true;
        }
        if (Slot::Get()->Version != VERSION) {
            Slot::Reset();
            return true;
        }
        return false;
    }

    // The live record (not a copy); null before the start-up.
    static std::shared_ptr<TData> GetData() { return Slot::Get(); }

    // Puts `data` in the slot (null: a fresh default record) and saves it. A facade with derived
    // state rebuilds it after calling this.
    static void OverwriteRecord(std::shared_ptr<TData> data) {
        if (data)
            Slot::CreateNew(std::move(data));
        else
            Slot::CreateNew();
        Slot::Save();
    }

protected:
    // The live record; before the start-up, the invalid-operation error naming the facade.
    static TData& Record(const char* facadeName) {
        TData* data = Slot::Peek();
        if (!data)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            std::string(facadeName) + " is not initialized");
        return *data;
    }
};

}  // namespace Game::Api
