// The about boxes: FrmAbout2 in English, frmAbout in Chinese. Both show the
// program's title and version; the Chinese one also offers the system
// information tool.
#pragma once

#include <QDialog>

namespace korvel::gui {

class AboutBox : public QDialog {
public:
    AboutBox(const char* name, bool chinese, QWidget* parent);
};

class FrmAbout2 : public AboutBox {
public:
    explicit FrmAbout2(QWidget* parent) : AboutBox("FrmAbout2", false, parent) {}
};

class frmAbout : public AboutBox {
public:
    explicit frmAbout(QWidget* parent) : AboutBox("frmAbout", true, parent) {}
};

} // namespace korvel::gui
