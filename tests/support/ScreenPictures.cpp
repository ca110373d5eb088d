#include "tests/support/ScreenPictures.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "tests/support/Photographer.h"
#include "tests/support/UiDriver.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace palomir {
namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;

} // namespace

std::string ScreenPictures::Folder()
{
    const char* folder = std::getenv("PALOMIR_SCREENSHOT_DIR");
    return folder ? folder : "";
}

bool ScreenPictures::Start(std::string* error, int64_t unixMillis)
{
    EngineOptions options;
    options.targetFrameRate = 0;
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

void ScreenPictures::Save(const std::string& folder, const std::string& name, glm::ivec2 size)
{
    const Ref<SceneObject> camera = SceneObject::Create("Photographer");
    auto& photographer = camera->AddComponent<Photographer>();
    RunFrames(1);
    Files::Write(fmt::format("{}/{}-{}x{}.png", folder, name, size.x, size.y),
                 photographer.shot.EncodePng());
    camera->Destroy();
}

} // namespace palomir
