/*
 * Checks a typed name and puts the first broken rule on screen. Accept reads the field, passes its
 * text to Check and hands any message to ShowBroken. Check measures the name with Utf16Length
 * before it looks at single characters, so a name that breaks several rules reports its length
 * first. No state is kept between calls.
 */
#include "ui/naming/NameRules.h"

#include "platform/Ui.h"
#include "ui/theme/Shake.h"

namespace palomir {

namespace {
constexpr unsigned char CONTINUATION_MASK = 0xC0;
constexpr unsigned char CONTINUATION = 0x80;
/// A lead byte of four bytes stands for a character beyond the basic plane: two UTF-16 units.
constexpr unsigned char FOUR_BYTE_LEAD = 0xF0;
constexpr float SHAKE_SECONDS = 0.5f;
} // namespace

// The text is set even when its owner has no UiRect; then only the shake is left out.
void NameRules::ShowBroken(UiText* errorText, const std::string& message)
{
    if (!errorText) {
        return;
    }
    errorText->SetText(message);
    if (auto* rect = errorText->Owner().GetComponent<UiRect>()) {
        ShakeAnchoredPosition(*rect, SHAKE_SECONDS);
    }
}

bool NameRules::Accept(const TextField* field, UiText* errorText)
{
    // A missing field is checked as an empty name, which is too short, so Accept returning true
    // also proves that `field` is not null.
    const std::optional<std::string> error = Check(field ? field->Text() : std::string());
    if (error) {
        ShowBroken(errorText, *error);
    }
    return !error;
}

int NameRules::Utf16Length(std::string_view text)
{
    int units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes have the top bits 10 and add nothing, since their lead byte already
        // counted the character. "é" is C3 A9: C3 adds 1 and A9 is skipped. An emoji such as F0 9F
        // 98 80 adds 2 for F0 and nothing for the rest.
        if ((byte & CONTINUATION_MASK) == CONTINUATION) {
            continue;
        }
        units += byte >= FOUR_BYTE_LEAD ? 2 : 1;
    }
    return units;
}

std::optional<std::string> NameRules::Check(std::string_view name)
{
    const int length = Utf16Length(name);
    if (length < MIN_LENGTH) {
        return "Name must be at least 3 characters";
    }
    if (length > MAX_LENGTH) {
        return "Name must be less than 20 characters";
    }
    // Bytes are compared, not characters. The allowed set is plain ASCII, so a letter such as "é"
    // fails on its first byte.
    for (const char c : name) {
        if (allowedCharacters.find(c) == std::string_view::npos) {
            return "Name must not contain special characters";
        }
    }
    return std::nullopt;
}

} // namespace palomir
