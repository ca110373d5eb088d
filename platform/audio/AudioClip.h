// A sound held in memory: 16-bit samples at a rate, mono or stereo.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace palomir {

/// Samples of a sound, interleaved when stereo. Made from a wave file of our sound data or
/// from samples generated at run time (synthesised instruments). Shared between sources with
/// a shared pointer; the audio device's copy is made on first play and freed with the clip.
/// Main thread only, except the decoders, which any thread may run.
class AudioClip {
public:
    /// The longest sound a clip holds, in seconds at its rate; longer input is refused.
    static constexpr int MAX_SECONDS = 600;
    static constexpr int MIN_RATE = 4000;
    static constexpr int MAX_RATE = 192000;

    /// Takes 16-bit samples; `channels` is 1 or 2. Nullptr, with a sentence in `error`, for a
    /// rate or channel count out of range or a sample count that is not whole frames.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int sampleRate, int channels,
                                                  std::string* error = nullptr);
    /// Takes samples from -1 to 1, clamping beyond.
    static std::shared_ptr<AudioClip> FromFloats(std::string name, std::span<const float> samples,
                                                 int sampleRate, int channels,
                                                 std::string* error = nullptr);
    /// Decodes a RIFF wave file of 8- or 16-bit integer or 32-bit float samples, mono or
    /// stereo. Every length is checked; damaged or unsupported input gives nullptr and one
    /// sentence in `error`.
    static std::shared_ptr<AudioClip> FromWave(std::string name, std::span<const uint8_t> bytes,
                                               std::string* error = nullptr);
    /// A 16-bit wave file of this clip, which `FromWave` reads back.
    std::vector<uint8_t> ToWave() const;

    const std::string& Name() const { return name; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    const std::vector<int16_t>& Samples() const { return samples; }
    int64_t FrameCount() const { return static_cast<int64_t>(samples.size()) / channels; }
    float Length() const { return static_cast<float>(FrameCount()) / sampleRate; }

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

private:
    friend class AudioDevice;
    AudioClip() = default;

    std::string name;
    std::vector<int16_t> samples;
    int sampleRate = 44100;
    int channels = 1;
    /// The device's buffer, valid while `deviceGeneration` matches the open device.
    unsigned int buffer = 0;
    uint64_t deviceGeneration = 0;
};

} // namespace palomir
