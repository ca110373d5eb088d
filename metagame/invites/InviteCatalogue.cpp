/*
 * Turns the invite JSON into milestones and quests that the panel can pay from. `LoadFile` and
 * `Parse` differ only in where the text comes from: both wrap it in a `CatalogueFile` and hand it
 * to `Read`, which walks the two arrays and builds each prize through `ReadPrize`. Entries keep
 * the order of the file, and the first fault ends the read, so a caller gets a whole catalogue or
 * an exception.
 */
#include "metagame/invites/InviteCatalogue.h"

#include "metagame/products/CatalogueFile.h"
#include "platform/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

constexpr const char* CATALOGUE_FILE = "/quests/invites.json";

// Accepts only the four listed currencies and an amount of at least 1; an amount of 0 fails under
// a name such as `quests[2].amount`.
std::unique_ptr<CurrencyProduct> ReadPrize(const CatalogueFile& file, const Json& entry,
                                           const std::string& where)
{
    const Currency currency = file.CurrencyOf(
        entry, "currency", where, {Currency::Coin, Currency::Gem, Currency::Ticket, Currency::Exp});
    const int amount = file.Read<int>(entry, "amount", where);
    if (amount <= 0) {
        file.Fail(where + ".amount", "is not positive");
    }
    return std::make_unique<CurrencyProduct>(currency, amount);
}

} // namespace

std::string InviteCatalogue::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + CATALOGUE_FILE;
}

std::shared_ptr<InviteCatalogue> InviteCatalogue::LoadFile(const std::string& path)
{
    return Read(CatalogueFile::Load(path));
}

std::shared_ptr<InviteCatalogue> InviteCatalogue::Parse(const std::string& text,
                                                        const std::string& name)
{
    return Read(CatalogueFile(text, name));
}

std::shared_ptr<InviteCatalogue> InviteCatalogue::Read(const CatalogueFile& file)
{
    auto catalogue = std::make_shared<InviteCatalogue>();
    // A missing array reads as an empty one, so a file without milestones still loads.
    const Json milestones = file.Root().value("milestones", Json::array());
    for (size_t i = 0; i < milestones.size(); ++i) {
        const std::string where = fmt::format("milestones[{}]", i);
        Milestone milestone;
        milestone.friends = file.Read<int>(milestones[i], "friends", where);
        milestone.reward = ReadPrize(file, milestones[i], where);
        catalogue->milestones.push_back(std::move(milestone));
    }
    const Json quests = file.Root().value("quests", Json::array());
    for (size_t i = 0; i < quests.size(); ++i) {
        const std::string where = fmt::format("quests[{}]", i);
        Quest quest;
        // The id becomes part of the preference key of the claim, so changing it in the content
        // makes a claimed quest look unclaimed.
        quest.questId = file.Read<int>(quests[i], "id", where);
        quest.name = file.Read<std::string>(quests[i], "name", where);
        quest.conditions = file.Read<std::vector<int>>(quests[i], "conditions", where);
        quest.reward = ReadPrize(file, quests[i], where);
        catalogue->quests.push_back(std::move(quest));
    }
    return catalogue;
}

} // namespace palomir
