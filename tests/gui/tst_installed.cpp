// The program as a dealer runs it once installed: a read-only program's folder
// keeps the settings per user, and a port this user may not open says how to
// get the permission.
#include "app/ProgramFolder.h"
#include "editors/BatchSettings.h"
#include "link/driver/SerialPorts.h"
#include "link/gui/LinkUi.h"
#include "support/RunningProgram.h"

#include <QComboBox>
#include <QDirIterator>
#include <QPushButton>
#include <QScopeGuard>

using namespace korvel;
using namespace korvel::test;

namespace {

// Every file below `folder` with its bytes.
QMap<QString, QByteArray> filesBelow(const std::filesystem::path& folder) {
    const QString root = QString::fromStdString(folder.string());
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        f.open(QIODevice::ReadOnly);
        files.insert(QDir(root).relativeFilePath(f.fileName()), f.readAll());
    }
    return files;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const PortList kPorts{{3, "/dev/ttyS2", ""}, {12, "/dev/ttyUSB0", ""}};

} // namespace

class InstalledTest : public QObject {
    Q_OBJECT
private slots:
    void aReadOnlyProgramFolderKeepsTheSettingsPerUser();
    void aPortWithoutPermissionSaysHowToGetIt_data();
    void aPortWithoutPermissionSaysHowToGetIt();
};

void InstalledTest::aReadOnlyProgramFolderKeepsTheSettingsPerUser() {
    QTemporaryDir config;
    const QByteArray isolated = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const auto restoreConfig = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", isolated); });
    const QString user = config.path() + "/KORVEL/";

    RunningProgram first("en_US", kPorts, false);
    first.home().write("language/mysetup.ini", "[language]\r\nIsFirstRun=1\r\ncomPort=3\r\n");
    const std::filesystem::path program = first.home().path();
    const QString programPath = QString::fromStdString(program.string());
    const auto installed = filesBelow(program);
    // Read-only for everyone, as an installed folder is (the mode counts even for root).
    const auto mode = QFile::permissions(programPath);
    QFile::setPermissions(programPath, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    const auto restoreMode = qScopeGuard([&] { QFile::setPermissions(programPath, mode); });

    // The first start: the installed mysetup.ini is copied and updated there.
    first.start();
    QCOMPARE(readFile(user + "language/mysetup.ini"),
             QByteArray("[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n"));
    QVERIFY(QFile::exists(user + "BatchFun.ini"));

    // The user picks COM12, leaves TX power out of batch edit, a radio with
    // flag 1 has been read; then the program ends.
    WhenModalShows([](QWidget* w) {
        auto* combo = w->findChild<QComboBox*>("Combo1");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::mouseClick(w->findChild<QPushButton*>("CommandOK"), Qt::LeftButton);
    });
    first.trigger("mnuComm");
    QCOMPARE(first.session().comPort, 12);
    SetBatchItem(first.state(), BatchItem::TxPower, false);
    first.state().Flags.RadioFlag1 = 1;
    first.main().close();
    QVERIFY(QFile::exists(user + "Setting.ini"));
    QCOMPARE(filesBelow(program), installed);

    // The next start from the same folder finds them there.
    gui::Session session;
    session.listPorts = [] { return kPorts; };
    gui::AppStartup next(session);
    gui::StartupOptions options;
    options.home = program;
    options.localeName = "en_US";
    options.splashMilliseconds = 60000;
    next.Main(options);
    next.endSplash();
    QVERIFY(next.mainWindow()->isVisible());
    QCOMPARE(session.comPort, 12);
    QCOMPARE(session.state.Flags.RadioFlag1, std::int16_t{1});
    QVERIFY(!BatchItemOn(session.state, BatchItem::TxPower));
    QVERIFY(BatchItemOn(session.state, BatchItem::RxFreq));
    next.mainWindow()->close();
    QCOMPARE(filesBelow(program), installed);
}

void InstalledTest::aPortWithoutPermissionSaysHowToGetIt_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("expected");
    const QString denied = QString::fromUtf8(kPortNoPermission.data(), kPortNoPermission.size());
    QTest::newRow("denied") << "en_US" << denied
                            << "Cannot Open Communication Port.\r\ncannot open /dev/ttyUSB0: "
                               "permission denied; add your user to the dialout group";
    QTest::newRow("denied, Chinese")
        << "zh_CN" << denied
        << QStringLiteral("无法打开通信端口。\r\n无法打开 /dev/ttyUSB0：没有权限；请把您的用户加入 "
                          "dialout 组");
    QTest::newRow("in use") << "en_US"
                            << "it is in use by another program"
                            << "Cannot Open Communication Port.";
}

// The driver reports the failed port to the front end before the engine
// shows its message; the command line prints the same reason as its error line.
void InstalledTest::aPortWithoutPermissionSaysHowToGetIt() {
    QFETCH(QString, locale);
    QFETCH(QString, reason);
    QFETCH(QString, expected);
    RunningProgram p(locale.toStdString(), kPorts);
    auto* link = &p.link();
    link->PortFailed("/dev/ttyUSB0", reason.toStdString());
    link->ShowMessage({{Msg::PortError}, Icon::Error});
    // The hint belongs to that failure only.
    link->ShowMessage({{Msg::PortError}, Icon::Error});
    const QStringList texts = p.dialogs().texts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.first(), expected);
    QCOMPARE(texts.last(), expected.section("\r\n", 0, 0));
}

KORVEL_GUI_TEST_MAIN(InstalledTest)
#include "tst_installed.moc"
