// Lays out the costume shop and its opener.
#pragma once

#include "platform/Ref.h"

#include <memory>

namespace palomir {

class CostumePartDefine;
class CostumeShopController;
class SceneObject;

class CostumeShopView {
public:
    /// The shop under `root`, hidden, registered with the popup registry; its mannequin wears
    /// parts of `catalogue`.
    static Ref<CostumeShopController> Build(Ref<SceneObject> root,
                                            std::shared_ptr<const CostumePartDefine> catalogue);
    /// Makes `button` open the shop.
    static void AttachOpener(Ref<SceneObject> button);
};

} // namespace palomir
