/*
 * Gives a character a random player name and runs the tag that shows it. OnStart picks the name
 * and starts a slow timer on UpdateDisplay, which decides whether the tag is active. While it is
 * active, OnLateFrame turns it by the camera's position, and OnPhysicsStep sets its opacity from
 * the distance. The name generators keep no state of their own and draw everything from the Random
 * they are given, so the order of the draws decides the result.
 */
#include "ui/player/NameLabel.h"

#include "foundation/codecs/Base64.h"
#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Ui.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace palomir {
namespace {

constexpr std::string_view BANNED_CHARS = "+/= ";
constexpr std::string_view REPLACE_CHARS = "0123456789";
constexpr const char* KEY_NAME_PREFIX = "Player_";
constexpr size_t KEY_NAME_CHARS = 5;
constexpr int KEY_LOW = 199900000;
constexpr int KEY_HIGH = 999900000;
constexpr int NUMBERED_PERCENT = 15;
constexpr int NUMBER_LOW = 42345;
constexpr int NUMBER_HIGH = 1934567;
constexpr int MAX_PARTS = 4;
constexpr int SUFFIX_NUMBER_ODDS = 990;
constexpr int SUFFIX_NUMBER_LIMIT = 1000;

constexpr std::array<const char*, 57> NAME_PREFIX{
    "b",  "c",  "d",  "f",  "g",  "h",   "j",   "k",   "l",   "m",   "n",   "p",  "q",  "r",  "s",
    "t",  "v",  "w",  "x",  "y",  "z",   "bl",  "br",  "ch",  "cl",  "cr",  "dr", "fl", "fr", "gl",
    "gr", "kl", "kr", "ph", "pl", "pr",  "sc",  "sh",  "sk",  "sl",  "sm",  "sn", "sp", "st", "sw",
    "th", "tr", "tw", "wh", "wr", "sch", "scr", "shr", "spl", "spr", "str", "thr"};
constexpr std::array<const char*, 36> NAME_VOWEL{
    "a",  "e",  "i",  "o",  "u",  "y",  "aa", "ae", "ai", "ao", "au", "ay",
    "ea", "ee", "ei", "eo", "eu", "ey", "ia", "ie", "io", "iu", "oa", "oe",
    "oi", "oo", "ou", "oy", "ua", "ue", "ui", "uo", "uy", "ya", "ye", "yo"};
constexpr std::array<const char*, 28> NAME_SUFFIX{
    "n",   "r",   "s",  "x",  "ck", "ll", "nd", "ng", "nk", "rt", "st", "th", "ton", "ley",
    "son", "man", "ix", "us", "er", "by", "zy", "ny", "ka", "mo", "do", "ro", "li",  "bo"};
constexpr std::array<const char*, 65> NAME_WHOLE_WORD{
    "Pixel",  "Block",  "Cube",  "Brick",  "Crafty", "Builder", "Miner",  "Digger",  "Stone",
    "Maple",  "Oak",    "Pine",  "River",  "Sky",    "Cloud",   "Storm",  "Thunder", "Sunny",
    "Moon",   "Star",   "Comet", "Rocket", "Ninja",  "Pirate",  "Knight", "Wizard",  "Dragon",
    "Tiger",  "Panda",  "Fox",   "Wolf",   "Bear",   "Otter",   "Bunny",  "Kitty",   "Puppy",
    "Turtle", "Frog",   "Duck",  "Owl",    "Hawk",   "Bee",     "Cookie", "Muffin",  "Taco",
    "Noodle", "Mango",  "Berry", "Lemon",  "Peach",  "Candy",   "Sugar",  "Happy",   "Lucky",
    "Speedy", "Sneaky", "Brave", "Jolly",  "Silly",  "Lazy",    "Epic",   "Mega",    "Super",
    "Turbo",  "Pro"};

template<size_t N>
const char* Pick(Random& random, const std::array<const char*, N>& table)
{
    // Relies on Range leaving out its upper bound; otherwise the index could run one past the
    // table.
    return table[static_cast<size_t>(random.Range(0, static_cast<int>(N)))];
}

std::string Syllable(Random& random)
{
    std::string part;
    if (random.Range(0, 2) == 0) {
        part += Pick(random, NAME_PREFIX);
    }
    part += Pick(random, NAME_VOWEL);
    if (random.Range(0, 2) == 0) {
        part += Pick(random, NAME_SUFFIX);
    }
    // The vowel is always added, so `part` has a first character here. The later one-in-ten draw
    // overrides this capital by raising the whole syllable.
    if (random.Range(0, 2) == 0) {
        part[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(part[0])));
    }
    if (random.Range(0, 10) == 0) {
        std::transform(part.begin(), part.end(), part.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    }
    return part;
}

} // namespace

void NameLabel::SetName(const std::string& name)
{
    // The name is kept even when there is no label to show it, so CharacterName still answers.
    characterName = name;
    if (UiText* text = nameLabel.Get()) {
        text->SetText(name);
    }
}

std::string NameLabel::FakeName(Random& random)
{
    constexpr int KEY_ODDS = 10;
    constexpr int KEY_CHANCE = 9;
    if (random.Range(0, KEY_ODDS) >= KEY_CHANCE) {
        return GenerateFakePlayerName(random);
    }
    const auto key = static_cast<uint32_t>(random.Range(KEY_LOW, KEY_HIGH));
    // Low byte first, so the quickly varying bits reach the front of the code. The high byte lies
    // between 11 and 59 for keys in this range.
    const std::array<uint8_t, 4> bytes{static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8),
                                       static_cast<uint8_t>(key >> 16),
                                       static_cast<uint8_t>(key >> 24)};
    // Four bytes encode to eight characters, the last two of them padding. The first five hold the
    // three low bytes and the top six bits of the high one, so the padding is left out.
    std::string code = Base64::Encode(bytes).substr(0, KEY_NAME_CHARS);
    const char digit =
        REPLACE_CHARS[static_cast<size_t>(random.Range(0, static_cast<int>(REPLACE_CHARS.size())))];
    // One digit is drawn per name, so every banned character in it becomes the same digit.
    for (char& c : code) {
        if (BANNED_CHARS.find(c) != std::string_view::npos) {
            c = digit;
        }
    }
    return KEY_NAME_PREFIX + code;
}

std::string NameLabel::GenerateFakePlayerName(Random& random)
{
    constexpr int PERCENT = 100;
    if (random.Range(0, PERCENT) < NUMBERED_PERCENT) {
        // Returns before the cut below but still fits: seven characters of text and at most seven
        // digits make 14.
        return "Player#" + std::to_string(random.Range(NUMBER_LOW, NUMBER_HIGH));
    }
    // The first test always passes, as the least draw is 1, so the name gets at least one part.
    // The later tests pass with chances 3/4, 1/2 and 1/4, which makes two parts the most common
    // (3/8) and four the rarest (3/32).
    std::string name;
    // The part count is drawn anew at every test, as the loop has always done.
    for (int part = 0; part < random.Range(1, MAX_PARTS + 1); ++part) {
        constexpr int WORD_ODDS = 4;
        if (random.Range(0, WORD_ODDS) == 0) {
            name += Pick(random, NAME_WHOLE_WORD);
        } else {
            name += Syllable(random);
        }
    }
    if (random.Range(0, SUFFIX_NUMBER_ODDS) == 0) {
        name += std::to_string(random.Range(0, SUFFIX_NUMBER_LIMIT));
    }
    // The cut comes last, so it can take off part of the number too. The tables hold plain ASCII,
    // so no character is split.
    if (name.size() > MAX_GENERATED_NAME) {
        name.resize(MAX_GENERATED_NAME);
    }
    return name;
}

float NameLabel::SqrDistanceToCamera(glm::vec3 from) const
{
    const Camera* camera = GlobalData::CurrentCam();
    // Zero would read as "right at the camera", so the callers check for a camera before they ask.
    if (!camera) {
        return 0.0f;
    }
    const glm::vec3 d = camera->GetTransform().Position() - from;
    return glm::dot(d, d);
}

void NameLabel::OnStart()
{
    // Replaces any name set before the start; a chosen name has to be set afterwards.
    SetName(FakeName(Random::Global()));
    UpdateDisplay();
    Commons::SetIntervalUnscaledTime(*this, [this] { UpdateDisplay(); }, UPDATE_SECONDS);
}

void NameLabel::UpdateDisplay()
{
    // The model and the banner take turns: the model is hidden while the banner is active. This
    // comes before the camera check, so it works without a camera.
    if (characterModel && bannerModel) {
        characterModel->SetActive(!bannerModel->ActiveSelf());
    }
    SceneObject* tag = container.Get();
    if (!tag || !GlobalData::CurrentCam()) {
        return;
    }
    // Measured from this component's own object, while the fade measures from the tag. The limit
    // is about 63.6 units.
    const bool near = SqrDistanceToCamera(GetTransform().Position()) <= MAX_SQR_DISTANCE;
    if (near != tag->ActiveSelf()) {
        tag->SetActive(near);
    }
}

void NameLabel::OnLateFrame()
{
    SceneObject* tag = container.Get();
    const Camera* camera = GlobalData::CurrentCam();
    if (!tag || !tag->ActiveSelf() || !camera) {
        return;
    }
    Transform& t = tag->GetTransform();
    // Aims at the camera's mirror point behind the tag: with the tag at x = 10 and the camera at x
    // = 4 the target is x = 16. The look direction therefore runs away from the camera.
    t.LookAt(2.0f * t.Position() - camera->GetTransform().Position());
}

void NameLabel::OnPhysicsStep()
{
    FadeGroup* group = canvasGroup.Get();
    SceneObject* tag = container.Get();
    if (!group || !tag || !GlobalData::CurrentCam()) {
        return;
    }
    const float sqrDistance = SqrDistanceToCamera(tag->GetTransform().Position());
    constexpr float NEVER_FULLY_GONE = 0.01f;
    // At squared distance 12 this is 1 - 0.5 + 0.01 = 0.51. The added 0.01 lets the tag become
    // fully opaque at 600, about 24.5 units, instead of only nearing it. Distance zero is handled
    // apart to avoid the division.
    const float alpha =
        sqrDistance > 0.0f ? 1.0f - SQR_DISTANCE_TO_FADE / sqrDistance + NEVER_FULLY_GONE : 0.0f;
    group->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

} // namespace palomir
