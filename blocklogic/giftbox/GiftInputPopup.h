// The gift box editor.
#pragma once

#include "blocklogic/giftbox/GiftData.h"
#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

class Popup;
class TextField;
class UiText;

/// Coins, gems and experience as "c,g,e", and the items as a JSON array of {"Key": kind, "V1":
/// id, "V2": count}. Saving keeps the editor open for the next box; input that cannot be read
/// is logged, shown and stores nothing. The close button in the title band leaves it. Main
/// thread only.
class GiftInputPopup : public Singleton<GiftInputPopup> {
public:
    using Callback = std::function<void(glm::ivec3, const std::vector<GiftData::Item>&)>;

    static Ref<GiftInputPopup> Create();

    void InitView(Callback onCallback);
    void Confirm();
    bool IsShown() const;

    /// "c,g,e" as three whole numbers; none otherwise.
    static std::optional<glm::ivec3> ParseCurrencies(const std::string& text);
    /// The items; none for text that is not such an array (empty text is no items).
    static std::optional<std::vector<GiftData::Item>> ParseItems(const std::string& text);

    Ref<Popup> popup;
    Ref<TextField> currencyInput;
    Ref<TextField> itemInputJson;
    Ref<UiText> errorText;

private:
    void ShowError(const std::string& message);
    Callback onCallback;
};

} // namespace palomir
