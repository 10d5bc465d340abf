#pragma once

#include <string>

#include "platform/exception.h"

namespace platform {

// A load asked for an address the catalogue does not have; carries the address, so callers can
// name it without parsing the message.
class InvalidKeyException : public Exception {
public:
    explicit InvalidKeyException(std::string key)
        : Exception("Invalid key: no asset at address \"" + key + "\"", ExceptionKind::KeyNotFound),
          key_(std::move(key)) {}

    const std::string& Key() const noexcept { return key_; }

private:
    std::string key_;
};

}  // namespace platform
