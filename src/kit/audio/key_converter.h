#pragma once

namespace Quendar::Audio {

// Turns the game's sound key into the sound manager's id.
template <class TKey, class TAudioKey>
class IKeyConverter {
public:
    virtual ~IKeyConverter() = default;
    virtual TAudioKey Convert(const TKey& key) const = 0;
    virtual bool IsEqual(const TKey& a, const TKey& b) const = 0;
};

}  // namespace Quendar::Audio
