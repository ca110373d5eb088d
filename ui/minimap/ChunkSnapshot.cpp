/*
 * Turns the cells of one chunk into a shaded picture and reveals it on the map. Generate asks the
 * map controller for the cells, and OnCells reduces them to one top block, overlay and height per
 * column and paints these. UpdateShadowMap comes later, once the four side neighbours have their
 * heights, because the shading at the tile's border compares against them. The column data is kept
 * after shading, since neighbours shaded later read it in turn.
 */
#include "ui/minimap/ChunkSnapshot.h"

#include "foundation/commons/Commons.h"
#include "platform/Render.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "ui/minimap/MiniMapController.h"
#include "voxel/palette/BlockPallete.h"

namespace palomir {

namespace {

// Keeps the low eleven bits of a cell word as the block id; the higher bits are ignored here.
constexpr int ID_MASK = 2047;
constexpr int MAX_BLOCK_ID = 1790;
constexpr glm::u8vec4 LIGHT{140, 140, 140, 255};
constexpr glm::u8vec4 DARK{80, 80, 80, 255};
constexpr float REVEAL_SECONDS = 0.5f;

// Alpha is forced to 255, so the finished picture is opaque whatever colour was blended into it.
void Put(Image& image, int x, int y, glm::u8vec4 c)
{
    uint8_t* px = image.At(x, y);
    px[0] = c.x;
    px[1] = c.y;
    px[2] = c.z;
    px[3] = 255;
}

glm::u8vec4 Get(const Image& image, int x, int y)
{
    const uint8_t* px = image.At(x, y);
    return {px[0], px[1], px[2], px[3]};
}

} // namespace

// Walks each column downwards and stops at the first block that is neither empty nor liquid. With
// water at 62 to 60 above sand at 59, the overlay is water, the top block is sand and the height
// is 59. A column without a solid block leaves topBlocks and heightMap as they were, so the caller
// passes zeroed Columns, as Generate does.
void ChunkSnapshot::ScanColumns(std::span<const uint16_t> cells, int height,
                                const BlockPallete& palette, Columns& out)
{
    for (int index = 0; index < COLUMNS; ++index) {
        const int x = index / 16;
        const int z = index % 16;
        out.overlayBlocks[index] = 0;
        for (int y = height - 2; y >= 0; --y) {
            const size_t cell =
                static_cast<size_t>(z) + 16 * static_cast<size_t>(x) + 256 * static_cast<size_t>(y);
            // A cell beyond the end of the span counts as empty, so a short buffer is not read
            // past its end.
            int id = cell < cells.size() ? cells[cell] & ID_MASK : 0;
            // Ids above the highest known one are taken as empty: a word of 1800 passes the mask
            // unchanged and then becomes 0.
            if (id > MAX_BLOCK_ID) {
                id = 0;
            }
            if (id == 0) {
                continue;
            }
            if (!palette.GetBlockSafe(id).IsLiquid()) {
                out.topBlocks[index] = static_cast<uint16_t>(id);
                out.heightMap[index] = static_cast<uint16_t>(y);
                break;
            }
            // The scan runs from the top, so the first liquid met is the highest; those below it
            // must not replace it.
            if (out.overlayBlocks[index] == 0) {
                out.overlayBlocks[index] = static_cast<uint16_t>(id);
            }
        }
    }
}

// Column 35 is x 2, z 3, and fills pixels 8 to 11 across and 12 to 15 up.
Image ChunkSnapshot::PaintTop(const Columns& columns, const MiniatureOf& miniature)
{
    Image image(PIXELS, PIXELS);
    for (int index = 0; index < COLUMNS; ++index) {
        const int x = index / 16;
        const int z = index % 16;
        const Miniature top = miniature(columns.topBlocks[index]);
        const int overlayId = columns.overlayBlocks[index];
        const Miniature over = overlayId != 0 ? miniature(overlayId) : Miniature{};
        for (int i = 0; i < TILE_SIZE; ++i) {
            for (int j = 0; j < TILE_SIZE; ++j) {
                glm::u8vec4 colour = top[i][j];
                if (overlayId != 0) {
                    // A fully opaque overlay replaces the block below it, while a translucent one,
                    // such as the flat water and lava colours, is blended over it.
                    colour =
                        over[i][j].w == 255 ? over[i][j] : Commons::TopOverlay(colour, over[i][j]);
                }
                Put(image, x * TILE_SIZE + i, z * TILE_SIZE + j, colour);
            }
        }
    }
    return image;
}

void ChunkSnapshot::Shade(
    Image& image, const std::array<uint16_t, COLUMNS>& heightMap,
    const std::function<std::optional<uint16_t>(int x, int z)>& neighbourHeight)
{
    // Sides: 0 toward -x, 1 toward +x, 2 toward -z, 3 toward +z.
    constexpr glm::ivec2 SIDES[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int index = 0; index < COLUMNS; ++index) {
        const int x = index / 16;
        const int z = index % 16;
        const uint16_t own = heightMap[index];
        bool higher[4] = {};
        for (int side = 0; side < 4; ++side) {
            const int nx = x + SIDES[side].x;
            const int nz = z + SIDES[side].y;
            if (nx >= 0 && nx < 16 && nz >= 0 && nz < 16) {
                higher[side] = heightMap[ColumnIndex(nx, nz)] > own;
            } else if (neighbourHeight) {
                const std::optional<uint16_t> other = neighbourHeight(nx, nz);
                // A neighbour without height data counts as not higher, so that side stays
                // unshaded.
                higher[side] = other && *other > own;
            }
        }
        for (int a = 0; a < TILE_SIZE; ++a) {
            for (int b = 0; b < TILE_SIZE; ++b) {
                const int px = x * TILE_SIZE + a;
                const int py = z * TILE_SIZE + b;
                const glm::u8vec4 c = Get(image, px, py);
                glm::u8vec4 out = c;
                // Both tones start from the unshaded pixel, so a corner touched by two sides is
                // not darkened twice.
                const glm::u8vec4 light = Commons::Multiply(c, LIGHT);
                const glm::u8vec4 dark = Commons::Multiply(c, DARK);
                if (higher[0] && a <= 1) {
                    out = a == 0 ? dark : light;
                }
                if (higher[1] && a >= 2) {
                    out = a == 3 ? dark : light;
                }
                // The z sides come after the x sides and win in the corners: with sides 0 and 2
                // both higher, the pixel a 0, b 1 is first set dark and then ends light.
                if (higher[2] && b <= 1) {
                    out = b == 0 ? dark : light;
                } else if (higher[3] && b >= 2) {
                    out = b == 3 ? dark : light;
                }
                Put(image, px, py, out);
            }
        }
    }
}

void ChunkSnapshot::Generate()
{
    // The columns must exist before the request, because the cells of a loaded chunk are delivered
    // inside the call.
    columns = std::make_unique<Columns>();
    // The cells may arrive after the tile has been dropped from the map; the reference then yields
    // null and they are ignored.
    const Ref<ChunkSnapshot> self(*this);
    MiniMapController::FillCompleteData(coord, [self](std::span<const uint16_t> cells, int height) {
        if (ChunkSnapshot* s = self.Get()) {
            s->OnCells(cells, height);
        }
    });
}

void ChunkSnapshot::OnCells(std::span<const uint16_t> cells, int height)
{
    isHasData = true;
    if (const BlockPallete* palette = MiniMapController::Palette(); palette && columns) {
        ScanColumns(cells, height, *palette, *columns);
        picture = PaintTop(*columns, &MiniMapController::GetTexture);
    }
    // Set even when there was no palette to paint with, so that the neighbours do not wait for
    // this tile.
    isGenerated = true;
}

// Diagonal neighbours do not matter, since Shade looks only across the four sides. A side with no
// tile counts as not generated, so tiles on the outer rim wait until the map extends past them.
bool ChunkSnapshot::IsAllNeighborGenerated() const
{
    const MiniMapController* map = controller.Get();
    if (!isHasData || !map) {
        return false;
    }
    for (const ChunkCoord side :
         {ChunkCoord(coord.x - 1, coord.z), ChunkCoord(coord.x + 1, coord.z),
          ChunkCoord(coord.x, coord.z - 1), ChunkCoord(coord.x, coord.z + 1)}) {
        if (!map->IsChunkGenerated(side)) {
            return false;
        }
    }
    return true;
}

void ChunkSnapshot::UpdateShadowMap()
{
    // Without a picture there is nothing to upload, and the cover stays in place.
    if (!columns || picture.width == 0) {
        isShadowed = true;
        return;
    }
    const MiniMapController* map = controller.Get();
    const ChunkCoord here = coord;
    // Shade steps one column past the border at most: x -1 asks the chunk at x - 1 for its column
    // 15, and x 16 asks the chunk at x + 1 for its column 0. The raw map pointer is enough, as
    // Shade uses this function only while it runs.
    Shade(picture, columns->heightMap, [map, here](int x, int z) -> std::optional<uint16_t> {
        const ChunkCoord side(here.x + (x < 0    ? -1
                                        : x > 15 ? 1
                                                 : 0),
                              here.z + (z < 0    ? -1
                                        : z > 15 ? 1
                                                 : 0));
        const ChunkSnapshot* tile = map ? map->GetChunkSnapshot(side) : nullptr;
        const Columns* data = tile ? tile->ColumnData() : nullptr;
        if (!data) {
            return std::nullopt;
        }
        return data->heightMap[ColumnIndex((x + 16) % 16, (z + 16) % 16)];
    });
    isShadowed = true;
    TextureSettings settings;
    // Nearest filtering keeps the small colour squares sharp when the tile is drawn larger than
    // its 64 pixels.
    settings.filter = TextureFilter::Nearest;
    topTexture = Texture::Create(picture, settings);
    if (UiImage* image = topImage.Get()) {
        image->SetSprite(Sprite::Whole(topTexture));
        image->SetColour(glm::vec4(1.0f));
    }
    if (SceneObject* cover = overlay.Get()) {
        if (auto* fade = cover->GetComponent<FadeGroup>()) {
            Tween::Fade(*fade, 0.0f, REVEAL_SECONDS).OnComplete([cover = overlay] {
                if (SceneObject* c = cover.Get()) {
                    c->SetActive(false);
                }
            });
        } else {
            cover->SetActive(false);
        }
    }
}

void ChunkSnapshot::OnDestroy()
{
    // The reveal may still be fading the cover when the tile is dropped, so its tween is stopped.
    if (SceneObject* cover = overlay.Get()) {
        if (auto* fade = cover->GetComponent<FadeGroup>()) {
            Tween::StopAll(*fade);
        }
    }
}

} // namespace palomir
