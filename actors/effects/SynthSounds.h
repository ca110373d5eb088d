// Short synthesised sounds of creatures, feet, bombs and engines.
#pragma once

#include <memory>
#include <string_view>

namespace palomir {

class AudioClip;

/// Each sound is made once from a recipe in code and shared. Calls are soft and short, and
/// each animal's is told apart by its pitch, its slide and its rhythm.
class SynthSounds {
public:
    enum class Call {
        Cluck,
        Moo,
        Oink,
        Baa,
        Quack,
        Tweet,
        Hoot,
        Neigh,
        Roar,
        Whoosh,
    };

    static std::shared_ptr<AudioClip> Tick();
    static std::shared_ptr<AudioClip> Boom();
    static std::shared_ptr<AudioClip> Poof();
    static std::shared_ptr<AudioClip> Horn();
    /// Two soft footfalls over `cycleSeconds`, one at its start and one half-way: a loop for
    /// a stride of that length.
    static std::shared_ptr<AudioClip> Footsteps(float cycleSeconds);
    /// A dull thud for a hard landing.
    static std::shared_ptr<AudioClip> Landing();
    static std::shared_ptr<AudioClip> AnimalCall(Call call);
};

} // namespace palomir
