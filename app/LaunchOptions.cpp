// The one source file that sees the command-line library: it is slow to compile.
#include "app/LaunchOptions.h"

#include "foundation/commons/AppData.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>

namespace palomir {

namespace {

constexpr int MIN_SIDE = 320;
constexpr int MAX_SIDE = 16384;
constexpr int EXIT_BAD_OPTION = 1;

// True only for a whole number in range. `from_chars` stops at the first character it cannot use,
// so comparing `end` refuses "720p". A number out of range is refused after it was written: "100"
// leaves 100 in `*out`.
bool ParseSide(std::string_view text, int* out)
{
    if (text.empty()) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && end == text.data() + text.size() && *out >= MIN_SIDE &&
           *out <= MAX_SIDE;
}

// Splits at the first small "x": "1280x720" gives 1280 and 720. "1280x" fails on its empty height,
// and "1280x720x2" because "720x2" is no number. The width may be written although the height then
// fails.
bool ParseSize(const std::string& text, int* width, int* height)
{
    const size_t x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return ParseSide(std::string_view(text).substr(0, x), width) &&
           ParseSide(std::string_view(text).substr(x + 1), height);
}

// Asks for one character after the scheme that is not a slash, and checks nothing further. The
// match is case-sensitive, and the size test comes before the index so that a bare scheme is
// refused.
bool IsHttpUrl(const std::string& url)
{
    const auto hostAfter = [&](std::string_view scheme) {
        return url.starts_with(scheme) && url.size() > scheme.size() && url[scheme.size()] != '/';
    };
    return hostAfter("http://") || hostAfter("https://");
}

/// CLI11 words its errors for programmers; the player gets one plain sentence.
std::string Sentence(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return text + " See palomir --help.";
}

LaunchParse Fail(std::string sentence)
{
    return LaunchParse{false, EXIT_BAD_OPTION, std::move(sentence)};
}

} // namespace

// Values go straight into `options`, so it may be partly filled when the result says not to run.
// The size is taken as text and checked after parsing, to give a sentence of our own.
LaunchParse ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& options)
{
    CLI::App app("Palomir: build worlds of blocks, visit others' and play mini-games.", "palomir");
    app.get_formatter()->column_width(24);
    std::string size;
    bool version = false;
    app.add_option("--data-dir", options.dataDir,
                   "Folder for worlds, caches and settings.json (default: the XDG data folder; "
                   "each --server gets its own sub-folder, since caches are named by its ids)");
    app.add_option("--server", options.serverUrl,
                   "Use the game server at this http or https address and start none");
    app.add_option("--size", size, "Window size in pixels, for example 1280x720");
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen");
    app.add_flag("--developer", options.developer,
                 "Turn on the developers' keys and their menu (off by default)");
    app.add_option("--open-world", options.openWorld,
                   "Developers: open a world of this biome (\"Land\", \"Snow\"...) at once, "
                   "with a free camera (WASD, Space, Shift, drag to look)");
    app.add_option("--seed", options.openWorldSeed, "The seed of the world --open-world opens");
    app.add_flag("--version", version, "Print the version and exit");
    // For tests only, so not in the help.
    app.add_option("--driver", options.driverSocket)->group("");
    app.add_option("--driver-epoch", options.driverEpochMillis)->group("");
    app.footer("Settings: settings.json in the data folder; see docs/settings.md.");

    try {
        // CLI11 reports a request for help by throwing. `CallForHelp` derives from `ParseError`,
        // so it has to be caught first, or help would end as an error with exit code 1.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return LaunchParse{false, 0, app.help()};
    } catch (const CLI::ParseError& e) {
        return Fail(Sentence(e.what()));
    }
    // Comes before the checks of size and server, so a bad value there does not keep the version
    // from being printed.
    if (version) {
        return LaunchParse{false, 0, fmt::format("Palomir {}\n", AppData::VersionText())};
    }
    if (!size.empty() && !ParseSize(size, &options.width, &options.height)) {
        return Fail(fmt::format("The size \"{}\" should be a width and a height from {} to {}, "
                                "such as 1280x720.",
                                size, MIN_SIDE, MAX_SIDE));
    }
    if (!options.serverUrl.empty() && !IsHttpUrl(options.serverUrl)) {
        return Fail(fmt::format("The server \"{}\" should be an address starting with http:// "
                                "or https://.",
                                options.serverUrl));
    }
    // An address with and without closing slashes ends as the same string. The check above made
    // sure of a host character, so the loop cannot eat into the scheme.
    while (!options.serverUrl.empty() && options.serverUrl.back() == '/') {
        options.serverUrl.pop_back();
    }
    LaunchParse run;
    run.run = true;
    return run;
}

} // namespace palomir
