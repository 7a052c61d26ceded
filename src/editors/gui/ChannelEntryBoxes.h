// The entry rules shared by the channel grid and the channel edit dialog.
#pragma once

class QComboBox;

namespace korvel::gui {

// The longest tone text ("254.1", "D023N").
constexpr int kToneTextLength = 5;

// A tone list that accepts typing: no completion, typed text never becomes a
// new entry, and text typed beyond 5 characters is cut to its first 5.
void MakeToneTypingList(QComboBox* list);

} // namespace korvel::gui
