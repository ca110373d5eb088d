// The colour emoji screens use as pictures.
#pragma once

namespace palomir {

/// Colour emoji used as pictures: one for each currency, everywhere.
namespace Emoji {
// Defines picture characters as UTF-8 byte strings, written as hex escapes so that the encoding of
// the source file cannot change them. Being inline constexpr, each has one definition across the
// program and needs no start-up work. They are plain character pointers: make a std::string before
// joining two with +, and compare their contents, not the pointers.
inline constexpr const char* GEM = "\xF0\x9F\x92\x8E";
inline constexpr const char* COIN = "\xF0\x9F\xAA\x99";
inline constexpr const char* TROPHY_CUP = "\xF0\x9F\x8F\x86";
inline constexpr const char* HOUSE = "\xF0\x9F\x8F\xA0";
inline constexpr const char* TREE = "\xF0\x9F\x8C\xB3";
// ListStatus shows this while a list loads.
inline constexpr const char* HOURGLASS = "\xE2\x8F\xB3";
inline constexpr const char* CLOUD = "\xF0\x9F\x8C\xA7";
// ListStatus shows this for an empty list. It is also what its choice falls through to for Rows,
// when the notice is inactive.
inline constexpr const char* SEEDLING = "\xF0\x9F\x8C\xB1";
inline constexpr const char* TICKET = "\xF0\x9F\x8E\x9F";
inline constexpr const char* FOLDER = "\xF0\x9F\x93\x81";
inline constexpr const char* PAGE = "\xF0\x9F\x93\x84";
inline constexpr const char* GIFT = "\xF0\x9F\x8E\x81";
inline constexpr const char* SCROLL = "\xF0\x9F\x93\x9C";
inline constexpr const char* MEDAL = "\xF0\x9F\x8F\x85";
inline constexpr const char* WHEEL = "\xF0\x9F\x8E\xA1";
inline constexpr const char* CALENDAR = "\xF0\x9F\x93\x85";
// Icons has a CHECK too, with other bytes, so keep the namespace prefix.
inline constexpr const char* CHECK = "\xE2\x9C\x85";
inline constexpr const char* ALARM = "\xE2\x8F\xB0";
inline constexpr const char* SPARKLES = "\xE2\x9C\xA8";
inline constexpr const char* FIRST_PLACE = "\xF0\x9F\xA5\x87";
inline constexpr const char* SECOND_PLACE = "\xF0\x9F\xA5\x88";
inline constexpr const char* THIRD_PLACE = "\xF0\x9F\xA5\x89";
inline constexpr const char* CHEQUERED_FLAG = "\xF0\x9F\x8F\x81";
inline constexpr const char* LIGHT_BULB = "\xF0\x9F\x92\xA1";
inline constexpr const char* STOPWATCH = "\xE2\x8F\xB1";
inline constexpr const char* SHIRT = "\xF0\x9F\x91\x95";
inline constexpr const char* HORSE = "\xF0\x9F\x90\xB4";
inline constexpr const char* GRIN = "\xF0\x9F\x98\x80";
inline constexpr const char* ENVELOPE = "\xF0\x9F\x93\xA9";
inline constexpr const char* OPEN_MAILBOX = "\xF0\x9F\x93\xAD";
inline constexpr const char* MAILBOX = "\xF0\x9F\x93\xAC";
inline constexpr const char* QUESTION = "\xE2\x9D\x93";
inline constexpr const char* HANDSHAKE = "\xF0\x9F\xA4\x9D";
} // namespace Emoji

} // namespace palomir
