// Lays out the invite panel and its opener.
#pragma once

#include "platform/Ref.h"

#include <memory>

namespace palomir {

class FriendInviteController;
struct InviteCatalogue;
class SceneObject;

class InviteView {
public:
    /// The panel under `root`, hidden, registered with the popup registry.
    static Ref<FriendInviteController> Build(Ref<SceneObject> root,
                                             std::shared_ptr<const InviteCatalogue> catalogue);
    /// Makes `button` open the panel, with a red dot while something waits.
    static void AttachOpener(Ref<SceneObject> button);
};

} // namespace palomir
