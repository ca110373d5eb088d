// The invite milestones and invite quests, with their prizes.
#pragma once

#include "metagame/products/CurrencyProducts.h"

#include <memory>
#include <string>
#include <vector>

namespace palomir {

class CatalogueFile;

/// Prizes for inviting friends: milestones by the number of friends who entered the player's
/// code, and invite quests, each a set of conditions. Read from the game's content; a prize is
/// an amount of a currency.
struct InviteCatalogue {
    struct Milestone {
        int friends = 0;
        std::unique_ptr<CurrencyProduct> reward;
    };
    struct Quest {
        int questId = 0;
        std::string name;
        std::vector<int> conditions;
        std::unique_ptr<CurrencyProduct> reward;
    };
    std::vector<Milestone> milestones;
    std::vector<Quest> quests;

    static std::string DefaultFile(const std::string& assetFolder);
    /// Throws `std::runtime_error` naming the file and field at the first fault.
    static std::shared_ptr<InviteCatalogue> LoadFile(const std::string& path);
    static std::shared_ptr<InviteCatalogue> Parse(const std::string& text, const std::string& name);

private:
    static std::shared_ptr<InviteCatalogue> Read(const CatalogueFile& file);
};

} // namespace palomir
