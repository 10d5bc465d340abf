/*
 * Shows a short message through whichever toast implementation is installed. Callers use the
 * static Show of ToastNotification, which hands a State to the installed port; a plain text
 * converts to a State implicitly. The recording implementation keeps the states in call order, and
 * member-wise equality lets a test compare them whole.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "run/mode/ports/installed_port.h"

namespace Game {

enum class ToastStyle : int32_t { Box = 0, OneLine = 1 };

// A transient message over the current screen.
class IToastNotification {
public:
    struct State {
        static constexpr float kDefaultDuration = 0.5f;
        State() = default;
        State(std::string description, float duration, ToastStyle style)
            : Description(std::move(description)), Duration(duration), Style(style) {}
        // A plain text is a short box: the message most callers give.
        State(std::string text) : State(std::move(text), kDefaultDuration, ToastStyle::Box) {}  // NOLINT
        // A null pointer becomes an empty text, because building a std::string from null is
        // undefined. The text constructor then fills in the rest, 0.5 and Box.
        State(const char* text) : State(std::string(text ? text : "")) {}                       // NOLINT
        std::string Description;
        float Duration = kDefaultDuration;
        ToastStyle Style = ToastStyle::Box;
        friend bool operator==(const State&, const State&) = default;
    };
    virtual ~IToastNotification() = default;
    virtual void Show(const State& state) = 0;
};

struct ToastNotification : InstalledPort<IToastNotification> {
    using State = IToastNotification::State;
    using Style = ToastStyle;
    static void Show(const State& state) { Get("ToastNotification").Show(state); }
};

class RecordingToastNotification : public IToastNotification {
public:
    void Show(const State& state) override { shown.push_back(state); }
    std::vector<State> shown;
};

}  // namespace Game
