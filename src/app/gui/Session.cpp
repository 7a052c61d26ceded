/*
 * Extracts the number of each present port, in the platform's order.
 */
#include "app/gui/Session.h"

namespace korvel::gui {

std::vector<int> Session::portNumbersPresent() const {
    std::vector<int> numbers;
    for (const auto& p : portsPresent())
        numbers.push_back(p.number);
    return numbers;
}

} // namespace korvel::gui
