/*
 * Reads the costume catalogue from JSON into part objects. LoadFile and Parse differ in where the
 * text comes from and meet in Read, which takes the palette first, since faces are painted from
 * it, and then walks the parts in order. The helpers check a value's shape before using it and
 * pass along the path of the field, so that a message points to the exact place. Code after a call
 * to Fail relies on that call not returning, so the catalogue is returned only once every entry
 * has passed.
 */
#include "metagame/costume/CostumeCatalogueLoader.h"

#include "metagame/costume/CostumePartDefine.h"
#include "metagame/products/CatalogueFile.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Render.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <stdexcept>

namespace palomir {

namespace {

/// A face is a square picture this many pixels a side.
constexpr int FACE_PIXELS = 8;
constexpr int HEX_RGB_DIGITS = 6;

constexpr const char* COLOUR_EXAMPLE = "is not a colour such as \"#A0522D\"";

glm::vec3 Vector(const CatalogueFile& file, const Json& value, const std::string& field)
{
    // The length is checked before the loop indexes. Whole numbers pass as well as fractions, so
    // [0, 4, 0.5] is accepted.
    if (!value.is_array() || value.size() != 3) {
        file.Fail(field, "is not three numbers");
    }
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
        if (!value[i].is_number()) {
            file.Fail(field, "is not three numbers");
        }
        v[i] = value[i].get<float>();
    }
    return v;
}

glm::vec4 Colour(const CatalogueFile& file, const Json& value, const std::string& field)
{
    // Anything but a string becomes empty text, which the length test below turns down with the
    // same message.
    const std::string text = value.is_string() ? value.get<std::string>() : "";
    if (text.size() != HEX_RGB_DIGITS + 1 || text[0] != '#') {
        file.Fail(field, COLOUR_EXAMPLE);
    }
    unsigned rgb = 0;
    try {
        size_t used = 0;
        rgb = static_cast<unsigned>(std::stoul(text.substr(1), &used, 16));
        // stoul stops at the first character it cannot read: "#12GH56" uses 2 of its 6 digits and
        // is refused.
        if (used != HEX_RGB_DIGITS) {
            file.Fail(field, COLOUR_EXAMPLE);
        }
    } catch (const std::logic_error&) {
        // Covers text that stoul cannot even start on, such as "#GG0000", for which it throws.
        file.Fail(field, COLOUR_EXAMPLE);
    }
    // "#A0522D" splits into 160, 82 and 45, or about 0.63, 0.32 and 0.18. Alpha is fixed at 1, so
    // every colour read here is opaque.
    constexpr float MAX = 255.0f;
    return {static_cast<float>((rgb >> 16) & 0xFF) / MAX,
            static_cast<float>((rgb >> 8) & 0xFF) / MAX, static_cast<float>(rgb & 0xFF) / MAX,
            1.0f};
}

const std::map<std::string, CostumeType>& Slots()
{
    // Built on first use. The lookup goes by exact spelling, so "face" is not found.
    static const std::map<std::string, CostumeType> slots{
        {"Face", CostumeType::Face},   {"Head", CostumeType::Head},   {"Shirt", CostumeType::Shirt},
        {"Pants", CostumeType::Pants}, {"Shoes", CostumeType::Shoes}, {"Hand", CostumeType::Hand},
        {"Eyes", CostumeType::Eyes},   {"Back", CostumeType::Back}};
    return slots;
}

/// Boxes in model units around the bone's pivot; one part whose pivot is the bone's.
BoxModelData PieceModel(const CatalogueFile& file, const Json& boxes, const std::string& field)
{
    if (!boxes.is_array() || boxes.empty()) {
        file.Fail(field, "lists no box");
    }
    ModelPart part;
    part.name = "Piece";
    for (size_t b = 0; b < boxes.size(); ++b) {
        // The path grows with the nesting: the second box of the third part's first piece is
        // "parts[2].pieces[0].boxes[1]".
        const std::string at = fmt::format("{}[{}]", field, b);
        ModelBox box;
        box.origin = Vector(file, file.Member(boxes[b], "at", at), at + ".at");
        box.size = Vector(file, file.Member(boxes[b], "size", at), at + ".size");
        box.color = Colour(file, file.Member(boxes[b], "colour", at), at + ".colour");
        // Optional: without it the box keeps the default of its type.
        if (boxes[b].contains("inflate")) {
            if (!boxes[b]["inflate"].is_number()) {
                file.Fail(at + ".inflate", "is not a number");
            }
            box.inflate = boxes[b]["inflate"].get<float>();
        }
        part.boxes.push_back(box);
    }
    BoxModelData model;
    model.parts.push_back(std::move(part));
    model.skinSize = {1, 1};
    return model;
}

std::shared_ptr<Texture> FacePicture(const CatalogueFile& file, const Json& rows,
                                     const std::map<char, glm::u8vec4>& palette,
                                     const std::string& field)
{
    if (!rows.is_array() || rows.size() != FACE_PIXELS) {
        file.Fail(field, fmt::format("is not {} rows", FACE_PIXELS));
    }
    Image face(FACE_PIXELS, FACE_PIXELS);
    for (int r = 0; r < FACE_PIXELS; ++r) {
        // A row that is not a string counts as empty and fails the length test. The length is in
        // bytes, which matches the one-byte keys of the palette.
        const std::string row = rows[r].is_string() ? rows[r].get<std::string>() : "";
        if (row.size() != FACE_PIXELS) {
            file.Fail(fmt::format("{}[{}]", field, r),
                      fmt::format("is not {} characters", FACE_PIXELS));
        }
        for (int x = 0; x < FACE_PIXELS; ++x) {
            const auto colour = palette.find(row[static_cast<size_t>(x)]);
            if (colour == palette.end()) {
                file.Fail(fmt::format("{}[{}]", field, r),
                          fmt::format("'{}' is not in the palette", row[static_cast<size_t>(x)]));
            }
            // The first row is the top of the face; pictures count rows from the bottom.
            uint8_t* p = face.At(x, FACE_PIXELS - 1 - r);
            p[0] = colour->second.x;
            p[1] = colour->second.y;
            p[2] = colour->second.z;
            p[3] = colour->second.w;
        }
    }
    // Nearest filtering keeps the edges of the 8 by 8 pixels hard when the face is drawn larger.
    return Texture::Create(face, {TextureFilter::Nearest});
}

std::map<char, glm::u8vec4> Palette(const CatalogueFile& file)
{
    std::map<char, glm::u8vec4> palette;
    const Json& entries = file.Member(file.Root(), "palette", "");
    if (!entries.is_object()) {
        file.Fail("palette", "does not map characters to colours");
    }
    for (const auto& [key, value] : entries.items()) {
        // The size counts UTF-8 bytes, so a character such as é, which takes two, is refused.
        if (key.size() != 1) {
            file.Fail("palette." + key, "is not one character");
        }
        const glm::vec4 c = Colour(file, value, "palette." + key);
        constexpr float MAX = 255.0f;
        // Undoes the division in Colour. A channel of 160 may come back just under 160 in floating
        // point, and without rounding the conversion would cut it to 159.
        palette[key[0]] = glm::u8vec4(glm::round(c * MAX));
    }
    return palette;
}

} // namespace

std::string CostumeCatalogueLoader::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + "/costumes/costumes.json";
}

std::shared_ptr<CostumePartDefine> CostumeCatalogueLoader::LoadFile(const std::string& path)
{
    return Read(CatalogueFile::Load(path));
}

std::shared_ptr<CostumePartDefine> CostumeCatalogueLoader::Parse(const std::string& text,
                                                                 const std::string& name)
{
    return Read(CatalogueFile(text, name));
}

std::shared_ptr<CostumePartDefine> CostumeCatalogueLoader::Read(const CatalogueFile& file)
{
    const std::map<char, glm::u8vec4> palette = Palette(file);
    const Json& parts = file.List("parts");
    auto catalogue = std::make_shared<CostumePartDefine>();
    std::set<std::string> ids;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string field = fmt::format("parts[{}]", i);
        const Json& entry = parts[i];
        const std::string id = file.Text(entry, "id", field);
        // The insertion reports whether the id was new, so checking and recording it are one step.
        if (!ids.insert(id).second) {
            file.Fail(field + ".id", fmt::format("\"{}\" is used twice", id));
        }
        const std::string slotName = file.Text(entry, "slot", field);
        const auto slot = Slots().find(slotName);
        if (slot == Slots().end()) {
            file.Fail(field + ".slot", fmt::format("\"{}\" is not a slot", slotName));
        }
        std::unique_ptr<CostumePartData> part;
        // A face is one flat picture painted from the palette; any other slot hangs box models on
        // named bones and needs at least one piece.
        if (slot->second == CostumeType::Face) {
            auto face = std::make_unique<CostumeFaceData>();
            face->face =
                FacePicture(file, file.Member(entry, "face", field), palette, field + ".face");
            part = std::move(face);
        } else {
            auto body = std::make_unique<CostumeBodyPartData>();
            const Json& pieces = file.Member(entry, "pieces", field);
            if (!pieces.is_array() || pieces.empty()) {
                file.Fail(field + ".pieces", "lists no piece");
            }
            for (size_t p = 0; p < pieces.size(); ++p) {
                const std::string at = fmt::format("{}.pieces[{}]", field, p);
                CostumeBodyPartData::Piece piece;
                piece.bone = file.Text(pieces[p], "bone", at);
                piece.model = PieceModel(file, file.Member(pieces[p], "boxes", at), at + ".boxes");
                body->attachmentList.push_back(std::move(piece));
            }
            part = std::move(body);
        }
        // The fields common to both kinds are filled after the branch, so a broken face or piece
        // is reported before a bad name or amount.
        part->costumeId = id;
        part->displayName = file.Text(entry, "name", field);
        part->type = slot->second;
        // Read for each part, also for one without a cost.
        part->costAmount = file.Whole(entry, "amount", field);
        // No price currency means the part is only ever given.
        if (entry.contains("cost")) {
            part->costType = file.CurrencyOf(entry, "cost", field,
                                             {Currency::Coin, Currency::Gem, Currency::Ads});
        }
        // Handed over last, once it is filled in; the pointer is empty after the move.
        catalogue->Add(std::move(part));
    }
    return catalogue;
}

} // namespace palomir
