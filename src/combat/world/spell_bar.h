#pragma once

namespace Game {

// The HUD's spell bar.
class ISpellBar {
public:
    virtual ~ISpellBar() = default;
    virtual void ActiveButton(bool active) = 0;
};

}  // namespace Game
