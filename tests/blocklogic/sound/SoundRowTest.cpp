// A row of sound blocks, set off by a tapped button, heard through a device that mixes into
// memory.
#include "tests/blocklogic/support/LogicWorld.h"

#include "blocklogic/sound/BlockSoundSynth.h"
#include "blocklogic/sound/SFXHub.h"
#include "blocklogic/sound/SoundPool.h"
#include "platform/Audio.h"
#include "tests/blocklogic/sound/Hearing.h"

namespace palomir {
namespace {

constexpr int RATE = 48000;
constexpr float C4 = 261.6256f;

class SoundRow : public LogicWorld {
protected:
    void SetUp() override
    {
        LogicWorld::SetUp();
        // The sound library always has its device in memory, sound card or not.
        std::string error;
        ASSERT_TRUE(AudioMixer::OpenLoopback(RATE, &error)) << error;
        SFXHub::ClearQueue();
        SFXHub::UseRecipes(
            BlockSoundSynth::LoadFile(BlockSoundSynth::DefaultFile(PALOMIR_ASSET_DIR)));
        SFXHub::Create();
        SoundPool::Create();
    }
    /// The next `seconds` of what the player hears, both ears summed.
    std::vector<float> Listen(float seconds)
    {
        std::vector<float> stereo(static_cast<size_t>(seconds * RATE) * 2);
        AudioMixer::Render(stereo);
        std::vector<float> mono(stereo.size() / 2);
        for (size_t i = 0; i < mono.size(); ++i) {
            mono[i] = stereo[2 * i] + stereo[2 * i + 1];
        }
        return mono;
    }
};

TEST_F(SoundRow, AButtonPlaysTheWholeRowAtOnceEachNoteAtItsPitch)
{
    // switch, C, E, G along +x; a cell of stone after the row ends it.
    const glm::ivec3 start = FeetCell() + glm::ivec3(-1, 0, 2);
    Put(start, IdOf("Switch Button"));
    Put(start + glm::ivec3(1, 0, 0), IdOf("Piano Block"));
    Put(start + glm::ivec3(2, 0, 0), IdOf("Piano E"));
    Put(start + glm::ivec3(3, 0, 0), IdOf("Piano G"));
    StepFrames(2);
    Listen(0.5f); // the edits' place sounds die away
    AdvanceSeconds(0.6);
    Listen(0.5f);

    Tap(start);
    Tick();
    EXPECT_EQ(SFXHub::QueuedCount(), 3u) << "the three notes start together";
    StepFrames(1);
    const std::vector<float> heard = Listen(0.4f);
    const auto note = [&](int steps) {
        return PowerAt(heard, RATE, C4 * std::pow(2.0f, steps / 12.0f));
    };
    const float quietest = std::min({note(0), note(4), note(7)});
    const float loudestOther = std::max({note(1), note(2), note(3), note(5), note(6)});
    EXPECT_GT(quietest, 20.0f * loudestOther) << "C, E and G, and nothing between";
}

TEST_F(SoundRow, ATapPlaysOneBlockAndPassesNothingOn)
{
    const glm::ivec3 first = FeetCell() + glm::ivec3(0, 0, 2);
    Put(first, IdOf("Piano E"));
    Put(first + glm::ivec3(1, 0, 0), IdOf("Piano G"));
    StepFrames(2);
    AdvanceSeconds(0.6);
    Listen(0.5f);
    LookAt(first);
    Press(ScreenCentre());
    Tick();
    const std::vector<float> heard = Listen(0.4f);
    const float e = PowerAt(heard, RATE, C4 * std::pow(2.0f, 4 / 12.0f));
    const float g = PowerAt(heard, RATE, C4 * std::pow(2.0f, 7 / 12.0f));
    EXPECT_GT(e, 20.0f * g) << "only the tapped block sounds";

    const SceneObject* note = SceneManager::Find("Note bubble");
    ASSERT_NE(note, nullptr) << "a note rises from the block";
    const glm::vec3 at = note->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, first.x + 0.5f);
    EXPECT_FLOAT_EQ(at.z, first.z + 0.5f);
    EXPECT_GE(at.y, first.y + 1.0f);
    AdvanceSeconds(1.0);
    EXPECT_EQ(SceneManager::Find("Note bubble"), nullptr) << "then it goes back to its pool";
}

} // namespace
} // namespace palomir
