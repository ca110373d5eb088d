// A block that plays a note when tapped or reached by a positive signal.
#pragma once

#include "blocklogic/sound/InstrumentType.h"
#include "voxel/palette/BlockFunction.h"

#include <string>

namespace palomir {

class AudioClip;
class BehaviourSettings;

/// Plays its fixed `sound` (a block sound's name) or else the note `offset` steps from its
/// instrument's middle note. A positive signal from a face neighbour goes straight on to the
/// cell across, in the same tick, so a row fed at one end plays together; a tap plays without
/// passing anything on; a negative signal (a button's release) is silent.
class SoundBlock : public BlockFunction {
public:
    std::string sound;
    InstrumentType instrumentType = InstrumentType::Piano;
    int offset = 0;

    SoundBlock() = default;
    explicit SoundBlock(BehaviourSettings& settings);

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;

    /// What the block plays; nullptr when the note cannot be had.
    std::shared_ptr<AudioClip> Clip() const;
};

} // namespace palomir
