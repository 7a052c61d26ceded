#include "print/DtmfReportRows.h"

#include "editors/DtmfForm.h"
#include "print/ReportTexts.h"

namespace korvel {

DtmfReport DtmfReportRows(const ProgramState& s, Language l) {
    // The rows of the DTMF window, shown as the window shows them.
    DtmfReport out;
    for (const BoundRow* row : DtmfPrintedRows()) {
        const std::string text = RowShownText(s, *row, l);
        out.settings.emplace_back(row->caption(l),
                                  row->kind == RowKind::Text ? Latin1ToUtf8(text) : text);
    }
    for (int row = 1; row <= dtmf::kAutodialRows; ++row)
        out.autodial.emplace_back(std::to_string(row),
                                  Latin1ToUtf8(AutodialCellText(s.Config, row)));
    return out;
}

} // namespace korvel
