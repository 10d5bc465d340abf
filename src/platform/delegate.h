#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>

namespace platform {

// A callback that can be compared, for state records whose equality covers their callbacks.
// Two delegates are equal when both are empty, when one was copied from the other, or when both
// were made by Bind from the same target and method. A delegate made from a plain function
// object equals only its own copies.
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_v<F&, Args...>)
        Delegate(F&& fn)  // NOLINT: implicit, as a callback parameter takes a lambda
        : fn_(std::forward<F>(fn)), identity_(std::make_shared<const char>('\0')) {}

    template <class C, class M>
    static Delegate Bind(C* target, M method) {
        static_assert(std::is_member_function_pointer_v<M>);
        static_assert(sizeof(M) <= kMethodBytes);
        Delegate d;
        d.fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        d.target_ = target;
        d.methodType_ = std::type_index(typeid(M));
        std::memcpy(d.method_.data(), &method, sizeof(M));
        return d;
    }

    explicit operator bool() const noexcept { return static_cast<bool>(fn_); }

    void operator()(Args... args) const {
        if (fn_) fn_(std::forward<Args>(args)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (!a.fn_ || !b.fn_) return !a.fn_ && !b.fn_;
        if (a.target_ || b.target_)
            return a.target_ == b.target_ && a.methodType_ == b.methodType_ && a.method_ == b.method_;
        return a.identity_ == b.identity_;
    }

private:
    static constexpr size_t kMethodBytes = 16;

    std::function<void(Args...)> fn_;
    std::shared_ptr<const char> identity_;  // shared by copies of a function-object delegate
    const void* target_ = nullptr;
    std::type_index methodType_ = std::type_index(typeid(void));
    std::array<unsigned char, kMethodBytes> method_{};
};

}  // namespace platform
