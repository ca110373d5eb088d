/*
 * Keeps an enabled listener on the device's list; the destructor removes it too, so no pointer
 * dangles.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioDevice.h"

namespace palomir {

AudioListener::~AudioListener()
{
    AudioDevice::RemoveListener(*this);
}

void AudioListener::OnEnable()
{
    AudioDevice::AddListener(*this);
}

void AudioListener::OnDisable()
{
    AudioDevice::RemoveListener(*this);
}

} // namespace palomir
