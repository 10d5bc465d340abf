#pragma once

namespace Game {

class PlayerRecordController;

// The HUD's player panel.
class IPlayerPanel {
public:
    virtual ~IPlayerPanel() = default;
    virtual void InitializeProfileController(PlayerRecordController& controller) = 0;
    virtual void ActiveButton(bool active) = 0;
    // Opens the player profile popup.
    virtual void OnClickPlayerRecord() = 0;
};

}  // namespace Game
