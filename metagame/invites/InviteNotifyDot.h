// The invite button's red dot.
#pragma once

#include "ui/notify/NotifyButton.h"

namespace palomir {

/// Notifies while something of the invite panel can be claimed, or until the panel has been
/// visited once.
class InviteNotifyDot : public NotifyButton {
public:
    static constexpr const char* VISITED_KEY = "VisitedInvite";

    bool IsNotifying() const override;
    /// Remembers the visit.
    static void MarkAsVisited();

protected:
    void OnCreate() override;
};

} // namespace palomir
