// The radio's own contents kept before a write: a write starts with a full
// read of the radio, and what it brings is saved in a backups folder as a data
// file (with its sidecars) that a later write restores, and as the raw memory
// image beside it.
//
//   <folder>/<serial number>-<YYYYMMDD>-<HHMMSS>.dat   .NVD   (.ted in test mode)
//   <folder>/<serial number>-<YYYYMMDD>-<HHMMSS>.bin   the 1024-byte image
//
// The front ends run the backup read and the write as two operations one
// after the other (the link engine knows nothing of backups).
#pragma once

#include "app/Messages.h"
#include "model/ProgramState.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace korvel {

// $XDG_DATA_HOME/KORVEL/backups, or ~/.local/share/KORVEL/backups when that is
// unset or not an absolute path; empty when neither it nor HOME is known.
std::filesystem::path DefaultBackupFolder();

// The state for a read that must leave the open document alone (the backup
// read, Verify): a copy of the document (the read makes the same model, band
// and version checks as a write of it, and presents the same password) that
// tells no window and no message box about anything, with an image that holds
// nothing yet, so that bytes no read transfers (928..1023) are 0xFF in a kept
// image rather than whatever an earlier operation left.
ProgramState DetachedReadState(const ProgramState& document);

// After a successful read: the configuration it brought laid onto a new
// document of the radio's own band, as `korvel-cli read` saves it without a
// base file (what the radio's memory does not carry comes from that band's
// new document, not from the document that happened to be open).
void OntoNewDocumentOfRadioBand(ProgramState& s);

// The serial number the radio keeps in its radio-information range (read by a
// full read too), as stored (trailing blanks removed); empty when none.
std::string SerialNumberOf(const ProgramState& read);

// The file name stem of a backup: the serial number with anything but letters,
// digits, '-' and '_' replaced by '_' ("unknown" when empty), then the local
// date and time of `when`.
std::string BackupStem(const std::string& serialNumber, std::time_t when);

struct BackupResult {
    bool ok = false;
    std::filesystem::path dataFile;  // the .dat written (ok)
    std::filesystem::path imageFile; // the .bin written (ok)
    std::string why;                 // the reason it failed (!ok)
};

// Saves what the successful read `read` brought into `folder` (made, private
// to the user, when missing). A name already taken gets "-2", "-3" ... before
// its extension; no earlier backup is ever replaced. All files or none: a
// failure removes what this call wrote.
BackupResult SaveRadioBackup(const ProgramState& read, const std::filesystem::path& folder,
                             std::time_t when);

} // namespace korvel
