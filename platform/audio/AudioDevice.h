// Inside the audio module: the device, its voices and the listener. Not for the game.
#pragma once

#include "platform/audio/SoundGroup.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace palomir {

class AudioClip;
class AudioListener;
class AudioSource;

/// One voice plays one clip, from a source (following it) or from a fixed point. In silence
/// a voice keeps a play head of its own, so sounds end when they would have. Main thread only.
class AudioDevice {
public:
    struct VoiceStart {
        std::shared_ptr<AudioClip> clip;
        /// The source it follows, or nullptr for a fixed point.
        AudioSource* owner = nullptr;
        glm::vec3 position{0.0f};
        float volume = 1.0f;
        float pitch = 1.0f;
        SoundGroup group = SoundGroup::Effects;
        bool loop = false;
        bool spatial = true;
        float nearDistance = 2.0f;
        float farDistance = 32.0f;
        /// The owner's main clip, whose volume and pitch follow the owner's.
        bool main = false;
    };

    static bool Start();
    static void Stop();
    static bool HasDevice();
    /// Per frame: follows sources and the listener, applies volumes, frees finished voices.
    static void Update();

    /// A new voice, or 0 when none is free or the clip is empty.
    static uint64_t StartVoice(const VoiceStart& start);
    static void StopVoice(uint64_t id);
    static void StopVoicesOf(const AudioSource& owner);
    static void PauseVoice(uint64_t id, bool paused);
    static bool IsVoicePlaying(uint64_t id);
    static float VoiceTime(uint64_t id);
    static int VoiceCount();
    static int VoiceCountOf(const AudioSource& owner);
    /// Applies the owner's volume, pitch and distances to its voices at once.
    static void RefreshVoicesOf(const AudioSource& owner);

    static float MasterVolume();
    static void SetMasterVolume(float volume);
    static float GroupVolume(SoundGroup group);
    static void SetGroupVolume(SoundGroup group, float volume);

    static void AddListener(AudioListener& listener);
    static void RemoveListener(AudioListener& listener);

    static void ReleaseBuffer(AudioClip& clip);
    static bool OpenLoopback(int sampleRate, std::string* error);
    static void Render(std::span<float> stereo);
};

} // namespace palomir
