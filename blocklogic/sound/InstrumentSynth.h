// Notes of the sound blocks' instruments, made from nothing but arithmetic.
#pragma once

#include "blocklogic/sound/InstrumentType.h"

#include <vector>

namespace palomir {

/// Each instrument has its own voice, so that they tell apart by ear: a struck, fading piano;
/// a plucked string; a bowed string that swells, with vibrato; a breathy flute; a bright brass
/// and a tuned drum whose pitch drops as it rings. Every note holds the equal-tempered
/// frequency it is asked for. Mono samples from -1 to 1. Any thread.
class InstrumentSynth {
public:
    static constexpr int SAMPLE_RATE = 22050;
    /// The middle note of every instrument: C4.
    static constexpr float MIDDLE_FREQUENCY = 261.6256f;
    static constexpr int STEPS_PER_OCTAVE = 12;

    /// The frequency `steps` semitones from the middle note.
    static float Frequency(int steps);
    static std::vector<float> Note(InstrumentType instrument, float frequency);
};

} // namespace palomir
