/*
 * Prepares and stores a backup of the radio taken before a write. DetachedReadState gives the read
 * a silent copy of the document with an all-0xFF image. After the read, SaveRadioBackup names the
 * files from the radio's serial number and the time, lays the read onto a fresh document of the
 * radio's band, saves that as a data file with its sidecars, and writes the raw image beside it.
 */
#include "link/RadioBackup.h"

#include "app/NewDocument.h"
#include "model/FileBytes.h"
#include "model/ModCodec.h"
#include "model/ModFreFile.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace korvel {

namespace fs = std::filesystem;

fs::path DefaultBackupFolder() {
    // An XDG variable that is not an absolute path is to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    // Only a value starting with '/' counts as absolute; otherwise HOME is tried, and with neither
    // an empty path results, which SaveRadioBackup refuses.
    if (data && *data == '/') return fs::path(data) / "KORVEL" / "backups";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "KORVEL" / "backups";
    return {};
}

ProgramState DetachedReadState(const ProgramState& document) {
    ProgramState s = document;
    // With no notifier and no views the read reports to no window; frequency warnings are
    // suppressed as well.
    s.Editor.Notifier = nullptr;
    s.Editor.Views = nullptr;
    s.FreqWarningsOff = true;
    s.Image.fill(0xFF);
    return s;
}

void OntoNewDocumentOfRadioBand(ProgramState& s) {
    // Band codes outside 0..2 leave the state as the read left it. The identification, image and
    // tuning values are set aside and put back over whatever NewDocumentForBand set, then decoded
    // with frequency warnings off, after which the caller's setting is restored.
    if (s.Ident.BandCode < 0 || s.Ident.BandCode > 2) return;
    const RadioIdent ident = s.Ident;
    const RadioImage image = s.Image;
    const TestValues test = s.TestData;
    NewDocumentForBand(s, ident.BandCode);
    s.Ident = ident;
    s.Image = image;
    s.TestData = test;
    const bool warningsWere = s.FreqWarningsOff;
    s.FreqWarningsOff = true;
    DecodeConfig(s);
    s.FreqWarningsOff = warningsWere;
}

std::string SerialNumberOf(const ProgramState& read) {
    RadioInfo info;
    RadioFlags flags;
    DecodeRadioInfo(read.Image, info, flags);
    return FieldText(info.SerialNumber);
}

std::string BackupStem(const std::string& serialNumber, std::time_t when) {
    std::string stem;
    for (const char c : serialNumber) {
        // For example, the serial "AB 12/3" becomes "AB_12_3".
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= 'z') || c == '-' || c == '_';
        stem += plain ? c : '_';
    }
    if (stem.empty()) stem = "unknown";
    char stamp[32] = {};
    const std::tm* local = std::localtime(&when);
    // If local time cannot be obtained or formatted, the raw seconds count follows a dash instead.
    if (!local || std::strftime(stamp, sizeof stamp, "-%Y%m%d-%H%M%S", local) == 0)
        return stem + "-" + std::to_string(static_cast<long long>(when));
    return stem + stamp;
}

namespace {

constexpr const char* kImageExtension = ".bin";

// Every file a backup of this stem would write.
std::vector<fs::path> filesOf(const fs::path& folder, const std::string& stem) {
    // SaveRadioBackup relies on this order: index 0 is the data file, 1 and 2 are its sidecars,
    // and 3 is the image.
    const std::string data = (folder / (stem + ".dat")).string();
    return {data, OptionSidecarPath(data), SidecarPath(data, "ted"),
            folder / (stem + kImageExtension)};
}

// symlink_status makes a dangling link count as taken too.
bool anyTaken(const std::vector<fs::path>& files) {
    std::error_code ec;
    return std::any_of(files.begin(), files.end(),
                       [&ec](const fs::path& p) { return fs::exists(fs::symlink_status(p, ec)); });
}

} // namespace

BackupResult SaveRadioBackup(const ProgramState& read, const fs::path& folder, std::time_t when) {
    BackupResult result;
    if (folder.empty()) {
        result.why = "no backups folder: neither XDG_DATA_HOME nor HOME is set";
        return result;
    }
    std::error_code ec;
    const bool made = fs::create_directories(folder, ec);
    if (ec) {
        result.why = "cannot make the folder " + folder.string() + ": " + ec.message();
        return result;
    }
    // The kept memory holds the radio's programming password.
    if (made) fs::permissions(folder, fs::perms::owner_all, ec);

    const std::string base = BackupStem(SerialNumberOf(read), when);
    std::string stem = base;
    // Suffixes start at 2 and grow until none of the stem's four files exist.
    for (int n = 2; anyTaken(filesOf(folder, stem)); ++n)
        stem = base + "-" + std::to_string(n);
    const std::vector<fs::path> files = filesOf(folder, stem);

    ProgramState kept = read;
    OntoNewDocumentOfRadioBand(kept);
    kept.DocumentPath = files[0].string();
    const SaveResult saved = Save(kept);
    if (!saved.ok) {
        result.why = files[0].string() + ": " + saved.detail;
        return result;
    }
    std::string why;
    // The image written is the read's own, not the new-document copy; if writing it fails, the
    // data file and its sidecars are removed, with errors ignored.
    if (!WriteFileAtomically(files[3], read.Image, &why)) {
        for (std::size_t i = 0; i < 3; ++i)
            fs::remove(files[i], ec);
        result.why = files[3].string() + ": " + why;
        return result;
    }
    result.ok = true;
    result.dataFile = files[0];
    result.imageFile = files[3];
    return result;
}

} // namespace korvel
