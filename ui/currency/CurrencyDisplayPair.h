// An icon and an amount side by side: a price, a reward, a balance.
#pragma once

#include "platform/Scene.h"

#include <string>

namespace palomir {

class UiText;
struct CurrencyItem;

/// Shows a currency's icon beside an amount.
class CurrencyDisplayPair : public Component {
public:
    /// A themed chip under `parent` showing `amount` of `currency`.
    static Ref<CurrencyDisplayPair> Build(Ref<SceneObject> parent, const CurrencyItem& currency,
                                          const std::string& amount);

    void SetData(const CurrencyItem& currency, int amount);
    /// The same with a ready-made text, such as a price.
    void SetData(const CurrencyItem& currency, const std::string& amount);

    Ref<UiText> amountTxt;
    Ref<UiText> currencyImg;
};

} // namespace palomir
