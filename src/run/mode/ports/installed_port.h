#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/exception.h"

namespace Game {

// One installed implementation of a seam: the composition root installs the real one, a test
// its recording fake. Using a seam nobody installed fails naming it.
template <class I>
class InstalledPort {
public:
    static void Install(std::shared_ptr<I> port) { port_ = std::move(port); }
    static void Uninstall() { port_.reset(); }
    static bool IsInstalled() { return port_ != nullptr; }
    static I& Get(const char* name) {
        if (!port_)
            platform::Throw(platform::ExceptionKind::InvalidOperation,
                            std::string(name) + " is not installed");
        return *port_;
    }

private:
    inline static std::shared_ptr<I> port_;

#ifndef CLAWRUN_RELEASE
public:
    static void ResetForTesting() {
        Uninstall();
    }
#endif
};

}  // namespace Game
