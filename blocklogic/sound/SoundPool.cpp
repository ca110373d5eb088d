/*
 * Makes notes on demand and keeps them in one list per instrument, where the middle note sits in
 * the middle slot. `Note` is the way in for callers that hold no pool.
 */
#include "blocklogic/sound/SoundPool.h"

#include "blocklogic/sound/InstrumentSynth.h"
#include "platform/Audio.h"
#include "platform/Log.h"

#include <fmt/format.h>

namespace palomir {

std::shared_ptr<AudioClip> SoundPool::GetNote(int noteOffset, InstrumentType instrumentType)
{
    auto& clips = bakedAudios[static_cast<size_t>(instrumentType)];
    if (clips.empty()) {
        // The slots start out null; each is filled when its own note is first asked for.
        clips.resize(NOTE_COUNT);
    }
    const int n = static_cast<int>(clips.size());
    // With 25 slots the shift is 12: offset -12 is slot 0, 0 is slot 12 and 12 is slot 24, while
    // 13 gives 25 and is refused. An even count would have no true middle.
    const int index = noteOffset + n / 2;
    if (index < 0 || index >= n) {
        Log::Error("SoundPool: Note offset out of range for instrument {}. Offset: {}",
                   InstrumentName(instrumentType), noteOffset);
        return nullptr;
    }
    // A reference, so the new clip lands in the pool. If making it fails the slot stays null, and
    // the next request tries again.
    auto& clip = clips[static_cast<size_t>(index)];
    if (!clip) {
        const std::vector<float> samples =
            InstrumentSynth::Note(instrumentType, InstrumentSynth::Frequency(index - n / 2));
        std::string error;
        clip = AudioClip::FromFloats(
            fmt::format("{} {:+d}", InstrumentName(instrumentType), index - n / 2), samples,
            InstrumentSynth::SAMPLE_RATE, 1, &error);
        if (!clip) {
            Log::Error("SoundPool: No baked audio clips found for instrument {}. Please bake "
                       "first. ({})",
                       InstrumentName(instrumentType), error);
        }
    }
    return clip;
}

std::shared_ptr<AudioClip> SoundPool::Note(int noteOffset, InstrumentType instrumentType)
{
    const Ref<SoundPool> pool = Instance();
    return pool ? pool->GetNote(noteOffset, instrumentType) : nullptr;
}

Ref<SoundPool> SoundPool::Create()
{
    Ref<SceneObject> object = SceneObject::Create("SoundPool");
    return Ref<SoundPool>(&object->AddComponent<SoundPool>());
}

} // namespace palomir
