#pragma once

namespace talus::search {

// Whether a search dialog shows its search panel.
enum pgStyle
{
    pgSingle = 0,
    pgWordSearch = 1
};

} // namespace talus::search
