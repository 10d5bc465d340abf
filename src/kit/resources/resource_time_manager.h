#pragma once

#include <cstdint>
#include <vector>

#include "kit/resources/resource_container.h"
#include "kit/resources/time_type.h"
#include "platform/frame_loop.h"

namespace Quendar::ResourceManagement {

// Ages hidden screens and asks their owner to release the ones whose time ran out. One entry per
// key in three parallel arrays (time left, reserve count, key); a reserved entry does not age.
// The manager never destroys anything itself.
template <class TEnum>
class ResourceTimeManager {
public:
    // Arrays that grow by a few slots and lose an element by moving the last one into its hole.
    // The vector's size is the array's capacity; the live length is kept by the caller.
    class SwapbackArray {
    public:
        static constexpr int kGrowth = 4;

        template <class E>
        static int Add(std::vector<E>& array, int curLength, E e) {
            if (curLength >= static_cast<int>(array.size())) array.resize(array.size() + kGrowth);
            array[static_cast<size_t>(curLength)] = e;
            return curLength + 1;
        }
        // The vacated last slot is left as it was.
        template <class E>
        static int RemoveAt(std::vector<E>& array, int curLength, int index) {
            array[static_cast<size_t>(index)] = array[static_cast<size_t>(curLength - 1)];
            return curLength - 1;
        }
    };

    explicit ResourceTimeManager(IResourceContainer<TEnum>& resourceContainer)
        : _time(kInitialCapacity),
          _refCount(kInitialCapacity),
          _lookUpIndex(kInitialCapacity),
          _resourceContainer(resourceContainer),
          _count(0) {}

    // Starts or restarts the time-to-live of a key; a single reservation is cleared with it.
    void Add(TEnum key, TimeType timeType) {
        const int index = GetIndex(key);
        if (index < 0) {
            AddNew(key, timeType);
            return;
        }
        auto& count = _refCount[static_cast<size_t>(index)];
        if (count <= 1) count = 0;
        _time[static_cast<size_t>(index)] = TimeLive::GetTimeByType(timeType);
    }

    // Holds the entry while its screen is in use. The count is one byte: past 255 it stays there.
    void Reserve(TEnum key) {
        const int index = GetIndex(key);
        if (index < 0) return;
        auto& count = _refCount[static_cast<size_t>(index)];
        if (count < UINT8_MAX) ++count;
    }

    void StopReserve(TEnum key) {
        const int index = GetIndex(key);
        if (index < 0) return;
        _refCount[static_cast<size_t>(index)] = 0;
        _time[static_cast<size_t>(index)] = TimeLive::GetTimeByType(_resourceContainer.GetTimeType(key));
    }

    // One reservation fewer; the time is kept.
    void Free(TEnum key) {
        const int index = GetIndex(key);
        if (index < 0) return;
        auto& count = _refCount[static_cast<size_t>(index)];
        if (count > 0) --count;
    }

    // Ages every entry by this frame's delta time: the popups' per-frame (and per-fixed-step) call.
    void Update(TEnum currentShower) {
        if (_count == 0) return;
        Age(currentShower, static_cast<float>(platform::FrameLoop::Main().DeltaTime()));
    }

    // Ages every entry by `elapsedSeconds`: for an owner that ticks on an interval (the view
    // controller's once-a-second tick), so a hidden screen lives its time-to-live and not one
    // frame's delta per tick.
    void Update(TEnum currentShower, float elapsedSeconds) {
        if (_count == 0) return;
        Age(currentShower, elapsedSeconds);
    }

    // One reservation fewer on every entry, and every time restarted, reserved or not.
    void FreeAll() {
        for (int i = 0; i < _count; ++i) {
            const auto at = static_cast<size_t>(i);
            if (_refCount[at] > 0) --_refCount[at];
            _time[at] = TimeLive::GetTimeByType(_resourceContainer.GetTimeType(_lookUpIndex[at]));
        }
    }

    // Forgets every entry without releasing anything.
    void Clear() { _count = 0; }
    void Dispose() {}

    int Count() const noexcept { return _count; }
    int Capacity() const noexcept { return static_cast<int>(_time.size()); }
    // The entry of a key, for the owner's diagnostics and tests; false when there is none.
    bool TryGetEntry(TEnum key, float& time, uint8_t& refCount) {
        const int index = GetIndex(key);
        if (index < 0) return false;
        time = _time[static_cast<size_t>(index)];
        refCount = _refCount[static_cast<size_t>(index)];
        return true;
    }

private:
    static constexpr size_t kInitialCapacity = 4;

    int GetIndex(TEnum key) {
        for (int i = 0; i < _count; ++i)
            if (_resourceContainer.Compare(key, _lookUpIndex[static_cast<size_t>(i)])) return i;
        return -1;
    }

    void AddNew(TEnum key, TimeType timeType) {
        SwapbackArray::Add(_time, _count, TimeLive::GetTimeByType(timeType));
        SwapbackArray::Add(_refCount, _count, uint8_t{0});
        _count = SwapbackArray::Add(_lookUpIndex, _count, key);
    }

    void Age(TEnum currentShower, float delta) {
        std::vector<TEnum> released;
        released.reserve(static_cast<size_t>(_count));
        int i = 0;
        while (i < _count) {
            const auto at = static_cast<size_t>(i);
            if (_refCount[at] != 0 || _resourceContainer.Compare(_lookUpIndex[at], currentShower)) {
                ++i;
                continue;
            }
            _time[at] -= delta;
            if (_time[at] > 0) {
                ++i;
                continue;
            }
            released.push_back(_lookUpIndex[at]);
            // The last entry moves into slot i and is examined next, not yet aged.
            SwapbackArray::RemoveAt(_time, _count, i);
            SwapbackArray::RemoveAt(_refCount, _count, i);
            _count = SwapbackArray::RemoveAt(_lookUpIndex, _count, i);
        }
        // The entries are gone before their owner hears of them.
        for (TEnum key : released) _resourceContainer.ReleaseResource(key);
    }

    std::vector<float> _time;
    std::vector<uint8_t> _refCount;
    std::vector<TEnum> _lookUpIndex;
    IResourceContainer<TEnum>& _resourceContainer;
    int32_t _count;
};

}  // namespace Quendar::ResourceManagement
