/*
 * Builds the gift box dialog and turns its two text fields into amounts and items. Create makes
 * the widgets and attaches the component that holds references to them. InitView sets the callback
 * for one box and shows the popup. Save leads to Confirm, which parses both fields and calls the
 * callback if both are readable; the parsers are static and touch no widget.
 */
#include "blocklogic/giftbox/GiftInputPopup.h"

#include "foundation/commons/Commons.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "ui/popups/SharedDialog.h"
#include "ui/theme/Column.h"
#include "ui/theme/Popup.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace palomir {

namespace {

constexpr int CURRENCY_PARTS = 3;

} // namespace

Ref<GiftInputPopup> GiftInputPopup::Create()
{
    // The Save button is made before the component exists. Its handler therefore captures this
    // shared holder, which is filled once the component has been added, and does nothing while it
    // is empty.
    auto holder = std::make_shared<Ref<GiftInputPopup>>();
    Ref<TextField> currencies;
    Ref<TextField> items;
    Ref<UiText> error;
    const Ref<Popup> popup = SharedDialog("Gift box", [&](Column& column) {
        column.Label("Coins, gems, experience", {.soft = true});
        currencies = column.TextField({.placeholder = "10,0,5"});
        column.Label("Items", {.soft = true});
        items = column.TextField({.placeholder = R"([{"Key":0,"V1":7,"V2":3}])"});
        error = column.Label("", {.soft = true, .centred = true, .size = Theme::TEXT_SMALL});
        error->SetColour(Theme::Role(ButtonRole::Danger));
        column.Buttons({Primary("Save", [holder] {
            if (GiftInputPopup* p = holder->Get()) {
                p->Confirm();
            }
        })});
    });
    auto& component = DialogRoot(*popup).AddComponent<GiftInputPopup>();
    *holder = Ref<GiftInputPopup>(component);
    component.popup = popup;
    component.currencyInput = currencies;
    component.itemInputJson = items;
    component.errorText = error;
    return Ref<GiftInputPopup>(component);
}

// Splits at each comma and keeps empty parts, so "10,0,5" gives (10, 0, 5) while "1,2,3," has four
// parts and is refused.
std::optional<glm::ivec3> GiftInputPopup::ParseCurrencies(const std::string& text)
{
    std::vector<std::string_view> parts;
    std::string_view rest(text);
    while (true) {
        const size_t at = rest.find(',');
        // Without a further comma `at` is npos, and substr then takes all that remains.
        parts.push_back(rest.substr(0, at));
        if (at == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(at + 1);
    }
    if (parts.size() != CURRENCY_PARTS) {
        return std::nullopt;
    }
    glm::ivec3 amounts{0};
    for (int k = 0; k < CURRENCY_PARTS; ++k) {
        const std::optional<int> value = Commons::ParseWholeNumber(parts[static_cast<size_t>(k)]);
        if (!value) {
            return std::nullopt;
        }
        amounts[k] = *value;
    }
    return amounts;
}

std::optional<std::vector<GiftData::Item>> GiftInputPopup::ParseItems(const std::string& text)
{
    // Empty text and text made of spaces mean no items, which the JSON parser would refuse.
    if (text.find_first_not_of(' ') == std::string::npos) {
        return std::vector<GiftData::Item>{};
    }
    try {
        const Json input = Json::parse(text);
        if (!input.is_array()) {
            return std::nullopt;
        }
        std::vector<GiftData::Item> items;
        // "Key" and "V1" are required, since at() throws when one is missing; an absent "V2"
        // counts as 0. A "V2" of 300 is kept as 44, which is 300 - 256.
        for (const Json& entry : input) {
            // Each number is cut to its field's width, as the box stores it.
            items.push_back({static_cast<uint8_t>(entry.at("Key").get<int64_t>()),
                             static_cast<int16_t>(entry.at("V1").get<int64_t>()),
                             static_cast<uint8_t>(entry.value("V2", int64_t{0}))});
        }
        return items;
    } catch (const std::exception&) {
        // One unreadable entry discards the whole list, so a partly read gift is not stored.
        return std::nullopt;
    }
}

// Replaces the callback of the box edited before. The text in the fields is left as it was, so the
// last input can be saved again for another box.
void GiftInputPopup::InitView(Callback callback)
{
    onCallback = std::move(callback);
    ShowError("");
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

void GiftInputPopup::Confirm()
{
    const TextField* currencyField = currencyInput.Get();
    const TextField* itemField = itemInputJson.Get();
    // A missing field reads as empty text, which has one part instead of three and ends in the
    // error below.
    const auto currencies = ParseCurrencies(currencyField ? currencyField->Text() : "");
    if (!currencies) {
        Log::Error("Currency input is invalid");
        ShowError("Type three whole numbers: coins, gems, experience");
        return;
    }
    const auto items = ParseItems(itemField ? itemField->Text() : "");
    if (!items) {
        Log::Error("Item input is invalid");
        ShowError("Items are a list like [{\"Key\":0,\"V1\":7,\"V2\":3}]");
        return;
    }
    ShowError("");
    if (onCallback) {
        // The copy stays alive during the call, even if the call leads to InitView, which replaces
        // `onCallback`.
        const auto callback = onCallback;
        callback(*currencies, *items);
    }
}

bool GiftInputPopup::IsShown() const
{
    const Popup* p = popup.Get();
    return p && p->IsShown();
}

void GiftInputPopup::ShowError(const std::string& message)
{
    if (UiText* text = errorText.Get()) {
        text->SetText(message);
        // An empty message hides the label's object as well as clearing its text.
        text->Owner().SetActive(!message.empty());
    }
}

} // namespace palomir
