// The toolbar's pictures, drawn by the program itself (no image files): one
// clear symbol per command key.
#pragma once

#include <QIcon>
#include <QString>

namespace korvel::gui {

// The icon of a toolbar key ("新建", "ReadRadio", "CHCut", "删除" …); an empty
// icon for a key without one.
QIcon ToolbarIcon(const QString& key);

} // namespace korvel::gui
