/*
 * Checks that wave files decode, encode and are refused as they should be, then that sounds play
 * without a sound card. The clip tests put wave files together in memory and hand the bytes to
 * AudioClip::FromWave. The playback tests use generated tones: SilentAudio follows voices by time
 * alone, while HeardAudio renders the mix into memory and compares the loudness of each ear.
 */
#include "platform/Audio.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace palomir {
namespace {

// Wave files written out by hand, byte for byte, from the RIFF layout.
void Put16(std::vector<uint8_t>& b, uint16_t v)
{
    // Low byte first, as RIFF stores numbers: 0x4000 becomes 00 40.
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    // The cast keeps the low half, which goes first: 0x12345678 becomes 78 56 34 12.
    Put16(b, static_cast<uint16_t>(v));
    Put16(b, static_cast<uint16_t>(v >> 16));
}
void Tag(std::vector<uint8_t>& b, const char* tag)
{
    // Copies exactly four characters without the terminator, so a shorter name needs padding, as
    // in "fmt ".
    b.insert(b.end(), tag, tag + 4);
}

// The defaults describe 16-bit mono at 8000 Hz with no samples, and a test names just the fields
// it changes. Designated initializers must follow the order of declaration, so moving a field can
// break the cases below. Format 1 is integer samples and 3 is float.
struct WaveSpec {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    uint16_t blockAlign = 0; // 0: worked out
    std::vector<uint8_t> data;
    bool withFormat = true;
    bool withData = true;
    /// An odd-sized block before the data, which must be skipped with its pad byte.
    bool oddBlockFirst = false;
};

std::vector<uint8_t> Wave(const WaveSpec& w)
{
    // Built before the RIFF header, because the header carries its size.
    std::vector<uint8_t> body;
    Tag(body, "WAVE");
    if (w.oddBlockFirst) {
        Tag(body, "note");
        // The stated size leaves out the pad byte: 3 here, though four bytes follow.
        Put32(body, 3);
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    if (w.withFormat) {
        Tag(body, "fmt ");
        // Size of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
        Put32(body, 16);
        Put16(body, w.format);
        Put16(body, w.channels);
        Put32(body, w.rate);
        // Bytes in one frame, a sample for each channel: 16-bit stereo gives 2 * 16 / 8 = 4. A
        // given blockAlign replaces it, so that a test can write a wrong one.
        const uint16_t align = w.blockAlign ? w.blockAlign : w.channels * w.bits / 8;
        // Bytes per second.
        Put32(body, w.rate * align);
        Put16(body, align);
        Put16(body, w.bits);
    }
    if (w.withData) {
        Tag(body, "data");
        Put32(body, static_cast<uint32_t>(w.data.size()));
        body.insert(body.end(), w.data.begin(), w.data.end());
        // Blocks start on even offsets, so odd data gets a pad byte that its size does not count.
        if (w.data.size() % 2 != 0) {
            body.push_back(0);
        }
    }
    std::vector<uint8_t> file;
    Tag(file, "RIFF");
    // Counts "WAVE" and the blocks, but not the eight bytes of the tag and this size.
    Put32(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

std::vector<uint8_t> FloatBytes(std::initializer_list<float> values)
{
    std::vector<uint8_t> out;
    for (float v : values) {
        uint32_t bits = 0;
        // Takes the float's bit pattern as it is; Put32 then writes it low byte first on any
        // machine.
        std::memcpy(&bits, &v, 4);
        Put32(out, bits);
    }
    return out;
}

TEST(AudioClip, WaveFilesOfEachSampleFormatDecodeToTheSameSixteenBitSamples)
{
    struct Case {
        const char* name;
        WaveSpec spec;
        std::vector<int16_t> expected;
    };
    // Bytes 00 C0 are 0xC000, which is -16384 as a signed number. 8-bit samples are unsigned
    // around 128, so 192 gives 64 * 256 = 16384. Float 0.5 times 32767 rounds to 16384, and -2 is
    // clamped to -1, which gives -32767. Stereo samples stay interleaved.
    const std::vector<Case> cases = {
        {"16-bit", {.data = {0x00, 0x40, 0x00, 0xC0}}, {16384, -16384}},
        {"8-bit", {.bits = 8, .data = {192, 64}}, {16384, -16384}},
        {"float", {.format = 3, .bits = 32, .data = FloatBytes({0.5f, -2.0f})}, {16384, -32767}},
        {"stereo", {.channels = 2, .data = {1, 0, 2, 0}}, {1, 2}},
        {"odd block", {.data = {5, 0}, .oddBlockFirst = true}, {5}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto clip = AudioClip::FromWave(c.name, Wave(c.spec), &error);
        ASSERT_TRUE(clip) << c.name << ": " << error;
        EXPECT_EQ(clip->Samples(), c.expected) << c.name;
        EXPECT_EQ(clip->Channels(), c.spec.channels) << c.name;
        EXPECT_EQ(clip->SampleRate(), 8000) << c.name;
    }
}

TEST(AudioClip, AWrittenWaveReadsBackTheSameSound)
{
    // Both ends of the 16-bit range are included, so any scaling or clamping on the way would
    // show. Six samples in two channels make three frames, hence the length below.
    auto clip = AudioClip::FromSamples("tick", {0, 1000, -1000, 32767, -32768, 7}, 22050, 2);
    ASSERT_TRUE(clip);
    auto back = AudioClip::FromWave("tick", clip->ToWave());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Samples(), clip->Samples());
    EXPECT_EQ(back->Channels(), 2);
    EXPECT_EQ(back->SampleRate(), 22050);
    EXPECT_FLOAT_EQ(back->Length(), 3.0f / 22050.0f);
}

TEST(AudioClip, DamagedOrUnsupportedWavesAreRefusedWithASentence)
{
    auto cut = Wave({.data = {1, 0, 2, 0}});
    // The header still promises four bytes of data while two remain.
    cut.resize(cut.size() - 2); // the data block now runs past the end
    auto lying = Wave({.data = {1, 0}});
    // The data size starts at byte 40: 12 for the RIFF header and "WAVE", 24 for the format block,
    // 4 for the "data" tag. Its low byte changes from 2 to 255.
    lying[40] = 0xFF; // data size far beyond the file
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // A 16-bit stereo frame takes 4 bytes, so 3 bytes are not a whole frame; a frame size of 3
    // contradicts the 2 bytes of 16-bit mono. The other specs each leave out a block or state a
    // value that must be refused.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"not riff", std::vector<uint8_t>(64, 'x')},
        {"cut short", cut},
        {"data size lies", lying},
        {"no format", Wave({.withFormat = false})},
        {"no data", Wave({.withData = false})},
        {"three channels", Wave({.channels = 3, .data = {0, 0, 0, 0, 0, 0}})},
        {"rate zero", Wave({.rate = 0, .data = {0, 0}})},
        {"24-bit", Wave({.bits = 24, .data = {0, 0, 0}})},
        {"frame size wrong", Wave({.blockAlign = 3, .data = {0, 0}})},
        {"half a frame", Wave({.channels = 2, .data = {0, 0, 0}})},
        {"compressed", Wave({.format = 2, .data = {0, 0}})},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::FromWave(c.name, c.bytes, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(error.back(), '.') << c.name << ": " << error;
    }
}

TEST(AudioClip, GeneratedSamplesAreBoundedAndClamped)
{
    // Three samples cannot be shared evenly between two channels.
    EXPECT_FALSE(AudioClip::FromSamples("odd", {1, 2, 3}, 44100, 2));
    EXPECT_FALSE(AudioClip::FromSamples("slow", {1}, 100, 1));
    // One sample over the longest allowed clip; the lowest rate keeps this buffer as small as it
    // can be.
    const std::vector<int16_t> tooLong(
        static_cast<size_t>(AudioClip::MAX_SECONDS) * AudioClip::MIN_RATE + 1);
    EXPECT_FALSE(AudioClip::FromSamples("long", tooLong, AudioClip::MIN_RATE, 1));
    const float loud[] = {2.0f, -2.0f, 0.5f};
    auto clip = AudioClip::FromFloats("loud", loud, 44100, 1);
    ASSERT_TRUE(clip);
    // Floats beyond ±1 are clamped to ±32767, so -32768 does not come out of them.
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{32767, -32767, 16384}));
}

/// A tone of `seconds` at 440 Hz.
std::shared_ptr<AudioClip> Tone(float seconds, int rate = 48000)
{
    std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < samples.size(); ++i) {
        // A peak of 0.5 gives a loudness of about 0.35 as a root mean square, well above the 0.1
        // that counts as heard below.
        samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f *
                                     static_cast<float>(i) / static_cast<float>(rate));
    }
    return AudioClip::FromFloats("tone", samples, rate, 1);
}

class SilentAudio : public EngineFixture {
protected:
    AudioSource& Source(const char* name = "Speaker")
    {
        return SceneObject::Create(name)->AddComponent<AudioSource>();
    }
};

TEST_F(SilentAudio, WithoutADeviceSoundsPlayForTheirLengthInSilence)
{
    // The test is about playback without a device, so it must stop here if there is one.
    ASSERT_FALSE(AudioMixer::HasDevice()) << "tests run with no sound card";
    AudioSource& source = Source();
    source.SetClip(Tone(0.5f));
    source.Play();
    // A one-shot gets a voice of its own beside the source's clip, hence two voices.
    source.PlayOneShot(Tone(0.2f));
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.VoiceCount(), 2);
    AdvanceSeconds(0.3);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.3f, 0.02f);
    EXPECT_EQ(source.VoiceCount(), 1) << "the shorter one-shot has ended";
    // About 0.6 s in total, past the 0.5 s clip.
    AdvanceSeconds(0.3);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(AudioMixer::VoiceCount(), 0);
}

TEST_F(SilentAudio, LoopsPauseResumeAndEndWithTheirSource)
{
    AudioSource& source = Source();
    source.SetClip(Tone(0.1f));
    source.SetLoop(true);
    source.Play();
    // Five times the clip's length, so the source can still be playing only because it loops.
    AdvanceSeconds(0.5);
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    const float pausedAt = source.Time();
    AdvanceSeconds(0.2);
    EXPECT_FLOAT_EQ(source.Time(), pausedAt);
    source.Resume();
    // Half a lap of the 0.1 s clip, so the time cannot have come round to the value it had at the
    // pause.
    AdvanceSeconds(0.05);
    EXPECT_NE(source.Time(), pausedAt);

    // Long enough not to end by itself, so the count of 0 below must come from switching the
    // object off.
    source.PlayOneShot(Tone(5.0f));
    source.Owner().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(AudioMixer::VoiceCount(), 0) << "a hidden source falls silent at once";
    source.Owner().SetActive(true);
    source.Play();
    source.Owner().Destroy();
    StepFrames(2);
    EXPECT_EQ(AudioMixer::VoiceCount(), 0);
}

TEST_F(SilentAudio, SoundsBeyondTheVoiceLimitAreDroppedQuietly)
{
    auto clip = Tone(1.0f);
    // Five sounds more than there are voices; the extra calls must neither fail nor raise the
    // count.
    for (int i = 0; i < AudioMixer::MAX_VOICES + 5; ++i) {
        AudioMixer::PlayAt(clip, {4800.0f, 40.0f, 4800.0f});
    }
    EXPECT_EQ(AudioMixer::VoiceCount(), AudioMixer::MAX_VOICES);
    // Outlasts the 1 s clip, after which each voice must be free again.
    AdvanceSeconds(1.1);
    EXPECT_EQ(AudioMixer::VoiceCount(), 0);
}

/// A device that mixes into memory, so a test can hear.
class HeardAudio : public EngineFixture {
protected:
    static constexpr int RATE = 48000;
    // A tenth of a second at RATE, which holds 44 whole cycles of the 440 Hz tone, so no part of a
    // wave skews the measured loudness.
    static constexpr size_t FRAMES = 4800;

    void SetUp() override
    {
        EngineFixture::SetUp();
        // The sound library always has its device in memory, sound card or not.
        std::string error;
        // Nothing can be heard without the device, so SetUp stops here and shows the reason.
        ASSERT_TRUE(AudioMixer::OpenLoopback(RATE, &error)) << error;
        listener = SceneObject::Create("Ears", {},
                                       [](SceneObject& o) { o.AddComponent<AudioListener>(); });
        listener->GetTransform().SetPosition({4800.0f, 40.0f, 4800.0f});
    }

    // `offset` is measured from the listener. The sound fades between distances 1 and 20, and the
    // caller has to start it.
    AudioSource& Speaker(glm::vec3 offset, bool spatial = true)
    {
        auto speaker = SceneObject::Create("Speaker");
        speaker->GetTransform().SetPosition(listener->GetTransform().Position() + offset);
        AudioSource& source = speaker->AddComponent<AudioSource>();
        // One Listen renders 0.2 s of sound. The five calls in the volume test use about 1 s, so a
        // 2 s tone does not run out.
        source.SetClip(Tone(2.0f, RATE));
        source.SetSpatial(spatial);
        source.SetDistances(1.0f, 20.0f);
        return source;
    }

    /// Loudness of each ear over the next tenth of a second.
    std::pair<float, float> Listen()
    {
        StepFrames(1); // the sources and listener take their places
        // Left and right samples alternate, so a frame takes two floats.
        std::vector<float> mix(FRAMES * 2);
        AudioMixer::Render(mix); // the device glides into a change of volume or place
        // Writes over the first block, so that loudness is measured after the glide and not during
        // it.
        AudioMixer::Render(mix);
        double left = 0.0;
        double right = 0.0;
        for (size_t i = 0; i < FRAMES; ++i) {
            left += mix[2 * i] * mix[2 * i];
            right += mix[2 * i + 1] * mix[2 * i + 1];
        }
        // Root mean square of each ear, which grows in step with the volume.
        return {static_cast<float>(std::sqrt(left / FRAMES)),
                static_cast<float>(std::sqrt(right / FRAMES))};
    }

    Ref<SceneObject> listener;
};

TEST_F(HeardAudio, TheMasterAndGroupVolumesScaleWhatIsHeard)
{
    // Not spatial, so that volume alone decides what is heard.
    AudioSource& source = Speaker({0, 0, 0}, false);
    source.Play();
    const auto [full, fullRight] = Listen();
    EXPECT_GT(full, 0.1f);
    AudioMixer::SetMasterVolume(0.5f);
    const auto [half, halfRight] = Listen();
    // Compared as a ratio, so the result does not depend on how loud the mix is in itself.
    EXPECT_NEAR(half / full, 0.5f, 0.05f);
    AudioMixer::SetGroupVolume(SoundGroup::Music, 0.0f);
    EXPECT_NEAR(Listen().first, half, half * 0.05f) << "effects are not music";
    // The source is already playing, so its running voice has to follow the change of group.
    source.SetGroup(SoundGroup::Music);
    EXPECT_LT(Listen().first, 1e-4f);
    AudioMixer::SetMasterVolume(0.0f);
    // Back in a group whose volume was never lowered, so the silence can come only from the master
    // volume.
    source.SetGroup(SoundGroup::Effects);
    EXPECT_LT(Listen().first, 1e-4f) << "the settings' sound switch silences everything";
}

TEST_F(HeardAudio, PositionalSoundsPanAndFadeWithDistance)
{
    AudioSource& right = Speaker({5.0f, 0.0f, 0.0f});
    right.Play();
    const auto [left, rightEar] = Listen();
    EXPECT_GT(rightEar, left * 1.5f) << "a sound on the right is louder in the right ear";
    // Moved while it plays; the running voice has to follow its object to the other side.
    right.Owner().GetTransform().SetPosition(listener->GetTransform().Position() +
                                             glm::vec3(-5.0f, 0.0f, 0.0f));
    const auto [leftNow, rightNow] = Listen();
    EXPECT_GT(leftNow, rightNow * 1.5f);
    // A distance of 25 lies beyond the limit of 20 set in Speaker, so both ears together must be
    // silent.
    right.Owner().GetTransform().SetPosition(listener->GetTransform().Position() +
                                             glm::vec3(0.0f, 0.0f, 25.0f));
    const auto [farLeft, farRight] = Listen();
    EXPECT_LT(farLeft + farRight, 1e-4f) << "beyond the far distance";
}

} // namespace
} // namespace palomir
