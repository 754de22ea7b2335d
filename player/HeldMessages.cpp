#include "HeldMessages.h"

// A message cut short by its writer, or by the limit, still gets a line of its
// own; blank lines are left out.
std::string HeldMessages::MarkedLines(std::string_view held, bool someLeftOut)
{
    std::string lines;
    for (std::string_view rest = held; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        if (end != 0)
            lines += "midiplayer: " + std::string(rest.substr(0, end)) + "\n";
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    if (someLeftOut)
        lines += "midiplayer: (later messages left out)\n";
    return lines;
}
