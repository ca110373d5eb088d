/*
 * Connects a sign block to its text editor and to the bytes stored for its cell. A manual tap
 * decodes the current text, opens the shared popup with it and leaves a callback that writes the
 * new text and repaints the chunk. Destroying the sign removes the bytes, then passes the event on
 * to an optional second function.
 */
#include "blocklogic/sign/SignFunction.h"

#include "blocklogic/data/BlockMeta.h"
#include "blocklogic/sign/SignInputPopup.h"
#include "blocklogic/sign/SignText.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

// Finds the chunk by position when called and does nothing if it is not loaded.
void RepaintChunkOf(glm::ivec3 cell)
{
    if (Chunk* chunk = World::LookupChunk(BlockMeta::CoordOf(cell))) {
        if (ChunkSubControl* host = chunk->SubControl()) {
            host->RePaintVisualList();
        }
    }
}

} // namespace

bool SignFunction::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    if (signal != SignalType::ManualInteract) {
        return true;
    }
    return Interact(World::GetBlockChunk(blockPos), blockPos, signal, interactor);
}

bool SignFunction::Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                            IInteractor* interactor)
{
    if (signal != SignalType::ManualInteract) {
        return true;
    }
    SignInputPopup* editor = SignInputPopup::Instance().Get();
    if (!editor) {
        return true;
    }
    const BlockMeta::Bytes* bytes = BlockMeta::Read(chunk, blockPos);
    const std::string text = bytes ? SignText::Decode(*bytes) : std::string();
    // The callback holds only the position, since the chunk may be gone when the player saves.
    editor->InitView(text, [blockPos](const std::string& written) {
        // The span points into the written string without copying it, so it is valid only during
        // this call.
        const std::span<const uint8_t> stored(reinterpret_cast<const uint8_t*>(written.data()),
                                              written.size());
        BlockMeta::Write(blockPos, stored);
        RepaintChunkOf(blockPos);
    });
    return true;
}

bool SignFunction::OnDestruct(Chunk* chunk, glm::ivec3 blockPos, int dir, IInteractor* interactor)
{
    // The text goes first, so the chained function runs when the cell's bytes are already removed.
    BlockMeta::Remove(blockPos);
    if (onDestructFunction) {
        onDestructFunction->OnDestruct(chunk, blockPos, dir, interactor);
    }
    return true;
}

bool SignFunction::OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor)
{
    BlockMeta::Remove(blockPos);
    if (onDestructFunction) {
        onDestructFunction->OnDestruct(blockPos, dir, interactor);
    }
    return true;
}

} // namespace palomir
