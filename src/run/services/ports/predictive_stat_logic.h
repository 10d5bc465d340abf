#pragma once

namespace Game {

class StatManager;

// An equipment skill's stat effect on a stat table outside a run, bound by the skill's logic key.
class IPredictiveStatLogic {
public:
    virtual ~IPredictiveStatLogic() = default;
    virtual void PredictStatUpdate(StatManager& statManager) = 0;
};

}  // namespace Game
