// The printed report rendered into PDF files and read back with pdftotext:
// the captions and values of every section in both languages, the header and
// the page numbers, and that nothing overlaps or leaves the printable area on
// A4 and Letter. The print list in the running program: the warning, Select
// All and Clear All, Cancel, the printer dialog, the preview and the PDF, and
// that printing leaves the document and the open windows as they were.
#include "editors/ChannelTable.h"
#include "editors/gui/FrmCHInfoEdit.h"
#include "editors/gui/frmCommChInfo.h"
#include "print/PrintReport.h"
#include "print/gui/PrinterDialogs.h"
#include "print/gui/ReportPainter.h"
#include "support/PdfText.h"
#include "support/RunningProgram.h"

#include <QCheckBox>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <deque>

using namespace korvel;
using namespace korvel::test;
using korvel::testing::OverlappingWords;
using korvel::testing::PdfText;
using korvel::testing::ReadPdfText;
using korvel::testing::WordsOutside;

namespace {

// Margins of 15 mm on every side for every paper used by these tests.
constexpr double kMarginMm = 15;
// Converts the margin to PDF points at 72 points per inch and 25.4 mm per inch: 15 × 72 / 25.4 ≈
// 42.52 pt, the unit of the word positions read back.
constexpr double kMarginPt = kMarginMm * 72 / 25.4;
// headerAndPageNumbersOnEveryPage expects this stamp read back as "2025-01-02 09:05" with a single
// space.
const std::string kPrintedAt = "2025-01-02    09:05";

PrintSelection all() {
    // Value-initialised, then every section is ticked.
    PrintSelection s{};
    s.fill(true);
    return s;
}

// Portrait page of the given size with kMarginMm margins expressed in millimetres.
QPageLayout paper(QPageSize::PageSizeId id) {
    return QPageLayout(QPageSize(id), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

// Writes the report and reads its words back.
PdfText render(const ProgramState& s, const PrintSelection& sections, const QString& path,
               QPageSize::PageSizeId id = QPageSize::A4) {
    // BuildReport turns the state into report content and WriteReportPdf paints it; on failure
    // qFail records it but the function still goes on to read back whatever is at path.
    const gui::PdfWritten written =
        gui::WriteReportPdf(BuildReport(s, sections, kPrintedAt), path, paper(id));
    if (written.result != gui::PaintResult::Ok)
        QTest::qFail(qPrintable("cannot write the report: " + written.reason), __FILE__, __LINE__);
    return ReadPdfText(path.toStdString());
}

// Joins offending words one per line for the failure message.
QString joined(const std::vector<std::string>& texts) {
    QStringList out;
    for (const std::string& t : texts)
        out << QString::fromStdString(t);
    return out.join('\n');
}

// Callers pass page numbers counted from 1.
QStringList qLines(const PdfText& pdf, int page) {
    QStringList out;
    for (const std::string& l : pdf.lines(page))
        out << QString::fromStdString(l);
    return out;
}

// A document with a value set in every printed row (on top of the defaults).
void fixedDocument(ProgramState& s) {
    // Clearing the channel count first leaves exactly one channel: group 1, channel 1, receiving
    // on 435.12500.
    s.Config.ChannelCount = 0;
    AddChannelAt(s, 1, 1, "435.12500");
    ChannelRecord& c = s.Config.channel(1);
    // This digit string is printed as "TX Frequency 440.00000 MHz" (see the rows in
    // everySectionPrintsWhatItsWindowShows_data).
    c.TxFreq.set("44000000");
    c.TxFromRx = 0;
    // Both tones "0100" print as 67.0.
    c.DecodeTone.set("0100");
    c.EncodeTone.set("0100");
    c.TxPower = 0;
    c.ChannelSpacing = 0;
    c.BusyLockout = 1;
    c.PttId = 1;
    c.OptSignal = 1;
    c.SignalRelation = 1;
    c.Call1 = 3;
    c.Call2 = 0;
    c.Reverse = 1;
    c.TalkAround = 0;
    c.ScanAdd = 0;

    OptionalFeatures& o = s.Config.Options;
    // Several fields are indices whose printed values differ from the stored ones: TotTime 8
    // prints 120, BatterySave 2 prints 1:8, VoxDelay 17 prints 2.0.
    o.TotTime = 8;
    o.TotWarning = 7;
    o.SquelchLevel = 3;
    o.VoicePrompt = 2;
    o.CallResponse = 4;
    o.MicNoiseReduction = 1;
    o.BatterySave = 2;
    o.ResetAllowed = 1;
    o.TailEliminationType = 2;
    o.NoSignalTailElimination = 1;
    o.VoxFunction = 1;
    o.VoxLevel = 5;
    o.VoxDelay = 17;
    o.CancelOperation = 1;
    o.VoxProceedTone = 0;
    s.Extra.AlertUnlocked = 0;
    s.Extra.BandExtension = 1;

    // PF1, PF2, PF1_1s and PF2_1s print as Monitor, Call 2, None and Power Change.
    s.Config.Keys = {2, 12, kKeyNone, 13};

    ScanSettings& sc = s.Config.Scan;
    sc.PriorityMode = 1;
    sc.LookBackTimeA = 8;
    sc.LookBackTimeB = 0;
    sc.RevertChannel = 3;
    sc.DropoutDelayTime = 4;
    sc.TxDwellTime = 2;
    // Every priority channel is cleared, then only the first set to 1, giving the rows "Priority
    // Channel 1 1" and a bare "Priority Channel 8".
    sc.PriorityChannel.fill(kNoPriorityChannel);
    sc.PriorityChannel[0] = 1;

    DtmfSettings& d = s.Config.Dtmf;
    d.DtmfSpeed = 3;
    d.FirstDigitDelay = 25;
    d.DCodeAssignment = 5;
    d.StarHashTone = 2;
    d.FirstDigitTime = 3;
    d.DtmfSideTone = 0;
    // E and F in DTMF codes print as * and #: "1AEF" reads back as "1A*#" and "E0F" as "*0#".
    d.DtmfBotCode.set("1AEF", true);
    // An empty EOT code prints the caption alone.
    d.DtmfEotCode.set("");
    s.Config.AutodialCount = 2;
    s.Config.AutodialList[0] = {16, {}};
    s.Config.AutodialList[0].Code.set("E0F", true);
    s.Config.AutodialList[1] = {5, {}};
    s.Config.AutodialList[1].Code.set("123", true);

    s.Config.EmbeddedMessage1.set("Hello radio", true);
    s.Config.EmbeddedMessage2.set("Crew 7 - night", true);

    // The Local Message page prints "Frequency 200 - 260 MHz" from InfoBandCode 1, while the page
    // header still shows 400 - 480 MHz.
    s.Info.InfoModelCode = "T640B";
    s.Info.InfoBandCode = 1;
    s.Info.SerialNumber.set("SN12345", true);
    s.Info.UserCode.set("001A");
    s.Info.ManufactureCode.set("05-1-E-1");
    s.Info.FirmwareVersion = "V3.00";
    s.DocumentPath = "/home/dealer/crew.dat";
    // Records this state as saved, so IsUnchanged holds until something changes.
    SnapshotSaved(s);
}

// A document whose every text is as long as the report may meet.
void longDocument(ProgramState& s) {
    s.Config.ChannelCount = 0;
    // (n - 1) / 16 + 1 is 1 for every n from 1 to 16, so all sixteen channels are added in group
    // 1.
    for (int n = 1; n <= 16; ++n) {
        AddChannelAt(s, (n - 1) / 16 + 1, n, "479.99375");
        ChannelRecord& c = s.Config.channel(n);
        // Out-of-range indices and the extremes of a 16-bit value push each field to the longest
        // text the report may print for it.
        c.OptSignal = 2;
        c.BusyLockout = 3;
        c.SpUnmute = 2;
        c.Call1 = 300;
        c.Call2 = 16;
        c.DecodeTone.set("0313");
        c.EncodeTone.set("8FFF");
        c.PttId = 3;
    }
    s.Config.channel(16).ChannelNumber = 128; // group 8, channel 16
    s.Config.Options.CallResponse = 5;
    s.Config.Options.MicNoiseReduction = 2;
    s.Config.Options.TotTime = 3000;
    s.Config.Options.NoSignalTailElimination = 9999;
    s.Config.Options.TailEliminationType = -32768;
    s.Config.Keys = {9, 10, 14, 32767};
    s.Config.Scan.RevertChannel = 3;
    s.Config.Scan.PriorityMode = 2;
    s.Config.Dtmf.DtmfBotCode.set("0123456789ABCDEF");
    s.Config.Dtmf.DtmfEotCode.set("EEEEEEEEEEEEEEEE");
    s.Config.AutodialCount = 16;
    for (int i = 0; i < 16; ++i) {
        s.Config.AutodialList[static_cast<std::size_t>(i)].Number = static_cast<i16>(i + 1);
        s.Config.AutodialList[static_cast<std::size_t>(i)].Code.set("FFFFFFFFFFFFFFFF");
    }
    // Strings of W and M, wide letters, fill each text field at its length so widths are at their
    // worst.
    s.Config.EmbeddedMessage1.set(std::string(32, 'W'));
    s.Config.EmbeddedMessage2.set("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW.");
    s.Info.MaintenanceReason.set(std::string(96, 'M'));
    s.Info.Seller.set("MMMMMMMMMMMMMMMM");
    s.Info.DealerCode.set("WWWWWWWWWWWWWWWW");
    s.Info.AreaCode = std::string(40, 'W');
    // A path of more than 200 characters cannot fit on one header line and must wrap.
    s.DocumentPath = "/home/dealer/" + std::string(120, 'w') + "/customers/" +
                     std::string(60, 'M') + "/radio.dat";
}

// The print list's dialogs, answered at once: the printer dialog prints into
// a PDF file (or is cancelled), the page set-up picks a paper, the preview
// paints into a PDF file.
class ScriptedPrinters : public gui::PrinterDialogs {
public:
    // Registers this object as the program's printer dialogs for its lifetime and unregisters it
    // on destruction, so each test keeps one instance alive across the print-list interaction.
    ScriptedPrinters() { gui::SetPrinterDialogs(this); }
    ~ScriptedPrinters() override { gui::SetPrinterDialogs(nullptr); }

    // Each printer dialog consumes one answer from the front; an empty queue counts as Cancel.
    std::deque<bool> answers; // the printer dialog: true prints, false cancels
    QString printFile, previewFile;
    std::optional<QPageSize::PageSizeId> setUpPaper;
    int printerDialogs = 0, setUps = 0, previews = 0;

    // The output is pointed at printFile even when cancelling, so a cancelled print must leave no
    // file there.
    bool choosePrinter(QWidget*, QPrinter& printer) override {
        ++printerDialogs;
        const bool print = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        return print;
    }
    void pageSetUp(QWidget*, QPrinter& printer) override {
        ++setUps;
        // With no setUpPaper the printer keeps its current paper.
        if (setUpPaper) printer.setPageSize(QPageSize(*setUpPaper));
    }
    void preview(QWidget*, QPrinter& printer,
                 const std::function<void(QPrinter&)>& paint) override {
        ++previews;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(previewFile);
        // The preview paints at once into previewFile, which the test then reads like a printed
        // report.
        paint(printer);
    }
};

// Returns null when the list has no box of that name.
QCheckBox* box(QWidget* list, const char* name) {
    return list->findChild<QCheckBox*>(QString::fromLatin1(name));
}
void click(QWidget* list, const char* button) {
    auto* b = list->findChild<QPushButton*>(QString::fromLatin1(button));
    // A missing button fails the test with its name.
    if (!b) QTest::qFail(qPrintable(QStringLiteral("no button ") + button), __FILE__, __LINE__);
    QTest::mouseClick(b, Qt::LeftButton);
}

// The boxes in caption order (Channel, Function, Key, Scan, DTMF, Embedded, Local); Check1(6) is
// DTMF and Check1(4) and Check1(5) come after it.
const char* const kBoxes[] = {"Check1(0)", "Check1(1)", "Check1(2)", "Check1(3)",
                              "Check1(6)", "Check1(4)", "Check1(5)"};

// Opens the print list from the toolbar, runs `act` in it and returns
// whether it was still open when `act` was done.
bool withPrintList(RunningProgram& p, const std::function<void(QWidget*)>& act) {
    bool open = false;
    // The handler must be registered before the trigger, since the print list runs modally and the
    // trigger returns only once it closes.
    WhenModalShows(QStringLiteral("FrmPrintList"), [&](QWidget* w) {
        act(w);
        open = w->isVisible();
        // Clicking Command2, the list's Cancel, ends the modal list when act left it open, so the
        // trigger can return.
        if (open) click(w, "Command2");
    });
    p.trigger(QStringLiteral("打印"));
    return open;
}

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
private slots:
    void everySectionPrintsWhatItsWindowShows_data();
    void everySectionPrintsWhatItsWindowShows();
    void headerAndPageNumbersOnEveryPage();
    void columnsStandAtTheirFractionsOfTheWidth();
    void nothingOverlapsOrLeavesThePrintableArea_data();
    void nothingOverlapsOrLeavesThePrintableArea();
    void fontShrinksOnlyWhereThePageNeedsIt();
    void printEntryIsAvailable();
    void printListBoxesAndButtons_data();
    void printListBoxesAndButtons();
    void nothingTickedWarnsAndPrintsNothing();
    void cancelPrintsNothing();
    void cancelInThePrinterDialogKeepsTheListWithItsTicks();
    void okPrintsTheTickedSectionsAndLeavesDocumentAndWindowsAlone();
    void saveAsPdfWritesTheReportWithThePaperSetUp();
    void pdfThatCannotBeWrittenSaysWhy();
    void previewShowsTheReport();

private:
    // One temporary directory for all output files of all slots, removed with the test object.
    QTemporaryDir dir_;
};

// ---------------------------------------------------------------- the report

void PrintTest::everySectionPrintsWhatItsWindowShows_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("line");
    struct Row {
        int page;
        const char* english;
        const char* chinese;
    };
    const Row rows[] = {
        {1, "Channel Infomation", "信道信息"},
        {1, "Group 1 Channel 1", "组 1 信道 1"},
        {1, "RX Frequency 435.12500 MHz TX Frequency 440.00000 MHz",
         "接收频率 435.12500 MHz 发射频率 440.00000 MHz"},
        {1, "CTCSS/DCS Decode 67.0 CTCSS/DCS Encode 67.0",
         "CTCSS/DCS 解码 67.0 CTCSS/DCS 编码 67.0"},
        {1, "TX Power Low Channel Spacing 12.5K(Narrow)", "发射功率 低 宽/窄带 12.5K(窄带)"},
        {1, "Busy Channel Lock-out Carrier PTT ID BOT", "遇忙锁定 载波 PTT ID BOT"},
        {1, "Option Signaling DTMF Signal Relation Or", "可选信令 DTMF 信令关系 或"},
        {1, "Call 1 3 Call 2 Off", "呼叫1 3 呼叫2 关"},
        {1, "Reverse On Talk Around Off", "倒频 开 脱网 关"},
        {1, "Scan Add Off", "扫描添加 关"},
        {2, "Function Setup", "功能设定"},
        {2, "Time Out Timer(TOT)[s] 120 TOT Warnig Time[s] 7",
         "超时定时器(TOT)[秒] 120 超时定时器预警[秒] 7"},
        {2, "Squelch Level 3 Voice Prompt English", "静噪等级 3 提示音 英文"},
        {2, "Call Response Vibration + Chord1 Mic Noise Reduction Low Noise Reduction",
         "呼叫响应 振动+和弦1 麦克风降噪 降噪低"},
        {2, "Battery Save 1:8", "省电 1:8"},
        {2, "Alert Locked On", "报警锁定 开"},
        {2, "Freqency Band Extension On", "频段扩展 开"},
        {2, "Reset Allowed On", "复位允许 开"},
        {2, "Tail Elimination Type 180 Degree", "CTCSS尾音消除方式 180度"},
        {2, "Eliminate Squelch Tail When No CTCSS/DCS Signaling 55.2 Hz",
         "无信令时尾音消除 55.2 Hz"},
        {2, "VOX Function On", "声控功能 开"},
        {2, "VOX Level 5 VOX Delay Time[s] 2.0", "声控等级 5 声控延时[秒] 2.0"},
        {2, "Cancel Operation On VOX Proceed Tone Off", "取消操作 开 声控可进行音调 关"},
        {3, "Key Setting", "键设定"},
        {3, "PF1 Monitor", "PF1 监听"},
        {3, "PF2 Call 2", "PF2 呼叫2"},
        {3, "PF1_1s None", "PF1_1s 无"},
        {3, "PF2_1s Power Change", "PF2_1s 功率切换"},
        {4, "Scan Information", "扫描信息"},
        {4, "Priority Fixd", "优先 固定"},
        {4, "Look Back Time A[s] 5.0", "回扫时间A[秒] 5.0"},
        {4, "Look Back Time B[s] 1.0", "回扫时间B[秒] 1.0"},
        {4, "Revert Channel Priority+Talk Back", "返回信道 优先+当前通话"},
        {4, "Dropout Delay Time[s] 3.0", "扫描接收恢复延迟时间[秒] 3.0"},
        {4, "TX Dwell Time[s] 2.0", "扫描发射恢复延迟时间[秒] 2.0"},
        {4, "Priority Channel 1 1", "优先信道 1 1"},
        {4, "Priority Channel 8", "优先信道 8"},
        {5, "DTMF", "DTMF(双音多频)"},
        {5, "DTMF Speed[ms] 200", "DTMF 速率[毫秒] 200"},
        {5, "First Digit Delay[ms] 2500", "首位数码延迟[毫秒] 2500"},
        {5, "D Code Assignment 5s", "D键设定 5秒"},
        {5, "* and # Tone[ms] 500", "*和#音[毫秒] 500"},
        {5, "First Digit Time[ms] 1000", "首位数码时间[毫秒] 1000"},
        {5, "Call Code", "呼叫代码"},
        {5, "DTMF Side Tone Off", "DTMF 侧音 关"},
        {5, "Begin of TX code 1A*#", "传送ID信号的开始(BOT) 1A*#"},
        {5, "End of TX code", "传送ID信号的结束(EOT)"},
        {5, "4", "4"},
        {5, "5 123", "5 123"},
        {5, "16 *0#", "16 *0#"},
        {6, "Embedded Message", "嵌入信息"},
        {6, "Hello radio", "Hello radio"},
        {6, "Crew 7 - night", "Crew 7 - night"},
        {7, "Local Message", "本机信息"},
        {7, "Area Code", "销售区号"},
        {7, "Manufacture Code 05-1-E-1", "生产批号 05-1-E-1"},
        {7, "User Code 001A", "客户代码 001A"},
        {7, "Radio Type KORVEL", "机型 KORVEL"},
        {7, "Frequency 200 - 260 MHz", "频段 200 - 260 MHz"},
        {7, "Serial Number SN12345", "序列号 SN12345"},
        {7, "Version V3.00", "固件版本 V3.00"},
        {7, "Maintained Description", "维修原因"},
        {7, "Seller", "经手人"},
    };
    for (const Row& r : rows) {
        // Both locales' rows are named by the English text and page, so the same check pairs
        // across languages.
        QTest::addRow("en %d %s", r.page, r.english) << "en_US" << r.page << QString(r.english);
        QTest::addRow("zh %d %s", r.page, r.english)
            << "zh_CN" << r.page << QString::fromUtf8(r.chinese);
    }
}

void PrintTest::everySectionPrintsWhatItsWindowShows() {
    QFETCH(QString, locale);
    QFETCH(int, page);
    QFETCH(QString, line);
    // One rendering per language serves every row.
    static std::map<QString, PdfText> rendered;
    if (!rendered.count(locale)) {
        RunningProgram p(locale.toStdString());
        fixedDocument(p.state());
        rendered[locale] = render(p.state(), all(), dir_.filePath(locale + ".pdf"));
    }
    const PdfText& pdf = rendered[locale];
    // With every section ticked and one channel the fixed document fills exactly seven pages, one
    // per section.
    QCOMPARE(pdf.pages.size(), std::size_t{7});
    const QStringList lines = qLines(pdf, page);
    QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
}

void PrintTest::headerAndPageNumbersOnEveryPage() {
    for (const char* locale : {"en_US", "zh_CN"}) {
        RunningProgram p(locale);
        fixedDocument(p.state());
        // The header still shows 400 - 480 MHz, so it does not follow Ident.BandCode.
        p.state().Ident.BandCode = 0; // the last radio identified was of another band
        const bool zh = p.state().LanguageIndex == Language::Chinese;
        const PdfText pdf = render(p.state(), all(), dir_.filePath("header.pdf"));
        QCOMPARE(pdf.pages.size(), std::size_t{7});
        for (int page = 1; page <= 7; ++page) {
            const QStringList lines = qLines(pdf, page);
            QCOMPARE(lines.value(0), zh ? QStringLiteral("KORVEL 对讲机编程信息")
                                        : QStringLiteral("KORVEL Radio Programming Information"));
            QCOMPARE(lines.value(1), QStringLiteral("2025-01-02 09:05"));
            QCOMPARE(lines.value(2),
                     zh ? QStringLiteral("机型 KORVEL") : QStringLiteral("Model KORVEL"));
            QCOMPARE(lines.value(3), zh ? QStringLiteral("频率 400 - 480 MHz")
                                        : QStringLiteral("Frequency 400 - 480 MHz"));
            QCOMPARE(lines.value(4), zh ? QStringLiteral("文件名 /home/dealer/crew.dat")
                                        : QStringLiteral("File Name /home/dealer/crew.dat"));
            QCOMPARE(lines.last(), QStringLiteral("- %1 -").arg(page));
        }
    }
}

void PrintTest::columnsStandAtTheirFractionsOfTheWidth() {
    RunningProgram p;
    fixedDocument(p.state());
    const PdfText pdf = render(p.state(), all(), dir_.filePath("columns.pdf"));
    // The printable area in points: on A4, 595.28 - 2 × 42.52 ≈ 510.2 pt wide.
    const double width = pdf.pages.at(0).width - 2 * kMarginPt;
    const double height = pdf.pages.at(0).height - 2 * kMarginPt;
    const auto xOf = [&](int page, const char* word) {
        const auto* w = pdf.find(page, word);
        if (!w) QTest::qFail(qPrintable(QStringLiteral("no word ") + word), __FILE__, __LINE__);
        // The left edge as a fraction of the printable width, or -1 when the word is absent.
        return w ? (w->xMin - kMarginPt) / width : -1;
    };
    struct Case {
        int page;
        const char* word;
        double fraction;
    };
    const Case cases[] = {
        {1, "Group", 0.05},   {1, "RX", 0.10},         {1, "435.12500", 0.30},
        {1, "Talk", 0.55},    {1, "440.00000", 0.75},  {1, "Model", 0.08},
        {1, "400", 0.25},     {1, "2025-01-02", 0.75}, {2, "Function", 0.05},
        {2, "Squelch", 0.10}, {2, "120", 0.35},        {2, "English", 0.75},
        {2, "180", 0.55},     {6, "Hello", 0.20},
    };
    for (const Case& c : cases) {
        // A tolerance of 0.002 of the width is about 1 pt on A4 (0.002 × 510.2).
        QVERIFY2(std::abs(xOf(c.page, c.word) - c.fraction) < 0.002, c.word);
    }
    // The first line starts at 2 % of the height; the page number stands
    // centred at 97 %.
    const korvel::testing::PdfWord* footer = nullptr;
    for (const auto& w : pdf.words)
        if (w.page == 1 && w.text == "1" && (!footer || w.yMin > footer->yMin)) footer = &w;
    QVERIFY(footer);
    // The footer's horizontal centre must lie within 1 pt of the page centre.
    QVERIFY(std::abs((footer->xMin + footer->xMax) / 2 - pdf.pages[0].width / 2) < 1);
    QVERIFY(std::abs((footer->yMin - kMarginPt) / height - 0.97) < 0.003);
    const auto* programming = pdf.find(1, "Programming");
    QVERIFY(programming);
    QVERIFY(std::abs((programming->yMin - kMarginPt) / height - 0.02) < 0.003);
}

void PrintTest::nothingOverlapsOrLeavesThePrintableArea_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("longTexts");
    // Eight rows: two locales × two papers × default or long texts.
    for (const char* locale : {"en_US", "zh_CN"})
        for (const auto& [name, id] :
             {std::pair{"A4", QPageSize::A4}, std::pair{"Letter", QPageSize::Letter}})
            for (bool longTexts : {false, true})
                QTest::addRow("%s %s %s", locale, name, longTexts ? "long texts" : "defaults")
                    << locale << int(id) << longTexts;
}

void PrintTest::nothingOverlapsOrLeavesThePrintableArea() {
    QFETCH(QString, locale);
    QFETCH(int, paper);
    QFETCH(bool, longTexts);
    RunningProgram p(locale.toStdString());
    if (longTexts) longDocument(p.state());
    // The paper id travels through the data as an int and is cast back here.
    const PdfText pdf = render(p.state(), all(), dir_.filePath("fit.pdf"),
                               static_cast<QPageSize::PageSizeId>(paper));
    QVERIFY(pdf.error.empty());
    // The long document may need more pages than seven.
    QVERIFY(pdf.pages.size() >= 7);
    const auto overlapping = OverlappingWords(pdf);
    QVERIFY2(overlapping.empty(), qPrintable(joined(overlapping)));
    const auto outside = WordsOutside(pdf, kMarginPt);
    QVERIFY2(outside.empty(), qPrintable(joined(outside)));
    if (longTexts) {
        // The long file name continues on the lines below, whole.
        QString page1;
        // Lines are concatenated without separators, so a path broken across lines still matches
        // whole.
        for (const QString& l : qLines(pdf, 1))
            page1 += l;
        QVERIFY(page1.contains(QString::fromStdString(p.state().DocumentPath)));
        // With eight cards per page the sixteenth channel card lands on page 2.
        QVERIFY(qLines(pdf, 2).contains(QStringLiteral("Group 8 Channel 16")) ||
                qLines(pdf, 2).contains(QString::fromUtf8("组 8 信道 16")));
    }
}

void PrintTest::fontShrinksOnlyWhereThePageNeedsIt() {
    RunningProgram p;
    QPdfWriter pdf(dir_.filePath("size.pdf"));
    pdf.setPageLayout(paper(QPageSize::A4));
    PrintSelection options{};
    // Only the Function Setup section is ticked, which fits on A4 at the full 10 points.
    options[static_cast<std::size_t>(PrintSection::Options)] = true;
    QCOMPARE(gui::ReportFontPoints(BuildReport(p.state(), options, kPrintedAt), pdf).value_or(0),
             10.0);
    // Eight channel cards need a smaller size than 10 points on A4.
    longDocument(p.state());
    // Sixteen long channel cards force a smaller size, but not below 6 points.
    const auto channels = gui::ReportFontPoints(BuildReport(p.state(), all(), kPrintedAt), pdf);
    QVERIFY(channels);
    QVERIFY(*channels < 10.0);
    QVERIFY(*channels >= 6.0);
    // A page far too small for eight cards says so rather than printing over itself.
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(60, 60), QPageSize::Millimeter),
                                  QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                  QPageLayout::Millimeter));
    QVERIFY(!gui::ReportFontPoints(BuildReport(p.state(), all(), kPrintedAt), pdf));
}

// ---------------------------------------------------------------- the print list

void PrintTest::printEntryIsAvailable() {
    RunningProgram p;
    // Printing is offered both from the File menu and from the toolbar button.
    QVERIFY(p.action("mnuFilePrint")->isEnabled());
    QVERIFY(p.action(QStringLiteral("打印"))->isEnabled());
}

void PrintTest::printListBoxesAndButtons_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("title");
    QTest::newRow("en") << "en_US"
                        << QStringList{"Channel Infomation", "Function Setup", "Key Setting",
                                       "Scan Information",   "DTMF",           "Embedded Message",
                                       "Local Message"}
                        << "Print List";
    QTest::newRow("zh") << "zh_CN" << QStringList{"信道信息", "功能设定", "键设置",  "扫描信息",
                                                  "DTMF",     "嵌入信息", "本机信息"}
                        << QString::fromUtf8("打印列表");
}

void PrintTest::printListBoxesAndButtons() {
    QFETCH(QString, locale);
    QFETCH(QStringList, captions);
    QFETCH(QString, title);
    RunningProgram p(locale.toStdString());
    ScriptedPrinters printers;
    QStringList shown;
    QList<bool> ticksAtOpen, afterSelectAll, afterClearAll;
    QString caption;
    withPrintList(p, [&](QWidget* w) {
        caption = w->windowTitle();
        for (const char* name : kBoxes) {
            shown << box(w, name)->text();
            ticksAtOpen << box(w, name)->isChecked();
        }
        click(w, "CommandSelAll");
        for (const char* name : kBoxes)
            afterSelectAll << box(w, name)->isChecked();
        click(w, "CommandClrAll");
        for (const char* name : kBoxes)
            afterClearAll << box(w, name)->isChecked();
    });
    QCOMPARE(caption, title);
    QCOMPARE(shown, captions);
    // Every box starts unticked each time the list opens.
    QCOMPARE(ticksAtOpen, QList<bool>(7, false));
    QCOMPARE(afterSelectAll, QList<bool>(7, true));
    QCOMPARE(afterClearAll, QList<bool>(7, false));
    // Select All and Clear All only change the ticks; no printer dialog opens.
    QCOMPARE(printers.printerDialogs, 0);
}

void PrintTest::nothingTickedWarnsAndPrintsNothing() {
    for (const char* locale : {"en_US", "zh_CN"}) {
        RunningProgram p(locale);
        ScriptedPrinters printers;
        const bool stayed = withPrintList(p, [&](QWidget* w) {
            // Print, Preview and PDF each warn on their own when nothing is ticked, giving three
            // warnings while the list stays open.
            click(w, "Command1");
            click(w, "CommandPreview");
            click(w, "CommandPdf");
        });
        QVERIFY(stayed);
        const QString warning = p.state().LanguageIndex == Language::Chinese
                                    ? QString::fromUtf8("请选择打印项目。")
                                    : QStringLiteral("Please select printing items.");
        QCOMPARE(p.dialogs().texts(), (QStringList{warning, warning, warning}));
        QCOMPARE(p.dialogs().shown().front().icon, gui::Icon::Warning);
        QCOMPARE(printers.printerDialogs, 0);
        QCOMPARE(printers.previews, 0);
        // The PDF button shows no file dialog when nothing is ticked.
        QCOMPARE(p.dialogs().fileDialogs(), 0);
    }
}

void PrintTest::cancelPrintsNothing() {
    RunningProgram p;
    ScriptedPrinters printers;
    bool closed = false;
    // The handler is set directly here so the list's visibility after Command2 can be read even
    // with every box ticked.
    WhenModalShows(QStringLiteral("FrmPrintList"), [&](QWidget* w) {
        click(w, "CommandSelAll");
        click(w, "Command2");
        closed = !w->isVisible();
    });
    p.trigger(QStringLiteral("mnuFilePrint"));
    QVERIFY(closed);
    QCOMPARE(printers.printerDialogs, 0);
    QVERIFY(p.dialogs().shown().empty());
}

void PrintTest::cancelInThePrinterDialogKeepsTheListWithItsTicks() {
    RunningProgram p;
    ScriptedPrinters printers;
    printers.printFile = dir_.filePath("cancelled.pdf");
    printers.answers = {false};
    bool ticked = false;
    const bool stayed = withPrintList(p, [&](QWidget* w) {
        box(w, "Check1(2)")->setChecked(true);
        click(w, "Command1");
        ticked = box(w, "Check1(2)")->isChecked();
    });
    QVERIFY(stayed);
    QVERIFY(ticked);
    QCOMPARE(printers.printerDialogs, 1);
    // The printer dialog was cancelled, so nothing was written to its output file.
    QVERIFY(!QFile::exists(printers.printFile));
    QVERIFY(p.dialogs().shown().empty()); // Cancel is no error
}

void PrintTest::okPrintsTheTickedSectionsAndLeavesDocumentAndWindowsAlone() {
    RunningProgram p;
    ProgramState& s = p.state();
    // Values the windows would have replaced when merely shown in the old days.
    s.Config.Keys.KeyPf1 = kKeyNone;
    s.Config.Options.CallResponse = 9;
    s.Config.Scan.PriorityChannel[0] = 255;
    SnapshotSaved(s);
    QVERIFY(IsUnchanged(s));
    // The key window, the channel grid and its edit dialog are open before printing, to show that
    // printing neither closes nor refreshes them.
    p.trigger(QStringLiteral("mnuKeyAssignm"));
    auto* grid = qobject_cast<gui::frmCommChInfo*>(p.main().ChildWindow("frmCommChInfo"));
    QVERIFY(grid);
    QTest::mouseClick(grid->findChild<QPushButton*>("CommandCHInfoEdit"), Qt::LeftButton);
    QVERIFY(grid->editDialog());
    const RadioConfig before = s.Config;

    ScriptedPrinters printers;
    printers.printFile = dir_.filePath("printed.pdf");
    printers.answers = {true};
    const bool stayed = withPrintList(p, [&](QWidget* w) {
        box(w, "Check1(0)")->setChecked(true);
        box(w, "Check1(2)")->setChecked(true);
        box(w, "Check1(1)")->setChecked(true);
        click(w, "Command1");
    });
    QVERIFY(!stayed); // closed after printing
    QCOMPARE(printers.printerDialogs, 1);
    const PdfText pdf = ReadPdfText(printers.printFile.toStdString());
    QVERIFY2(pdf.error.empty(), pdf.error.c_str());
    // Eight channel cards per page, rounded up: 1 to 8 channels take one page, 9 take two.
    const int channelPages = (ChannelsInUse(s.Config) + 7) / 8;
    // The sections print in report order, not in the order ticked: channel pages, then Function
    // Setup, then Key Setting.
    QCOMPARE(pdf.pages.size(), std::size_t(channelPages + 2));
    QVERIFY(qLines(pdf, channelPages + 1).contains(QStringLiteral("Function Setup")));
    // "PF1 None" shows the document's kKeyNone, not a value supplied by the open key window.
    QVERIFY(qLines(pdf, channelPages + 2).contains(QStringLiteral("PF1 None")));

    QVERIFY(IsUnchanged(s));
    QVERIFY(s.Config == before);
    QVERIFY(p.main().ChildWindow("FrmKeyAssignm"));
    QVERIFY(p.main().ChildWindow("frmCommChInfo"));
    QVERIFY(grid->editDialog() && grid->editDialog()->isVisible());
}

void PrintTest::saveAsPdfWritesTheReportWithThePaperSetUp() {
    RunningProgram p("zh_CN");
    // The space in the file name checks that the suggested PDF name keeps it: "crew 7.dat" gives
    // "crew 7.pdf".
    p.state().DocumentPath = dir_.filePath("crew 7.dat").toStdString();
    ScriptedPrinters printers;
    printers.setUpPaper = QPageSize::Letter;
    // The file is chosen without an extension; the report must then appear as report.pdf.
    p.dialogs().chooseFile(dir_.filePath("report")); // the extension is added
    const bool stayed = withPrintList(p, [&](QWidget* w) {
        // The page set-up dialog picks Letter, which the PDF must then use: 8.5 in × 72 = 612 pt
        // wide.
        click(w, "CommandSet");
        box(w, "Check1(5)")->setChecked(true);
        click(w, "CommandPdf");
    });
    QVERIFY(!stayed);
    QCOMPARE(printers.setUps, 1);
    QCOMPARE(p.dialogs().savePresets(), QStringList{dir_.filePath("crew 7.pdf")});
    const PdfText pdf = ReadPdfText(dir_.filePath("report.pdf").toStdString());
    QVERIFY2(pdf.error.empty(), pdf.error.c_str());
    // Local Message alone fits on one page.
    QCOMPARE(pdf.pages.size(), std::size_t{1});
    QVERIFY(std::abs(pdf.pages[0].width - 612) < 1); // Letter
    QVERIFY(qLines(pdf, 1).contains(QString::fromUtf8("本机信息")));
    QVERIFY(qLines(pdf, 1).contains(QString::fromUtf8("文件名 ") +
                                    QString::fromStdString(p.state().DocumentPath)));
}

void PrintTest::pdfThatCannotBeWrittenSaysWhy() {
    RunningProgram p;
    ScriptedPrinters printers;
    // The folder does not exist, so writing the PDF fails.
    const QString path = dir_.filePath("missing/folder/report.pdf");
    p.dialogs().chooseFile(path);
    const bool stayed = withPrintList(p, [&](QWidget* w) {
        box(w, "Check1(3)")->setChecked(true);
        click(w, "CommandPdf");
    });
    QVERIFY(stayed);
    QCOMPARE(p.dialogs().shown().size(), std::size_t{1});
    // The single error message starts with "Cannot save <path>: " followed by the reason, and the
    // list stays open.
    QVERIFY2(p.dialogs().lastText().startsWith(QStringLiteral("Cannot save ") + path + ": "),
             qPrintable(p.dialogs().lastText()));
    QCOMPARE(p.dialogs().shown().front().icon, gui::Icon::Error);
    QVERIFY(!QFile::exists(path));
}

void PrintTest::previewShowsTheReport() {
    RunningProgram p;
    ScriptedPrinters printers;
    printers.previewFile = dir_.filePath("preview.pdf");
    const bool stayed = withPrintList(p, [&](QWidget* w) {
        box(w, "Check1(6)")->setChecked(true);
        click(w, "CommandPreview");
    });
    // withPrintList then closes the list with Command2.
    QVERIFY(stayed); // the preview leaves the list open
    QCOMPARE(printers.previews, 1);
    const PdfText pdf = ReadPdfText(printers.previewFile.toStdString());
    QCOMPARE(pdf.pages.size(), std::size_t{1});
    // Check1(6) is the DTMF section, so the one-page preview shows DTMF.
    QVERIFY(qLines(pdf, 1).contains(QStringLiteral("DTMF")));
}

KORVEL_GUI_TEST_MAIN(PrintTest)
#include "tst_print.moc"
