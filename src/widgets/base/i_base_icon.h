#pragma once

#include <cstdint>

#include "config/values/id.h"
#include "platform/delegate.h"

namespace Game::Widgets {

// What every icon state offers its icon: where it sits in its list, what it shows, and the
// callback a click on the icon reports to (none: a click does nothing).
class IBaseIcon {
public:
    using ClickCallback = platform::Delegate<int32_t, Game::Id, int32_t>;

    virtual ~IBaseIcon() = default;
    virtual int32_t Index() const = 0;
    virtual const Game::Id& ConfigId() const = 0;
    virtual int32_t Rank() const = 0;
    virtual const ClickCallback& OnClickIcon() const = 0;

    // Lets value states default their own equality.
    bool operator==(const IBaseIcon&) const = default;

protected:
    IBaseIcon() = default;
    IBaseIcon(const IBaseIcon&) = default;
    IBaseIcon& operator=(const IBaseIcon&) = default;
};

}  // namespace Game::Widgets
