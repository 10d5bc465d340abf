/*
 * Runs a read and returns the platform::Exception it raised as plain data that a test can compare;
 * an exception of another type passes through.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/exception.h"

namespace Game::Configurations::Converter::Testing {

struct Failure {
    platform::ExceptionKind kind = platform::ExceptionKind::General;
    std::string message;
    bool failed = false;
};

// What a read raised, or failed == false.
inline Failure FailureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const platform::Exception& e) {
        return {e.Kind(), std::string(e.Message()), true};
    }
    return {};
}

}  // namespace Game::Configurations::Converter::Testing
