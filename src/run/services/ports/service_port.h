#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/exception.h"

namespace Game::GameSystem {

// The process-wide slot of one meta-game service the run reaches (classes, wallet, popups...).
// The meta features install theirs at start-up; tests install the recording fakes. Asking an
// empty slot is a wiring fault, so it raises rather than answering a default.
template <class T>
class Port {
public:
    static void Install(std::shared_ptr<T> service) { slot_ = std::move(service); }
    static bool IsInstalled() noexcept { return slot_ != nullptr; }
    static T& Get() {
        if (!slot_)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            std::string(T::kPortName) + " is not installed");
        return *slot_;
    }
    static void Uninstall() { slot_.reset(); }
#ifndef CLAWRUN_RELEASE
    static void ResetForTesting() {
        Uninstall();
    }
#endif

private:
    inline static std::shared_ptr<T> slot_;
};

}  // namespace Game::GameSystem
