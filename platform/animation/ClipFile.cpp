/*
 * Reads a clip from JSON text or a file and refuses it at the first fault, with a sentence that
 * names the faulty field. Read and ReadFile parse the document, then ReadDocument checks it and
 * fills a new clip through the curve and event readers. The checks report by throwing
 * ClipFieldError from Fail; ReadOrExplain catches it, so a caller gets either a complete clip or
 * null. Field paths such as `curves[0].position[2]` are built on the way down and passed along for
 * these messages.
 */
#include "platform/animation/ClipFile.h"

#include "platform/Json.h"
#include "platform/animation/AnimationClip.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace palomir {

namespace {

/// What a field of the file got wrong; caught at the top and turned into the sentence.
class ClipFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Never returns, so checks can use it as their last statement, and Pick needs no value after its
// failed search. The text joins field and reason without a full stop, which ReadOrExplain adds.
[[noreturn]] void Fail(const std::string& field, std::string_view why)
{
    throw ClipFieldError(fmt::format("{} {}", field, why));
}

// Rejects unknown names so that a misspelt optional field is reported instead of quietly falling
// back to its default. Expects an object; callers check that first. At the top level, where
// `where` is empty, the name is quoted on its own.
void OnlyFields(const Json& object, const std::string& where,
                std::initializer_list<std::string_view> allowed)
{
    for (const auto& [name, value] : object.items()) {
        bool known = false;
        for (std::string_view field : allowed) {
            known = known || name == field;
        }
        if (!known) {
            Fail(where.empty() ? fmt::format("\"{}\"", name) : fmt::format("{}.{}", where, name),
                 "is not a field of a clip");
        }
    }
}

float Number(const Json& value, const std::string& field)
{
    if (!value.is_number()) {
        Fail(field, "must be a number");
    }
    const double number = value.get<double>();
    // The range is checked as a double before narrowing: 1e39 is finite as a double but beyond the
    // largest float, about 3.4e38, and converting it would be undefined.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) {
        Fail(field, "must be a finite number");
    }
    return static_cast<float>(number);
}

std::string Text(const Json& value, const std::string& field)
{
    if (!value.is_string()) {
        Fail(field, "must be a text");
    }
    return value.get<std::string>();
}

// Only an absent field gives the fallback; a present one must be a text that matches a listed word
// exactly, including case.
template<class Choice>
Choice Pick(const Json& object, const char* name, const std::string& where,
            std::initializer_list<std::pair<std::string_view, Choice>> choices, Choice fallback)
{
    const std::string field = where.empty() ? name : fmt::format("{}.{}", where, name);
    if (!object.contains(name)) {
        return fallback;
    }
    const std::string text = Text(object.at(name), field);
    for (const auto& [word, choice] : choices) {
        if (text == word) {
            return choice;
        }
    }
    Fail(field, fmt::format("cannot be \"{}\"", text));
}

// Holds a key of any of the three channels until ReadCurve passes it on. For rotation the values
// are Euler angles in degrees, as AddRotation takes them.
struct Key {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

/// The keys of one channel, checked for shape, range and order.
std::vector<Key> Keys(const Json& curve, const char* channel, const std::string& where)
{
    std::vector<Key> keys;
    if (!curve.contains(channel)) {
        // A missing channel gives no keys, the same as an empty list, so the clip leaves that
        // channel alone.
        return keys;
    }
    const std::string field = fmt::format("{}.{}", where, channel);
    const Json& list = curve.at(channel);
    if (!list.is_array()) {
        Fail(field, "must be a list of keys");
    }
    constexpr size_t KEY_NUMBERS = 4;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string keyField = fmt::format("{}[{}]", field, i);
        const Json& entry = list[i];
        if (!entry.is_array() || entry.size() != KEY_NUMBERS) {
            Fail(keyField, "must be four numbers: the time and three values");
        }
        Key key;
        key.time = Number(entry[0], keyField);
        key.value = {Number(entry[1], keyField), Number(entry[2], keyField),
                     Number(entry[3], keyField)};
        if (key.time < 0.0f) {
            Fail(keyField, "has a time before the clip's start");
        }
        // Only a step back in time is refused. Times 0, 1, 1 pass, so two keys may share a moment;
        // 0, 1, 0.5 fails at the third key.
        if (!keys.empty() && key.time < keys.back().time) {
            Fail(keyField, "comes before the key ahead of it");
        }
        keys.push_back(key);
    }
    return keys;
}

// Reads and checks the whole curve before adding it to the clip. The object check comes first
// because the field lookups below need an object.
void ReadCurve(AnimationClip& clip, const Json& curve, const std::string& where)
{
    if (!curve.is_object()) {
        Fail(where, "must be an object");
    }
    OnlyFields(curve, where, {"part", "interpolation", "position", "rotation", "scale"});
    // A curve without a part moves the animated object itself.
    const std::string part = curve.contains("part") ? Text(curve.at("part"), where + ".part") : "";
    // Curve() would return the existing curve for a repeated part and mix both sets of keys, so
    // the repeat is refused here. Two curves that both leave out the part collide as well.
    for (const PartCurve& other : clip.Curves()) {
        if (other.part == part) {
            Fail(where, fmt::format("repeats the part \"{}\"", part));
        }
    }
    const auto interpolation = Pick<KeyInterpolation>(curve, "interpolation", where,
                                                      {{"linear", KeyInterpolation::Linear},
                                                       {"step", KeyInterpolation::Step},
                                                       {"smooth", KeyInterpolation::Smooth}},
                                                      KeyInterpolation::Linear);
    const auto position = Keys(curve, "position", where);
    const auto rotation = Keys(curve, "rotation", where);
    const auto scale = Keys(curve, "scale", where);
    // Adds the curve even if it has no keys, so a later repeat of the part is still noticed.
    clip.Curve(part).interpolation = interpolation;
    // Adding a key also grows the clip: with a length of 1, a key at 2.5 makes it 2.5 seconds
    // long.
    for (const Key& key : position) {
        clip.AddPosition(part, key.time, key.value);
    }
    for (const Key& key : rotation) {
        clip.AddRotation(part, key.time, key.value);
    }
    for (const Key& key : scale) {
        clip.AddScale(part, key.time, key.value);
    }
}

// Time and name are required; text and number keep the defaults of ClipEvent when absent. Unlike
// keys, events may be listed in any order, since AddEvent keeps them in time order.
void ReadEvent(AnimationClip& clip, const Json& event, const std::string& where)
{
    if (!event.is_object()) {
        Fail(where, "must be an object");
    }
    OnlyFields(event, where, {"time", "name", "text", "number"});
    if (!event.contains("time") || !event.contains("name")) {
        Fail(where, "needs a time and a name");
    }
    ClipEvent read;
    read.time = Number(event.at("time"), where + ".time");
    if (read.time < 0.0f) {
        Fail(where + ".time", "is before the clip's start");
    }
    read.name = Text(event.at("name"), where + ".name");
    if (event.contains("text")) {
        read.text = Text(event.at("text"), where + ".text");
    }
    if (event.contains("number")) {
        read.number = Number(event.at("number"), where + ".number");
    }
    clip.AddEvent(std::move(read));
}

std::shared_ptr<AnimationClip> ReadDocument(const Json& document)
{
    if (!document.is_object()) {
        Fail("The clip", "must be one JSON object");
    }
    OnlyFields(document, "", {"name", "length", "wrap", "curves", "events"});
    if (!document.contains("name")) {
        Fail("The clip", "needs a \"name\"");
    }
    const std::string name = Text(document.at("name"), "name");
    // An absent length starts at 0, and the keys and events then stretch the clip to the latest of
    // them.
    const float length =
        document.contains("length") ? Number(document.at("length"), "length") : 0.0f;
    if (length < 0.0f) {
        Fail("length", "cannot be negative");
    }
    const auto wrap = Pick<ClipWrap>(
        document, "wrap", "", {{"once", ClipWrap::Once}, {"loop", ClipWrap::Loop}}, ClipWrap::Once);
    auto clip = std::make_shared<AnimationClip>(name, length, wrap);
    // Checked before the loops below, which index both values as arrays.
    for (const char* list : {"curves", "events"}) {
        if (document.contains(list) && !document.at(list).is_array()) {
            Fail(list, "must be a list");
        }
    }
    if (document.contains("curves")) {
        const Json& curves = document.at("curves");
        for (size_t i = 0; i < curves.size(); ++i) {
            ReadCurve(*clip, curves[i], fmt::format("curves[{}]", i));
        }
    }
    if (document.contains("events")) {
        const Json& events = document.at("events");
        for (size_t i = 0; i < events.size(); ++i) {
            ReadEvent(*clip, events[i], fmt::format("events[{}]", i));
        }
    }
    return clip;
}

/// Nothing, with the sentence in `error` when the caller asked for one.
std::shared_ptr<AnimationClip> Refuse(std::string* error, std::string sentence)
{
    // Callers that don't need the reason may pass null.
    if (error) {
        *error = std::move(sentence);
    }
    return nullptr;
}

/// The clip of a parsed document; or nothing, with the faulty field named after `where`.
std::shared_ptr<AnimationClip> ReadOrExplain(const Json& document, std::string_view where,
                                             std::string* error)
{
    // Catches only field errors; other exceptions pass through. A clip half filled when a check
    // throws is released as the stack unwinds.
    try {
        return ReadDocument(document);
    } catch (const ClipFieldError& e) {
        return Refuse(error, fmt::format("{}{}.", where, e.what()));
    }
}

} // namespace

std::shared_ptr<AnimationClip> ClipFile::Read(std::string_view text, std::string* error)
{
    Json document;
    std::string why;
    // Broken JSON has no field to name, so the parser's own reason goes into the sentence.
    if (!JsonText::Parse(text, document, &why)) {
        return Refuse(error, fmt::format("The clip is not valid JSON ({}).", why));
    }
    return ReadOrExplain(document, "", error);
}

std::shared_ptr<AnimationClip> ClipFile::ReadFile(const std::string& path, std::string* error)
{
    Json document;
    std::string why;
    if (!JsonText::ReadFile(path, document, &why)) {
        return Refuse(error, fmt::format("{}: {}", path, why));
    }
    // The path leads the message, as in `walk.json: length cannot be negative.`, to show which of
    // many files is at fault.
    return ReadOrExplain(document, path + ": ", error);
}

} // namespace palomir
