// Lays out the mailbox and its opener.
#pragma once

#include "platform/Ref.h"

namespace palomir {

class MailController;
class SceneObject;

class MailView {
public:
    /// The mailbox under `root`, hidden, registered with the popup registry.
    static Ref<MailController> Build(Ref<SceneObject> root);
    /// Makes `button` open the mailbox, with a red dot while a mail waits.
    static void AttachOpener(Ref<SceneObject> button);
};

} // namespace palomir
