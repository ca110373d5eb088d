// One behaviour of a creature built from modules.
#pragma once

namespace palomir {

class BehaviourSystemCentral;

/// A plain object configured on a creature's template and driven by its hub.
class BehaviourBase {
public:
    virtual ~BehaviourBase() = default;
    /// The hub that drives it; set when the hub starts.
    BehaviourSystemCentral* behaviourSystemCentral = nullptr;
    virtual void OnInit() = 0;
    /// Every physics step.
    virtual void OnUpdate() = 0;
};

} // namespace palomir
