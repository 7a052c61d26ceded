#include "link/PasswordEntry.h"

#include "model/RadioConfig.h"

namespace korvel {

std::string PasswordFromEntry(std::string_view typed) {
    // Cut at the NUL first, then drop the blanks that stood before it.
    std::string_view v = typed.substr(0, typed.find('\0'));
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    return std::string(v);
}

} // namespace korvel
