// A pick list showing a ShownList: its entries, the entry that shows the
// stored value, and the marked entry of an unoffered value in grey italics.
#pragma once

#include "editors/ShownList.h"

class QComboBox;

namespace korvel::gui {

// Fills the list (only when its entries change, so that a list just picked
// from keeps its popup state) and selects the shown entry; no signal fires.
void ShowInList(QComboBox* list, const ShownList& shown);

} // namespace korvel::gui
