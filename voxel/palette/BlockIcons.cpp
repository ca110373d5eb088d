/*
 * Serves block icons as sprites cut from one atlas, together with pictures added at run time, all
 * addressed by a cell number. Load reads the index and the atlas into a shared state that the
 * other calls use; until it succeeds, atlas cells give an empty sprite and Colour gives grey.
 * Numbers from PICTURE_CELLS up are added pictures, which do not need the atlas.
 */
#include "voxel/palette/BlockIcons.h"

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <unordered_map>

namespace palomir {

namespace {

constexpr const char* INDEX_FILE = "/textures/blocks.json";
constexpr const char* ATLAS_FOLDER = "/textures/";
/// Cells of pictures the game draws start here, far past any atlas.
constexpr int PICTURE_CELLS = 1 << 20;

struct Atlas {
    std::shared_ptr<Texture> texture;
    Image image{0, 0};
    std::unordered_map<int, glm::vec4> colours;
    std::vector<Sprite> pictures;
    std::string folder;
    int size = 0;
    int columns = 0;
    int rows = 0;
};

Atlas& State()
{
    static Atlas atlas;
    return atlas;
}

} // namespace

bool BlockIcons::Load(const std::string& bakedFolder)
{
    // The texture marks a finished load: later calls return true and ignore their folder. A failed
    // load leaves the state untouched, so it can be tried again.
    if (State().texture) {
        return true;
    }
    Json index;
    std::string error;
    if (!JsonText::ReadFile(bakedFolder + INDEX_FILE, index, &error) || !index.contains("icons")) {
        Log::Warning("Block icons: no index ({})", error);
        return false;
    }
    const Json& icons = index["icons"];
    const std::string file = icons.value("file", std::string());
    const int size = icons.value("size", 0);
    const int columns = icons.value("columns", 0);
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = Files::Read(bakedFolder + ATLAS_FOLDER + file);
    } catch (const FileError& e) {
        Log::Warning("Block icons: {}", e.what());
    }
    std::optional<Image> image = bytes ? Image::Decode(*bytes) : std::nullopt;
    if (!image || size <= 0 || columns <= 0) {
        Log::Warning("Block icons: the atlas '{}' cannot be read", file);
        return false;
    }
    Atlas& atlas = State();
    atlas.folder = bakedFolder;
    atlas.size = size;
    atlas.columns = columns;
    // Whole rows only: an image 250 high with cells of 64 has 3.
    atlas.rows = image->height / size;
    // The texture has to be made before the next line moves the image away. The pixels are kept
    // for Colour.
    atlas.texture = Sprite::Lasting(*image);
    atlas.image = std::move(*image);
    return true;
}

const std::string& BlockIcons::BakedFolder()
{
    return State().folder;
}

bool BlockIcons::IsLoaded()
{
    return State().texture != nullptr;
}

int BlockIcons::AddPicture(const Image& picture)
{
    Atlas& atlas = State();
    atlas.pictures.push_back(Sprite::Whole(Sprite::Lasting(picture)));
    // The first picture gets 1048576, the next 1048577. The list only grows, so numbers handed out
    // stay valid.
    return PICTURE_CELLS + static_cast<int>(atlas.pictures.size()) - 1;
}

Sprite BlockIcons::For(int cell)
{
    const Atlas& atlas = State();
    if (cell >= PICTURE_CELLS) {
        const auto index = static_cast<size_t>(cell - PICTURE_CELLS);
        return index < atlas.pictures.size() ? atlas.pictures[index] : Sprite();
    }
    if (!atlas.texture || cell < 0 || cell >= atlas.columns * atlas.rows) {
        return {};
    }
    Sprite sprite;
    sprite.texture = atlas.texture;
    // With 8 columns, 4 rows and cells of 64, cell 10 is column 2, row 1, and its region starts at
    // x = 128, y = (4 - 1 - 1) * 64 = 128.
    const int column = cell % atlas.columns;
    const int row = cell / atlas.columns;
    // The atlas is written top row first; sprite regions count from the bottom.
    sprite.region = {column * atlas.size, (atlas.rows - 1 - row) * atlas.size, atlas.size,
                     atlas.size};
    return sprite;
}

} // namespace palomir

namespace palomir {

glm::vec4 BlockIcons::Colour(int cell)
{
    constexpr glm::vec4 GREY{0.5f, 0.5f, 0.5f, 1.0f};
    Atlas& atlas = State();
    // Added pictures lie past the atlas cells and so answer grey too.
    if (!atlas.texture || cell < 0 || cell >= atlas.columns * atlas.rows) {
        return GREY;
    }
    if (const auto known = atlas.colours.find(cell); known != atlas.colours.end()) {
        return known->second;
    }
    const Sprite sprite = For(cell);
    glm::dvec3 sum{0.0};
    double weight = 0.0;
    for (int y = sprite.region.y; y < sprite.region.y + sprite.region.w; ++y) {
        for (int x = sprite.region.x; x < sprite.region.x + sprite.region.z; ++x) {
            const uint8_t* px = atlas.image.At(x, y);
            const double a = px[3] / 255.0;
            // Weighting by alpha keeps clear pixels from tinting the mean: one opaque red pixel
            // among three clear ones still averages to pure red.
            sum += glm::dvec3(px[0], px[1], px[2]) / 255.0 * a;
            weight += a;
        }
    }
    const glm::vec4 colour = weight > 0.0 ? glm::vec4(glm::vec3(sum / weight), 1.0f) : GREY;
    // Grey for a fully clear cell is stored as well, so a cell's pixels are scanned once.
    atlas.colours[cell] = colour;
    return colour;
}

} // namespace palomir
