#include "PlayerSystem.h"

#include <charconv>

PipeEnd ReportPipeOption(std::string_view option)
{
    const std::string_view prefix = ReportOptionPrefix();
    long long number = -1;
    if (!option.starts_with(prefix))
        return -1;
    const char* end = option.data() + option.size();
    auto [last, error] = std::from_chars(option.data() + prefix.size(), end, number);
    return error == std::errc() && last == end && number >= 0 ? static_cast<PipeEnd>(number) : -1;
}
