#pragma once

#include <memory>

#include "platform/physics/collider_2d.h"

namespace platform {

// The settings plumbing every collider type shares. `Derived` names itself (kTypeName) and checks
// its own shape fields (CheckShape); its settings struct holds the common ones as `collider`.
// Settings are checked whole before they are stored, so a refused change leaves nothing changed,
// and copied whole when the node is instantiated.
template <class Derived, class SettingsT>
class Collider2DOf : public Collider2D {
public:
    using Settings = SettingsT;

    Collider2DOf() = default;
    explicit Collider2DOf(const Settings& settings) {
        Check(settings);
        settings_ = settings;
    }

    const Settings& settings() const noexcept { return settings_; }
    void SetSettings(const Settings& settings) {
        Check(settings);
        settings_ = settings;
        ShapeChanged();
    }

    const char* TypeName() const override { return Derived::kTypeName; }
    std::shared_ptr<Component> Clone() const override { return std::make_shared<Derived>(settings_); }

protected:
    const Collider2DSettings& Common() const override { return settings_.collider; }
    Collider2DSettings& MutableCommon() override { return settings_.collider; }
    // One field changed through the whole check: `change` edits a copy of the settings.
    template <class F>
    void Change(F&& change) {
        Settings s = settings_;
        change(s);
        SetSettings(s);
    }

    Settings settings_;

private:
    static void Check(const Settings& s) {
        CheckCommon(s.collider, Derived::kTypeName);
        Derived::CheckShape(s);
    }
};

}  // namespace platform
