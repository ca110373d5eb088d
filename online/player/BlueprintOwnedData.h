// The built-in blueprints the player has bought.
#pragma once

#include <string>
#include <vector>

namespace palomir {

class Component;

/// The ids of the bought blueprints. The device copy is the object file "u.own" at the top of
/// the data folder, written on every purchase; the server's list under "/blueprint_users" is
/// merged in at every start. A purchase's upload is not retried. Main thread only.
class BlueprintOwnedData {
public:
    /// Merges the device copy, then asks the server for its list and merges that too.
    static void Load(Component& owner);
    static bool IsBlueprintBought(const std::string& id);
    /// Records a purchase (the caller has taken the price): on the device at once, then on
    /// the server.
    static void BuyBlueprint(Component& owner, const std::string& id);
    /// Writes the list to "u.own".
    static void Commit();
    static const std::vector<std::string>& BlueprintList();
    static void ResetData();
};

} // namespace palomir
