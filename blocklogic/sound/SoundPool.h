// The notes the sound blocks play.
#pragma once

#include "blocklogic/sound/InstrumentType.h"
#include "foundation/lifetime/Singleton.h"

#include <array>
#include <memory>
#include <vector>

namespace palomir {

class AudioClip;

/// Two octaves of equal-tempered notes for each instrument, `NOTE_COUNT` clips with the middle
/// note (C4) at offset 0. A note is synthesised the first time it is asked for and kept.
/// Main thread only.
class SoundPool : public Singleton<SoundPool> {
public:
    /// Offsets -12 to 12 from the middle note.
    static constexpr int NOTE_COUNT = 25;

    /// The clip `noteOffset` steps from the instrument's middle note; nullptr, with an error
    /// logged, for an offset outside the instrument's clips.
    std::shared_ptr<AudioClip> GetNote(int noteOffset, InstrumentType instrumentType);
    /// The same on the live pool; nullptr without one.
    static std::shared_ptr<AudioClip> Note(int noteOffset, InstrumentType instrumentType);

    static Ref<SoundPool> Create();

private:
    std::array<std::vector<std::shared_ptr<AudioClip>>, INSTRUMENT_NAMES.size()> bakedAudios;
};

} // namespace palomir
