/*
 * Builds one bound line box per embedded-message row, each wide enough for a full line, above a
 * close row, and loads them from the document with ShowDocument.
 */
#include "editors/gui/FrmEmbMsg.h"

#include "app/WindowTexts.h"
#include "app/gui/QtText.h"
#include "editors/EmbeddedMessage.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvel::gui {

FrmEmbMsg::FrmEmbMsg(ProgramState& state, QWidget* parent)
    : EditorWindow(state, QStringLiteral("FrmEmbMsg"), embedded_texts::kCaption, parent) {
    auto* layout = new QVBoxLayout(this);
    for (const BoundRow& row : EmbeddedMessageRows()) {
        QLineEdit* box = bindText(row);
        // Room for a whole line of the widest characters.
        const QFontMetrics fm = box->fontMetrics();
        // The width is kMessageLineLength capital Ws plus two average character widths of margin.
        box->setMinimumWidth(
            fm.horizontalAdvance(QString(int(kMessageLineLength), QLatin1Char('W'))) +
            2 * fm.averageCharWidth());
        layout->addWidget(box);
    }
    layout->addLayout(closeRow());
    ShowDocument();
}

} // namespace korvel::gui
