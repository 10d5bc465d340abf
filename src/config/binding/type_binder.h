#pragma once

namespace Game::Config {

// Installs the binders of the seventeen logic interfaces in the key-to-logic registry.
// Called once at start-up, after every subsystem has registered its classes and before the
// first look-up.
class TypeBinder {
public:
    static void Initialize();
#ifndef CLAWRUN_RELEASE
    // Empties every registry and every registration of the seventeen interfaces.
    static void ResetForTesting();
#endif
};

}  // namespace Game::Config
