/*
 * Turns a source's settings into voices on AudioDevice: one main voice, known by its id, and any
 * number of one-shots that it does not track. Setters store a value within its limits and refresh
 * the running voices at once. Disabling or destroying the source ends them all.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include <algorithm>

namespace palomir {

namespace {
/// Below this the sound would crawl; the device refuses zero.
constexpr float MIN_PITCH = 0.05f;
} // namespace

AudioSource::~AudioSource()
{
    AudioDevice::StopVoicesOf(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> c)
{
    if (c == clip) {
        return;
    }
    // The running voice plays the old clip, so it ends before the change; the new one waits for
    // Play.
    Stop();
    clip = std::move(c);
}

void AudioSource::SetVolume(float v)
{
    volume = std::clamp(v, 0.0f, 1.0f);
    AudioDevice::RefreshVoicesOf(*this);
}

void AudioSource::SetPitch(float p)
{
    pitch = std::max(p, MIN_PITCH);
    AudioDevice::RefreshVoicesOf(*this);
}

void AudioSource::SetLoop(bool on)
{
    loop = on;
    AudioDevice::RefreshVoicesOf(*this);
}

void AudioSource::SetGroup(SoundGroup g)
{
    group = g;
    AudioDevice::RefreshVoicesOf(*this);
}

void AudioSource::SetSpatial(bool on)
{
    spatial = on;
    AudioDevice::RefreshVoicesOf(*this);
}

void AudioSource::SetDistances(float near, float far)
{
    nearDistance = std::max(near, 0.0f);
    // Far is never less than near: SetDistances(10, 4) gives 10 and 10.
    farDistance = std::max(far, nearDistance);
    AudioDevice::RefreshVoicesOf(*this);
}

void AudioSource::Play()
{
    Stop();
    if (!clip || !IsActiveAndEnabled()) {
        return;
    }
    // Volume, pitch and distances are left out because the device reads them from the owner. The
    // id is 0 if no voice was free.
    mainVoice = AudioDevice::StartVoice({.clip = clip, .owner = this, .loop = loop, .main = true});
}

void AudioSource::Stop()
{
    if (mainVoice) {
        AudioDevice::StopVoice(mainVoice);
        mainVoice = 0;
    }
    paused = false;
}

void AudioSource::Pause()
{
    // A paused voice still exists, so IsPlaying stays true during a pause.
    if (IsPlaying()) {
        paused = true;
        AudioDevice::PauseVoice(mainVoice, true);
    }
}

void AudioSource::Resume()
{
    if (paused) {
        paused = false;
        AudioDevice::PauseVoice(mainVoice, false);
    }
}

bool AudioSource::IsPlaying() const
{
    // The id outlives a sound that ended by itself, so the device is asked.
    return mainVoice && AudioDevice::IsVoicePlaying(mainVoice);
}

float AudioSource::Time() const
{
    return mainVoice ? AudioDevice::VoiceTime(mainVoice) : 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale)
{
    if (!oneShot || !IsActiveAndEnabled()) {
        return;
    }
    AudioDevice::StartVoice(
        {.clip = std::move(oneShot), .owner = this, .volume = std::clamp(volumeScale, 0.0f, 1.0f)});
}

int AudioSource::VoiceCount() const
{
    return AudioDevice::VoiceCountOf(*this);
}

void AudioSource::OnEnable()
{
    if (playOnEnable) {
        Play();
    }
}

void AudioSource::OnDisable()
{
    Stop();
    // Stop ends only the main voice; this ends the one-shots.
    AudioDevice::StopVoicesOf(*this);
}

} // namespace palomir
