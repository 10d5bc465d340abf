#pragma once

#include <string>

namespace Quendar::Online {

// A popup's title and text.
struct ServerMessage {
    std::string Title;
    std::string Content;
    bool operator==(const ServerMessage&) const = default;
    // "ServerMessage { Title = ..., Content = ... }"
    std::string ToString() const {
        return "ServerMessage { Title = " + Title + ", Content = " + Content + " }";
    }
};

}  // namespace Quendar::Online
