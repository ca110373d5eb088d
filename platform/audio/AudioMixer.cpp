/*
 * Passes the mixer calls straight to AudioDevice and keeps no state of its own. InstallAudioModule
 * ties that device to the engine, which starts and stops it as a module and updates it in each
 * frame's layout phase.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

namespace palomir {

bool AudioMixer::HasDevice()
{
    return AudioDevice::HasDevice();
}

float AudioMixer::MasterVolume()
{
    return AudioDevice::MasterVolume();
}

void AudioMixer::SetMasterVolume(float volume)
{
    AudioDevice::SetMasterVolume(volume);
}

float AudioMixer::GroupVolume(SoundGroup group)
{
    return AudioDevice::GroupVolume(group);
}

void AudioMixer::SetGroupVolume(SoundGroup group, float volume)
{
    AudioDevice::SetGroupVolume(group, volume);
}

void AudioMixer::PlayAt(std::shared_ptr<AudioClip> clip, glm::vec3 position, float volume,
                        float pitch, SoundGroup group)
{
    // Without an owner the voice stays at its point. Its id is dropped, so the caller cannot pause
    // or stop it; it does not loop and ends by itself.
    AudioDevice::StartVoice({.clip = std::move(clip),
                             .position = position,
                             .volume = volume,
                             .pitch = pitch,
                             .group = group});
}

int AudioMixer::VoiceCount()
{
    return AudioDevice::VoiceCount();
}

bool AudioMixer::OpenLoopback(int sampleRate, std::string* error)
{
    return AudioDevice::OpenLoopback(sampleRate, error);
}

void AudioMixer::Render(std::span<float> stereo)
{
    AudioDevice::Render(stereo);
}

/// Sound follows the sources after the late callbacks, where cameras have moved.
void InstallAudioModule()
{
    // Start returns true even without a device, so a missing sound card is not reported as a
    // failure.
    Engine::AddModule(
        "sound", [](std::string*) { return AudioDevice::Start(); }, [] { AudioDevice::Stop(); });
    Engine::AddPhaseHook(FramePhase::Layout, [] { AudioDevice::Update(); });
}

} // namespace palomir
