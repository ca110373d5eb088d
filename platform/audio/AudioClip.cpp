/*
 * Turns samples, floats or wave bytes into clips of 16-bit samples, and writes a clip back as wave
 * bytes. `FromWave` walks the blocks and has `ReadFormat` check the format before `DecodeSamples`
 * divides by its sizes. `FromFloats` and `FromWave` both end in `FromSamples`, which checks the
 * limits and builds the clip. A failure gives a null clip and, when the caller passed `error`, one
 * sentence.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace palomir {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr size_t CHUNK_HEADER = 8;
constexpr size_t FMT_MIN = 16;
/// The extensible header carries the real format tag in the first two bytes of its GUID.
constexpr size_t FMT_EXTENSIBLE_MIN = 40;
constexpr size_t FMT_SUBFORMAT_AT = 24;
constexpr float INT16_SCALE = 32767.0f;

bool Fail(std::string* error, const char* sentence)
{
    if (error) {
        *error = sentence;
    }
    return false;
}

// Wave numbers are stored low byte first: 0x44, 0xAC reads as 0xAC44, which is 44100. The caller
// must have checked that the bytes are there.
uint16_t Read16(std::span<const uint8_t> b, size_t at)
{
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t Read32(std::span<const uint8_t> b, size_t at)
{
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

bool IsTag(std::span<const uint8_t> b, size_t at, const char* tag)
{
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct WaveFormat {
    uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

int16_t ToInt16(float sample)
{
    // Clamping first holds loud samples at the limit, where they would otherwise not fit 16 bits.
    // The scale is the same on both sides: -1 gives -32767, and 0.5 gives 16383.5, rounded to
    // 16384.
    return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * INT16_SCALE));
}

bool ReadFormat(std::span<const uint8_t> chunk, WaveFormat& format, std::string* error)
{
    if (chunk.size() < FMT_MIN) {
        return Fail(error, "The sound's format block is too short.");
    }
    format.tag = Read16(chunk, 0);
    format.channels = Read16(chunk, 2);
    // The cap keeps a huge stated rate from turning negative as an int; the range check below then
    // judges it.
    format.rate = static_cast<int>(std::min<uint32_t>(Read32(chunk, 4), INT32_MAX));
    const int blockAlign = Read16(chunk, 12);
    format.bits = Read16(chunk, 14);
    if (format.tag == FORMAT_EXTENSIBLE) {
        if (chunk.size() < FMT_EXTENSIBLE_MIN) {
            return Fail(error, "The sound's format block is too short.");
        }
        format.tag = Read16(chunk, FMT_SUBFORMAT_AT);
    }
    const bool supported = (format.tag == FORMAT_PCM && (format.bits == 8 || format.bits == 16)) ||
                           (format.tag == FORMAT_FLOAT && format.bits == 32);
    if (!supported) {
        return Fail(error, "The sound's sample format is not supported.");
    }
    if (format.channels < 1 || format.channels > 2) {
        return Fail(error, "The sound must be mono or stereo.");
    }
    if (format.rate < AudioClip::MIN_RATE || format.rate > AudioClip::MAX_RATE) {
        return Fail(error, "The sound's sample rate is out of range.");
    }
    // Stereo at 16 bits must state 2 * 16 / 8 = 4 bytes a frame. `DecodeSamples` works out the
    // frame size from channels and bits alone, so a file that packs its frames differently would
    // be misread.
    if (blockAlign != format.channels * format.bits / 8) {
        return Fail(error, "The sound's frame size does not match its format.");
    }
    return true;
}

bool DecodeSamples(std::span<const uint8_t> data, const WaveFormat& format,
                   std::vector<int16_t>& samples, std::string* error)
{
    const size_t bytesPerSample = static_cast<size_t>(format.bits) / 8;
    const size_t frameBytes = bytesPerSample * static_cast<size_t>(format.channels);
    // `frameBytes` cannot be 0 here, since `ReadFormat` lets through only 1 or 2 channels of 8, 16
    // or 32 bits.
    if (data.size() % frameBytes != 0) {
        return Fail(error, "The sound's data does not hold whole frames.");
    }
    const size_t frames = data.size() / frameBytes;
    // The length is checked before the resize, so an overlong sound is refused before memory is
    // taken for it.
    if (frames > static_cast<size_t>(AudioClip::MAX_SECONDS) * static_cast<size_t>(format.rate)) {
        return Fail(error, "The sound is too long.");
    }
    const size_t count = data.size() / bytesPerSample;
    samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = i * bytesPerSample;
        // Moving the middle to 0 and shifting up fills the 16-bit range: 0 becomes -32768, 128
        // becomes 0 and 255 becomes 32512.
        if (format.bits == 8) {
            // Eight-bit wave samples are unsigned around 128.
            samples[i] = static_cast<int16_t>((static_cast<int>(data[at]) - 128) << 8);
        } else if (format.bits == 16) {
            samples[i] = static_cast<int16_t>(Read16(data, at));
        } else {
            const uint32_t bits = Read32(data, at);
            float value = 0.0f;
            std::memcpy(&value, &bits, sizeof value);
            // NaN would pass through the clamp, and `lround` defines no result for it. Anything
            // not finite becomes silence, infinities included.
            samples[i] = ToInt16(std::isfinite(value) ? value : 0.0f);
        }
    }
    return true;
}

} // namespace

AudioClip::~AudioClip()
{
    AudioDevice::ReleaseBuffer(*this);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int sampleRate, int channels, std::string* error)
{
    // The channel count is checked first because the checks below divide by it. An empty vector
    // passes them all and gives a clip of no frames.
    if (channels < 1 || channels > 2) {
        Fail(error, "A sound must be mono or stereo.");
        return nullptr;
    }
    if (sampleRate < MIN_RATE || sampleRate > MAX_RATE) {
        Fail(error, "The sample rate is out of range.");
        return nullptr;
    }
    if (samples.size() % static_cast<size_t>(channels) != 0) {
        Fail(error, "The samples do not make whole frames.");
        return nullptr;
    }
    if (samples.size() / static_cast<size_t>(channels) >
        static_cast<size_t>(MAX_SECONDS) * static_cast<size_t>(sampleRate)) {
        Fail(error, "The sound is too long.");
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(name);
    clip->samples = std::move(samples);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, std::span<const float> samples,
                                                 int sampleRate, int channels, std::string* error)
{
    std::vector<int16_t> converted(samples.size());
    std::transform(samples.begin(), samples.end(), converted.begin(), ToInt16);
    return FromSamples(std::move(name), std::move(converted), sampleRate, channels, error);
}

std::shared_ptr<AudioClip> AudioClip::FromWave(std::string name, std::span<const uint8_t> bytes,
                                               std::string* error)
{
    if (bytes.size() < 12 || !IsTag(bytes, 0, "RIFF") || !IsTag(bytes, 8, "WAVE")) {
        Fail(error, "The sound is not a wave file.");
        return nullptr;
    }
    // The stated size bounds the chunks; a file cut short is bounded by its real end.
    const size_t end = std::min<size_t>(bytes.size(), static_cast<size_t>(Read32(bytes, 4)) + 8);
    std::optional<WaveFormat> format;
    std::optional<std::span<const uint8_t>> data;
    size_t at = 12;
    // Asking for room for a whole header keeps `body` at or below `end`, so `end - body` cannot
    // wrap round. A tail shorter than a header is ignored.
    while (at + CHUNK_HEADER <= end) {
        const size_t size = Read32(bytes, at + 4);
        const size_t body = at + CHUNK_HEADER;
        if (size > end - body) {
            Fail(error, "A block of the sound runs past its end.");
            return nullptr;
        }
        const std::span<const uint8_t> chunk = bytes.subspan(body, size);
        // The first block of each kind counts; repeats and unknown blocks are stepped over. The
        // samples may come before the format, since decoding waits until the walk is done.
        if (IsTag(bytes, at, "fmt ") && !format) {
            WaveFormat read;
            if (!ReadFormat(chunk, read, error)) {
                return nullptr;
            }
            format = read;
        } else if (IsTag(bytes, at, "data") && !data) {
            data = chunk;
        }
        // Blocks of odd size are followed by a pad byte.
        at = body + size + (size & 1);
    }
    if (!format || !data) {
        Fail(error, format ? "The sound has no samples." : "The sound has no format block.");
        return nullptr;
    }
    std::vector<int16_t> samples;
    if (!DecodeSamples(*data, *format, samples, error)) {
        return nullptr;
    }
    return FromSamples(std::move(name), std::move(samples), format->rate, format->channels, error);
}

std::vector<uint8_t> AudioClip::ToWave() const
{
    constexpr uint32_t FMT_SIZE = 16;
    constexpr uint16_t BITS = 16;
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    std::vector<uint8_t> out;
    // The 44 bytes are the 12-byte opening, an 8-byte block header with its 16 bytes of format,
    // and the 8-byte header of the data.
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The stated size leaves out its own tag and size field: 100 mono samples make 200 data bytes,
    // 236 stated here and 244 in the whole file.
    Put32(out, 4 + CHUNK_HEADER + FMT_SIZE + CHUNK_HEADER + dataBytes);
    tag("WAVE");
    tag("fmt ");
    Put32(out, FMT_SIZE);
    Put16(out, FORMAT_PCM);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes a second: 44100 frames of stereo make 44100 * 2 * 16 / 8 = 176400.
    Put32(out, static_cast<uint32_t>(sampleRate * channels * BITS / 8));
    Put16(out, static_cast<uint16_t>(channels * BITS / 8));
    Put16(out, BITS);
    tag("data");
    Put32(out, dataBytes);
    for (int16_t s : samples) {
        // The cast keeps the bit pattern of negative samples, so `FromWave` reads back the same
        // values.
        Put16(out, static_cast<uint16_t>(s));
    }
    return out;
}

} // namespace palomir
