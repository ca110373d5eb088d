/*
 * Draws screens without a display and judges the resulting pixels. Start comes first, since it
 * picks the video driver before the engine opens and then puts the clock under manual control;
 * RunFrames moves that clock. Save photographs one frame, checks it as a whole and writes it to
 * the folder, and ExpectDrawn examines one element's rectangle in such a picture. Failed checks
 * are recorded without stopping the test.
 */
#include "tests/support/ScreenPictures.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "tests/support/Photographer.h"
#include "tests/support/UiDriver.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace palomir {
namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
/// A picture whose most common colour covers more than this drew nothing but a fill.
constexpr double MOST_FLAT_SHARE = 0.995;
/// Dark brown text on cream, or white text with an outline, differ by far more than this in
/// luminance; a rectangle whose darkest and lightest pixels differ by less shows no text.
constexpr int MIN_CONTRAST = 60;
constexpr size_t SAMPLE_STRIDE = 7;

} // namespace

ScreenPictures::ScreenPictures(const std::string& label)
{
    const char* kept = std::getenv("PALOMIR_SCREENSHOT_DIR");
    // A variable that is set but empty counts as unset.
    if (kept && *kept) {
        folder = kept;
        Files::CreateFolder(folder);
    } else {
        temporary.emplace(label);
        folder = temporary->String();
    }
}

bool ScreenPictures::Start(std::string* error, int64_t unixMillis)
{
    // Asking for the offscreen driver is what lets the window open with no display.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EngineOptions options;
    options.targetFrameRate = 0;
    options.sound = false;
    if (!Engine::Init(options, error)) {
        return false;
    }
    Clock::SetManual(true, unixMillis);
    return true;
}

Ref<SceneObject> ScreenPictures::Backdrop()
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen("Backdrop");
    const Ref<SceneObject> backdrop = ThemeParts::Element("Backdrop", canvas);
    backdrop->GetComponent<UiRect>()->Stretch();
    ThemeParts::Fill(*backdrop, Theme::Backdrop(), glm::vec4(1.0f));
    return canvas;
}

void ScreenPictures::RunFrames(int frames)
{
    for (int i = 0; i < frames; ++i) {
        // The manual clock moves only when told, so it advances before each step; 60 frames make
        // one second.
        Clock::Advance(FRAME_SECONDS);
        Engine::Step();
    }
}

void ScreenPictures::ExpectTidy(const std::string& name)
{
    for (const std::string& fault : UiDriver::LayoutFaults()) {
        ADD_FAILURE() << name << ": " << fault;
    }
    for (const std::string& cut : UiDriver::CutOffTexts()) {
        ADD_FAILURE() << name << " cut off: " << cut;
    }
}

Image ScreenPictures::Save(const std::string& name, glm::ivec2 size) const
{
    const Ref<SceneObject> camera = SceneObject::Create("Photographer");
    auto& photographer = camera->AddComponent<Photographer>();
    // One frame is enough: the routine starts in it and resumes at its end. The picture is then
    // moved out before the object that holds it is destroyed.
    RunFrames(1);
    Image shot = std::move(photographer.shot);
    camera->Destroy();
    const std::string where = fmt::format("{} at {}x{}", name, size.x, size.y);
    EXPECT_EQ(glm::ivec2(shot.width, shot.height), size) << where << " is not the window's size";
    // Returns before the flatness check and the write, so an empty picture leaves no file.
    if (shot.Empty()) {
        ADD_FAILURE() << where << " drew nothing";
        return shot;
    }
    // At 1280x720, or 921600 pixels, the other colours must cover about 4608 pixels by the
    // sample's estimate.
    EXPECT_LT(FlatShare(shot), MOST_FLAT_SHARE) << where << " is one flat colour";
    Files::Write(fmt::format("{}/{}-{}x{}.png", folder, name, size.x, size.y), shot.EncodePng());
    return shot;
}

void ScreenPictures::ExpectDrawn(const Image& shot, const std::string& label,
                                 const std::string& name)
{
    const SceneObject* element = UiDriver::Find(label);
    if (!element || !UiDriver::IsShown(*element)) {
        ADD_FAILURE() << name << ": \"" << label << "\" is not shown";
        return;
    }
    const Box box = UiDriver::ScreenRect(*element);
    // The rectangle is drawn in by a pixel to keep the edges out, and clamped so an element
    // hanging off the screen never indexes outside the picture. A box from 10.4 to 50.6 gives 11
    // and 49, and as `right` is exclusive the last column read is 48.
    const int left = std::clamp(static_cast<int>(box.min.x) + 1, 0, shot.width);
    const int right = std::clamp(static_cast<int>(box.max.x) - 1, 0, shot.width);
    const int bottom = std::clamp(static_cast<int>(box.min.y) + 1, 0, shot.height);
    const int top = std::clamp(static_cast<int>(box.max.y) - 1, 0, shot.height);
    // Starting at opposite ends lets the first pixel set both. A rectangle with no pixels leaves a
    // difference of -255, which fails the check.
    int darkest = 255;
    int lightest = 0;
    for (int y = bottom; y < top; ++y) {
        for (int x = left; x < right; ++x) {
            const int luminance = Luminance(shot.At(x, y));
            darkest = std::min(darkest, luminance);
            lightest = std::max(lightest, luminance);
        }
    }
    EXPECT_GE(lightest - darkest, MIN_CONTRAST)
        << name << ": nothing readable is drawn where \"" << label << "\" lies, from (" << left
        << ", " << bottom << ") to (" << right << ", " << top << ")";
}

int ScreenPictures::Luminance(const uint8_t* pixel)
{
    // The weights add up to 1000, so white gives 255; pure red gives 76 after integer division.
    return (pixel[0] * 299 + pixel[1] * 587 + pixel[2] * 114) / 1000;
}

double ScreenPictures::FlatShare(const Image& shot)
{
    if (shot.Empty()) {
        // An empty picture counts as wholly flat, which also avoids dividing by zero samples.
        return 1.0;
    }
    // A sample, on a stride that falls across rows unevenly, stands for the whole picture.
    std::unordered_map<uint32_t, size_t> counts;
    size_t most = 0;
    size_t sampled = 0;
    // Four bytes per pixel, so each step is 28 bytes. At width 1280 the samples start at column 0
    // in the first row and column 1 in the second, since 1281 is a multiple of 7.
    for (size_t i = 0; i < shot.pixels.size(); i += 4 * SAMPLE_STRIDE) {
        // Red, green and blue are packed into one key, (255, 128, 0) becoming 0xFF8000; the fourth
        // byte is ignored.
        const uint32_t colour = static_cast<uint32_t>(shot.pixels[i]) << 16 |
                                static_cast<uint32_t>(shot.pixels[i + 1]) << 8 | shot.pixels[i + 2];
        most = std::max(most, ++counts[colour]);
        ++sampled;
    }
    return static_cast<double>(most) / static_cast<double>(sampled);
}

} // namespace palomir
