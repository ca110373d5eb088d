/*
 * Turns one JSON settings object into typed values, with a fallback for an absent field and a
 * ContentError for a malformed one. The typed readers go through Find, which also notes the
 * requested key. CheckAllRead compares the object's keys with those notes, so it has to run after
 * the behaviour has made its reads. Errors leave through Fail, which does not return, so a reader
 * carries on after a check knowing that it passed. The JSON is held by pointer and the palette by
 * reference, and both must outlive the reader.
 */
#include "blocklogic/function/BehaviourSettings.h"

#include "voxel/palette/BlockPallete.h"
#include "voxel/palette/ContentError.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include <array>

namespace palomir {

namespace {

// Names are matched exactly, including case. The length is part of the type, so a fifth entry
// needs the 4 raised too.
constexpr std::array<std::pair<std::string_view, SignalType>, 4> SIGNAL_NAMES{{
    {"ManualInteract", SignalType::ManualInteract},
    {"NegativeSignal", SignalType::NegativeSignal},
    {"PositiveSignal", SignalType::PositiveSignal},
    {"AllBasicSignals", SignalType::AllBasicSignals},
}};

} // namespace

BehaviourSettings::BehaviourSettings(const BlockPallete& palette, std::string blockName,
                                     std::string section, const Json* values)
    : palette(palette), blockName(std::move(blockName)), section(std::move(section)), values(values)
{
    // A null pointer is accepted and means no settings. A present value of another kind, such as a
    // list, is refused here because the later lookups go by key.
    if (values && !values->is_object()) {
        Fail("", "must be an object");
    }
}

// Returns a pointer into the caller's JSON, or null when there are no settings or no such field. A
// field written as JSON null is found, so it fails the reader's kind check instead of taking the
// fallback.
const Json* BehaviourSettings::Find(std::string_view key)
{
    if (!values) {
        return nullptr;
    }
    read.emplace(key);
    const auto it = values->find(key);
    return it == values->end() ? nullptr : &*it;
}

bool BehaviourSettings::Bool(std::string_view key, bool fallback)
{
    const Json* v = Find(key);
    if (!v) {
        return fallback;
    }
    if (!v->is_boolean()) {
        Fail(key, "must be true or false");
    }
    return v->get<bool>();
}

int BehaviourSettings::Int(std::string_view key, int fallback, int min, int max)
{
    const Json* v = Find(key);
    if (!v) {
        return fallback;
    }
    // A number written with a fraction part is stored as floating point, so 3.0 is refused and 3
    // is accepted.
    if (!v->is_number_integer()) {
        Fail(key, "must be a whole number");
    }
    // Compared as 64 bits before narrowing, so 4294967297 is refused by the range instead of
    // wrapping to 1. Both bounds are inclusive, and the fallback above is not held to them.
    const auto wide = v->get<int64_t>();
    if (wide < min || wide > max) {
        Fail(key, fmt::format("must be {} to {}", min, max));
    }
    return static_cast<int>(wide);
}

float BehaviourSettings::Float(std::string_view key, float fallback)
{
    const Json* v = Find(key);
    if (!v) {
        return fallback;
    }
    // Whole numbers pass this test as well, so 2 and 2.0 give the same result.
    if (!v->is_number()) {
        Fail(key, "must be a number");
    }
    return v->get<float>();
}

glm::vec3 BehaviourSettings::Vec3(std::string_view key, glm::vec3 fallback)
{
    const Json* v = Find(key);
    if (!v) {
        return fallback;
    }
    // The length is checked before indexing, because reading past the end of a const JSON array is
    // undefined.
    if (!v->is_array() || v->size() != 3) {
        Fail(key, "must be [x, y, z]");
    }
    glm::vec3 out{0.0f};
    for (int i = 0; i < 3; ++i) {
        if (!(*v)[static_cast<size_t>(i)].is_number()) {
            Fail(key, "must be [x, y, z]");
        }
        out[i] = (*v)[static_cast<size_t>(i)].get<float>();
    }
    return out;
}

std::string BehaviourSettings::Text(std::string_view key, std::string fallback)
{
    const Json* v = Find(key);
    if (!v) {
        return fallback;
    }
    if (!v->is_string()) {
        Fail(key, "must be a text");
    }
    return v->get<std::string>();
}

// The result is a position in `names`, so the order of the caller's list carries the meaning: with
// {"Low", "High"}, the text "High" gives 1. A value that is not a string ends in the same error as
// an unknown name.
int BehaviourSettings::Choice(std::string_view key, std::span<const std::string_view> names,
                              int fallback)
{
    const Json* v = Find(key);
    if (!v) {
        return fallback;
    }
    if (v->is_string()) {
        const auto& text = v->get_ref<const std::string&>();
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == text) {
                return static_cast<int>(i);
            }
        }
    }
    Fail(key, fmt::format("must be one of {}", fmt::join(names, ", ")));
}

SignalType BehaviourSettings::Signal(std::string_view key, SignalType fallback)
{
    const Json* v = Find(key);
    if (!v) {
        return fallback;
    }
    // Maps one name to its kind. Both a non-string and an unknown name drop through to Fail.
    const auto one = [&](const Json& name) {
        if (name.is_string()) {
            for (const auto& [text, type] : SIGNAL_NAMES) {
                if (text == name.get_ref<const std::string&>()) {
                    return type;
                }
            }
        }
        Fail(key, "must name signal kinds: ManualInteract, NegativeSignal, PositiveSignal or "
                  "AllBasicSignals");
    };
    if (!v->is_array()) {
        return one(*v);
    }
    // The kinds are merged with |, starting from None. An empty list therefore gives None, not the
    // fallback.
    SignalType all = SignalType::None;
    for (const Json& name : *v) {
        all = all | one(name);
    }
    return all;
}

uint16_t BehaviourSettings::CheckedId(std::string_view key, const Json& value) const
{
    if (!value.is_number_integer()) {
        Fail(key, "must be a block id");
    }
    const auto id = value.get<int64_t>();
    // The range is tested first, so the palette lookup and the 16-bit cast below see an id from 1
    // to MAX_BLOCK_ID. Zero is refused even if the palette has a block there.
    if (id <= 0 || id > BlockPallete::MAX_BLOCK_ID ||
        !palette.GetUnsafeBlock(static_cast<int>(id))) {
        Fail(key, fmt::format("names block {}, which the palette does not have", id));
    }
    return static_cast<uint16_t>(id);
}

uint16_t BehaviourSettings::BlockId(std::string_view key)
{
    const Json* v = Find(key);
    if (!v) {
        Fail(key, "missing");
    }
    return CheckedId(key, *v);
}

// The caller must already have checked that `value` is an array of three or more elements. A
// fourth one is ignored, which lets OffsetBlocks pass its whole entry.
glm::ivec3 BehaviourSettings::Cell(std::string_view key, const Json& value) const
{
    glm::ivec3 out{0};
    for (int i = 0; i < 3; ++i) {
        if (!value[static_cast<size_t>(i)].is_number_integer()) {
            Fail(key, "offsets must be whole numbers");
        }
        out[i] = value[static_cast<size_t>(i)].get<int>();
    }
    return out;
}

std::vector<glm::ivec3> BehaviourSettings::Offsets(std::string_view key, size_t minCount)
{
    const Json* v = Find(key);
    std::vector<glm::ivec3> out;
    if (v && !v->is_array()) {
        Fail(key, "must be a list of [x, y, z]");
    }
    if (v) {
        for (const Json& entry : *v) {
            if (!entry.is_array() || entry.size() != 3) {
                Fail(key, "must be a list of [x, y, z]");
            }
            out.push_back(Cell(key, entry));
        }
    }
    // An absent list counts as an empty one: it passes when `minCount` is 0 and fails otherwise.
    if (out.size() < minCount) {
        Fail(key, fmt::format("needs at least {} offset(s)", minCount));
    }
    return out;
}

std::vector<std::pair<glm::ivec3, uint16_t>> BehaviourSettings::OffsetBlocks(std::string_view key)
{
    const Json* v = Find(key);
    std::vector<std::pair<glm::ivec3, uint16_t>> out;
    if (!v) {
        return out;
    }
    if (!v->is_array()) {
        Fail(key, "must be a list of [x, y, z, block id]");
    }
    for (const Json& entry : *v) {
        if (!entry.is_array() || entry.size() != 4) {
            Fail(key, "must be a list of [x, y, z, block id]");
        }
        // [0, 1, 0, 5] becomes the offset (0, 1, 0) with block 5. Order and duplicates are kept.
        out.emplace_back(Cell(key, entry), CheckedId(key, entry[3]));
    }
    return out;
}

void BehaviourSettings::CheckAllRead() const
{
    if (!values) {
        return;
    }
    for (const auto& [key, value] : values->items()) {
        if (!read.contains(key)) {
            Fail(key, "not a setting of this behaviour");
        }
    }
}

void BehaviourSettings::Fail(std::string_view key, std::string_view problem) const
{
    // The section "function" with the key "speed" gives "settings.function.speed". An empty key
    // names the section itself, "settings.function".
    std::string field = "settings." + section;
    if (!key.empty()) {
        field += ".";
        field += key;
    }
    throw ContentError(blockName, field, std::string(problem));
}

} // namespace palomir
