// The behaviour of a creature with none.
#pragma once

#include "actors/modules/BehaviourBase.h"

namespace palomir {

/// A creature that does nothing of its own accord.
class BrainlessAnimal : public BehaviourBase {
public:
    void OnInit() override {}
    void OnUpdate() override {}
};

} // namespace palomir
