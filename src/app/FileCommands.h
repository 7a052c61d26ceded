// The texts and names the File menu's flows need beside the data file itself.
#pragma once

#include "app/Messages.h"
#include "model/ModFreFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// The file name of a path: the text after its last "/" (or "\").
std::string FileNameOf(std::string_view path);

// File > Save's question: the file name in double quotes followed directly by
// the overwrite sentence, as in "radio1.dat"file will be Overwrite,Continue?
std::string OverwriteQuestion(std::string_view documentPath, Language lang);

// A path chosen in the save dialog, with ".dat" added when it has no
// extension (the option sidecar's name is made from the last three characters).
std::string WithDataExtension(std::string path);

// The line shown below the message of a failed load or save, saying why:
// "<path>: a data file is exactly 2019 bytes long; this one has 5,242,880".
// Empty when nothing more is known than the message says.
std::string LoadFailureLine(const LoadResult& r, const std::string& path, Language lang);
std::string SaveFailureLine(const SaveResult& r, const std::string& path);
// A message and the line below it as one text (CR LF between them).
std::string WithFailureLine(std::string_view message, const std::string& line);

// "5,242,880": a count with its thousands grouped, as the failure lines show sizes.
std::string GroupedNumber(unsigned long long n);

// The files opened or saved lately, newest first: `path` goes to the front
// (once; an older entry of the same path goes) and the list keeps `keep` entries.
void AddRecentFile(std::vector<std::string>& recent, const std::string& path, std::size_t keep);

} // namespace korvel
