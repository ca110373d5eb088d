// What a costume piece does when it is put on a figure.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class CostumeController;

/// Sits on a costume piece's copy and fits it to the rig that wears it.
class CostumePartModule : public Component {
public:
    virtual void Bind(CostumeController& rig) = 0;
};

/// A rigid piece that follows its bone: it takes the rig's layer, and its module goes.
class AttachmentCostumeModule : public CostumePartModule {
public:
    void Bind(CostumeController& rig) override;
};

} // namespace palomir
