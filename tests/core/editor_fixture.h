// Shared pieces of the channel-editing tests: a program state on a band, a
// notifier that records what would be shown, and windows that record what
// they were asked to show again.
#pragma once

#include "editors/ChannelViews.h"
#include "editors/EditorNotifier.h"
#include "model/ProgramState.h"

#include <string>
#include <vector>

namespace korvel::test {

struct RecordingNotifier : EditorNotifier {
    std::vector<Msg> shown;
    void Notify(Msg id) override { shown.push_back(id); }
    int count(Msg id) const {
        int n = 0;
        for (Msg m : shown)
            n += m == id;
        return n;
    }
};

struct RecordingViews : ChannelViews {
    bool grid = false, dialog = false, scan = false;
    std::vector<std::string> calls;

    bool GridOpen() const override { return grid; }
    bool EditDialogOpen() const override { return dialog; }
    bool ScanWindowOpen() const override { return scan; }
    void ReshowGridRow(int group, int position) override {
        calls.push_back("row " + std::to_string(group) + "/" + std::to_string(position));
    }
    void ReshowAllChannels() override { calls.push_back("all"); }
    void ReshowEditDialog(bool followGrid) override {
        calls.push_back(followGrid ? "dialog follows grid" : "dialog");
    }
    void ReshowScanWindow() override { calls.push_back("scan"); }
};

// A state on band 0, 1 or 2 with an empty channel table, in English, and
// with a recording notifier plugged in.
struct EditorFixture {
    ProgramState s;
    RecordingNotifier notifier;
    RecordingViews views;

    EditorFixture(const EditorFixture&) = delete;
    EditorFixture& operator=(const EditorFixture&) = delete;

    explicit EditorFixture(int band = 2) {
        s.BandText = BandTextOf(band);
        SetBandLimits(s);
        s.Config.ChannelCount = 0;
        s.Config.Scan.PriorityChannel.fill(255);
        s.Editor.Notifier = &notifier;
        s.Editor.Views = &views;
    }
};

} // namespace korvel::test
