// A component that plays sounds from where its object stands.
#pragma once

#include "platform/Scene.h"
#include "platform/audio/SoundGroup.h"

#include <memory>
#include <vector>

namespace palomir {

class AudioClip;

/// Plays its clip (looped or once) and any number of one-shots on top, from its object's
/// position, heard by the active listener. Volume is this source's volume times its group's
/// times the master volume. Without a sound device everything behaves the same in silence:
/// a clip "plays" for its length and then stops. Stops when disabled or destroyed.
/// Main thread only.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// Changes the clip for the next `Play`; a playing clip stops.
    void SetClip(std::shared_ptr<AudioClip> c);

    float Volume() const { return volume; }
    void SetVolume(float v);
    float Pitch() const { return pitch; }
    /// Speed and pitch together; 1 plays as recorded. Kept above a small minimum.
    void SetPitch(float p);
    bool Loop() const { return loop; }
    void SetLoop(bool on);
    SoundGroup Group() const { return group; }
    void SetGroup(SoundGroup g);
    /// Positional sounds fade with distance and pan with direction; flat ones (music, the
    /// interface) sound the same everywhere.
    bool Spatial() const { return spatial; }
    void SetSpatial(bool on);
    /// Full volume within `near`, fading linearly to nothing at `far`.
    void SetDistances(float near, float far);
    float NearDistance() const { return nearDistance; }
    float FarDistance() const { return farDistance; }
    /// Starts the clip when the component is enabled.
    void SetPlayOnEnable(bool on) { playOnEnable = on; }

    /// Starts the clip from its beginning (again, if it plays).
    void Play();
    void Stop();
    void Pause();
    void Resume();
    /// The clip is playing (or paused); one-shots do not count.
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    /// Seconds into the clip.
    float Time() const;

    /// Plays `clip` once from here on a voice of its own, over whatever else plays, scaled
    /// by `volumeScale`. Dropped, with no error, when too many sounds play at once.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    /// Sounds this source plays now, the clip and one-shots together.
    int VoiceCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioDevice;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    SoundGroup group = SoundGroup::Effects;
    bool spatial = true;
    float nearDistance = 2.0f;
    float farDistance = 32.0f;
    bool playOnEnable = false;
    bool paused = false;
    /// The voice that plays `clip`, or 0.
    uint64_t mainVoice = 0;
};

} // namespace palomir
