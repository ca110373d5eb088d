#include "metagame/costume/CostumeCatalogueLoader.h"

#include "metagame/costume/CostumePartDefine.h"
#include "platform/Files.h"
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

class Reader {
public:
    explicit Reader(std::string file) : file(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const
    {
        throw std::runtime_error(fmt::format("{}: {}: {}", file, field, what));
    }
    const Json& Member(const Json& object, const std::string& field, const char* key) const
    {
        if (!object.is_object() || !object.contains(key)) {
            Fail(field, fmt::format("\"{}\" is missing", key));
        }
        return object[key];
    }
    std::string Text(const Json& object, const std::string& field, const char* key) const
    {
        const Json& value = Member(object, field, key);
        if (!value.is_string() || value.get<std::string>().empty()) {
            Fail(field + "." + key, "must be a text");
        }
        return value.get<std::string>();
    }
    int Integer(const Json& object, const std::string& field, const char* key) const
    {
        const Json& value = Member(object, field, key);
        if (!value.is_number_integer()) {
            Fail(field + "." + key, "must be a whole number");
        }
        return value.get<int>();
    }
    glm::vec3 Vector(const Json& value, const std::string& field) const
    {
        if (!value.is_array() || value.size() != 3) {
            Fail(field, "must be three numbers");
        }
        glm::vec3 v;
        for (int i = 0; i < 3; ++i) {
            if (!value[i].is_number()) {
                Fail(field, "must be three numbers");
            }
            v[i] = value[i].get<float>();
        }
        return v;
    }
    glm::vec4 Colour(const Json& value, const std::string& field) const
    {
        const std::string text = value.is_string() ? value.get<std::string>() : "";
        if (text.size() != HEX_RGB_DIGITS + 1 || text[0] != '#') {
            Fail(field, "must be a colour such as \"#A0522D\"");
        }
        unsigned rgb = 0;
        try {
            size_t used = 0;
            rgb = static_cast<unsigned>(std::stoul(text.substr(1), &used, 16));
            if (used != HEX_RGB_DIGITS) {
                Fail(field, "must be a colour such as \"#A0522D\"");
            }
        } catch (const std::logic_error&) {
            Fail(field, "must be a colour such as \"#A0522D\"");
        }
        constexpr float MAX = 255.0f;
        return {static_cast<float>((rgb >> 16) & 0xFF) / MAX,
                static_cast<float>((rgb >> 8) & 0xFF) / MAX, static_cast<float>(rgb & 0xFF) / MAX,
                1.0f};
    }

private:
    std::string file;
};

const std::map<std::string, CostumeType>& Slots()
{
    static const std::map<std::string, CostumeType> slots{
        {"Face", CostumeType::Face},   {"Head", CostumeType::Head},   {"Shirt", CostumeType::Shirt},
        {"Pants", CostumeType::Pants}, {"Shoes", CostumeType::Shoes}, {"Hand", CostumeType::Hand},
        {"Eyes", CostumeType::Eyes},   {"Back", CostumeType::Back}};
    return slots;
}

const std::map<std::string, Currency>& Prices()
{
    static const std::map<std::string, Currency> prices{
        {"Coin", Currency::Coin}, {"Gem", Currency::Gem}, {"Ads", Currency::Ads}};
    return prices;
}

/// Boxes in model units around the bone's pivot; one part whose pivot is the bone's.
BoxModelData PieceModel(const Reader& reader, const Json& boxes, const std::string& field)
{
    if (!boxes.is_array() || boxes.empty()) {
        reader.Fail(field, "must list at least one box");
    }
    ModelPart part;
    part.name = "Piece";
    for (size_t b = 0; b < boxes.size(); ++b) {
        const std::string at = fmt::format("{}[{}]", field, b);
        ModelBox box;
        box.origin = reader.Vector(reader.Member(boxes[b], at, "at"), at + ".at");
        box.size = reader.Vector(reader.Member(boxes[b], at, "size"), at + ".size");
        box.color = reader.Colour(reader.Member(boxes[b], at, "colour"), at + ".colour");
        if (boxes[b].contains("inflate")) {
            if (!boxes[b]["inflate"].is_number()) {
                reader.Fail(at + ".inflate", "must be a number");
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

std::shared_ptr<Texture> FacePicture(const Reader& reader, const Json& rows,
                                     const std::map<char, glm::u8vec4>& palette,
                                     const std::string& field)
{
    if (!rows.is_array() || rows.size() != FACE_PIXELS) {
        reader.Fail(field, fmt::format("must be {} rows", FACE_PIXELS));
    }
    Image face(FACE_PIXELS, FACE_PIXELS);
    for (int r = 0; r < FACE_PIXELS; ++r) {
        const std::string row = rows[r].is_string() ? rows[r].get<std::string>() : "";
        if (row.size() != FACE_PIXELS) {
            reader.Fail(fmt::format("{}[{}]", field, r),
                        fmt::format("must be {} characters", FACE_PIXELS));
        }
        for (int x = 0; x < FACE_PIXELS; ++x) {
            const auto colour = palette.find(row[static_cast<size_t>(x)]);
            if (colour == palette.end()) {
                reader.Fail(fmt::format("{}[{}]", field, r),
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
    return Texture::Create(face, {TextureFilter::Nearest});
}

std::map<char, glm::u8vec4> Palette(const Reader& reader, const Json& document)
{
    std::map<char, glm::u8vec4> palette;
    const Json& entries = reader.Member(document, "palette", "palette");
    if (!entries.is_object()) {
        reader.Fail("palette", "must map characters to colours");
    }
    for (const auto& [key, value] : entries.items()) {
        if (key.size() != 1) {
            reader.Fail("palette." + key, "must be one character");
        }
        const glm::vec4 c = reader.Colour(value, "palette." + key);
        constexpr float MAX = 255.0f;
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
    const std::optional<std::string> text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(fmt::format("{}: cannot be read", path));
    }
    return Parse(*text, path);
}

std::shared_ptr<CostumePartDefine> CostumeCatalogueLoader::Parse(const std::string& text,
                                                                 const std::string& name)
{
    const Reader reader(name);
    Json document;
    std::string error;
    if (!JsonText::Parse(text, document, &error)) {
        reader.Fail("the document", error);
    }
    const std::map<char, glm::u8vec4> palette = Palette(reader, document);
    const Json& parts = reader.Member(document, "parts", "parts");
    if (!parts.is_array()) {
        reader.Fail("parts", "must be a list");
    }
    auto catalogue = std::make_shared<CostumePartDefine>();
    std::set<std::string> ids;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string field = fmt::format("parts[{}]", i);
        const Json& entry = parts[i];
        const std::string id = reader.Text(entry, field, "id");
        if (!ids.insert(id).second) {
            reader.Fail(field + ".id", fmt::format("\"{}\" is used twice", id));
        }
        const std::string slotName = reader.Text(entry, field, "slot");
        const auto slot = Slots().find(slotName);
        if (slot == Slots().end()) {
            reader.Fail(field + ".slot", fmt::format("\"{}\" is not a slot", slotName));
        }
        std::unique_ptr<CostumePartData> part;
        if (slot->second == CostumeType::Face) {
            auto face = std::make_unique<CostumeFaceData>();
            face->face =
                FacePicture(reader, reader.Member(entry, field, "face"), palette, field + ".face");
            part = std::move(face);
        } else {
            auto body = std::make_unique<CostumeBodyPartData>();
            const Json& pieces = reader.Member(entry, field, "pieces");
            if (!pieces.is_array() || pieces.empty()) {
                reader.Fail(field + ".pieces", "must list at least one piece");
            }
            for (size_t p = 0; p < pieces.size(); ++p) {
                const std::string at = fmt::format("{}.pieces[{}]", field, p);
                CostumeBodyPartData::Piece piece;
                piece.bone = reader.Text(pieces[p], at, "bone");
                piece.model =
                    PieceModel(reader, reader.Member(pieces[p], at, "boxes"), at + ".boxes");
                body->attachmentList.push_back(std::move(piece));
            }
            part = std::move(body);
        }
        part->costumeId = id;
        part->displayName = reader.Text(entry, field, "name");
        part->type = slot->second;
        part->costAmount = reader.Integer(entry, field, "amount");
        if (entry.contains("cost")) {
            const std::string cost = reader.Text(entry, field, "cost");
            const auto price = Prices().find(cost);
            if (price == Prices().end()) {
                reader.Fail(field + ".cost", fmt::format("\"{}\" is not a price currency", cost));
            }
            part->costType = price->second;
        }
        catalogue->Add(std::move(part));
    }
    return catalogue;
}

} // namespace palomir
