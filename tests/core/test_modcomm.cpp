// The link engine driven through whole operations against the in-process
// virtual radio, in virtual time, asserting the exact bytes the PC sends.
#include "LinkHarness.h"

#include "editors/LanguageText.h"
#include "model/ModCodec.h"
#include "testmode/TestBlock.h"

#include <gtest/gtest.h>

#include <random>

using namespace korvel;
using namespace korvel::link;
using korvel::testing::FillSmallConfig;
using korvel::testing::LinkHarness;

namespace {

// Narrows each int to a byte so packets can be written as literal lists; a value above 255 keeps
// only its low byte.
ByteVector bytes(std::initializer_list<int> v) {
    ByteVector out;
    for (int b : v)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}
// These are the fixed packets the PC sends: entry, identify, acknowledge, end, and three
// single-block reads.
const ByteVector kEntry = bytes({0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D});
const ByteVector kIdentify = bytes({0x02});
const ByteVector kAck = bytes({0x06});
const ByteVector kEnd = bytes({0x45});
// kPasswordRead equals readRequest(480), kResetRead readRequest(320) and kTestRead
// readRequest(496), the test-data block at 0x01F0.
const ByteVector kPasswordRead = bytes({0x52, 0x01, 0xE0, 0x10});
const ByteVector kResetRead = bytes({0x52, 0x01, 0x40, 0x10});
const ByteVector kTestRead = bytes({0x52, 0x01, 0xF0, 0x10});

ByteVector readRequest(int address) {
    // The request is 0x52, the address high and low bytes, then 0x10 for a 16-byte block; address
    // 464 gives 52 01 D0 10.
    return bytes({0x52, address >> 8, address & 0xFF, 0x10});
}

std::vector<ByteVector> readOpening() {
    // A read opens with five packets: entry, identify, acknowledge, the password-block read, and
    // its acknowledge.
    return {kEntry, kIdentify, kAck, kPasswordRead, kAck};
}
std::vector<ByteVector> writeOpening() {
    // A write also reads the reset-allowed block and acknowledges it, seven packets in all; the
    // identification-check failures count on these totals.
    return {kEntry, kIdentify, kAck, kPasswordRead, kAck, kResetRead, kAck};
}

void append(std::vector<ByteVector>& to, const std::vector<ByteVector>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// The radio holds the configuration of a small document of band 2.
void loadRadio(LinkHarness& h, int channels = 4) {
    ProgramState source;
    // The configuration is encoded into an image pre-filled with 0xFF, so bytes the encoder leaves
    // alone stay 0xFF. The assert stops the test if encoding returns an error.
    FillSmallConfig(source, channels);
    source.Image.fill(0xFF);
    ASSERT_FALSE(EncodeConfig(source).has_value());
    // Only bytes 0–415 and 512–927 are copied. 416–511 keep the virtual radio's own
    // identification, password and test-data bytes.
    std::copy_n(source.Image.begin(), 416, h.radio.memory().begin());
    std::copy(source.Image.begin() + 512, source.Image.begin() + 928,
              h.radio.memory().begin() + 512);
}

// Counts how many actions of type T the engine emitted over the whole run.
template <typename T> int count(const LinkHarness& h) {
    int n = 0;
    for (const auto& a : h.actions)
        n += std::holds_alternative<T>(a) ? 1 : 0;
    return n;
}

bool hasQuestion(const LinkHarness& h, Question q) {
    for (const auto& a : h.questions)
        if (a.question == q) return true;
    return false;
}

} // namespace

// ------------------------------------------------------------------ read

TEST(LinkRead, SendsTheOpeningAndFiftyEightBlocks) {
    LinkHarness h;
    loadRadio(h);
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished) << h.dump();
    EXPECT_TRUE(h.finished->success) << h.dump();

    std::vector<ByteVector> expected = readOpening();
    // Addresses 0 to 912 in steps of 16 give 58 blocks, each a read request followed by the
    // acknowledge of its reply.
    for (int a = 0; a < 928; a += 16)
        append(expected, {readRequest(a), kAck});
    expected.push_back(kEnd);
    EXPECT_EQ(h.packets(), expected);
    // 5 opening packets, plus 2 × 58, plus the end packet, make 122.
    EXPECT_EQ(expected.size(), 5u + 2 * 58 + 1);

    EXPECT_TRUE(hasQuestion(h, Question::ReadConfirm));
    EXPECT_EQ(FormatMessage(h.questions[0].text, Language::English),
              "Read data from radio.\r\nDo you wish continue?");
    EXPECT_EQ(h.messageTexts(), "Read Data Completed.|");
    EXPECT_EQ(h.portOpenings, 2); // tried before the question, opened again for the exchange
    EXPECT_FALSE(h.portOpen);
    EXPECT_EQ(count<CloseChildWindows>(h), 2); // at the start and before the decode
    EXPECT_EQ(count<DocumentReplaced>(h), 1);
    EXPECT_TRUE(h.engine().idle());
}

TEST(LinkRead, DecodesTheRadioIntoAnUntitledDocument) {
    LinkHarness h;
    loadRadio(h, 4);
    h.radio.options().model = "T640B";
    h.state.DocumentPath = "/data/radio1.dat";
    h.state.Untitled = false;
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    EXPECT_EQ(h.state.Config.ChannelCount, 4);
    EXPECT_EQ(FieldText(h.state.Config.channel(2).RxFreq), "43512500");
    EXPECT_EQ(FieldText(h.state.Config.EmbeddedMessage1), "HELLO");
    // A read replaces the document, so the path and the Untitled flag are reset even though a
    // named file was open.
    EXPECT_EQ(h.state.DocumentPath, "new.dat");
    EXPECT_TRUE(h.state.Untitled);
    // A T640B radio is read as a T640A (the checks normalise it).
    EXPECT_EQ(FieldText(h.state.Config.Model.ModelCode), "T640A");
    // The identification mirror and the untouched test-data block.
    EXPECT_EQ(h.state.Image[416], 0x50);
    // Image[416] begins the identification mirror, while 496–511 stay 0xFF because the read never
    // stores the test-data block.
    for (std::size_t a = 496; a < 512; ++a)
        EXPECT_EQ(h.state.Image[a], 0xFF) << a;
}

TEST(LinkRead, ProgressClimbsInStepsOfOneOrTwoAndStopsAt98) {
    LinkHarness h;
    loadRadio(h);
    h.run(ReadRequested{});
    ASSERT_FALSE(h.progress.empty());
    EXPECT_EQ(h.progress.front(), 0); // the window starts at 0%
    // The loop starts at 2, so the step from the first value to the second is not checked; each
    // later step must be 1 or 2.
    for (std::size_t i = 2; i < h.progress.size(); ++i) {
        const int step = h.progress[i] - h.progress[i - 1];
        EXPECT_TRUE(step == 1 || step == 2) << "at " << i << ": " << h.progress[i];
    }
    EXPECT_EQ(h.progress.back(), 98);
    EXPECT_EQ(count<HideProgress>(h), 1);
}

TEST(LinkRead, ChunkedRepliesGiveTheSameResult) {
    LinkHarness whole, chunked;
    loadRadio(whole);
    loadRadio(chunked);
    // With a chunk size of three the harness hands over each reply three bytes at a time. The
    // engine must gather these into whole frames and produce the same packets and configuration.
    chunked.chunkSize = 3;
    whole.run(ReadRequested{});
    chunked.run(ReadRequested{});
    ASSERT_TRUE(chunked.finished && chunked.finished->success) << chunked.dump();
    EXPECT_EQ(chunked.packets(), whole.packets());
    EXPECT_EQ(chunked.state.Config, whole.state.Config);
}

TEST(LinkRead, CancelledAtTheQuestionSendsNothing) {
    LinkHarness h;
    loadRadio(h);
    FillSmallConfig(h.state, 2);
    const RadioConfig before = h.state.Config;
    // Cancelling the read question must leave the existing configuration untouched and send
    // nothing.
    h.answer = [](const Ask&) { return Answer::Cancel; };
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished);
    EXPECT_FALSE(h.finished->success);
    EXPECT_TRUE(h.sent.empty());
    EXPECT_EQ(h.state.Config, before);
    EXPECT_FALSE(h.portOpen);
    EXPECT_TRUE(h.engine().idle());
}

TEST(LinkRead, PortThatCannotBeOpened) {
    LinkHarness h;
    // When the port cannot be opened the engine shows an error icon and asks no question.
    h.portOpens = false;
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished);
    EXPECT_FALSE(h.finished->success);
    EXPECT_EQ(h.messageTexts(), "Cannot Open Communication Port.|");
    EXPECT_EQ(h.messages[0].icon, Icon::Error);
    EXPECT_TRUE(h.sent.empty());
    EXPECT_TRUE(h.questions.empty());
}

TEST(LinkRead, LostEndAcknowledgeStillSucceeds) {
    LinkHarness h;
    loadRadio(h);
    // The radio never acknowledges the end packet. The engine waits 1500 ms after sending it, then
    // reports success without a retry question.
    h.radio.noEndAck = true;
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    EXPECT_EQ(h.sent.back().bytes, kEnd);
    EXPECT_EQ(h.now - h.sent.back().at, 1500);
    EXPECT_EQ(h.messageTexts(), "Read Data Completed.|");
    EXPECT_EQ(h.state.Config.ChannelCount, 4);
    EXPECT_TRUE(h.questions.size() == 1); // only the read question
}

TEST(LinkRead, AnUnansweredEntryPacketIsSentAgain) {
    LinkHarness h;
    loadRadio(h);
    // Request index 1 is the first entry packet. Dropping its reply makes the engine resend the
    // entry packet 1500 ms later and then go on with identify.
    h.radio.fault = [](const Request& r) { return r.index == 1 ? Fault::Drop : Fault::None; };
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    ASSERT_GE(h.sent.size(), 3u);
    EXPECT_EQ(h.sent[0].bytes, kEntry);
    EXPECT_EQ(h.sent[1].bytes, kEntry);
    EXPECT_EQ(h.sent[1].at - h.sent[0].at, 1500);
    EXPECT_EQ(h.sent[2].bytes, kIdentify);
}

TEST(LinkRead, SilentRadioThreeEntryPacketsThenTheRetryQuestion) {
    LinkHarness h;
    h.radio.silent = true;
    // The read question is answered Ok and the retry question Cancel.
    h.answer = [](const Ask& q) {
        return q.question == Question::Retry ? Answer::Cancel : Answer::Ok;
    };
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished);
    EXPECT_FALSE(h.finished->success);
    ASSERT_EQ(h.sent.size(), 3u);
    for (const auto& p : h.sent)
        EXPECT_EQ(p.bytes, kEntry);
    EXPECT_EQ(h.sent[1].at - h.sent[0].at, 1500);
    EXPECT_EQ(h.sent[2].at - h.sent[1].at, 1500);
    ASSERT_EQ(h.questions.size(), 2u);
    EXPECT_EQ(h.questions[1].question, Question::Retry);
    EXPECT_EQ(FormatMessage(h.questions[1].text, Language::English),
              "Check Connection. Retry or Cancel?");
    // Entry packets go out at 0, 1500 and 3000 ms; after 1500 ms more of silence the retry
    // question comes at 4500.
    EXPECT_EQ(h.now - h.sent[0].at, 4500); // asked 4.5 s after the first entry packet
    EXPECT_TRUE(h.messages.empty());       // a failure shows nothing more
    EXPECT_FALSE(h.portOpen);
    EXPECT_EQ(count<HideProgress>(h), 1);
}

TEST(LinkRead, RetryStartsAgainFromTheEntryPacketAndAddressZero) {
    LinkHarness h;
    loadRadio(h);
    // The reply to the read request of block 32 gets lost once.
    bool dropped = false;
    // Only the first reply to the block-32 read is dropped, so the run after Retry succeeds.
    h.radio.fault = [&](const Request& r) {
        if (!dropped && r.kind == RequestKind::Read && r.address == 32) {
            dropped = true;
            return Fault::Drop;
        }
        return Fault::None;
    };
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    ASSERT_TRUE(hasQuestion(h, Question::Retry));

    std::vector<ByteVector> expected = readOpening();
    // Blocks 0 and 16 complete, but the read of 32 gets no answer. After Retry the whole opening
    // and all 58 blocks go out again from address 0.
    append(expected, {readRequest(0), kAck, readRequest(16), kAck, readRequest(32)});
    append(expected, readOpening());
    for (int a = 0; a < 928; a += 16)
        append(expected, {readRequest(a), kAck});
    expected.push_back(kEnd);
    EXPECT_EQ(h.packets(), expected);
    // The bar went back to 0 with the retry.
    EXPECT_EQ(std::count(h.progress.begin(), h.progress.end(), 0), 2);
    EXPECT_EQ(h.progress.back(), 98);
}

TEST(LinkRead, ANewDocumentPutsTheCountersBackToIdle) {
    LinkHarness h;
    loadRadio(h);
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success);
    // After a finished read the counters stay where it ended: next address 928, last percent 98.
    EXPECT_EQ(h.engine().blockAddress(), 928); // where the read stopped
    EXPECT_EQ(h.engine().lastPercent(), 98);
    // When the engine is idle, ResetBookkeeping clears every counter; RequestsWhileBusyAreIgnored
    // shows that a running exchange keeps them.
    h.engine().ResetBookkeeping();
    EXPECT_EQ(h.engine().blockAddress(), 0);
    EXPECT_EQ(h.engine().endAddress(), 0);
    EXPECT_EQ(h.engine().lastPercent(), 0);
    EXPECT_EQ(h.engine().entryPacketCount(), 0);
    EXPECT_TRUE(h.engine().idle());
    // The next read starts from the beginning as before.
    h.sent.clear();
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success);
    EXPECT_EQ(h.packets().front(), kEntry);
}

// ------------------------------------------------------------------ write

TEST(LinkWrite, SendsBothSegmentsWithTheirMarks) {
    LinkHarness h;
    FillSmallConfig(h.state, 3);
    // Image bytes the encoder does not write keep 0x11, which the checks of addresses 800 and 600
    // rely on.
    h.state.Image.fill(0x11); // whatever the last operation left
    h.run(WriteRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();

    std::vector<ByteVector> expected = writeOpening();
    auto writeOf = [&](int a) {
        ByteVector p = bytes({0x57, a >> 8, a & 0xFF, 0x10});
        for (int i = 0; i < 16; ++i)
            p.push_back(h.radio.memory()[static_cast<std::size_t>(a + i)]);
        return p;
    };
    // Segment 1 covers 0–416 in 16-byte steps, 27 blocks. Each write packet carries the 16 bytes
    // the radio holds afterwards, and the segment ends with a mark whose second byte is 1.
    for (int a = 0; a <= 416; a += 16)
        expected.push_back(writeOf(a));
    expected.push_back(bytes({0x85, 0x01, 0x06}));
    // Segment 2 covers 512–912, 26 blocks, then a mark numbered 2 and the end packet. The expected
    // list has no acknowledge packets between writes.
    for (int a = 512; a <= 912; a += 16)
        expected.push_back(writeOf(a));
    expected.push_back(bytes({0x85, 0x02, 0x06}));
    expected.push_back(kEnd);
    EXPECT_EQ(h.packets(), expected);

    // What the radio got is the encoded image; 432..511 were never written.
    for (const auto& p : h.sent)
        if (p.bytes[0] == 0x57) {
            // Rebuilds each write packet's address from bytes 1 and 2; none may fall in 432–511.
            const int a = p.bytes[1] << 8 | p.bytes[2];
            EXPECT_FALSE(a >= 432 && a < 512) << a;
        }
    for (std::size_t a = 0; a < 432; ++a)
        EXPECT_EQ(h.radio.memory()[a], h.state.Image[a]) << a;
    for (std::size_t a = 512; a < 928; ++a)
        EXPECT_EQ(h.radio.memory()[a], h.state.Image[a]) << a;
    EXPECT_EQ(h.radio.memory()[16], 0x19); // channel 1 at 435.1x MHz
    EXPECT_EQ(h.state.Image[800], 0x11);   // the upper half keeps what was there ...
    EXPECT_EQ(h.state.Image[600], 0xFF);   // ... but an autodial memory the list lacks is empty

    EXPECT_EQ(count<CommitPendingEdits>(h), 1);
    EXPECT_EQ(count<ArmWriteStartTimer>(h), 1);
    EXPECT_TRUE(hasQuestion(h, Question::WriteConfirm));
    EXPECT_EQ(h.messageTexts(), "Write Data Completed.|");
    EXPECT_EQ(h.progress.back(), 98);
    // A write opens the port once, while a read opens it twice.
    EXPECT_EQ(h.portOpenings, 1);
    EXPECT_FALSE(h.portOpen);
}

TEST(LinkWrite, TheRadioKeepsItsResetAllowedSetting) {
    LinkHarness h;
    FillSmallConfig(h.state);
    h.state.Config.Options.ResetAllowed = 0;
    // Byte 331 lies in block 320, which the write opening reads from the radio. The radio's 1
    // lands in the image and is written back, although the configuration holds 0.
    h.radio.memory()[331] = 1;
    const RadioConfig before = h.state.Config;
    h.run(WriteRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    EXPECT_EQ(h.radio.memory()[331], 1);
    EXPECT_EQ(h.state.Image[331], 1);
    EXPECT_EQ(h.state.Config.Options.ResetAllowed, 0); // the configuration is not touched
    EXPECT_EQ(h.state.Config.Channels, before.Channels);
}

TEST(LinkWrite, WithoutChannelsNothingIsOpened) {
    LinkHarness h;
    // With no channels the write fails before the port is even tried.
    FillSmallConfig(h.state, 0);
    h.run(WriteRequested{});
    ASSERT_TRUE(h.finished);
    EXPECT_FALSE(h.finished->success);
    EXPECT_EQ(h.portOpenings, 0);
    EXPECT_EQ(h.messageTexts(),
              "Only when it at least has data of one channel,  can it be writed.|");
}

TEST(LinkWrite, AConfigurationThatCannotBeEncodedStopsBeforeThePortOpens) {
    LinkHarness h;
    FillSmallConfig(h.state, 3);
    // A tone that cannot be encoded stops the write before the port opens, and the message names
    // both the channel and the tone.
    h.state.Config.channel(2).EncodeTone.set("01X8");
    h.run(WriteRequested{});
    ASSERT_TRUE(h.finished);
    EXPECT_FALSE(h.finished->success);
    EXPECT_EQ(h.portOpenings, 0);
    EXPECT_TRUE(h.sent.empty());
    EXPECT_EQ(h.messageTexts(),
              "Channel 2: the encode tone \"01X8\" cannot be written to the radio.\r\n"
              "Correct it and write again.|");
}

TEST(LinkWrite, CancelledAtTheQuestionClosesThePort) {
    LinkHarness h;
    FillSmallConfig(h.state);
    h.answer = [](const Ask&) { return Answer::Cancel; };
    h.run(WriteRequested{});
    ASSERT_TRUE(h.finished);
    EXPECT_FALSE(h.finished->success);
    EXPECT_TRUE(h.sent.empty());
    EXPECT_FALSE(h.portOpen);
    // The port was open when the question was cancelled, so exactly one ClosePort follows.
    EXPECT_EQ(count<ClosePort>(h), 1);
}

TEST(LinkWrite, AbsentAutodialMemoryGoesOutEmptyAfterARead) {
    LinkHarness h;
    loadRadio(h);
    for (std::size_t i = 0; i < 16; ++i)
        h.radio.memory()[544 + i] = i < 3 ? 7 : 0xFF;
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success);
    ASSERT_EQ(h.state.Config.AutodialCount, 1);
    // The document loses memory 3 (deleted, or a file without it): the write
    // clears it in the radio instead of sending back what the read left.
    h.state.Config.AutodialCount = 0;
    h.sent.clear();
    h.run(WriteRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    int blocks = 0;
    for (const auto& p : h.sent) {
        // Address bytes 0x02 0x20 mean address 544. The packet's first data byte, at index 4, must
        // be 0xFF.
        if (p.bytes[0] == 0x57 && p.bytes[1] == 0x02 && p.bytes[2] == 0x20) {
            ++blocks;
            EXPECT_EQ(p.bytes[4], 0xFF);
        }
    }
    EXPECT_EQ(blocks, 1);
    EXPECT_EQ(h.radio.memory()[544], 0xFF);
}

TEST(LinkWrite, AFailureAfterBlocksWentOutSaysTheRadioMayHoldPartOfIt) {
    const std::string partly =
        "The write failed; the radio may hold part of the new configuration: write it again.|";
    struct Case {
        const char* name;
        Request lost; // the request whose reply never comes
        bool testMode;
        Answer atRetry;
        std::string messages;
    };
    // Losing any write reply ends with the partial-write message: the first block, a block of
    // either segment, or the test-data block at 0x1F0. Losing the identify or the reset-allowed
    // read fails before any block goes out, and nothing is shown. Answering Retry leads to
    // success.
    const Case cases[] = {
        {"a block of segment 1", {RequestKind::Write, 256}, false, Answer::Cancel, partly},
        {"the first block", {RequestKind::Write, 0}, false, Answer::Cancel, partly},
        {"a block of segment 2", {RequestKind::Write, 768}, false, Answer::Cancel, partly},
        {"the test-data block", {RequestKind::Write, 0x1F0}, true, Answer::Cancel, partly},
        {"the identification", {RequestKind::Identify}, false, Answer::Cancel, ""},
        {"the reset-allowed block", {RequestKind::Read, 0x140}, false, Answer::Cancel, ""},
        {"a block, then retried",
         {RequestKind::Write, 256},
         false,
         Answer::Ok,
         "Write Data Completed.|"},
    };
    for (const Case& c : cases) {
        LinkHarness h;
        FillSmallConfig(h.state);
        h.state.TestModeEnabled = c.testMode;
        bool dropped = false;
        // Only the first request matching c.lost is dropped; addresses are compared only for reads
        // and writes.
        h.radio.fault = [&](const Request& r) {
            const bool addressed = r.kind == RequestKind::Write || r.kind == RequestKind::Read;
            const bool hit = r.kind == c.lost.kind && (!addressed || r.address == c.lost.address);
            if (dropped || !hit) return Fault::None;
            dropped = true;
            return Fault::Drop;
        };
        // Every other question is answered Ok, so only the retry answer varies between cases.
        h.answer = [&](const Ask& q) {
            return q.question == Question::Retry ? c.atRetry : Answer::Ok;
        };
        h.run(WriteRequested{});
        ASSERT_TRUE(h.finished) << c.name;
        EXPECT_TRUE(dropped) << c.name;
        EXPECT_EQ(h.finished->success, c.atRetry == Answer::Ok) << c.name;
        EXPECT_EQ(h.messageTexts(), c.messages) << c.name << "\n" << h.dump();
    }
    // The same in Chinese.
    EXPECT_EQ(FormatMessage({Msg::WriteIncomplete}, Language::Chinese),
              "写入失败；对讲机可能只保存了部分新配置：请重新写入。");
}

TEST(LinkWrite, LostEndAcknowledgeStillSucceeds) {
    LinkHarness h;
    FillSmallConfig(h.state);
    h.radio.noEndAck = true;
    h.run(WriteRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    EXPECT_EQ(h.messageTexts(), "Write Data Completed.|");
}

// ------------------------------------------------------------------ radio information

TEST(LinkRadioInfo, ReadsBlocks432To480AndShowsTheInformation) {
    LinkHarness h;
    // Ident gets values no read could produce, to show that this operation does not decode it.
    const RadioIdent before = {"XXXXX", 9, "V000", 0, 0};
    h.state.Ident = before;
    h.run(RadioInfoRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    std::vector<ByteVector> expected = {kEntry, kIdentify, kAck};
    // After the three-packet opening come four reads, 432, 448, 464 and 480, with no password read
    // and no question.
    for (int a = 432; a <= 480; a += 16)
        append(expected, {readRequest(a), kAck});
    expected.push_back(kEnd);
    EXPECT_EQ(h.packets(), expected);
    EXPECT_TRUE(h.questions.empty());
    EXPECT_TRUE(h.progress.empty());
    EXPECT_EQ(count<ShowProgress>(h), 0);
    EXPECT_EQ(count<ShowRadioInfo>(h), 1);
    EXPECT_TRUE(h.messages.empty());
    // The serial number, model code and band code are decoded into Info from those four blocks.
    EXPECT_EQ(FieldText(h.state.Info.SerialNumber), virtual_radio::SerialNumber);
    EXPECT_EQ(h.state.Info.InfoModelCode, "T640A");
    EXPECT_EQ(h.state.Info.InfoBandCode, 2);
    EXPECT_EQ(h.state.Ident, before); // not decoded in this operation
}

TEST(LinkRadioInfo, TimeoutRules) {
    struct Case {
        const char* name;
        std::function<Fault(const Request&)> fault;
        bool silent;
        bool asksRetry;
        bool connectionMessage;
    };
    // A failure during the opening ends with the connection message and no retry question. A
    // missing block reply asks Retry instead, which is answered Cancel here, and shows no message.
    const Case cases[] = {
        {"silent radio", {}, true, false, true},
        {"no identification",
         [](const Request& r) {
             return r.kind == RequestKind::Identify ? Fault::Drop : Fault::None;
         },
         false, false, true},
        {"no acknowledge of the identification",
         [](const Request& r) {
             // Request indices start at 1: the entry packet is 1, identify is 2, and 3 is the
             // acknowledge of the identify reply.
             return r.kind == RequestKind::Acknowledge && r.index == 3 ? Fault::Drop : Fault::None;
         },
         false, false, true},
        {"no block",
         [](const Request& r) { return r.kind == RequestKind::Read ? Fault::Drop : Fault::None; },
         false, true, false},
    };
    for (const auto& c : cases) {
        LinkHarness h;
        h.radio.silent = c.silent;
        h.radio.fault = c.fault;
        h.answer = [](const Ask&) { return Answer::Cancel; };
        h.run(RadioInfoRequested{});
        ASSERT_TRUE(h.finished) << c.name;
        EXPECT_FALSE(h.finished->success) << c.name;
        EXPECT_EQ(hasQuestion(h, Question::Retry), c.asksRetry) << c.name;
        EXPECT_EQ(h.messageTexts(),
                  c.connectionMessage ? "Check Connection. Retry or Cancel?|" : "")
            << c.name;
        EXPECT_FALSE(h.portOpen) << c.name;
    }
    LinkHarness silent;
    // With the harness's default answers, a silent radio still gets exactly three entry packets.
    silent.radio.silent = true;
    silent.run(RadioInfoRequested{});
    EXPECT_EQ(silent.sent.size(), 3u); // three entry packets, then the message
}

TEST(LinkRadioInfo, RetryStartsAgainAtBlock432) {
    LinkHarness h;
    bool dropped = false;
    h.radio.fault = [&](const Request& r) {
        if (!dropped && r.kind == RequestKind::Read && r.address == 464) {
            dropped = true;
            return Fault::Drop;
        }
        return Fault::None;
    };
    h.run(RadioInfoRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    // The reply for block 464 is dropped once. After Retry the opening is sent again and the reads
    // start over at 432, not at 464.
    std::vector<ByteVector> expected = {kEntry, kIdentify,        kAck, readRequest(432),
                                        kAck,   readRequest(448), kAck, readRequest(464)};
    append(expected, {kEntry, kIdentify, kAck});
    for (int a = 432; a <= 480; a += 16)
        append(expected, {readRequest(a), kAck});
    expected.push_back(kEnd);
    EXPECT_EQ(h.packets(), expected);
}

// ------------------------------------------------------------------ password

TEST(LinkPassword, Outcomes) {
    struct Case {
        const char* name;
        std::string radioPassword;
        std::string programPassword;
        std::optional<std::string> typed; // what the password window returns
        bool success;
        int dialogs;
        int entryPackets;
        std::string messages;
        std::string finalPassword;
    };
    // A radio with no password needs nothing, and a matching program password needs no window. A
    // typed password is trimmed, stored, and the exchange restarts from the entry packet. Wrong
    // program and typed passwords fail after one window, keeping what was typed. Matching is
    // case-sensitive, and a cancelled window keeps the old password.
    const Case cases[] = {
        {"no password in the radio", "", "", std::nullopt, true, 0, 1, "Read Data Completed.|", ""},
        {"known password", "12", "12", std::nullopt, true, 0, 1, "Read Data Completed.|", "12"},
        {"typed with trailing blanks", "12", "", "12  ", true, 1, 2, "Read Data Completed.|", "12"},
        {"typed wrong again", "12", "1", "123", false, 1, 1, "PassWord Failure!|", "123"},
        {"window cancelled", "Ab", "ab", std::nullopt, false, 1, 1, "PassWord Failure!|", "ab"},
    };
    for (const auto& c : cases) {
        LinkHarness h;
        loadRadio(h);
        h.radio.setPassword(c.radioPassword);
        h.state.ProgramPassword = c.programPassword;
        // The window returns c.typed, and std::nullopt means the window was cancelled.
        h.password = [&] { return c.typed; };
        h.run(ReadRequested{});
        ASSERT_TRUE(h.finished) << c.name;
        EXPECT_EQ(h.finished->success, c.success) << c.name << "\n" << h.dump();
        EXPECT_EQ(h.passwordDialogs, c.dialogs) << c.name;
        const auto packets = h.packets();
        // Counts entry packets to see whether the exchange restarted after the window.
        EXPECT_EQ(std::count(packets.begin(), packets.end(), kEntry), c.entryPackets) << c.name;
        EXPECT_EQ(h.messageTexts(), c.messages) << c.name;
        EXPECT_EQ(h.state.ProgramPassword, c.finalPassword) << c.name;
        if (!c.success) {
            // No data block was asked for.
            EXPECT_EQ(h.packets().back(), kPasswordRead) << c.name;
        }
    }
}

TEST(LinkPassword, WriteAsksAsWell) {
    LinkHarness h;
    FillSmallConfig(h.state);
    VirtualRadioOptions o;
    o.password = "9";
    h.radio = VirtualRadio(o);
    EXPECT_EQ(h.radio.password(), "9");
    h.password = [] { return std::optional<std::string>("9"); };
    h.run(WriteRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    EXPECT_EQ(h.passwordDialogs, 1);
}

// ------------------------------------------------------------------ identification checks

TEST(LinkChecks, ModelBandVersionKilledStunned) {
    struct Case {
        const char* name;
        bool write;
        VirtualRadioOptions radio;
        bool success;
        std::string messages;
    };
    auto radio = [](std::string model, int band, std::string fw, bool stunned, bool killed) {
        VirtualRadioOptions o;
        o.model = model;
        o.band = band;
        o.firmware = fw;
        o.stunned = stunned;
        o.killed = killed;
        return o;
    };
    // Another model fails both read and write, while T640B is accepted. A band difference blocks
    // only a write. A killed radio gets the killed message even when also stunned, and a stunned
    // radio can be read but not written.
    const Case cases[] = {
        {"other model", false, radio("H640R", 2, "V300", false, false), false,
         "Model type is wrong.\r\nPC is KORVEL\r\nRadio is HX640R|"},
        {"T640B radio, write", true, radio("T640B", 2, "V300", false, false), true,
         "Write Data Completed.|"},
        {"other band, read", false, radio("T640A", 1, "V300", false, false), true,
         "Read Data Completed.|"},
        {"other band, write", true, radio("T640A", 1, "V300", false, false), false,
         "Frequency band is different,Overwrite?|"},
        {"killed and stunned, write", true, radio("T640A", 2, "V300", true, true), false,
         "Radio is killed,can't be written!|"},
        {"stunned, write", true, radio("T640A", 2, "V300", true, false), false,
         "Radio is fainted,can't be written!|"},
        {"stunned, read", false, radio("T640A", 2, "V300", true, false), true,
         "Read Data Completed.|"},
    };
    for (const auto& c : cases) {
        LinkHarness h;
        h.radio.options() = c.radio;
        loadRadio(h);
        FillSmallConfig(h.state);
        if (c.write)
            h.run(WriteRequested{});
        else
            h.run(ReadRequested{});
        ASSERT_TRUE(h.finished) << c.name;
        EXPECT_EQ(h.finished->success, c.success) << c.name;
        EXPECT_EQ(h.messageTexts(), c.messages) << c.name;
        if (!c.success) {
            // Nothing beyond the opening was sent; no end packet.
            EXPECT_EQ(h.packets().size(), c.write ? 7u : 5u) << c.name;
            EXPECT_FALSE(h.portOpen) << c.name;
        }
    }
}

TEST(LinkChecks, ReadOfAnotherBandTakesTheRadiosBand) {
    LinkHarness h;
    // The radio is on band 0, and the read adopts its band code and range text.
    h.radio.options().band = 0;
    loadRadio(h);
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success);
    EXPECT_EQ(h.state.BandText, "136 - 174 MHz");
    EXPECT_EQ(h.state.Config.Model.BandCode, 0);
}

TEST(LinkChecks, VersionQuestion) {
    // With either answer to the version question, the read ends without success.
    for (Answer a : {Answer::No, Answer::Yes}) {
        LinkHarness h;
        h.radio.options().firmware = "V200";
        h.options.versions.pairs = {{"V300", "V300"}, {"V200", "V200"}};
        h.answer = [a](const Ask& q) {
            return q.question == Question::VersionSwitch ? a : Answer::Ok;
        };
        h.run(ReadRequested{});
        ASSERT_TRUE(h.finished);
        EXPECT_FALSE(h.finished->success);
        ASSERT_TRUE(hasQuestion(h, Question::VersionSwitch));
        const Ask& q = h.questions.back();
        EXPECT_EQ(q.buttons, Buttons::YesNo);
        const std::string text = FormatMessage(q.text, Language::English);
        // The Yes/No question names both versions, V200 shown as V2.00 and V300 as V3.00.
        EXPECT_NE(text.find("V2.00"), std::string::npos) << text;
        EXPECT_NE(text.find("V3.00"), std::string::npos) << text;
        // Only Yes emits SwitchVersion, carrying the radio's firmware, and only after ClosePort.
        const int switches = count<SwitchVersion>(h);
        EXPECT_EQ(switches, a == Answer::Yes ? 1 : 0);
        if (a == Answer::Yes) {
            // The port is closed before the other version starts.
            bool closed = false;
            for (const auto& act : h.actions) {
                if (std::holds_alternative<ClosePort>(act)) closed = true;
                if (const auto* sw = std::get_if<SwitchVersion>(&act)) {
                    EXPECT_TRUE(closed);
                    EXPECT_EQ(sw->firmware, "V200");
                }
            }
        }
        EXPECT_FALSE(h.portOpen);
    }
}

// ------------------------------------------------------------------ test mode

TEST(LinkTestMode, ReadFetchesTheTestDataBlockFirst) {
    LinkHarness h;
    loadRadio(h);
    h.state.TestModeEnabled = true;
    // Bytes 496–511 are set to 0..15 so the decoded test data can be checked.
    for (std::size_t i = 0; i < 16; ++i)
        h.radio.memory()[496 + i] = static_cast<std::uint8_t>(i);
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    const auto p = h.packets();
    ASSERT_GT(p.size(), 9u);
    // In test mode the test-block read comes right after the five-packet opening, before block 0.
    EXPECT_EQ(p[5], kTestRead);
    EXPECT_EQ(p[6], kAck);
    EXPECT_EQ(p[7], readRequest(0));
    EXPECT_EQ(h.state.TestData[0], 0);
    // From those bytes TestData[0] is 0, TestData[3] is 772 (3 × 256 + 4) and TestData[13] is 15.
    EXPECT_EQ(h.state.TestData[3], 3 * 256 + 4);
    EXPECT_EQ(h.state.TestData[13], 15);
    // The sweep passes 0x01F0 too; that reply is decoded, never stored.
    for (std::size_t a = 496; a < 512; ++a)
        EXPECT_EQ(h.state.Image[a], 0xFF) << a;
}

TEST(LinkTestMode, WriteSendsTheTestDataBlockFirst) {
    LinkHarness h;
    FillSmallConfig(h.state);
    h.state.TestModeEnabled = true;
    // The entry 1024 at index 3 shows up as byte 0x04 at radio address 499.
    h.state.TestData = {1, 2, 3, 1024, 5, 6, 7, 8, 300, 10, 11, 12, 13, 14, 99, 99};
    h.run(WriteRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    const auto p = h.packets();
    ByteVector block = bytes({0x57, 0x01, 0xF0, 0x10});
    const TestBlock tb = EncodeTestBlock(h.state.TestData);
    block.insert(block.end(), tb.begin(), tb.end());
    // In a write the test block comes right after the seven-packet opening, before block 0.
    EXPECT_EQ(p[7], block);
    EXPECT_EQ(p[8][1], 0x00); // then block 0
    EXPECT_EQ(p[8][2], 0x00);
    EXPECT_EQ(h.radio.memory()[496 + 3], 0x04);
}

TEST(LinkTestMode, OutsideTestModeTheRadiosTestDataAreNeverWritten) {
    LinkHarness h;
    FillSmallConfig(h.state);
    // Marks the first test-data byte, which a write outside test mode must leave alone.
    h.radio.memory()[496] = 0x42;
    h.run(WriteRequested{});
    ASSERT_TRUE(h.finished && h.finished->success);
    EXPECT_EQ(h.radio.memory()[496], 0x42);
}

// ------------------------------------------------------------------ bad input

namespace {

// Drives a read by hand up to the identify request.
ModCommOptions standardOptions() {
    ModCommOptions o;
    o.versions.pairs = {{"V300", "V300"}};
    return o;
}

// Drives a ModComm directly, without the harness. Each feed keeps only the actions returned for
// that one event.
struct ManualRead {
    ProgramState s;
    ModComm comm{s, standardOptions()};
    std::vector<Action> last;
    ManualRead() {
        // The events come in this order: read request, port opened, question answered Ok, then the
        // port opened again, which sends the entry packet. After the radio's 0x06 the identify
        // request is out.
        feed(ReadRequested{});
        feed(PortOpened{});
        feed(Answered{Answer::Ok});
        feed(PortOpened{}); // the entry packet goes out
        feed(BytesArrived{{0x06}});
    }
    void feed(const Event& e) { last = comm.handle(e); }
};

} // namespace

TEST(LinkBadInput, GarbageAndWrongLengthFramesChangeNothing) {
    ManualRead m;
    ASSERT_EQ(m.comm.readStep(), step::IdentifySent);
    ASSERT_EQ(m.comm.expectedReplyLength(), 14u);

    // Neither buffer makes a frame: the first is 14 bytes but starts with 0x51 instead of 0x50,
    // and the second has only 4 of the 14 bytes.
    const ByteVector garbage[] = {
        ByteVector(14, 0x51),      // 14 bytes but not 'P'
        ByteVector{0x50, 1, 2, 3}, // too short: no frame yet ...
    };
    m.feed(BytesArrived{garbage[0]});
    EXPECT_TRUE(m.last.empty());
    EXPECT_EQ(m.comm.readStep(), step::IdentifySent);

    m.feed(BytesArrived{garbage[1]});
    EXPECT_TRUE(m.last.empty());
    // Only the reply timer ends the wait. It emits the retry question and turns reception off.
    m.feed(ReplyTimerFired{}); // ... and the timer notices the missing reply
    ASSERT_EQ(m.last.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<Ask>(m.last[0]));
    EXPECT_FALSE(m.comm.receiveEnabled());
    // Replies during the question are dropped.
    ByteVector ident = {0x50, 'T', '6', '4', '0', 'A', 2, 0, 'V', '3', '0', '0', 0, 0};
    m.feed(BytesArrived{ident});
    EXPECT_TRUE(m.last.empty());
    EXPECT_EQ(m.comm.waiting(), Waiting::RetryAnswer);
}

TEST(LinkBadInput, BlockReplyWithTheWrongLengthByteIsIgnored) {
    LinkHarness h;
    loadRadio(h);
    int blocks = 0;
    h.tamper = [&](const ByteVector& reply) {
        // The first 20-byte reply for address 0x0030 gets 0x08 as its length byte. The engine
        // ignores it, the timer runs out, and answering Retry Ok leads to success.
        if (reply.size() == 20 && reply[1] == 0x00 && reply[2] == 0x30 && blocks++ == 0) {
            ByteVector bad = reply;
            bad[3] = 0x08;
            return bad;
        }
        return reply;
    };
    h.answer = [](const Ask&) { return Answer::Ok; };
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    EXPECT_TRUE(hasQuestion(h, Question::Retry)); // the timer ran out on it
}

TEST(LinkBadInput, ExtraBytesAfterAReplyAreDropped) {
    LinkHarness h;
    loadRadio(h);
    // Every reply carries extra trailing bytes; the engine discards them and needs no retry.
    h.radio.fault = [](const Request&) { return Fault::Extra; };
    h.run(ReadRequested{});
    ASSERT_TRUE(h.finished && h.finished->success) << h.dump();
    EXPECT_FALSE(hasQuestion(h, Question::Retry));
}

TEST(LinkTrace, TheRadiosPasswordNeverShows) {
    struct Case {
        const char* name;
        Event start;
        std::string programPassword;
        std::size_t chunkSize;
    };
    const Case cases[] = {
        {"a read with the password", ReadRequested{}, "4321", 0},
        {"a write with the password", WriteRequested{}, "4321", 0},
        {"a read without it", ReadRequested{}, "", 0},
        {"the radio information, no password asked", RadioInfoRequested{}, "", 0},
        {"a read in pieces of 3 bytes", ReadRequested{}, "4321", 3},
        {"a read in pieces of 7 bytes", ReadRequested{}, "4321", 7},
    };
    for (const Case& c : cases) {
        LinkHarness h;
        loadRadio(h);
        FillSmallConfig(h.state);
        h.radio.setPassword("4321");
        h.state.ProgramPassword = c.programPassword;
        h.chunkSize = c.chunkSize;
        h.run(c.start);
        ASSERT_TRUE(h.finished) << c.name;
        const std::string trace = h.dump();
        // A hex dump would show the password "4321" as 34 33 32 31. Neither form may appear,
        // whatever the operation or chunk size.
        EXPECT_EQ(trace.find("34 33 32 31"), std::string::npos) << c.name << "\n" << trace;
        EXPECT_EQ(trace.find("4321"), std::string::npos) << c.name;
        // It shows as hidden, with the bytes around it.
        EXPECT_NE(trace.find("** **"), std::string::npos) << c.name;
        // Hidden bytes appear as "**" next to the visible address bytes of the password read.
        EXPECT_NE(trace.find("01 E0 10"), std::string::npos) << c.name;
    }
}

TEST(LinkBadInput, RequestsWhileBusyAreIgnored) {
    ManualRead m;
    m.feed(WriteRequested{});
    // Write and radio-information requests are ignored while the read runs, and the mode stays
    // Read.
    EXPECT_TRUE(m.last.empty());
    m.feed(RadioInfoRequested{});
    EXPECT_TRUE(m.last.empty());
    EXPECT_EQ(m.comm.mode(), CommMode::Read);
    // A new document meanwhile leaves the running read its counters.
    m.comm.ResetBookkeeping();
    // The running read keeps its counters: -16 is the address before block 0, and 928 is the end.
    EXPECT_EQ(m.comm.blockAddress(), -16);
    EXPECT_EQ(m.comm.endAddress(), 928);
    EXPECT_EQ(m.comm.readStep(), step::IdentifySent);
}

TEST(LinkBadInput, RandomGarbageNeverLeavesTheEngineStuck) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 rng(seed);
        LinkHarness h;
        loadRadio(h);
        h.tamper = [&](const ByteVector& reply) {
            // About one reply in five is replaced by 0–25 random bytes, and replies also arrive in
            // pieces of 1 to 7 bytes.
            if (rng() % 5 != 0) return reply;
            ByteVector junk(rng() % 26);
            for (auto& b : junk)
                b = static_cast<std::uint8_t>(rng());
            return junk;
        };
        h.chunkSize = 1 + rng() % 7;
        int retries = 0;
        h.answer = [&](const Ask& q) {
            if (q.question != Question::Retry) return Answer::Ok;
            // The first three retry questions are answered Ok and the fourth Cancel, so every run
            // ends.
            return ++retries <= 3 ? Answer::Ok : Answer::Cancel;
        };
        // Odd seeds run a read and even seeds ask for radio information.
        if (seed % 2)
            h.run(ReadRequested{});
        else
            h.run(RadioInfoRequested{});
        ASSERT_TRUE(h.finished) << "seed " << seed << "\n" << h.dump();
        EXPECT_TRUE(h.engine().idle()) << seed;
        EXPECT_FALSE(h.portOpen) << seed;
        // A read that succeeds despite the garbage must still have decoded the radio's 4 channels.
        if (h.finished->success && h.finished->operation == Operation::Read) {
            EXPECT_EQ(h.state.Config.ChannelCount, 4) << seed;
        }
    }
}

TEST(LinkOptions, TheInstalledProgramAsksInTheLanguageOfItsFiles) {
    LinkHarness h;
    h.state.HomeDir = KORVEL_HOME_DIR;
    // The link options are built from the installed files, so the question text comes from their
    // numbered texts.
    h.options = StandardLinkOptions(h.state);
    h.radio.options().firmware = "V200";
    h.answer = [](const Ask& q) {
        return q.question == Question::VersionSwitch ? Answer::No : Answer::Ok;
    };
    h.run(ReadRequested{});
    ASSERT_TRUE(hasQuestion(h, Question::VersionSwitch));
    const std::string text = FormatMessage(h.questions.back().text, Language::English);
    // The version question joins text 9062, then 9060 with V2.00, then 9061 with V3.00, separated
    // by CRLF.
    EXPECT_EQ(text, GetLanguageText(h.state, 9062) + "\r\n" + GetLanguageText(h.state, 9060) +
                        " V2.00\r\n" + GetLanguageText(h.state, 9061) + " V3.00");
    EXPECT_FALSE(GetLanguageText(h.state, 9062).empty());
}
