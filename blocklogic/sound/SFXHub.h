// Every positional sound of the world: block places and breaks, sound blocks, bombs.
#pragma once

#include "blocklogic/sound/BlockSoundSynth.h"
#include "foundation/lifetime/Singleton.h"

#include <glm/vec3.hpp>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace palomir {

class AudioClip;
class AudioSource;

/// Sounds wait in a queue for the next frame and play on `MAX_SFX` sources in turn, the
/// eleventh on the first again; the queue takes a sound while it holds `MAX_SFX` or fewer and
/// drops the rest, which bounds the cost of mass edits. Pitched sounds have a source of their
/// own. Block sounds by name are synthesised from the material recipes on first use.
/// Main thread only.
class SFXHub : public Singleton<SFXHub> {
public:
    static constexpr int MAX_SFX = 10;

    float SFXVolume = 1.0f;

    /// Plays at the cell's corner; a negative volume means `SFXVolume`.
    static void PlaySFXAt(std::shared_ptr<AudioClip> clip, glm::ivec3 position, float volume = -1);
    static void PlaySFXWithPitch(std::shared_ptr<AudioClip> clip, glm::vec3 position, float pitch,
                                 float volume = -1);
    /// The material recipes block sounds are made from; until given, blocks are silent.
    static void UseRecipes(BlockSoundSynth::Recipes recipes);
    /// A block's place or break sound by name ("stone_place"); an unknown material sounds as
    /// the default one. Nullptr without recipes.
    static std::shared_ptr<AudioClip> BlockSound(const std::string& name);
    /// Sounds waiting for the next frame.
    static size_t QueuedCount();
    /// Empties the queue; for a world that closes.
    static void ClearQueue();

    static Ref<SFXHub> Create();

protected:
    void OnAwake() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, glm::vec3 position, float volume);
    void PlayClipAtPointWithPitch(const std::shared_ptr<AudioClip>& clip, glm::vec3 position,
                                  float pitch, float volume);

    std::vector<Ref<AudioSource>> audioSources;
    Ref<AudioSource> pitchSource;
    size_t usingIndex = 0;
};

} // namespace palomir
