/*
 * Picks the clip of a sound block and queues it on `SFXHub` when the block is tapped or signalled,
 * with a bubble above the block. A positive signal is also sent on, straight across the block.
 */
#include "blocklogic/sound/SoundBlock.h"

#include "blocklogic/function/BehaviourSettings.h"
#include "blocklogic/signal/ElectricFlow.h"
#include "blocklogic/sound/NoteBubbles.h"
#include "blocklogic/sound/SFXHub.h"
#include "blocklogic/sound/SoundPool.h"

namespace palomir {

namespace {

// Wider than the -12 to 12 that `SoundPool` has notes for: at 20, `Clip` is null and the bubble
// rises without a sound.
constexpr int MAX_OFFSET = 48;
constexpr float BLOCK_CENTRE = 0.5f;

} // namespace

SoundBlock::SoundBlock(BehaviourSettings& settings)
    : sound(settings.Text("sound", "")),
      instrumentType(
          static_cast<InstrumentType>(settings.Choice("instrumentType", INSTRUMENT_NAMES, 0))),
      offset(settings.Int("offset", 0, -MAX_OFFSET, MAX_OFFSET))
{}

std::shared_ptr<AudioClip> SoundBlock::Clip() const
{
    return sound.empty() ? SoundPool::Note(offset, instrumentType) : SFXHub::BlockSound(sound);
}

bool SoundBlock::Interact(Chunk*, glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    if (signal == SignalType::NegativeSignal) {
        return true;
    }
    const std::shared_ptr<AudioClip> clip = Clip();
    NoteBubbles::Raise(glm::vec3(blockPos) + glm::vec3(BLOCK_CENTRE, 1.0f, BLOCK_CENTRE));
    if (signal == SignalType::PositiveSignal) {
        SFXHub::PlaySFXAt(clip, blockPos, -1.0f);
        if (interactor) {
            const glm::ivec3 from = interactor->CastBlock();
            const glm::ivec3 d = blockPos - from;
            // Only a face neighbour has a squared distance of 1. From (4,0,0) to a block at
            // (5,0,0), d is (1,0,0) and the signal goes on to (6,0,0); a diagonal source gives 2
            // and the signal stops here.
            if (d.x * d.x + d.y * d.y + d.z * d.z == 1) {
                ElectricFlow::Send(blockPos, this, {blockPos + d}, 0, SignalType::PositiveSignal);
            }
        }
    } else if (signal == SignalType::ManualInteract) {
        SFXHub::PlaySFXAt(clip, blockPos, -1.0f);
    }
    return true;
}

bool SoundBlock::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    return Interact(nullptr, blockPos, signal, interactor);
}

} // namespace palomir
