// Where the online services join the root object's start-up.
#pragma once

namespace palomir {

/// Installs the online services' part of the start-up into the root object: the login owner
/// and a fresh token at the root's start, the maintenance flags, and the player's identity
/// before Home. Once, before the first scene loads.
class OnlineServices {
public:
    static void Install();
};

} // namespace palomir
