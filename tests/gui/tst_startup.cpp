// Start-up: the settings files, the language of the locale, the splash window
// and the main window it leads to.
#include "app/gui/QtText.h"
#include "app/gui/frmSplash.h"
#include "link/gui/LinkUi.h"
#include "support/RunningProgram.h"

#include <QLabel>
#include <QSettings>
#include <QSignalSpy>

#include <memory>

using namespace korvel;
using namespace korvel::test;

// Where a test passes false as the third RunningProgram argument, it writes the files it needs
// into the home folder first and then calls start itself.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void firstRunIsClearedOnlyWhenSet_data();
    void firstRunIsClearedOnlyWhenSet();
    void storedPortNotPresentBecomesFirstPresent_data();
    void storedPortNotPresentBecomesFirstPresent();
    void languageFollowsTheLocale_data();
    void languageFollowsTheLocale();
    void missingDecTableIsReportedAndStartupGoesOn();
    void splashShowsThePictureOfTheLanguageAndAClickEndsIt();
    void aSplashEndedBeforeTheMainWindowExistsShowsItOnceMade();
    void splashTimeOverBeforeTheMainWindowExistsShowsItOnceItDoes();
    void theLinkGoesWhileTheMainWindowIsStillWhole();
    void windowPlacementIsRestoredAndSavedAtExit();
    void numbersAreReadWithAPointWhateverTheLocale();
};

void StartupTest::firstRunIsClearedOnlyWhenSet_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The other lines of the file (comments, unknown keys, other sections) stay.
    QTest::newRow("first run") << QByteArray("; "
                                             "installer\r\n[language]\r\nIsFirstRun=1\r\ncomPort="
                                             "3\r\nSkin=blue\r\n[other]\r\nx=1\r\n")
                               << QByteArray("; "
                                             "installer\r\n[language]\r\nIsFirstRun=0\r\ncomPort="
                                             "3\r\nSkin=blue\r\n[other]\r\nx=1\r\n");
    // "True" also counts as set, and a file with LF endings keeps LF endings after the rewrite.
    QTest::newRow("true") << QByteArray("[language]\nIsFirstRun=True\ncomPort=3\n")
                          << QByteArray("[language]\nIsFirstRun=0\ncomPort=3\n");
    // When the value is already 0, or the key is absent, the file is left untouched and no key is
    // added.
    QTest::newRow("not first run") << QByteArray("[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n")
                                   << QByteArray("[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n");
    QTest::newRow("key absent") << QByteArray("[language]\r\ncomPort=3\r\n")
                                << QByteArray("[language]\r\ncomPort=3\r\n");
}

void StartupTest::firstRunIsClearedOnlyWhenSet() {
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    RunningProgram p("en_US", {{3, "/dev/ttyS2", ""}}, false);
    p.home().write("language/mysetup.ini", before);
    p.start();
    QCOMPARE(p.home().read("language/mysetup.ini"), after);
}

void StartupTest::storedPortNotPresentBecomesFirstPresent_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<int>("expected");
    // What mysetup.ini holds after start-up: the user's own port, even one
    // that is not plugged in today; a key without a number gets the port used.
    QTest::addColumn<QByteArray>("kept");
    // A stored port 7 that is not present makes the session use the first present port, 3, while
    // the file keeps 7.
    QTest::newRow("7 with only COM3") << QByteArray("7") << QList<int>{3} << 3 << QByteArray("7");
    QTest::newRow("7 with COM3 and COM5")
        << QByteArray("7") << QList<int>{3, 5} << 3 << QByteArray("7");
    QTest::newRow("present stays") << QByteArray("5") << QList<int>{3, 5} << 5 << QByteArray("5");
    // With no ports present the session port is 0, and the stored 7 still stays in the file.
    QTest::newRow("none present") << QByteArray("7") << QList<int>{} << 0 << QByteArray("7");
    // "COM7" is not a number, so the file is rewritten with 12, the port actually used.
    QTest::newRow("not a number") << QByteArray("COM7") << QList<int>{12} << 12 << QByteArray("12");
    // A three-digit value is read whole and kept.
    QTest::newRow("three digits") << QByteArray("123") << QList<int>{3, 123} << 123
                                  << QByteArray("123");
}

void StartupTest::storedPortNotPresentBecomesFirstPresent() {
    QFETCH(QByteArray, stored);
    QFETCH(QList<int>, present);
    QFETCH(int, expected);
    QFETCH(QByteArray, kept);
    PortList ports;
    for (int n : present)
        ports.push_back({n, "/dev/ttyUSB" + std::to_string(n), "USB serial"});
    RunningProgram p("en_US", ports, false);
    p.home().write("language/mysetup.ini",
                   "[language]\r\nIsFirstRun=0\r\ncomPort=" + stored + "\r\n");
    p.start();
    QCOMPARE(p.session().comPort, expected);
    QCOMPARE(p.home().read("language/mysetup.ini"),
             QByteArray("[language]\r\nIsFirstRun=0\r\ncomPort=") + kept + "\r\n");
    const auto* panel = p.main().findChild<QLabel*>("Panel3");
    // The panel shows the port in use, for example COM3 for a stored 7 when only COM3 is present.
    QCOMPARE(panel->text(), QStringLiteral("COM%1").arg(expected));
}

void StartupTest::languageFollowsTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("language");
    // Only the zh_CN locales, with or without an encoding suffix, give 2. zh_TW, en_US and de_DE
    // all give 1.
    QTest::newRow("zh_CN") << "zh_CN" << 2;
    QTest::newRow("zh_CN.UTF-8") << "zh_CN.UTF-8" << 2;
    QTest::newRow("zh_TW") << "zh_TW" << 1;
    QTest::newRow("en_US") << "en_US" << 1;
    QTest::newRow("de_DE") << "de_DE" << 1;
}

void StartupTest::languageFollowsTheLocale() {
    QFETCH(QString, locale);
    QFETCH(int, language);
    RunningProgram p(locale.toStdString());
    QCOMPARE(static_cast<int>(p.state().LanguageIndex), language);
    // LanguageIndex and SystemLanguage get the same value from the locale.
    QCOMPARE(static_cast<int>(p.state().SystemLanguage), language);
    // The start-up model and band, and the new document.
    QCOMPARE(QString::fromStdString(p.state().ModelName), QStringLiteral("KORVEL"));
    QCOMPARE(QString::fromStdString(p.state().CurrentModel), QStringLiteral("T640A"));
    QCOMPARE(p.state().BandMin, 400.0);
    QCOMPARE(p.state().BandMax, 480.0);
    QVERIFY(p.main().FindWindowByName("frmCommChInfo"));
    // A normal start shows no message box.
    QVERIFY(p.dialogs().shown().empty());
}

void StartupTest::missingDecTableIsReportedAndStartupGoesOn() {
    RunningProgram p("en_US", {}, false);
    // With dec.tbl deleted, start-up shows exactly one message with this text and still shows the
    // main window.
    QFile::remove(p.home().file("dec.tbl"));
    p.start();
    QCOMPARE(p.dialogs().texts(), QStringList{"Read dec.TBL File Error!"});
    QVERIFY(p.main().isVisible());
}

void StartupTest::splashShowsThePictureOfTheLanguageAndAClickEndsIt() {
    // Each locale gets its own home, dialogs, session and start-up object.
    for (const char* locale : {"en_US", "zh_CN"}) {
        TestHome home;
        ScriptedDialogs dialogs;
        gui::Session session;
        gui::AppStartup startup(session);
        gui::StartupOptions options;
        options.home = home.path();
        options.localeName = locale;
        startup.Main(options);
        // A QPointer is used because the splash may be deleted once it ends. The last check
        // therefore accepts either a deleted or a hidden splash.
        QPointer<gui::frmSplash> splash = startup.splash();
        QVERIFY(splash && splash->isVisible());
        QVERIFY(!startup.mainWindow()->isVisible());
        auto* picture = splash->findChild<QLabel*>("picLogo");
        // zh_CN uses StartC.jpg and en_US uses StartE.jpg. Both images are converted to RGB32
        // before comparing, so only the pixels count.
        QImage expected(home.file(std::string(locale) == "zh_CN" ? "StartC.jpg" : "StartE.jpg"));
        QVERIFY(!expected.isNull());
        QCOMPARE(picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 expected.convertToFormat(QImage::Format_RGB32));
        // A click on the picture ends the splash and makes the main window visible at once.
        QTest::mouseClick(picture, Qt::LeftButton);
        QVERIFY(startup.mainWindow()->isVisible());
        QTRY_VERIFY(splash.isNull() || !splash->isVisible());
    }
}

void StartupTest::splashTimeOverBeforeTheMainWindowExistsShowsItOnceItDoes() {
    // The splash time runs out while start-up is still busy (KORVEL_SPLASH_MS=0,
    // or a start-up message box that keeps the event loop running).
    TestHome home;
    ScriptedDialogs dialogs;
    gui::Session session;
    gui::AppStartup startup(session);
    QSignalSpy closed(&startup, &gui::AppStartup::splashClosed);
    QSignalSpy shown(&startup, &gui::AppStartup::mainShown);
    // With a splash time of 0, waiting 20 ms when the splash is created lets the time run out
    // during start-up. The splash must still close once, and the main window must be shown once.
    connect(&startup, &gui::AppStartup::splashCreated, this, [] { QTest::qWait(20); });
    gui::StartupOptions options;
    options.home = home.path();
    options.localeName = "en_US";
    options.splashMilliseconds = 0;
    startup.Main(options);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(shown.count(), 1);
    QVERIFY(startup.mainWindow()->isVisible());
    QTRY_VERIFY(!startup.splash());
}

void StartupTest::theLinkGoesWhileTheMainWindowIsStillWhole() {
    // Held in a unique_ptr so the test decides when the program is destroyed.
    auto program = std::make_unique<RunningProgram>();
    QPointer<gui::frmMain> main = &program->main();
    bool mainWhole = false;
    // Runs when the link object is destroyed and records whether the main window still exists as a
    // frmMain. qobject_cast fails once that part of the object is gone.
    connect(&program->link(), &QObject::destroyed, this,
            [&] { mainWhole = main && qobject_cast<gui::frmMain*>(main.data()) != nullptr; });
    program.reset();
    QVERIFY(mainWhole);
    // After the reset the main window is gone as well.
    QVERIFY(!main);
}

void StartupTest::windowPlacementIsRestoredAndSavedAtExit() {
    {
        // Clears the native settings store first, then stores width and height as strings in
        // twips.
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, "KORVEL", "KORVEL");
        store.clear();
        store.setValue("Settings/MainWidth", "12000");
        store.setValue("Settings/MainHeight", "9000");
    }
    RunningProgram p;
    // Twips per pixel at the window's DPI, for example 1440 / 96 = 15. Saved sizes pass through
    // whole pixels, so they may differ from the set twips by up to that much.
    const int twipsPerPixel = 1440 / p.main().logicalDpiX();
    QCOMPARE(p.main().width(), gui::TwipsToPixels(12000));
    p.main().resize(gui::TwipsToPixels(13000), gui::TwipsToPixels(9500));
    // Closing the main window writes its placement, MainLeft included, even though MainLeft was
    // never set.
    p.main().close();
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, "KORVEL", "KORVEL");
    QVERIFY(qAbs(store.value("Settings/MainWidth").toString().toInt() - 13000) <= twipsPerPixel);
    QVERIFY(qAbs(store.value("Settings/MainHeight").toString().toInt() - 9500) <= twipsPerPixel);
    QVERIFY(store.contains("Settings/MainLeft"));
}

void StartupTest::numbersAreReadWithAPointWhateverTheLocale() {
    // A user whose locale writes "," as the decimal separator: the program
    // neither changes that setting nor depends on it.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    RunningProgram p("de_DE");
    QCOMPARE(p.state().BandMin, 400.0);
    QCOMPARE(p.main().windowTitle(),
             QStringLiteral("KORVEL[KORVEL:400 - 480 MHz][File Name:new.dat]"));
    // The default locale is left as the test set it. Resetting it to C afterwards keeps the
    // following tests on the C locale.
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    QLocale::setDefault(QLocale::c());
}

// Showing the splash runs the event loop: a very short splash time (or a quick
// click) ends it while the start-up steps after it are still to come.
void StartupTest::aSplashEndedBeforeTheMainWindowExistsShowsItOnceMade() {
    TestHome home;
    ScriptedDialogs dialogs;
    gui::Session session;
    // Replaces the port listing with a single COM3 entry.
    session.listPorts = [] { return PortList{{3, "/dev/ttyS2", ""}}; };
    gui::AppStartup startup(session);
    QSignalSpy shown(&startup, &gui::AppStartup::mainShown);
    // The splash is created before the main window exists, and this handler ends it at once.
    // mainShown must still fire exactly once, after the main window and its frmCommChInfo document
    // are made.
    connect(&startup, &gui::AppStartup::splashCreated, &startup, [&] {
        QVERIFY(!startup.mainWindow());
        startup.endSplash();
    });
    gui::StartupOptions options;
    options.home = home.path();
    options.localeName = "en_US";
    startup.Main(options);
    QCOMPARE(shown.count(), 1);
    QVERIFY(startup.mainWindow()->isVisible());
    QVERIFY(startup.mainWindow()->FindWindowByName("frmCommChInfo"));
}

KORVEL_GUI_TEST_MAIN(StartupTest)
#include "tst_startup.moc"
