/*
 * Turns sound requests into queued actions, which the hub runs in order on its next frame. The
 * queue and the block clips are static, so a request needs no hub: it waits for the next one that
 * gets a frame, unless the queue is cleared first. Block sounds need recipes; a name is
 * synthesised once and its clip kept until the recipes change.
 */
#include "blocklogic/sound/SFXHub.h"

#include "platform/Audio.h"
#include "platform/Log.h"

#include <optional>

namespace palomir {

namespace {

std::deque<std::function<void(SFXHub&)>>& Queue()
{
    static std::deque<std::function<void(SFXHub&)>> queue;
    return queue;
}

/// How far block sounds carry: full within a few cells, gone past a chunk or two.
constexpr float NEAR_DISTANCE = 4.0f;
constexpr float FAR_DISTANCE = 28.0f;

struct BlockSounds {
    std::optional<BlockSoundSynth::Recipes> recipes;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};

BlockSounds& Sounds()
{
    static BlockSounds sounds;
    return sounds;
}

} // namespace

void SFXHub::PlaySFXAt(std::shared_ptr<AudioClip> clip, glm::ivec3 position, float volume)
{
    // The size is tested before the push: with 10 waiting an eleventh sound is still taken, with
    // 11 it is dropped. Pitched sounds count here too, though they are queued without this test.
    if (!clip || Queue().size() > MAX_SFX) {
        return;
    }
    Queue().push_back([clip = std::move(clip), position, volume](SFXHub& hub) {
        // A negative volume is resolved as the action runs, so it follows `SFXVolume` at that
        // frame, not at the request.
        hub.PlayClipAtPoint(clip, glm::vec3(position), volume < 0.0f ? hub.SFXVolume : volume);
    });
}

void SFXHub::PlaySFXWithPitch(std::shared_ptr<AudioClip> clip, glm::vec3 position, float pitch,
                              float volume)
{
    if (!clip) {
        return;
    }
    Queue().push_back([clip = std::move(clip), position, pitch, volume](SFXHub& hub) {
        hub.PlayClipAtPointWithPitch(clip, position, pitch, volume < 0.0f ? hub.SFXVolume : volume);
    });
}

std::shared_ptr<AudioClip> SFXHub::BlockSound(const std::string& name)
{
    BlockSounds& s = Sounds();
    if (const auto found = s.clips.find(name); found != s.clips.end()) {
        return found->second;
    }
    if (!s.recipes) {
        return nullptr;
    }
    const BlockSoundSynth::Recipes* recipes = &*s.recipes;
    // "<material>_place" or "<material>_break"; the defaults are "place_default" and
    // "break_default".
    const bool breaking = name.starts_with("break") || name.ends_with("_break");
    std::string material = name;
    // "stone_place" has 11 characters and loses 6, which leaves "stone". "place_default" ends in
    // neither affix and is looked up whole.
    for (const char* affix : {"_place", "_break"}) {
        if (material.ends_with(affix)) {
            material.resize(material.size() - std::string_view(affix).size());
        }
    }
    auto recipe = recipes->materials.find(material);
    if (recipe == recipes->materials.end()) {
        // The recipes must hold a "default" entry, as the result is used below without another
        // test.
        recipe = recipes->materials.find("default");
    }
    const std::vector<float> samples =
        BlockSoundSynth::Make(recipe->second, breaking, recipes->breakStretch);
    auto clip = AudioClip::FromFloats(name, samples, BlockSoundSynth::SAMPLE_RATE, 1);
    // A null clip is kept too, so a name that failed is not tried again until `UseRecipes` clears
    // the map.
    s.clips.emplace(name, clip);
    return clip;
}

void SFXHub::UseRecipes(BlockSoundSynth::Recipes recipes)
{
    Sounds().recipes = std::move(recipes);
    // The kept clips came from the old recipes; left here, they would still be returned for their
    // names.
    Sounds().clips.clear();
}

size_t SFXHub::QueuedCount()
{
    return Queue().size();
}

void SFXHub::ClearQueue()
{
    Queue().clear();
}

Ref<SFXHub> SFXHub::Create()
{
    Ref<SceneObject> object = SceneObject::Create("SFXHub");
    return Ref<SFXHub>(&object->AddComponent<SFXHub>());
}

void SFXHub::OnAwake()
{
    const auto makeSource = [this](const std::string& name) {
        Ref<SceneObject> object = SceneObject::Create(name, Ref<SceneObject>(&Owner()));
        auto& source = object->AddComponent<AudioSource>();
        source.SetSpatial(true);
        source.SetDistances(NEAR_DISTANCE, FAR_DISTANCE);
        return Ref<AudioSource>(&source);
    };
    for (int i = 0; i < MAX_SFX; ++i) {
        audioSources.push_back(makeSource("SFX " + std::to_string(i)));
    }
    pitchSource = makeSource("SFX pitched");
}

void SFXHub::OnFrame()
{
    while (!Queue().empty()) {
        auto action = std::move(Queue().front());
        Queue().pop_front();
        action(*this);
    }
}

void SFXHub::OnDestroy()
{
    // The queue is static, so leftovers would otherwise play on the next hub.
    Queue().clear();
}

void SFXHub::PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, glm::vec3 position,
                             float volume)
{
    AudioSource* source = audioSources.empty() ? nullptr : audioSources[usingIndex].Get();
    usingIndex = (usingIndex + 1) % audioSources.size();
    // `usingIndex` has already moved on, so a source that is gone costs this one sound and the
    // next call tries the next source.
    if (!source) {
        return;
    }
    source->GetTransform().SetPosition(position);
    source->SetVolume(volume);
    source->PlayOneShot(clip);
}

void SFXHub::PlayClipAtPointWithPitch(const std::shared_ptr<AudioClip>& clip, glm::vec3 position,
                                      float pitch, float volume)
{
    if (AudioSource* source = pitchSource.Get()) {
        source->GetTransform().SetPosition(position);
        source->SetVolume(volume);
        // The pitch stays set on the source, which is why the sources of `PlayClipAtPoint` are not
        // used here.
        source->SetPitch(pitch);
        source->PlayOneShot(clip);
    }
}

} // namespace palomir
