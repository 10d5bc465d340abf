#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace Quendar::StageEventSystems::Core {

// The part of a stage-event record that the day loop itself understands: what kind of event it
// is, the indices whose meaning the kind fixes (the wave ids of a battle) and whether it was
// forced on its stage rather than drawn by weight.
template <class TEventType>
class Data {
public:
    int32_t Version = 0;
    TEventType eventEventType{};
    std::vector<int32_t> specialIndices;
    bool isInserted = false;

    Data() = default;
    Data(TEventType type, std::vector<int32_t> indices, bool inserted)
        : eventEventType(type), specialIndices(std::move(indices)), isInserted(inserted) {}

    // The same object, or the same type over the same index list object: a record owns its list,
    // so two distinct records are never equal, whatever they hold. The inserted flag plays no part.
    friend bool operator==(const Data& a, const Data& b) {
        return &a == &b || (a.eventEventType == b.eventEventType && &a.specialIndices == &b.specialIndices);
    }
};

}  // namespace Quendar::StageEventSystems::Core
