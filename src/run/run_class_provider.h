#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/types/categories.h"

namespace Game {

// The hero class a new run starts with, as the meta game has it.
struct RunClass {
    int32_t classId = 0;
    Categories itemCategories = Categories::None;
    Categories perkCategories = Categories::None;
    std::vector<int32_t> recipeIndices;
};

// Installed process-wide by the meta game at start-up; the run only reads it.
class IRunClassProvider {
public:
    virtual ~IRunClassProvider() = default;
    virtual RunClass SelectedClass() const = 0;

    static void Install(std::shared_ptr<const IRunClassProvider> provider) { Slot() = std::move(provider); }
    // Null before the meta game installs one.
    static const std::shared_ptr<const IRunClassProvider>& Current() { return Slot(); }
    static void Uninstall() { Slot().reset(); }

private:
    static std::shared_ptr<const IRunClassProvider>& Slot() {
        static std::shared_ptr<const IRunClassProvider> provider;
        return provider;
    }
};

}  // namespace Game
