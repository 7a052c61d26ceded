// The toolbar's pictures, drawn by the program itself (no image files): one
// clear symbol per command key.
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace korvel::gui {

// The icon of a toolbar key ("新建", "ReadRadio", "CHCut", "删除" …); an empty
// icon for a key without one.
QIcon ToolbarIcon(const QString& key);

// The picture of a key drawn at `size` × `size` pixels on a transparent
// ground; a null image for a key without one. The desktop's program icon is
// the key "KORVEL" drawn this way at build time.
QImage ToolbarImage(const QString& key, int size);

} // namespace korvel::gui
