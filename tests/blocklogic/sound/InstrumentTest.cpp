// The sound blocks' instruments, the note pool, the block sounds and the sound hub's limits.
#include "blocklogic/sound/BlockSoundSynth.h"
#include "blocklogic/sound/InstrumentSynth.h"
#include "blocklogic/sound/SFXHub.h"
#include "blocklogic/sound/SoundPool.h"
#include "platform/Audio.h"
#include "tests/blocklogic/sound/Hearing.h"
#include "tests/support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace palomir {
namespace {

constexpr int RATE = InstrumentSynth::SAMPLE_RATE;
constexpr float MIDDLE_C = 261.6256f; // C4 in equal temperament, A4 = 440 Hz
constexpr InstrumentType ALL[] = {InstrumentType::Piano,   InstrumentType::Guitar,
                                  InstrumentType::Violin,  InstrumentType::Flute,
                                  InstrumentType::Trumpet, InstrumentType::Drum};

// Cuts out the part of a note between two times in seconds. Both ends are clamped to its length,
// so a note that is too short gives a shorter or empty span. The span points into s, which must
// outlive it.
std::span<const float> Window(const std::vector<float>& s, float from, float to)
{
    const auto a = std::min(s.size(), static_cast<size_t>(from * RATE));
    const auto b = std::min(s.size(), static_cast<size_t>(to * RATE));
    return std::span<const float>(s).subspan(a, b - a);
}

TEST(Instruments, EveryInstrumentPlaysEachNoteInTune)
{
    for (const InstrumentType instrument : ALL) {
        for (const int steps : {-12, -7, 0, 4, 7, 12}) {
            // Twelve steps double the frequency: 12 gives 523.25 Hz and -12 gives 130.81 Hz. The
            // search below stays within a factor of 1.3 of this, so a lag of half or double the
            // period cannot be taken for the pitch.
            const float expected = MIDDLE_C * std::pow(2.0f, steps / 12.0f);
            const auto note = InstrumentSynth::Note(instrument, InstrumentSynth::Frequency(steps));
            // Past the attack, where the drum has settled on its pitch.
            const float heard =
                Pitch(Window(note, 0.12f, 0.36f), RATE, expected / 1.3f, expected * 1.3f);
            // 6 cents is about 0.35 percent, or 0.9 Hz at middle C.
            EXPECT_LT(std::abs(Cents(heard, expected)), 6.0f)
                << InstrumentName(instrument) << " " << steps << ": " << heard << " Hz for "
                << expected;
        }
    }
}

TEST(Instruments, TheSixSoundDifferent)
{
    // The shares of the first six harmonics, and how fast the note fades, for each.
    std::vector<std::array<float, 7>> prints;
    for (const InstrumentType instrument : ALL) {
        const auto note = InstrumentSynth::Note(instrument, MIDDLE_C);
        const auto body = Window(note, 0.1f, 0.3f);
        std::array<float, 7> print{};
        float total = 0.0f;
        for (int h = 0; h < 6; ++h) {
            // Power grows with the square of the amplitude, so the root makes the shares compare
            // amplitudes. h starts at 0, hence h + 1 for the harmonic.
            print[static_cast<size_t>(h)] = std::sqrt(PowerAt(body, RATE, MIDDLE_C * (h + 1)));
            total += print[static_cast<size_t>(h)];
        }
        // Dividing by the total leaves shares that add up to 1, so a louder instrument does not
        // count as a different one.
        for (int h = 0; h < 6; ++h) {
            print[static_cast<size_t>(h)] /= total;
        }
        const auto loudness = [&](float from, float to) {
            float sum = 0.0f;
            for (const float s : Window(note, from, to)) {
                sum += s * s;
            }
            return sum;
        };
        // Compares the energy of two windows of equal length: near 1 for a note that holds, near 0
        // for one that dies away.
        print[6] = loudness(0.4f, 0.5f) / loudness(0.1f, 0.2f);
        prints.push_back(print);
    }
    for (size_t a = 0; a < prints.size(); ++a) {
        // Starts after a, so each of the 15 pairs is compared once. prints keeps the order of ALL,
        // which the names in the message rely on.
        for (size_t b = a + 1; b < prints.size(); ++b) {
            float distance = 0.0f;
            for (size_t k = 0; k < prints[a].size(); ++k) {
                distance += std::abs(prints[a][k] - prints[b][k]);
            }
            EXPECT_GT(distance, 0.15f)
                << InstrumentName(ALL[a]) << " and " << InstrumentName(ALL[b]) << " sound alike";
        }
    }
}

class NotePool : public EngineFixture {};

TEST_F(NotePool, OffsetsCountFromTheMiddleClipAndOutsideIsAnError)
{
    const Ref<SoundPool> pool = SoundPool::Create();
    const auto middle = pool->GetNote(0, InstrumentType::Flute);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(pool->GetNote(0, InstrumentType::Flute), middle) << "made once and kept";
    // Offsets run from -half to half, which is 2 * half + 1 clips with offset 0 in the middle. A
    // count of 25, for example, would give -12 to 12.
    const int half = SoundPool::NOTE_COUNT / 2;
    EXPECT_NE(pool->GetNote(-half, InstrumentType::Flute), nullptr) << "the first clip";
    EXPECT_NE(pool->GetNote(half, InstrumentType::Flute), nullptr) << "the last clip";
    // Announced before the calls that cause them: one error for half + 1 and one for -half - 1.
    ExpectErrors(2);
    EXPECT_EQ(pool->GetNote(half + 1, InstrumentType::Flute), nullptr);
    EXPECT_EQ(pool->GetNote(-half - 1, InstrumentType::Trumpet), nullptr);
}

class SoundHub : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The queue is static, so requests left over from another test would count in this one.
        SFXHub::ClearQueue();
        SFXHub::UseRecipes(
            BlockSoundSynth::LoadFile(BlockSoundSynth::DefaultFile(PALOMIR_ASSET_DIR)));
        hub = SFXHub::Create();
    }
    Ref<SFXHub> hub;
};

TEST_F(SoundHub, EveryMaterialPlacesAndBreaksWithItsOwnLongerBreak)
{
    for (const char* material :
         {"stone", "wood", "glass", "metal", "cloth", "grass", "plant", "sand", "snow", "water"}) {
        const auto place = SFXHub::BlockSound(std::string(material) + "_place");
        const auto breaking = SFXHub::BlockSound(std::string(material) + "_break");
        ASSERT_NE(place, nullptr) << material;
        ASSERT_NE(breaking, nullptr) << material;
        EXPECT_GT(breaking->Length(), place->Length()) << material;
        EXPECT_LT(place->Length(), 0.5f) << "short: " << material;
    }
    EXPECT_NE(SFXHub::BlockSound("stone_place"), SFXHub::BlockSound("wood_place"));
    EXPECT_EQ(SFXHub::BlockSound("moss_place")->Length(),
              SFXHub::BlockSound("place_default")->Length())
        << "an unknown material sounds as the default";
}

TEST_F(SoundHub, ThirtyBreaksInOneFramePlayAtMostElevenSounds)
{
    StepFrames(1);
    // Voices that already sound are subtracted later, so the difference is what the next frame
    // starts.
    const int before = AudioMixer::VoiceCount();
    const auto clip = SFXHub::BlockSound("stone_break");
    for (int i = 0; i < 30; ++i) {
        SFXHub::PlaySFXAt(clip, {4800 + i, 40, 4800});
    }
    // Requests past the limit are dropped, not kept for later: the next frame empties the queue
    // and starts only MAX_SFX + 1 voices.
    EXPECT_EQ(SFXHub::QueuedCount(), static_cast<size_t>(SFXHub::MAX_SFX + 1));
    StepFrames(1);
    EXPECT_EQ(SFXHub::QueuedCount(), 0u);
    EXPECT_EQ(AudioMixer::VoiceCount() - before, SFXHub::MAX_SFX + 1);
}

TEST(BlockSoundRecipes, AWrongFieldIsNamed)
{
    const auto parse = [](const char* text) {
        return BlockSoundSynth::Parse("blocks.json", Json::parse(text));
    };
    EXPECT_NO_THROW(parse(R"({"materials": {"default": {"tone": 100}}})"));
    EXPECT_THROW(parse(R"({"materials": {"stone": {"tone": 100}}})"), std::exception)
        << "the default is required";
    // The same recipe with tone 100 parsed above, so here it is the negative value that is
    // refused, and in the next check the unknown key.
    EXPECT_THROW(parse(R"({"materials": {"default": {"tone": -5}}})"), std::exception);
    EXPECT_THROW(parse(R"({"materials": {"default": {"pitch": 100}}})"), std::exception);
}

} // namespace
} // namespace palomir
