/*
 * Holds one replaceable source function and asks it anew on every read.
 */
#include "metagame/quests/QuestBlueprints.h"

namespace palomir {
namespace {

QuestBlueprints::Source& Installed()
{
    static QuestBlueprints::Source source;
    return source;
}

} // namespace

void QuestBlueprints::SetSource(Source source)
{
    Installed() = std::move(source);
}

std::vector<QuestBlueprint> QuestBlueprints::Entries()
{
    // Calling an empty std::function would throw.
    return Installed() ? Installed()() : std::vector<QuestBlueprint>{};
}

} // namespace palomir
