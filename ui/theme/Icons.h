// The UI symbols screens use as icons.
#pragma once

namespace palomir {

/// UI symbols, drawn from the icon face; put them in any text.
namespace Icons {
// Defines interface symbols as three-byte UTF-8 strings from Unicode's private use area, where no
// standard says what a character looks like. What appears therefore depends on the font that draws
// the text: without the icon face, these bytes have no agreed picture. They travel as ordinary
// text, so Row::Icon and the icon argument of ThemeParts::IconButton take them like any other
// string, and IconButton also names the button's object with them.
inline constexpr const char* CLOSE = "\xEF\x85\x96";
inline constexpr const char* STAR = "\xEF\x93\x8E";
inline constexpr const char* HEART = "\xEF\x8B\x91";
// Not the same character as Emoji::CHECK. With using-directives for both namespaces, a bare CHECK
// would be ambiguous, and so would GIFT.
inline constexpr const char* CHECK = "\xEF\x84\xAC";
inline constexpr const char* HOME = "\xEF\x8B\x9C";
/// Buildings, for blueprints: a house would read as the way home.
inline constexpr const char* BUILDINGS = "\xEF\x85\x86";
inline constexpr const char* SEARCH = "\xEF\x8D\x89";
inline constexpr const char* LOCK = "\xEF\x8C\xBE";
inline constexpr const char* PLUS = "\xEF\x90\x95";
inline constexpr const char* MINUS = "\xEF\x8D\xB4";
inline constexpr const char* ACCOUNT = "\xEF\x80\x84";
inline constexpr const char* BACK = "\xEF\x85\x81";
inline constexpr const char* NEXT = "\xEF\x85\x82";
inline constexpr const char* SOUND = "\xEF\x95\xBE";
inline constexpr const char* MUSIC_NOTE = "\xEF\x8E\x87";
inline constexpr const char* EDIT = "\xEF\x8F\xAB";
inline constexpr const char* DELETE = "\xEF\x87\x80";
inline constexpr const char* TROPHY = "\xEF\x94\xB8";
inline constexpr const char* GIFT = "\xEF\x8A\xA1";
inline constexpr const char* CART = "\xEF\x84\x90";
inline constexpr const char* WORLD = "\xEF\x87\xA7";
inline constexpr const char* CUBE = "\xEF\x86\xA7";
// A single still character: any turning has to come from the object that draws it.
inline constexpr const char* SPINNER = "\xEF\x81\xAA";
inline constexpr const char* ADVERT = "\xEF\x8E\x81";
inline constexpr const char* WARNING = "\xEF\x80\xA6";
inline constexpr const char* ARROW_UP = "\xEF\x81\x9E";
inline constexpr const char* ARROW_DOWN = "\xEF\x81\x86";
inline constexpr const char* ARROW_LEFT = "\xEF\x81\x8E";
inline constexpr const char* ARROW_RIGHT = "\xEF\x81\x95";
inline constexpr const char* RAISE = "\xEF\x84\xBF";
inline constexpr const char* LOWER = "\xEF\x84\xBC";
inline constexpr const char* ROTATE = "\xEF\x91\xA7";
inline constexpr const char* BUILD = "\xEF\x89\x81";
inline constexpr const char* RUN = "\xEF\x91\xAE";
inline constexpr const char* FLY = "\xEF\x80\x9D";
inline constexpr const char* VIEW = "\xEF\x88\x88";
inline constexpr const char* MAP = "\xEF\x8D\x8D";
inline constexpr const char* HELP = "\xEF\x8B\x97";
inline constexpr const char* EXIT = "\xEF\x88\x86";
inline constexpr const char* INVENTORY = "\xEF\x8F\x96";
inline constexpr const char* SETTINGS = "\xEF\x92\x93";
inline constexpr const char* MOUNT = "\xEF\x8F\xA9";
inline constexpr const char* KEY = "\xEF\x8C\x86";
inline constexpr const char* GROUP = "\xEF\x80\x8E";
inline constexpr const char* WALK = "\xEF\x96\x83";
inline constexpr const char* FLAG = "\xEF\x88\xBB";
inline constexpr const char* COMMENT = "\xEF\x86\x88";
} // namespace Icons

} // namespace palomir
