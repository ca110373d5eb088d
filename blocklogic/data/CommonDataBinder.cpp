/*
 * Lets a player who holds the authoring key type a cell's data into a popup, and clears that data
 * when the cell is destroyed. Interact only opens the popup. The work happens later in its
 * callback, which turns the text into bytes, stores them and then binds the cell again. The
 * overloads without a chunk pass null to the ones with it.
 */
#include "blocklogic/data/CommonDataBinder.h"

#include "blocklogic/data/AuthoringKey.h"
#include "blocklogic/data/BlockMeta.h"
#include "ui/popups/InputPopup.h"
#include "voxel/palette/BlockInitFunction.h"
#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/Chunk.h"
#include "voxel/world/ChunkSubControl.h"
#include "voxel/world/World.h"

#include <memory>

namespace palomir {

bool CommonDataBinder::Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                                IInteractor* interactor)
{
    if (!AuthoringKey::IsHeld()) {
        return false;
    }
    if (!chunk) {
        chunk = World::GetBlockChunk(blockPos);
    }
    if (!chunk) {
        return false;
    }
    const BlockType& type = World::Blocktypes().GetBlockSafe(World::GetBlockId(blockPos));
    const std::shared_ptr<BlockInitFunction> binding = type.blockInitFunction;
    InputPopup* popup = InputPopup::Instance().Get();
    if (!binding || !popup) {
        return false;
    }
    const ChunkCoord coord = chunk->Coord();
    // The answer may come long after the tap, so the callback keeps the chunk's coordinate, not
    // its pointer, and shares ownership of the binding.
    popup->Show("Set data", "Enter data", [binding, blockPos, coord](const std::string& text) {
        const std::optional<BlockInitFunction::Bytes> bytes = binding->GenData(text);
        // Text the binding rejects counts as no bytes and removes the record. This write must
        // precede the retrigger, which would otherwise bind the old bytes.
        BlockMeta::Write(blockPos,
                         bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
        // When the chunk is gone by now, the bytes are still written and just the rebinding is
        // skipped.
        if (Chunk* holding = World::LookupChunk(coord)) {
            if (ChunkSubControl* host = holding->SubControl()) {
                host->ReTriggerInitFunction(binding.get(), BlockMeta::IndexOf(blockPos));
            }
        }
        if (InputPopup* shown = InputPopup::Instance().Get()) {
            shown->Hide();
        }
    });
    // True means the popup was opened, not that data was entered.
    return true;
}

bool CommonDataBinder::Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor)
{
    return Interact(nullptr, blockPos, signal, interactor);
}

bool CommonDataBinder::OnDestruct(Chunk* chunk, glm::ivec3 blockPos, int dir,
                                  IInteractor* interactor)
{
    BlockMeta::Remove(blockPos);
    return true;
}

bool CommonDataBinder::OnDestruct(glm::ivec3 blockPos, int dir, IInteractor* interactor)
{
    return OnDestruct(nullptr, blockPos, dir, interactor);
}

} // namespace palomir
