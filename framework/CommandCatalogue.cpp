/*
 * Searches the id ranges of the command rows one by one, and expands those ranges into single ids.
 */
#include "framework/CommandCatalogue.h"

#include <algorithm>

namespace koyo {

const CommandInfo* CommandCatalogue::Find(unsigned id) const {
    auto it = std::find_if(commands.begin(), commands.end(),
                           [id](const CommandInfo& c) { return id >= c.first && id <= c.last; });
    // The pointer leads into the array behind the span, so it lives no longer than that array.
    return it == commands.end() ? nullptr : &*it;
}

std::vector<unsigned> CommandCatalogue::Ids() const {
    std::vector<unsigned> ids;
    for (const CommandInfo& command : commands)
        for (unsigned id = command.first; id <= command.last; ++id)
            ids.push_back(id);
    return ids;
}

} // namespace koyo
