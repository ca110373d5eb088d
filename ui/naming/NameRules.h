// What a player may call themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace palomir {

class TextField;
class UiText;

/// The rules of a player's name, shared by the first-run naming and the profile dialog.
class NameRules {
public:
    static constexpr int MIN_LENGTH = 3;
    static constexpr int MAX_LENGTH = 20;
    static constexpr std::string_view allowedCharacters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_- ";

    /// The first rule the name breaks, as the message the player reads; nothing for a good
    /// name. Lengths count UTF-16 units, as the server does.
    static std::optional<std::string> Check(std::string_view name);
    /// Shows the broken rule's `message` in `errorText`, which shakes to draw the eye; nothing
    /// without a text.
    static void ShowBroken(UiText* errorText, const std::string& message);
    /// Checks the name typed in `field`, empty when there is no field, and shows the broken
    /// rule in `errorText` as `ShowBroken` does. True when the name may be used.
    static bool Accept(const TextField* field, UiText* errorText);
    /// The length of UTF-8 text in UTF-16 units.
    static int Utf16Length(std::string_view text);
};

} // namespace palomir
