/*
 * Runs pdftotext -bbox on a PDF and parses its output line by line into page sizes and word boxes,
 * each word tagged with the number of pages seen so far. Lines of a page are rebuilt by grouping
 * words whose bottom edges agree, then ordering groups by height and words by left edge. Two
 * layout checks build messages from these boxes: one for word pairs on a page whose boxes overlap,
 * and one for words that cross the page margin. Both checks take a slack, so boxes that only touch
 * or nearly touch are not reported.
 */
#include "support/PdfText.h"

#include "support/RunCommand.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace korvel::testing {
namespace {

// &amp; is replaced last, so "&amp;lt;" ends as "&lt;" and is not decoded twice. Each search
// resumes one past the replacement.
std::string unescaped(std::string t) {
    const std::pair<const char*, const char*> entities[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                            {"&quot;", "\""}, {"&apos;", "'"},
                                                            {"&#39;", "'"},   {"&amp;", "&"}};
    for (const auto& [from, to] : entities) {
        for (std::size_t at = t.find(from); at != std::string::npos; at = t.find(from, at + 1))
            t.replace(at, std::string(from).size(), to);
    }
    return t;
}

std::string describe(const PdfWord& w) {
    return "'" + w.text + "' (" + std::to_string(int(w.xMin)) + "," + std::to_string(int(w.yMin)) +
           ")";
}

} // namespace

PdfText ReadPdfText(const std::string& path) {
    PdfText pdf;
    const CommandResult r = RunCommand({"/usr/bin/pdftotext", "-bbox", path, "-"});
    // On a nonzero exit only error is set, and pages and words stay empty.
    if (r.exitCode != 0) {
        pdf.error = "pdftotext " + path + " failed (" + std::to_string(r.exitCode) + "): " + r.err;
        return pdf;
    }
    // The regexes are compiled once. Each line is tried as a page first, then as a word; the
    // greedy (.*) takes the text up to the line's last </word>.
    static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex word(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">(.*)</word>)re");
    std::size_t start = 0;
    while (start < r.out.size()) {
        std::size_t end = r.out.find('\n', start);
        if (end == std::string::npos) end = r.out.size();
        const std::string line = r.out.substr(start, end - start);
        start = end + 1;
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            pdf.pages.push_back({std::stod(m[1]), std::stod(m[2])});
        } else if (std::regex_search(line, m, word)) {
            // The page number is pages.size() after the page line, so words of the first page get
            // 1.
            pdf.words.push_back({static_cast<int>(pdf.pages.size()), std::stod(m[1]),
                                 std::stod(m[2]), std::stod(m[3]), std::stod(m[4]),
                                 unescaped(m[5])});
        }
    }
    return pdf;
}

std::vector<std::string> PdfText::lines(int p) const {
    std::vector<const PdfWord*> onPage;
    for (const PdfWord& w : words)
        if (w.page == p) onPage.push_back(&w);
    // A line's words share where their boxes end (a Chinese word from
    // another face may start a little higher).
    std::vector<std::vector<const PdfWord*>> grouped;
    for (const PdfWord* w : onPage) {
        auto it = std::find_if(grouped.begin(), grouped.end(), [w](const auto& g) {
            // A word joins the first group whose first word's yMax is within 0.5 of its own; for
            // example, 700.2 joins a group at 700.0.
            return std::abs(g.front()->yMax - w->yMax) < 0.5;
        });
        if (it == grouped.end())
            grouped.push_back({w});
        else
            it->push_back(w);
    }
    // Groups are ordered by smaller yMax first, which in pdftotext's coordinates puts the lines
    // from top to bottom.
    std::sort(grouped.begin(), grouped.end(),
              [](const auto& a, const auto& b) { return a.front()->yMax < b.front()->yMax; });
    std::vector<std::string> out;
    for (auto& g : grouped) {
        std::sort(g.begin(), g.end(),
                  [](const PdfWord* a, const PdfWord* b) { return a->xMin < b->xMin; });
        std::string text;
        for (const PdfWord* w : g)
            text += (text.empty() ? "" : " ") + w->text;
        out.push_back(text);
    }
    return out;
}

std::vector<std::string> PdfText::linesWith(int p, const std::string& text) const {
    std::vector<std::string> out;
    for (const std::string& l : lines(p))
        if (l.find(text) != std::string::npos) out.push_back(l);
    return out;
}

// Returns the first word in parse order whose text matches exactly; the pointer refers into words.
const PdfWord* PdfText::find(int p, const std::string& text) const {
    for (const PdfWord& w : words)
        if (w.page == p && w.text == text) return &w;
    return nullptr;
}

std::vector<std::string> OverlappingWords(const PdfText& pdf, double slack) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < pdf.words.size(); ++i) {
        for (std::size_t j = i + 1; j < pdf.words.size(); ++j) {
            const PdfWord& a = pdf.words[i];
            const PdfWord& b = pdf.words[j];
            if (a.page != b.page) continue;
            // Edges must cross by more than slack. With slack 1, a at x 0..10 and b at x 9.5..20
            // gives 9.5 < 9, which is false, so they do not count as overlapping.
            const bool acrossX = a.xMin < b.xMax - slack && b.xMin < a.xMax - slack;
            const bool acrossY = a.yMin < b.yMax - slack && b.yMin < a.yMax - slack;
            if (acrossX && acrossY)
                out.push_back("page " + std::to_string(a.page) + ": " + describe(a) + " overlaps " +
                              describe(b));
        }
    }
    return out;
}

std::vector<std::string> WordsOutside(const PdfText& pdf, double margin, double slack) {
    std::vector<std::string> out;
    for (const PdfWord& w : pdf.words) {
        const PdfPageSize& size = pdf.pages.at(static_cast<std::size_t>(w.page - 1));
        // With margin 36 and slack 1, an xMin of 35.5 passes, while 34.9 is reported.
        if (w.xMin < margin - slack || w.yMin < margin - slack ||
            w.xMax > size.width - margin + slack || w.yMax > size.height - margin + slack)
            out.push_back("page " + std::to_string(w.page) + ": " + describe(w));
    }
    return out;
}

} // namespace korvel::testing
