// --log FILE.csv: one row per radio and operation, appended as each radio
// finishes (and flushed to the disk), so that a run that breaks off halfway
// keeps the rows of the radios already done.
#pragma once

#include "LinkCommand.h"

#include "editors/CsvText.h"

#include <optional>
#include <string>

namespace korvel::cli {

class RadioLog {
public:
    // The columns, written as the first row of a new (or empty) log.
    static const CsvCells& Header();

    // A log of `operation` ("write", "info") with the data file `dataFile`
    // (empty for none; its SHA-256 goes into every row). Nothing, with the
    // reason in `why`, when the log cannot be appended to or the data file
    // cannot be read.
    static std::optional<RadioLog> Open(const std::string& path, std::string operation,
                                        const std::string& dataFile, std::string* why);

    // date and time, operation, port, model, band, serial number, file,
    // SHA-256 of the file, result.
    bool Append(const RadioOutcome& radio, std::string* why) const;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string operation_;
    std::string file_;
    std::string sha256_;
};

} // namespace korvel::cli
