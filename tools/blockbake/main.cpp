// Bakes the block textures into mipmap-safe atlases, and every block's icon into an icon
// atlas, with one JSON index for both. Run by the build:
//   palomir_blockbake <asset folder> <output folder> [<preview png>]
// The preview shows every tile four times its size on a checkerboard, for an artist to look at.
#include "tools/blockbake/IconRenderer.h"
#include "tools/blockbake/TextureSources.h"

#include "platform/Image.h"
#include "voxel/palette/BlockPalleteLoader.h"
#include "voxel/palette/ContentError.h"
#include "voxel/palette/TileIndex.h"
#include "voxel/palette/VoxelMeshData.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

namespace palomir::bake {

namespace {

using Json = nlohmann::ordered_json;

// An atlas cell is twice a tile: the tile in the middle and half a tile of its own
// wrap-around on every side. Mip levels up to MAX_MIP_LEVEL then average only one tile.
constexpr int CELL = TILE * 2;
// Half a tile is also what keeps filtering inside the cell at the last mip level: there one texel
// covers 16 pixels, so the 8 pixels of padding put the tile's edge on the centre of the cell's
// outer texel.
constexpr int PADDING = TILE / 2;
// At level 4 a 32-pixel cell has shrunk to 2 by 2 texels. One level further it would be a single
// texel, with no padding left between the tile and its neighbours.
constexpr int MAX_MIP_LEVEL = 4;
constexpr int ICON_COLUMNS = 16;

/// Gives the clear pixels of a tile the colour of their drawn neighbours, keeping them clear.
/// Filtering and mipmaps mix a clear pixel's colour into the edge of a cutout (plants, leaves,
/// glass frames); without this the edges darken toward black.
void BleedIntoClearPixels(Tile& tile)
{
    // Marks pixels whose colour may be spread: at first the drawn ones, later also the clear ones
    // that have received a colour. Alpha cannot serve for this, since filled pixels stay at 0.
    std::array<bool, TILE * TILE> coloured{};
    int sumR = 0;
    int sumG = 0;
    int sumB = 0;
    int drawn = 0;
    for (int i = 0; i < TILE * TILE; ++i) {
        coloured[i] = tile.px[i].a != 0;
        if (coloured[i]) {
            sumR += tile.px[i].r;
            sumG += tile.px[i].g;
            sumB += tile.px[i].b;
            ++drawn;
        }
    }
    // With nothing drawn there is no colour to spread and the average below would divide by zero;
    // with everything drawn there is nothing to fill.
    if (drawn == 0 || drawn == TILE * TILE)
        return;
    constexpr int PASSES = 4;
    // Each pass carries colour one pixel further, diagonals included, so four passes reach four
    // pixels from the drawn shape.
    for (int pass = 0; pass < PASSES; ++pass) {
        // New marks go into a copy, so a pixel filled in this pass is not a source until the next
        // one. Otherwise colour would run along the scan direction and the result would depend on
        // it.
        auto next = coloured;
        for (int y = 0; y < TILE; ++y) {
            for (int x = 0; x < TILE; ++x) {
                if (coloured[y * TILE + x])
                    continue;
                int r = 0;
                int g = 0;
                int b = 0;
                int n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        // Neighbours wrap because the atlas surrounds a tile with its own
                        // wrap-around: a clear pixel at the right edge ends up beside the left
                        // column.
                        const int nx = Tile::Wrap(x + dx);
                        const int ny = Tile::Wrap(y + dy);
                        if (!coloured[ny * TILE + nx])
                            continue;
                        const Rgba c = tile.At(nx, ny);
                        r += c.r;
                        g += c.g;
                        b += c.b;
                        ++n;
                    }
                }
                if (n == 0)
                    continue;
                tile.At(x, y) = {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                                 static_cast<uint8_t>(b / n), 0};
                next[y * TILE + x] = true;
            }
        }
        coloured = next;
    }
    // Clear pixels beyond the reach of the passes take the mean of the drawn colours, so the
    // smallest mip levels do not pull in black either.
    const Rgba average{static_cast<uint8_t>(sumR / drawn), static_cast<uint8_t>(sumG / drawn),
                       static_cast<uint8_t>(sumB / drawn), 0};
    for (int i = 0; i < TILE * TILE; ++i) {
        if (!coloured[i])
            tile.px[i] = average;
    }
}

// The position in textures is the tile number used by the atlas picture, the TileIndex and the
// JSON index alike. The pointers refer into the painted list, which has to outlive the layout and
// must not grow or be reordered meanwhile.
struct AtlasLayout {
    std::vector<const PaintedTexture*> textures;
    int sizeInBlocks = 1;
};

// Called once for each atlas. A texture meant for both appears in both layouts, and its number may
// differ between them. With 17 textures the side goes 1, 2, 4, 8 and stops at 8 cells.
AtlasLayout Layout(const std::vector<PaintedTexture>& painted, bool transparent)
{
    AtlasLayout layout;
    for (const auto& texture : painted) {
        if (transparent ? texture.transparentAtlas : texture.opaqueAtlas)
            layout.textures.push_back(&texture);
    }
    // A power of two, so every mip level divides evenly into cells.
    while (layout.sizeInBlocks * layout.sizeInBlocks < static_cast<int>(layout.textures.size()))
        layout.sizeInBlocks *= 2;
    // Even an empty atlas gets 4 by 4 cells, a picture 128 pixels wide.
    layout.sizeInBlocks = std::max(layout.sizeInBlocks, 4);
    return layout;
}

/// Writes at a position counted from the top left, into a picture whose rows go bottom up.
void PutTopDown(Image& image, int x, int y, Rgba c)
{
    uint8_t* p = image.At(x, image.height - 1 - y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Cells fill row by row from the top left: with 4 cells to a side, tile 6 lands in column 2, row
// 1, starting at pixel (64, 32). Tile coordinates run from -8 to 23 and Tile::At wraps them, so
// cell column 0 repeats tile column 8 and cell column 24 starts again at tile column 0.
Image BuildAtlas(const AtlasLayout& layout)
{
    const int side = layout.sizeInBlocks * CELL;
    Image image(side, side);
    for (size_t i = 0; i < layout.textures.size(); ++i) {
        const int column = static_cast<int>(i) % layout.sizeInBlocks;
        const int row = static_cast<int>(i) / layout.sizeInBlocks;
        const Tile& tile = layout.textures[i]->tile;
        for (int y = 0; y < CELL; ++y) {
            for (int x = 0; x < CELL; ++x)
                PutTopDown(image, column * CELL + x, row * CELL + y,
                           tile.At(x - PADDING, y - PADDING));
        }
    }
    return image;
}

// The ordered JSON type keeps the names in tile-number order rather than alphabetical order.
Json AtlasIndex(const AtlasLayout& layout, const std::string& file)
{
    Json tiles = Json::object();
    for (size_t i = 0; i < layout.textures.size(); ++i)
        tiles[layout.textures[i]->name] = i;
    return {{"file", file}, {"sizeInBlocks", layout.sizeInBlocks}, {"tiles", tiles}};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    // Written beside and renamed, so an interrupted build never leaves half a file.
    const auto temporary = path.string() + ".part";
    {
        // The inner scope closes the stream before the rename, because Windows refuses to rename a
        // file that is still open.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            throw std::runtime_error(temporary + ": cannot be written");
    }
    std::filesystem::rename(temporary, path);
}

void WritePng(const std::filesystem::path& path, const Image& image)
{
    const auto png = image.EncodePng();
    WriteFile(path, std::string(png.begin(), png.end()));
}

/// Icon pictures that content asks for by texture name, by block id.
std::map<int, std::vector<std::string>>
IconPictures(const std::vector<BlockPalleteLoader::File>& files)
{
    // When an id occurs twice, the later entry replaces the earlier one. The names are checked
    // against the painted textures only in Bake.
    std::map<int, std::vector<std::string>> pictures;
    for (const auto& file : files) {
        const auto root = nlohmann::json::parse(file.text, nullptr, false);
        if (root.is_discarded())
            continue; // the loader has reported it already
        for (const auto& entry : root["blocks"]) {
            if (entry.contains("icon") && entry["icon"].contains("picture"))
                pictures[entry["id"].get<int>()] =
                    entry["icon"]["picture"].get<std::vector<std::string>>();
        }
    }
    return pictures;
}

// Picks the shapes whose icon is their first face texture shown flat instead of a rendered model.
// Names must match exactly, so a new flat shape has to be added here.
bool ShowsAsPicture(const BlockType& type)
{
    if (!type.meshData)
        return false;
    const std::string& shape = type.meshData->blockName;
    return shape == "cross" || shape == "cross_small" || shape == "ladder" || shape == "torch";
}

Image Preview(const std::vector<PaintedTexture>& painted)
{
    constexpr int SCALE = 4;
    constexpr int GAP = 4;
    constexpr int COLUMNS = 16;
    constexpr int STEP = TILE * SCALE + GAP;
    // Rounds up, so 17 textures take 2 rows.
    const int rows = (static_cast<int>(painted.size()) + COLUMNS - 1) / COLUMNS;
    Image image(COLUMNS * STEP + GAP, rows * STEP + GAP);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t shade = ((x / 8 + y / 8) % 2) ? 120 : 150;
            PutTopDown(image, x, y, {shade, shade, shade, 255});
        }
    }
    for (size_t i = 0; i < painted.size(); ++i) {
        const int left = GAP + static_cast<int>(i % COLUMNS) * STEP;
        const int top = GAP + static_cast<int>(i / COLUMNS) * STEP;
        for (int y = 0; y < TILE * SCALE; ++y) {
            for (int x = 0; x < TILE * SCALE; ++x) {
                const Rgba c = painted[i].tile.At(x / SCALE, y / SCALE);
                // Reads through the same vertical flip that PutTopDown writes with, so the colour
                // comes from the checkerboard pixel about to be replaced.
                const uint8_t* under = image.At(left + x, image.height - 1 - (top + y));
                const Rgba behind{under[0], under[1], under[2], 255};
                // The tile's alpha becomes the mixing weight and the colour itself is taken as
                // opaque, so the preview has no transparency: 50 at alpha 128 over 150 gives 100.
                // Clear pixels have weight 0 and leave the checkerboard showing.
                PutTopDown(image, left + x, top + y, behind.Mix(c.WithAlpha(255), c.a / 255.0f));
            }
        }
    }
    return image;
}

// Runs the whole bake. Textures come first, since the layouts number them and the block palette is
// loaded against those numbers; icons need both the palette and the tiles. Output files are
// written only after all of that has succeeded, so a mistake in the content leaves the previous
// output in place.
int Bake(const std::filesystem::path& assets, const std::filesystem::path& output,
         const std::filesystem::path& preview)
{
    auto painted = PaintTextures((assets / "textures" / "blocks").string());
    // Done before the tiles are used, so the atlases and the icons work from the same pixels.
    for (auto& texture : painted)
        BleedIntoClearPixels(texture.tile);
    // Points into painted, as the layouts do; from here on the list must keep its size and order.
    std::map<std::string, const Tile*> byName;
    for (const auto& texture : painted)
        byName[texture.name] = &texture.tile;
    const AtlasLayout opaque = Layout(painted, false);
    const AtlasLayout transparent = Layout(painted, true);

    // The same numbering that AtlasIndex writes out, handed to the loader in memory, so the
    // palette and the baked files agree.
    TileIndex index;
    index.opaque.sizeInBlocks = opaque.sizeInBlocks;
    index.transparent.sizeInBlocks = transparent.sizeInBlocks;
    for (size_t i = 0; i < opaque.textures.size(); ++i)
        index.opaque.tiles[opaque.textures[i]->name] = static_cast<int>(i);
    for (size_t i = 0; i < transparent.textures.size(); ++i)
        index.transparent.tiles[transparent.textures[i]->name] = static_cast<int>(i);

    const auto files =
        BlockPalleteLoader::ReadFolder(BlockPalleteLoader::DefaultBlockFolder(assets.string()));
    const BlockPallete palette = BlockPalleteLoader::Load(files, index);
    const auto pictures = IconPictures(files);

    // Returns a reference to the painted tile, not a copy, because its address is taken below. A
    // number outside the layout throws from at().
    const TileLookup lookup = [&](int tile, bool inTransparent) -> const Tile& {
        const auto& layout = inTransparent ? transparent : opaque;
        return layout.textures.at(static_cast<size_t>(tile))->tile;
    };
    std::vector<std::pair<int, Icon>> icons;
    // Id 0 gets no icon, and neither does a block without mesh data.
    for (int id = 1; id < palette.Count(); ++id) {
        const BlockType* type = palette.GetUnsafeBlock(id);
        if (!type || !type->meshData)
            continue;
        // A picture named in the content wins over both the flat shapes and the rendered model.
        if (const auto picture = pictures.find(id); picture != pictures.end()) {
            std::vector<const Tile*> stack;
            for (const auto& name : picture->second) {
                // Checked first because operator[] would add a null pointer for an unknown name.
                if (!byName.contains(name))
                    throw ContentError("block " + std::to_string(id), "icon.picture",
                                       "no texture '" + name + "'");
                stack.push_back(byName[name]);
            }
            icons.emplace_back(id, RenderPictureIcon(stack));
        } else if (ShowsAsPicture(*type)) {
            icons.emplace_back(
                id, RenderPictureIcon({&lookup(type->faceTextures[0], type->isTransparent)}));
        } else {
            icons.emplace_back(id, RenderModelIcon(*type, lookup));
        }
    }

    // Without any icons the atlas still has one row, so the picture never has zero height.
    const int rows = (static_cast<int>(icons.size()) + ICON_COLUMNS - 1) / ICON_COLUMNS;
    Image iconAtlas(ICON_COLUMNS * ICON, std::max(1, rows) * ICON);
    Json cells = Json::object();
    for (size_t i = 0; i < icons.size(); ++i) {
        const int column = static_cast<int>(i) % ICON_COLUMNS;
        const int row = static_cast<int>(i) / ICON_COLUMNS;
        for (int y = 0; y < ICON; ++y) {
            for (int x = 0; x < ICON; ++x)
                PutTopDown(iconAtlas, column * ICON + x, row * ICON + y,
                           icons[i].second.px[y * ICON + x]);
        }
        // Skipped blocks leave no gaps, so a block id is not its cell number: if only blocks 1 and
        // 3 have icons, they get cells 0 and 1. Readers have to go through this map.
        cells[std::to_string(icons[i].first)] = i;
    }

    const auto folder = output / "textures";
    std::filesystem::create_directories(folder);
    WritePng(folder / "blocks_opaque.png", BuildAtlas(opaque));
    WritePng(folder / "blocks_transparent.png", BuildAtlas(transparent));
    WritePng(folder / "block_icons.png", iconAtlas);
    const Json indexJson = {
        {"tileSize", TILE},
        {"cellSize", CELL},
        {"padding", PADDING},
        {"maxMipLevel", MAX_MIP_LEVEL},
        {"opaque", AtlasIndex(opaque, "blocks_opaque.png")},
        {"transparent", AtlasIndex(transparent, "blocks_transparent.png")},
        {"icons",
         {{"file", "block_icons.png"},
          {"size", ICON},
          {"columns", ICON_COLUMNS},
          {"cells", cells}}},
    };
    // Written after the three pictures it names, so a failure while writing one of them does not
    // put a new index in place.
    WriteFile(folder / "blocks.json", indexJson.dump(1));
    if (!preview.empty())
        WritePng(preview, Preview(painted));
    std::printf("Baked %zu textures and %zu block icons\n", painted.size(), icons.size());
    return 0;
}

} // namespace

} // namespace palomir::bake

// Returns 2 for wrong arguments, 1 for a failed bake and 0 for success, so the calling build can
// tell that it has to stop.
int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <asset folder> <output folder> [<preview png>]\n", argv[0]);
        return 2;
    }
    try {
        return palomir::bake::Bake(argv[1], argv[2], argc == 4 ? argv[3] : "");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "block bake failed: %s\n", error.what());
        return 1;
    }
}
