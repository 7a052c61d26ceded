// Everything the program keeps for the whole run about the open document: the
// working configuration, its saved copy, and the program-wide values that the
// editors, the caption, the link checks and the report read.
#pragma once

#include "app/Messages.h"
#include "editors/EditorState.h"
#include "model/RadioConfig.h"
#include "model/RadioIdent.h"
#include "model/RadioImage.h"
#include "model/RadioInfo.h"

#include <filesystem>
#include <string>

namespace korvel {

struct ProgramState {
    RadioConfig Config;
    ExtraOptions Extra;
    RadioConfig SavedConfig;
    ExtraOptions SavedExtraOptions;

    std::string CurrentModel = "T640A";
    std::string ModelName = "KORVEL";
    std::string BandText = "400 - 480 MHz";
    double BandMin = 400;
    double BandMax = 480;
    std::string CurrentVersion = "V300";
    std::string DocumentPath = "new.dat";
    bool Untitled = true; // never saved or opened since the last New

    // Factory test mode.
    bool TestModeEnabled = false;
    TestValues TestData{};
    TestValues SavedTestData{};

    // Language: the one shown and the one the system had at start-up.
    Language LanguageIndex = Language::English;
    Language SystemLanguage = Language::English;

    // While set, no frequency range warning is shown (loads, decodes, band changes).
    bool FreqWarningsOff = false;

    // The radio link: the memory image (all zero at start-up and never cleared
    // as a whole), the last identification reply, what the last
    // radio-information read reported, the sticky radio flags, and the
    // programming password the PC presents (held for the run, never saved).
    RadioImage Image = FreshRadioImage();
    RadioIdent Ident;
    RadioInfo Info;
    RadioFlags Flags;
    std::string ProgramPassword;

    // The program's folder: Init/, language/ and the settings files live here.
    std::filesystem::path HomeDir = ".";

    // Channel editing: clipboard, batch item flags, area plan settings, and
    // the message and window interfaces of the front end.
    EditorState Editor;
};

// BandMin/BandMax from characters 1-3 and 7-9 of BandText.
void SetBandLimits(ProgramState& s);
// Program-wide values follow the record (after a load).
void ConfigToModel(ProgramState& s);
// The record follows the program-wide values (before a save, after a template load).
void ModelToConfig(ProgramState& s);
void SnapshotSaved(ProgramState& s);
void RestoreFromSaved(ProgramState& s);
// True when the working configuration equals the saved copy in every respect
// that counts (channel and list entries are matched by their own numbers).
bool IsUnchanged(const ProgramState& s);

} // namespace korvel
