// korvel-cli print: the printed report of a data file, written as a PDF file
// without a display, so that what went into each radio can be archived.
#include "Cli.h"

#include "app/Startup.h"
#include "app/gui/QtText.h"
#include "print/PrintReport.h"
#include "print/gui/ReportPainter.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>

#include <filesystem>

namespace korvel::cli {
namespace {

int runPrint(const std::vector<std::string>& raw, Context& ctx);

const Command kPrint{"print",
                     "print FILE.dat -o REPORT.pdf [--sections "
                     "channels,options,keys,scan,dtmf,message,info] [--language en|zh] "
                     "[--paper a4|letter]",
                     "write the printed report of a data file as a PDF file (all sections "
                     "unless --sections names some; language of the locale unless --language)",
                     runPrint};
const Registration reg{kPrint};

constexpr double kMarginMm = 15;

std::optional<PrintSelection> parseSections(const std::string& list, std::string& bad) {
    PrintSelection selection{};
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string name = list.substr(start, comma - start);
        const auto section = PrintSectionNamed(name);
        if (!section) {
            bad = name;
            return std::nullopt;
        }
        selection[static_cast<std::size_t>(*section)] = true;
        start = comma + 1;
    }
    return selection;
}

// The arguments of the application object, which must outlive it.
int appArgc = 1;
char appName[] = "korvel-cli";
char* appArgv[] = {appName, nullptr};

int runPrint(const std::vector<std::string>& raw, Context& ctx) {
    const auto args = ParseArgs(ctx, kPrint, raw, {}, {"o", "sections", "language", "paper"});
    if (!args) return kUsage;
    if (args->positional().size() != 1) return UsageError(ctx, kPrint, "name one data file");
    const auto out = args->option("o");
    if (!out || out->empty()) return UsageError(ctx, kPrint, "missing -o REPORT.pdf");

    PrintSelection selection{};
    selection.fill(true);
    if (const auto sections = args->option("sections")) {
        std::string bad;
        const auto chosen = parseSections(*sections, bad);
        if (!chosen)
            return UsageError(ctx, kPrint,
                              "unknown section '" + bad +
                                  "'; the sections are channels, options, keys, scan, dtmf, "
                                  "message and info");
        selection = *chosen;
    }
    const auto language = args->option("language");
    if (language && *language != "en" && *language != "zh")
        return UsageError(ctx, kPrint, "--language must be en or zh, not '" + *language + "'");
    const std::string paper = args->option("paper").value_or("a4");
    if (paper != "a4" && paper != "letter")
        return UsageError(ctx, kPrint, "--paper must be a4 or letter, not '" + paper + "'");

    // The report needs the fonts of the system but no screen. Qt's own
    // notes (a missing runtime folder and the like) would add lines to the
    // one-line errors of the command.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const QGuiApplication app(appArgc, appArgv);
    ProgramState s = StartupState(ctx);
    s.LanguageIndex = !language           ? LanguageOfLocale(gui::U(QLocale::system().name()))
                      : *language == "zh" ? Language::Chinese
                                          : Language::English;
    // A file carries no radio information: the report shows what a new
    // document holds, as the program does after opening the file.
    ResetRadioInfo(s.Info, SystemDateSource());
    const std::string& in = args->positional().front();
    if (!LoadDataFile(ctx, kPrint.name, s, in)) return kFileError;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(in, ec);
    s.DocumentPath = ec ? in : absolute.lexically_normal().string();

    const QPageLayout layout(
        QPageSize(paper == "letter" ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    const gui::PdfWritten written =
        gui::WriteReportPdf(BuildReport(s, selection, gui::PrintedAtNow()), gui::Q(*out), layout);
    switch (written.result) {
    case gui::PaintResult::Ok:
        return kOk;
    case gui::PaintResult::PageTooSmall:
        return Fail(ctx, kPrint.name, "cannot write " + *out + ": the page is too small",
                    kFileError);
    case gui::PaintResult::DeviceFailed:
        return Fail(ctx, kPrint.name, "cannot write " + *out + ": " + gui::U(written.reason),
                    kFileError);
    }
    return kFileError;
}

} // namespace
} // namespace korvel::cli
