// The sound device, the volume groups and sounds at a point.
#pragma once

#include "platform/audio/SoundGroup.h"

#include <glm/glm.hpp>

#include <memory>
#include <span>
#include <string>

namespace palomir {

class AudioClip;

/// The process's sound output. It opens the system's device at engine start; without one it
/// plays on in silence, and nothing fails. Main thread only.
class AudioMixer {
public:
    /// True while a device plays sound; false in silence.
    static bool HasDevice();

    /// The master volume, 0 to 1, over every group; the settings' sound switch sets it.
    static float MasterVolume();
    static void SetMasterVolume(float volume);
    static float GroupVolume(SoundGroup group);
    static void SetGroupVolume(SoundGroup group, float volume);

    /// Plays `clip` once at a point of the world, on a voice of its own.
    static void PlayAt(std::shared_ptr<AudioClip> clip, glm::vec3 position, float volume = 1.0f,
                       float pitch = 1.0f, SoundGroup group = SoundGroup::Effects);
    /// Sounds playing now, across all sources; for tests and the debug screen.
    static int VoiceCount();
    /// Most sounds at once; a sound started beyond it is dropped.
    static constexpr int MAX_VOICES = 48;

    /// Tests: replaces the device with one that plays into memory at `sampleRate`, for
    /// `Render` to read. The sound library the game is built on always has this device, with
    /// or without a sound card; false, with a sentence in `error`, only from another library
    /// that lacks it, or for a rate it refuses.
    static bool OpenLoopback(int sampleRate, std::string* error);
    /// Loopback only: mixes the next frames into `stereo`, two floats a frame.
    static void Render(std::span<float> stereo);
};

} // namespace palomir
