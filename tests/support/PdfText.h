// The words of a PDF file with their boxes, as pdftotext (poppler-utils)
// reads them, for tests of the printed report.
#pragma once

#include <string>
#include <vector>

namespace korvel::testing {

struct PdfWord {
    int page = 0;                                  // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // points, from the page's top left
    std::string text;
};

struct PdfPageSize {
    double width = 0, height = 0; // points
};

struct PdfText {
    std::vector<PdfPageSize> pages;
    std::vector<PdfWord> words;
    std::string error; // why the file could not be read; empty when it was

    // The words of a page in reading order grouped into lines (words whose
    // boxes end at the same height), each line its words joined by one blank.
    std::vector<std::string> lines(int page) const;
    // Every line of the page that contains `text`.
    std::vector<std::string> linesWith(int page, const std::string& text) const;
    // The first word of the page equal to `text`; nullptr when there is none.
    const PdfWord* find(int page, const std::string& text) const;
};

PdfText ReadPdfText(const std::string& path);

// Pairs of words of one page whose boxes overlap by more than `slack` points
// in both directions, as "page 3: 'Off' overlaps 'Channel'".
std::vector<std::string> OverlappingWords(const PdfText& pdf, double slack = 0.05);
// Words that reach outside the page less the margins (points).
std::vector<std::string> WordsOutside(const PdfText& pdf, double margin, double slack = 0.05);

} // namespace korvel::testing
