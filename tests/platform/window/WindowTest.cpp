/*
 * Starts the engine with the display variables unset and checks that it fails with a readable
 * message and opens no window.
 */
#include "platform/Window.h"
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace palomir {
namespace {

/// Unsets an environment variable for the life of the test.
class WithoutVariable {
public:
    explicit WithoutVariable(const char* name) : name(name)
    {
        if (const char* value = std::getenv(name)) {
            // Copied, because the pointer from getenv may not outlive the unsetenv below.
            saved = value;
        }
        unsetenv(name);
    }
    ~WithoutVariable()
    {
        // A variable that was not set before stays unset, which is not the same as being set to an
        // empty string.
        if (saved) {
            setenv(name, saved->c_str(), 1);
        }
    }

private:
    const char* name;
    std::optional<std::string> saved;
};

TEST(WindowTest, WithoutADisplayStartingFailsWithOneClearSentence)
{
    WithoutVariable display("DISPLAY");
    WithoutVariable wayland("WAYLAND_DISPLAY");
    WithoutVariable driver("SDL_VIDEODRIVER");
    EngineOptions options;
    options.width = 64;
    options.height = 48;
    std::string error;
    EXPECT_FALSE(Engine::Init(options, &error));
    EXPECT_FALSE(Window::IsOpen());
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_EQ(error.back(), '.');
}

} // namespace
} // namespace palomir
