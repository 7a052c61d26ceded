// The texts and names the File menu's flows need beside the data file itself.
#pragma once

#include "app/Messages.h"

#include <string>
#include <string_view>

namespace korvel {

// The file name of a path: the text after its last "/" (or "\").
std::string FileNameOf(std::string_view path);

// File > Save's question: the file name in double quotes followed directly by
// the overwrite sentence, as in "radio1.dat"file will be Overwrite,Continue?
std::string OverwriteQuestion(std::string_view documentPath, Language lang);

// A path chosen in the save dialog, with ".dat" added when it has no
// extension (the option sidecar's name is made from the last three characters).
std::string WithDataExtension(std::string path);

} // namespace korvel
