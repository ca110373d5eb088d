/*
 * Checks that an animation clip written as JSON reads into the same clip that code would build,
 * and that bad text is refused with a message saying where the fault is. ClipFile::Read gives a
 * clip, or nothing and an error sentence; ReadFile does the same for a file and puts the path in
 * front. The WAVE text serves as the good input for both.
 */
#include "platform/Animation.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <fstream>
#include <string>

namespace palomir {
namespace {

constexpr float EPS = 1e-4f;

// A key is a time followed by three values: [0.5, -150, 0, 20] is the rotation (-150, 0, 20) in
// degrees at 0.5 s. An empty part name is legal and is looked up as "" below.
constexpr const char* WAVE = R"({
  "name": "Wave", "length": 1.0, "wrap": "loop",
  "curves": [
    {"part": "ArmRight", "interpolation": "smooth",
     "rotation": [[0, 0, 0, 0], [0.5, -150, 0, 20]]},
    {"part": "", "position": [[0, 0, 0, 0], [0.25, 0, 0.1, 0]], "scale": [[0, 1, 1, 1]]}
  ],
  "events": [{"time": 0.5, "name": "Step", "text": "left", "number": 2}]
})";

TEST(ClipFile, ReadsTheClipThatCodeWouldBuild)
{
    // The same curves as in WAVE, except for the scale key, which the comparison below does not
    // sample.
    AnimationClip built("Wave", 1.0f, ClipWrap::Loop);
    built.Curve("ArmRight").interpolation = KeyInterpolation::Smooth;
    built.AddRotation("ArmRight", 0.0f, {0.0f, 0.0f, 0.0f});
    built.AddRotation("ArmRight", 0.5f, {-150.0f, 0.0f, 20.0f});
    built.AddPosition("", 0.0f, {0.0f, 0.0f, 0.0f});
    built.AddPosition("", 0.25f, {0.0f, 0.1f, 0.0f});

    std::string error;
    const auto clip = ClipFile::Read(WAVE, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "Wave");
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);
    EXPECT_TRUE(clip->Loops());
    // Position and scale of the part "" share one curve, so there are two curves and not three.
    ASSERT_EQ(clip->Curves().size(), 2u);
    const PartCurve& arm = clip->Curve("ArmRight");
    EXPECT_EQ(arm.interpolation, KeyInterpolation::Smooth);
    // These times fall on keys, between them and, at 0.9, after the last one.
    for (float t : {0.0f, 0.1f, 0.3f, 0.5f, 0.9f}) {
        const glm::quat expected = AnimationClip::SampleRotation(built.Curve("ArmRight"), t);
        // The dot product of two unit quaternions is 1 when they are equal.
        EXPECT_NEAR(glm::dot(AnimationClip::SampleRotation(arm, t), expected), 1.0f, EPS) << t;
        EXPECT_NEAR(AnimationClip::SamplePosition(clip->Curve(""), t).y,
                    AnimationClip::SamplePosition(built.Curve(""), t).y, EPS)
            << t;
    }
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_FLOAT_EQ(clip->Events()[0].time, 0.5f);
    EXPECT_EQ(clip->Events()[0].name, "Step");
    EXPECT_EQ(clip->Events()[0].text, "left");
    EXPECT_FLOAT_EQ(clip->Events()[0].number, 2.0f);
}

TEST(ClipFile, TheShortestClipTakesTheDefaultsAndGrowsToItsKeys)
{
    std::string error;
    // No wrap, length or interpolation is given: the clip does not loop, its length grows to the
    // only key at 0.75 s, and the curve is linear.
    const auto clip = ClipFile::Read(
        R"({"name": "Nod", "curves": [{"part": "Head", "rotation": [[0.75, 10, 0, 0]]}]})", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FALSE(clip->Loops());
    EXPECT_FLOAT_EQ(clip->Length(), 0.75f);
    EXPECT_EQ(clip->Curve("Head").interpolation, KeyInterpolation::Linear);
}

// A text that must be refused and a fragment that its message must contain.
struct BadClip {
    const char* text;
    const char* field;
};

TEST(ClipFile, ABadClipGivesNothingAndOneSentenceNamingTheField)
{
    // Indexes in a path count from zero: rotation[1] is the second key, whose time 0.2 comes
    // before 0.5. Misspelt names such as "curvs" are refused rather than ignored, and a repeated
    // part is reported at its second place. The value 1e39 is fine as a double but too large for a
    // float, whose limit is about 3.4e38.
    const BadClip cases[] = {
        {R"({"name": "a")", "JSON"},
        {R"([1])", "object"},
        {R"({"length": 1})", "\"name\""},
        {R"({"name": "a", "curvs": []})", "\"curvs\""},
        {R"({"name": "a", "wrap": "loops"})", "wrap"},
        {R"({"name": "a", "length": -1})", "length"},
        {R"({"name": "a", "curves": {}})", "curves"},
        {R"({"name": "a", "curves": [{"part": "x", "interpolation": "cubic"}]})",
         "curves[0].interpolation"},
        {R"({"name": "a", "curves": [{"part": "x", "scale": [[0, 1, 1]]}]})", "curves[0].scale[0]"},
        {R"({"name": "a", "curves": [{"part": "x", "position": [[0, "1", 0, 0]]}]})",
         "curves[0].position[0]"},
        {R"({"name": "a", "curves": [{"part": "x", "rotation": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})",
         "curves[0].rotation[1]"},
        {R"({"name": "a", "curves": [{"part": "x", "rotation": [[-0.1, 0, 0, 0]]}]})",
         "curves[0].rotation[0]"},
        {R"({"name": "a", "curves": [{"part": "x"}, {"part": "x"}]})", "curves[1]"},
        {R"({"name": "a", "curves": [{"part": "x", "rotaton": []}]})", "curves[0].rotaton"},
        {R"({"name": "a", "events": [{"time": -1, "name": "e"}]})", "events[0].time"},
        {R"({"name": "a", "events": [{"name": "e"}]})", "events[0]"},
        {R"({"name": "a", "curves": [{"part": "x", "position": [[0, 1e39, 0, 0]]}]})", "position"},
    };
    for (const BadClip& c : cases) {
        // Fresh for each case, so that a message left from the last one cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(ClipFile::Read(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.text << ": " << error;
        // Must stop the test, since back() on an empty string is undefined.
        ASSERT_FALSE(error.empty());
        EXPECT_EQ(error.back(), '.') << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ClipFile, AFileNamesItsPathInTheSentence)
{
    TempFolder folder("clips");
    const std::string path = (folder / "wave.json").string();
    // The unnamed stream is destroyed at the end of the statement, which closes the file before it
    // is read.
    std::ofstream(path) << R"({"name": "a", "wrap": "sometimes"})";
    std::string error;
    EXPECT_FALSE(ClipFile::ReadFile(path, &error));
    // Searching backwards from position 0 can match only at the start, so 0 means that the message
    // begins with the path.
    EXPECT_EQ(error.rfind(path + ": wrap", 0), 0u) << error;
    // Opening the file again for output empties it, so nothing of the bad text remains.
    std::ofstream(path) << WAVE;
    EXPECT_TRUE(ClipFile::ReadFile(path, &error)) << error;
    EXPECT_FALSE(ClipFile::ReadFile((folder / "absent.json").string(), &error));
    EXPECT_EQ(error.rfind(folder.String(), 0), 0u) << error;
}

} // namespace
} // namespace palomir
