#pragma once

#include <memory>
#include <type_traits>

#include "core/singletons/static_disposer.h"

namespace Quendar::Core {

// A plain process-wide object, made on first read and disposed at quit (in first-read order).
// T has a parameterless constructor and implements IStaticDisposer.
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        if (!s_Instance) s_Instance = CreateNew();
        return *s_Instance;
    }

    // The instance is set only after Initialize returned: Initialize must not read Instance().
    static std::shared_ptr<T> CreateNew() {
        static_assert(std::is_base_of_v<IStaticDisposer, T>, "a singleton must be a static disposer");
        if (s_Instance) return s_Instance;
        auto created = std::make_shared<T>();
        static_cast<Singleton&>(*created).Initialize();
        s_Instance = created;
        StaticDisposer::Register(std::static_pointer_cast<IStaticDisposer>(created));
        return created;
    }

    static bool IsExist() noexcept { return static_cast<bool>(s_Instance); }

protected:
    // Set to null by a subclass that clears itself on dispose; the next read makes a fresh one.
    static void SetInstance(std::shared_ptr<T> instance) noexcept { s_Instance = std::move(instance); }

    virtual void Initialize() {}

private:
    inline static std::shared_ptr<T> s_Instance;

#ifndef CLAWRUN_RELEASE
public:
    // Forgets the instance without disposing it (tests).
    static void ResetForTesting() noexcept {
        s_Instance.reset();
    }
#endif
};

}  // namespace Quendar::Core
