// The world rule checks usable items share.
#pragma once

namespace palomir {

/// Where no world rule is loaded (tests, the developer's world view) everything is allowed.
class ItemRules {
public:
    /// The world lets the player build here; a refusal shows the rule's own notice.
    static bool MayBuild();
};

} // namespace palomir
