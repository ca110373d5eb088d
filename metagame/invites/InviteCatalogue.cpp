#include "metagame/invites/InviteCatalogue.h"

#include "platform/Files.h"
#include "platform/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace palomir {
namespace {

constexpr const char* CATALOGUE_FILE = "/quests/invites.json";

[[noreturn]] void Fail(const std::string& name, const std::string& field, const std::string& why)
{
    throw std::runtime_error(fmt::format("{}: {} {}", name, field, why));
}

template<class T>
T Read(const Json& entry, const char* key, const std::string& name, const std::string& where)
{
    const auto found = entry.find(key);
    if (found == entry.end()) {
        Fail(name, where + "." + key, "is missing");
    }
    try {
        return found->get<T>();
    } catch (const Json::exception&) {
        Fail(name, where + "." + key, "has the wrong kind");
    }
}

std::unique_ptr<CurrencyProduct> ReadPrize(const Json& entry, const std::string& name,
                                           const std::string& where)
{
    const auto currency = Read<std::string>(entry, "currency", name, where);
    const int amount = Read<int>(entry, "amount", name, where);
    if (amount <= 0) {
        Fail(name, where + ".amount", "is not positive");
    }
    if (currency == "Coin") {
        return std::make_unique<CurrencyProduct>(Currency::Coin, amount);
    }
    if (currency == "Gem") {
        return std::make_unique<CurrencyProduct>(Currency::Gem, amount);
    }
    if (currency == "Ticket") {
        return std::make_unique<CurrencyProduct>(Currency::Ticket, amount);
    }
    if (currency == "Exp") {
        return std::make_unique<CurrencyProduct>(Currency::Exp, amount);
    }
    Fail(name, where + ".currency", "is not Coin, Gem, Ticket or Exp");
}

} // namespace

std::string InviteCatalogue::DefaultFile(const std::string& assetFolder)
{
    return assetFolder + CATALOGUE_FILE;
}

std::shared_ptr<InviteCatalogue> InviteCatalogue::LoadFile(const std::string& path)
{
    const auto text = Files::ReadText(path);
    if (!text) {
        throw std::runtime_error(path + " does not exist");
    }
    return Parse(*text, path);
}

std::shared_ptr<InviteCatalogue> InviteCatalogue::Parse(const std::string& text,
                                                        const std::string& name)
{
    Json root;
    std::string error;
    if (!JsonText::Parse(text, root, &error)) {
        throw std::runtime_error(name + ": " + error);
    }
    if (!root.is_object()) {
        Fail(name, "the file", "is not an object");
    }
    auto catalogue = std::make_shared<InviteCatalogue>();
    const Json milestones = root.value("milestones", Json::array());
    for (size_t i = 0; i < milestones.size(); ++i) {
        const std::string where = fmt::format("milestones[{}]", i);
        Milestone milestone;
        milestone.friends = Read<int>(milestones[i], "friends", name, where);
        milestone.reward = ReadPrize(milestones[i], name, where);
        catalogue->milestones.push_back(std::move(milestone));
    }
    const Json quests = root.value("quests", Json::array());
    for (size_t i = 0; i < quests.size(); ++i) {
        const std::string where = fmt::format("quests[{}]", i);
        Quest quest;
        quest.questId = Read<int>(quests[i], "id", name, where);
        quest.name = Read<std::string>(quests[i], "name", name, where);
        quest.conditions = Read<std::vector<int>>(quests[i], "conditions", name, where);
        quest.reward = ReadPrize(quests[i], name, where);
        catalogue->quests.push_back(std::move(quest));
    }
    return catalogue;
}

} // namespace palomir
