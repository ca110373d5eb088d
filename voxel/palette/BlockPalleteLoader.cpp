/*
 * Turns JSON block files and a tile index into a baked palette. `LoadFolder` reads the index and
 * the files, and `Load` parses each file and gives each entry to an `EntryReader`, which starts
 * from the defaults of the entry's kind and applies the fields that are set. `Load` itself keeps
 * ids, names and roles unique across all files, since one reader sees a single entry. Problems
 * found on the way are thrown as `ContentError` with the file and the field's path, so the caller
 * gets a complete palette or none.
 */
#include "voxel/palette/BlockPalleteLoader.h"

#include "voxel/palette/BlockShapes.h"
#include "voxel/palette/ContentError.h"
#include "voxel/palette/VoxelMeshData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace palomir {

namespace {

using Json = nlohmann::json;

/// Field values that a kind of block starts from; an entry then sets what differs.
struct Kind {
    // Matched exactly, case included, against the entry's "kind".
    const char* name;
    // Default shape name for `BlockShapes`. Empty means no mesh, which also makes "textures"
    // optional.
    const char* shape;
    MaterialType material;
    int light;
    bool solid;
    bool nonCube;
    bool walkThrough;
    bool transparent;
};

// Opaque cubes stop light (below -16); things light passes through are 0 or -1.
constexpr int OPAQUE_LIGHT = -20;
constexpr int SHAPED_LIGHT = -2;

// An entry of kind "leaves" that sets just "light": 0 stays a solid Cutout cube and changes
// nothing but its light from -1 to 0.
constexpr Kind KINDS[] = {
    {"air", "", MaterialType::Cutout, 0, false, true, true, false},
    {"cube", "cube", MaterialType::Solid, OPAQUE_LIGHT, true, false, false, false},
    {"leaves", "cube", MaterialType::Cutout, -1, true, false, false, false},
    {"glass", "cube", MaterialType::TransparentGlass, 0, true, false, false, true},
    {"liquid", "cube", MaterialType::Liquid, -1, false, false, true, true},
    {"plant", "cross", MaterialType::Cutout, 0, false, true, true, false},
    {"shaped", "slab", MaterialType::Solid, SHAPED_LIGHT, true, true, false, false},
    {"cutoutShape", "ladder", MaterialType::Cutout, 0, true, true, false, false},
    {"lamp", "cube", MaterialType::Solid, 15, true, false, false, false},
};

constexpr std::pair<const char*, MaterialType> MATERIALS[] = {
    {"Solid", MaterialType::Solid},
    {"Cutout", MaterialType::Cutout},
    {"Liquid", MaterialType::Liquid},
    {"Lava", MaterialType::Lava},
    {"TransparentGlass", MaterialType::TransparentGlass},
};

constexpr std::pair<const char*, Currency> CURRENCIES[] = {
    {"Coin", Currency::Coin},     {"Gem", Currency::Gem}, {"Exp", Currency::Exp},
    {"Ticket", Currency::Ticket}, {"Ads", Currency::Ads},
};

// An entry may name several of these; `ReadGroup` joins them with `|`.
constexpr std::pair<const char*, BlockGroup> GROUPS[] = {
    {"None", BlockGroup::None},       {"Base1", BlockGroup::Base1},
    {"Base2", BlockGroup::Base2},     {"Special", BlockGroup::Special},
    {"Animal1", BlockGroup::Animal1}, {"Plant", BlockGroup::Plant},
    {"Rare1", BlockGroup::Rare1},     {"Furniture", BlockGroup::Furniture},
    {"Animal2", BlockGroup::Animal2}, {"Light", BlockGroup::Light},
    {"Logic", BlockGroup::Logic},     {"Color", BlockGroup::Color},
    {"Glass", BlockGroup::Glass},     {"Vehicle", BlockGroup::Vehicle},
    {"Sound", BlockGroup::Sound},     {"Furniture2", BlockGroup::Furniture2},
};

// Face slots by name, as the player who placed the block sees it: its -z side faces them.
constexpr std::pair<const char*, int> FACE_NAMES[] = {
    {"back", 0}, {"right", 1}, {"front", 2}, {"left", 3}, {"top", 4}, {"bottom", 5},
};

// Every field that `EntryReader` reads must be listed here too, or entries that use it are refused
// as having an unknown field. "comment" is accepted so that authors can leave notes in an entry.
const std::set<std::string, std::less<>> KNOWN_FIELDS = {
    "id",        "name",         "kind",        "role",       "shape",      "textures",
    "belowSnow", "group",        "material",    "light",      "solid",      "transparent",
    "nonCube",   "directional",  "walkThrough", "climbable",  "fence",      "requireMatch",
    "maxStack",  "autoRefill",   "listed",      "price",      "currency",   "devOnly",
    "function",  "initFunction", "visual",      "breakSound", "placeSound", "hitboxes",
    "highlight", "height",       "icon",        "settings",   "comment"};

using RoleSlot = const BlockType* BlockPallete::*;
// Maps a role name to the palette pointer it fills. `CheckRoles` demands a block for each row, so
// adding a row makes that role mandatory in the block files.
constexpr std::pair<const char*, RoleSlot> ROLES[] = {
    {"bedrock", &BlockPallete::bedrock},
    {"dirt", &BlockPallete::dirt},
    {"grass", &BlockPallete::grass},
    {"stone", &BlockPallete::stone},
    {"sand", &BlockPallete::sand},
    {"grassBlade", &BlockPallete::grassBlade},
    {"flora", &BlockPallete::flora},
    {"water", &BlockPallete::water},
    {"snowBlock", &BlockPallete::snowBlock},
    {"snowPlate", &BlockPallete::snowPlate},
    {"stackedSnow", &BlockPallete::stackedSnow},
    {"meltingSnow", &BlockPallete::meltingSnow},
    {"iceBlock", &BlockPallete::iceBlock},
    {"errorBlock", &BlockPallete::errorBlock},
};

/// Reads one block entry, with the file and the entry's path for every error.
class EntryReader {
public:
    // Keeps references to the file name, the entry and the tile index, so all three must outlive
    // the reader. The path is its own copy.
    EntryReader(const std::string& file, std::string path, const Json& entry,
                const TileIndex& tiles)
        : file(file), path(std::move(path)), entry(entry), tiles(tiles)
    {}

    // Answers the type and hands the role name out separately, because a role can be bound only
    // after `Load` has put the type in the palette. The order matters: kind defaults come first,
    // then the fields that replace them, then the lookups that depend on the result.
    BlockType Read(std::string& role)
    {
        if (!entry.is_object())
            Fail("", "must be an object");
        // Refusing unknown keys turns a misspelt "lihgt" into an error instead of a block that
        // quietly keeps its kind's light.
        for (const auto& [key, value] : entry.items()) {
            if (!KNOWN_FIELDS.contains(key))
                Fail(key, "unknown field");
        }
        BlockType type;
        // The fallback -1 lies outside the range, so a missing id fails the same test as a bad
        // one. The upper limit of 1790 also makes the narrowing to 16 bits lossless.
        const int id = Int("id", -1);
        if (id < 0 || id > BlockPallete::MAX_BLOCK_ID)
            Fail("id", fmt::format("must be 0 to {}", BlockPallete::MAX_BLOCK_ID));
        type.blockId = static_cast<uint16_t>(id);
        type.blockName = String("name", "");
        if (type.blockName.empty())
            Fail("name", "missing");
        role = String("role", "");

        const Kind& kind = ReadKind();
        type.materialType = kind.material;
        type.lightLevelx = kind.light;
        type.isSolid = kind.solid;
        type.isNonCube = kind.nonCube;
        type.canBeWalkThrough = kind.walkThrough;
        type.isTransparent = kind.transparent;

        if (entry.contains("material"))
            type.materialType = ReadMaterial();
        // From here the value set by the kind is passed as the fallback, so an absent field leaves
        // it as it is.
        type.lightLevelx = Int("light", type.lightLevelx);
        type.isSolid = Bool("solid", type.isSolid);
        type.isTransparent = Bool("transparent", type.isTransparent);
        type.isNonCube = Bool("nonCube", type.isNonCube);
        type.isDirectional = Bool("directional", false);
        type.canBeWalkThrough = Bool("walkThrough", type.canBeWalkThrough);
        type.canBeClimbed = Bool("climbable", false);
        type.isRequireMatch = Bool("requireMatch", false);
        type.maxStack = Int("maxStack", type.maxStack);
        if (type.maxStack < 0)
            Fail("maxStack", "must not be negative");
        type.isAutoRefil = Bool("autoRefill", type.isAutoRefil);
        // Blocks are listed unless they say otherwise; air, id 0, is the exception.
        type.isListingInShop = Bool("listed", id != 0);
        type.refilPrice = Int("price", 0);
        if (type.refilPrice < 0)
            Fail("price", "must not be negative");
        type.refillCurrency = ReadCurrency();
        type.isDevOnly = Bool("devOnly", false);
        type.functionName = String("function", "");
        type.initFunctionName = String("initFunction", "");
        type.visualName = String("visual", "");
        if (!type.initFunctionName.empty() && type.functionName.empty())
            Fail("initFunction", "a data binding needs a function too");
        if (const Json* settings = Field("settings")) {
            if (!settings->is_object())
                Fail("settings", "must be an object");
            // Settings are grouped by behaviour, and each group needs the matching field.
            // "settings": {"visual": {}} without a "visual" name is refused, since no behaviour
            // would receive it.
            for (const auto& [key, value] : settings->items()) {
                const bool named = (key == "function" && !type.functionName.empty()) ||
                                   (key == "initFunction" && !type.initFunctionName.empty()) ||
                                   (key == "visual" && !type.visualName.empty());
                if (!named)
                    Fail("settings." + key, "settings for a behaviour the block does not name");
                if (!value.is_object())
                    Fail("settings." + key, "must be an object");
            }
            // Stored as JSON text, with the group names still in it. Only the outer structure has
            // been checked here, not the values inside a group.
            type.behaviourSettings = settings->dump();
        }
        type.breakSound = String("breakSound", "");
        type.placeSound = String("placeSound", "");
        type.blockHeight = Float("height", 1.0f);
        type.blockGroup = ReadGroup();

        // An entry may write "shape": "" to drop the mesh its kind would give it.
        const std::string shape = String("shape", kind.shape);
        if (!shape.empty()) {
            type.meshData = BlockShapes::Get(shape);
            if (!type.meshData)
                Fail("shape", "unknown shape '" + shape + "'");
            type.facingMap = BlockShapes::Connectors(shape);
        }
        // A shape with connectors is a fence by default and can opt out with false. Asking for a
        // fence on a shape without connectors is an error, as there would be no facing map to join
        // it by.
        type.isFence = Bool("fence", type.facingMap != nullptr);
        if (type.isFence && !type.facingMap)
            Fail("fence", "shape '" + shape + "' has no connectors");

        // Names are looked up in the atlas picked by `isTransparent`, so this must come after that
        // flag has its final value. A type with a mesh needs textures; one without, such as plain
        // air, may leave them out.
        if (entry.contains("textures")) {
            const auto faces = ReadFaces("textures", type.isTransparent);
            std::copy(faces.begin(), faces.end(), type.faceTextures.begin());
        } else if (type.meshData) {
            Fail("textures", "missing");
        }
        if (entry.contains("belowSnow")) {
            const auto faces = ReadFaces("belowSnow", type.isTransparent);
            type.belowSnowTextures.assign(faces.begin(), faces.end());
        }
        if (entry.contains("hitboxes"))
            type.overrideHitboxInfo = ReadBoxes("hitboxes");
        if (entry.contains("highlight"))
            type.highlightHitbox = ReadBox("highlight", entry["highlight"]);
        // The icon cell comes from the tile index by block id. An id without one keeps the type's
        // default.
        if (const auto icon = tiles.icons.find(id); icon != tiles.icons.end())
            type.icon = icon->second;
        return type;
    }

    // Builds the full path for the message: field "price" of "blocks[3]" is reported as
    // "blocks[3].price", and an empty field reports the entry itself. Being noreturn, it lets the
    // readers below end in it without a return value.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const
    {
        throw ContentError(file, field.empty() ? path : path + "." + field, problem);
    }

private:
    const std::string& file;
    std::string path;
    const Json& entry;
    const TileIndex& tiles;

    // The pointer leads into the entry and is not a copy. A key written with null still counts as
    // present, so "light": null fails the type check instead of taking the fallback.
    const Json* Field(const char* key) const
    {
        const auto it = entry.find(key);
        return it == entry.end() ? nullptr : &*it;
    }

    // A number with a decimal point is refused, even 2.0.
    int Int(const char* key, int fallback) const
    {
        const Json* value = Field(key);
        if (!value)
            return fallback;
        if (!value->is_number_integer())
            Fail(key, "must be a whole number");
        // Read as 64 bits first, so that 3000000000 is reported as out of range instead of
        // wrapping to a negative int.
        const auto wide = value->get<int64_t>();
        if (wide < INT32_MIN || wide > INT32_MAX)
            Fail(key, "out of range");
        return static_cast<int>(wide);
    }

    // Whole numbers are accepted as well, so "height": 1 is fine.
    float Float(const char* key, float fallback) const
    {
        const Json* value = Field(key);
        if (!value)
            return fallback;
        if (!value->is_number())
            Fail(key, "must be a number");
        return value->get<float>();
    }

    // Does not convert: 0, 1 and "true" are errors.
    bool Bool(const char* key, bool fallback) const
    {
        const Json* value = Field(key);
        if (!value)
            return fallback;
        if (!value->is_boolean())
            Fail(key, "must be true or false");
        return value->get<bool>();
    }

    // Callers that pass an empty fallback cannot tell an absent field from an empty text; both
    // mean not set.
    std::string String(const char* key, const std::string& fallback) const
    {
        const Json* value = Field(key);
        if (!value)
            return fallback;
        if (!value->is_string())
            Fail(key, "must be text");
        return value->get<std::string>();
    }

    // There is no default kind, because the other defaults hang on it. The reference points into
    // the static table and stays valid after the reader is gone.
    const Kind& ReadKind() const
    {
        const std::string name = String("kind", "");
        for (const Kind& kind : KINDS) {
            if (name == kind.name)
                return kind;
        }
        Fail("kind", name.empty() ? "missing" : "unknown kind '" + name + "'");
    }

    // An absent field means Coin, but an unknown or empty name is an error.
    Currency ReadCurrency() const
    {
        const std::string name = String("currency", "Coin");
        for (const auto& [text, currency] : CURRENCIES) {
            if (name == text)
                return currency;
        }
        Fail("currency", "unknown currency '" + name + "'");
    }

    // Called only when the field is present; an absent one has to keep the material of the kind,
    // which this method does not know.
    MaterialType ReadMaterial() const
    {
        const std::string name = String("material", "");
        for (const auto& [text, material] : MATERIALS) {
            if (name == text)
                return material;
        }
        Fail("material", "unknown material '" + name + "'");
    }

    // Takes one name or a list: "Light" gives that group, ["Light", "Logic"] gives both joined,
    // and an empty list gives None like an absent field.
    BlockGroup ReadGroup() const
    {
        const Json* value = Field("group");
        if (!value)
            return BlockGroup::None;
        std::vector<std::string> names;
        if (value->is_string()) {
            names.push_back(value->get<std::string>());
        } else if (value->is_array()) {
            for (const auto& item : *value) {
                if (!item.is_string())
                    Fail("group", "must be a group name or a list of them");
                names.push_back(item.get<std::string>());
            }
        } else {
            Fail("group", "must be a group name or a list of them");
        }
        BlockGroup groups = BlockGroup::None;
        for (const auto& name : names) {
            const auto it = std::find_if(std::begin(GROUPS), std::end(GROUPS),
                                         [&](const auto& group) { return name == group.first; });
            if (it == std::end(GROUPS))
                Fail("group", "unknown group '" + name + "'");
            groups = groups | it->second;
        }
        return groups;
    }

    // `field` serves only the error message. The same name may exist in one atlas and not in the
    // other, so the message says which one was searched.
    int TileOf(const std::string& field, const Json& value, bool transparentAtlas) const
    {
        if (!value.is_string())
            Fail(field, "must be a texture name");
        const std::string name = value.get<std::string>();
        const auto tile = tiles.Tile(name, transparentAtlas);
        if (!tile)
            Fail(field, fmt::format("no texture '{}' in the {} atlas", name,
                                    transparentAtlas ? "transparent" : "opaque"));
        return *tile;
    }

    /// A texture for all faces, or {"all"|"side"|"top"|"bottom"|"front"|"back"|"left"|
    /// "right": name}: later, narrower keys win over "all" and "side".
    std::array<int, 6> ReadFaces(const char* key, bool transparentAtlas) const
    {
        // The key must exist, since indexing a const JSON object with a missing key is undefined.
        // `Read` tests `contains` before calling.
        const Json& value = entry[key];
        std::array<int, 6> faces{};
        if (value.is_string()) {
            faces.fill(TileOf(key, value, transparentAtlas));
            return faces;
        }
        if (!value.is_object())
            Fail(key, "must be a texture name or an object of faces");
        // Records which slots were given a texture, because a 0 in `faces` could be a tile as well
        // as an unset slot.
        std::array<bool, 6> set{};
        // Writes one face name's tile into its slots and does nothing when the name is absent.
        // Later calls overwrite earlier ones, which is what lets narrower names win.
        auto assign = [&](const char* face, auto&& slots) {
            const auto it = value.find(face);
            if (it == value.end())
                return;
            const int tile = TileOf(std::string(key) + "." + face, *it, transparentAtlas);
            for (int slot : slots) {
                faces[slot] = tile;
                set[slot] = true;
            }
        };
        // `assign` looks up only the names it is given, so a misspelt face would go unnoticed
        // without this pass.
        for (const auto& [name, _] : value.items()) {
            const bool known = name == "all" || name == "side" ||
                               std::any_of(std::begin(FACE_NAMES), std::end(FACE_NAMES),
                                           [&](const auto& f) { return name == f.first; });
            if (!known)
                Fail(std::string(key) + "." + name, "unknown face");
        }
        // Runs from broad to narrow. With {"all": "stone", "top": "grass"} the first call fills
        // slots 0 to 5 with stone, and the loop below then replaces slot 4 with grass.
        assign("all", std::array{0, 1, 2, 3, 4, 5});
        assign("side", std::array{0, 1, 2, 3});
        for (const auto& [face, slot] : FACE_NAMES)
            assign(face, std::array{slot});
        for (int slot = 0; slot < 6; ++slot) {
            // {"side": "a", "top": "b"} leaves slot 5 unset and fails for the bottom face. The
            // message uses the slot as an index into `FACE_NAMES`, so that table must stay in slot
            // order.
            if (!set[slot])
                Fail(key, fmt::format("no texture for the {} face", FACE_NAMES[slot].first));
        }
        return faces;
    }

    glm::vec3 Vec3(const std::string& field, const Json& value) const
    {
        // The size is tested before the elements are read. Fractions are allowed, so 0.5 is half a
        // sixteenth.
        if (!value.is_array() || value.size() != 3 ||
            !std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_number(); }))
            Fail(field, "must be three numbers");
        return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    }

    /// A box as {"from": [x, y, z], "to": [x, y, z]} in sixteenths of the cell.
    HitboxInfo ReadBox(const std::string& field, const Json& value) const
    {
        if (!value.is_object() || !value.contains("from") || !value.contains("to"))
            Fail(field, "must be {\"from\": [x, y, z], \"to\": [x, y, z]}");
        // Converts sixteenths to cell units, so 16 becomes 1.0.
        const glm::vec3 from = Vec3(field + ".from", value["from"]) / 16.0f;
        const glm::vec3 to = Vec3(field + ".to", value["to"]) / 16.0f;
        // Equal coordinates pass, so a box may be flat along an axis.
        if (glm::any(glm::greaterThan(from, to)))
            Fail(field, "'from' must not exceed 'to'");
        const glm::vec3 half = (to - from) * 0.5f;
        // Stores the centre, the half size and whether the box is exactly the whole cell. From [0,
        // 0, 0] to [16, 8, 16] gives centre and half size (0.5, 0.25, 0.5) and false. Exact
        // comparison works here because 0/16 and 16/16 have no rounding error.
        return {from + half, half, from == glm::vec3(0.0f) && to == glm::vec3(1.0f)};
    }

    // Keeps the order of the list, which matters because baking takes a type's first two boxes.
    // Errors name the box by its index, as in "hitboxes[1].from". As in `ReadFaces`, the key must
    // exist.
    std::vector<HitboxInfo> ReadBoxes(const char* key) const
    {
        const Json& value = entry[key];
        if (!value.is_array())
            Fail(key, "must be a list of boxes");
        std::vector<HitboxInfo> boxes;
        boxes.reserve(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            boxes.push_back(ReadBox(fmt::format("{}[{}]", key, i), value[i]));
        return boxes;
    }
};

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentError(path, "(file)", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs once all files are read, because the roles may be spread over them. The file name merely
// labels the message, as a missing role belongs to no single file.
void CheckRoles(const BlockPallete& palette, const std::string& file)
{
    for (const auto& [name, slot] : ROLES) {
        if (!(palette.*slot))
            throw ContentError(file, "role", fmt::format("no block has the role '{}'", name));
    }
    const BlockType* air = palette.GetUnsafeBlock(0);
    if (!air)
        throw ContentError(file, "blocks", "id 0 (air) is missing");
    // Tests the Solid bit, so any material whose bits include it is refused for entry 0.
    if ((MaterialBits(air->materialType) & MaterialBits(MaterialType::Solid)) != 0)
        throw ContentError(file, "blocks[id 0].material", "air must not be Solid");
}

} // namespace

BlockPallete BlockPalleteLoader::Load(const std::vector<File>& files, const TileIndex& tiles)
{
    BlockPallete palette;
    palette.opaqueAtlasSizeInBlocks = tiles.opaque.sizeInBlocks;
    palette.transparentAtlasSizeInBlocks = tiles.transparent.sizeInBlocks;
    // The three maps remember where each id, name and role was first used, so a clash can name the
    // other entry.
    std::map<int, std::string> idOwners;
    std::map<std::string, std::string, std::less<>> nameOwners;
    std::map<std::string, std::string, std::less<>> roleOwners;
    for (const File& file : files) {
        // With exceptions turned off, bad JSON comes back as a discarded value and can be reported
        // as a `ContentError` like the other problems.
        const auto root = Json::parse(file.text, nullptr, false);
        if (root.is_discarded())
            throw ContentError(file.name, "(file)", "not valid JSON");
        if (!root.is_object() || !root.contains("blocks") || !root["blocks"].is_array())
            throw ContentError(file.name, "blocks", "must be a list of blocks");
        const Json& blocks = root["blocks"];
        for (size_t i = 0; i < blocks.size(); ++i) {
            // The reader stays alive after `Read`, so that the checks below can report through its
            // `Fail` with the same path.
            EntryReader reader(file.name, fmt::format("blocks[{}]", i), blocks[i], tiles);
            std::string role;
            BlockType type = reader.Read(role);
            const std::string where = fmt::format("{} blocks[{}]", file.name, i);
            // Must come before `Put`, which would replace the earlier entry and destroy a type
            // that a role pointer may already refer to. A second block with id 5 fails with a text
            // such as "5 is taken by a.json blocks[2]".
            if (const auto owner = idOwners.find(type.blockId); owner != idOwners.end())
                reader.Fail("id", fmt::format("{} is taken by {}", type.blockId, owner->second));
            if (const auto owner = nameOwners.find(type.blockName); owner != nameOwners.end())
                reader.Fail("name",
                            fmt::format("'{}' is taken by {}", type.blockName, owner->second));
            idOwners[type.blockId] = where;
            nameOwners[type.blockName] = where;
            // `type` is moved from here, so its id and name are recorded above. `placed` is the
            // stored entry.
            const BlockType& placed = palette.Put(std::move(type));
            if (role.empty())
                continue;
            const auto slot = std::find_if(std::begin(ROLES), std::end(ROLES),
                                           [&](const auto& r) { return role == r.first; });
            if (slot == std::end(ROLES))
                reader.Fail("role", "unknown role '" + role + "'");
            if (const auto owner = roleOwners.find(role); owner != roleOwners.end())
                reader.Fail("role", fmt::format("'{}' is taken by {}", role, owner->second));
            roleOwners[role] = where;
            // The address holds while later entries grow the palette and when the palette is moved
            // out to the caller, because each type has its own allocation.
            palette.*(slot->second) = &placed;
        }
    }
    // An empty list of files fails here too, at the first role, and needs a name for the message.
    CheckRoles(palette, files.empty() ? std::string("(no block files)") : files.front().name);
    // Comes last because the tables are copies: a type added or changed afterwards would not show
    // in them.
    palette.BakeBlockAttibute();
    return palette;
}

std::vector<BlockPalleteLoader::File> BlockPalleteLoader::ReadFolder(const std::string& blockFolder)
{
    std::vector<std::string> paths;
    std::error_code error;
    // Looks at the folder itself and not its subfolders. If it cannot be opened, the loop has
    // nothing to visit and the error is thrown below.
    for (const auto& item : std::filesystem::directory_iterator(blockFolder, error)) {
        if (item.path().extension() == ".json")
            paths.push_back(item.path().string());
    }
    if (error)
        throw ContentError(blockFolder, "(folder)", "cannot be listed");
    // Directory order is unspecified. Sorting makes files load in the same order on each machine,
    // and so the same entry of a clashing pair is reported.
    std::sort(paths.begin(), paths.end());
    std::vector<File> files;
    files.reserve(paths.size());
    for (const auto& path : paths)
        files.push_back({std::filesystem::path(path).filename().string(), ReadWholeFile(path)});
    return files;
}

BlockPallete BlockPalleteLoader::LoadFolder(const std::string& blockFolder,
                                            const std::string& tileIndexPath)
{
    // The index is read first because entries turn texture names into tiles while they are parsed,
    // so a bad index is reported before a bad block file.
    const TileIndex tiles = TileIndex::Parse(tileIndexPath, ReadWholeFile(tileIndexPath));
    return Load(ReadFolder(blockFolder), tiles);
}

// Just joins the path; a missing folder shows up in `ReadFolder`.
std::string BlockPalleteLoader::DefaultBlockFolder(const std::string& assetDir)
{
    return assetDir + "/blocks/types";
}

// Relative to the baked content, unlike the block folder, which lies under the assets.
std::string BlockPalleteLoader::DefaultTileIndex(const std::string& bakedDir)
{
    return bakedDir + "/textures/blocks.json";
}

} // namespace palomir
