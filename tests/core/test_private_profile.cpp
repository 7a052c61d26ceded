// The private-profile (INI) reader and writer behind the language files, the
// area plan settings, mysetup.ini and Version.ini.
#include "app/PrivateProfile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace korvel;
using korvel::testing::TempDir;

// ProfileValue parses text held in memory. Section and key names match without regard to case, the
// first matching key in a section wins, blanks around keys and values are trimmed, and one
// matching pair of outer quotes is removed.
TEST(PrivateProfile, ReadingRules) {
    // Every line but the last ends in CRLF, and the last ends in LF only, so both line endings are
    // parsed in one text.
    const std::string text = "\xEF\xBB\xBF[Language]\r\n"
                             "; comment=no\r\n"
                             "# other=no\r\n"
                             "  IsFirstRun = 1 \r\n"
                             "comPort=7\r\n"
                             "comPort=8\r\n"
                             "double = \"Quoted text\" \r\n"
                             "single='it''s'\r\n"
                             "unpaired=\"half\r\n"
                             "empty=\r\n"
                             "chinese=频道 \r\n"
                             "[other]\r\n"
                             "comPort=9\n";
    struct Case {
        const char* section;
        const char* key;
        // std::nullopt means "not found", which is kept apart from the empty string that the
        // "empty" key returns.
        std::optional<std::string> value;
        const char* why;
    };
    const Case cases[] = {
        {"language", "isfirstrun", "1", "byte-order mark skipped, case ignored, blanks trimmed"},
        {"Language", "comPort", "7", "the first key wins"},
        {"other", "COMPORT", "9", "the same key in another section"},
        {"Language", "double", "Quoted text", "one pair of double quotes removed"},
        {"Language", "single", "it''s", "one pair of single quotes removed"},
        {"Language", "unpaired", "\"half", "an unpaired quote stays"},
        {"Language", "empty", "", "an empty value is a value"},
        {"Language", "chinese", "频道", "UTF-8 text passes whole"},
        {"Language", "; comment", std::nullopt, "comment lines are no keys"},
        {"Language", "# other", std::nullopt, "comment lines are no keys"},
        {"Language", "Skin", std::nullopt, "missing key"},
        {"nowhere", "comPort", std::nullopt, "missing section"},
    };
    // The reason for each case is streamed into the failure message, so a broken rule names
    // itself.
    for (const Case& c : cases)
        EXPECT_EQ(ProfileValue(text, c.section, c.key), c.value)
            << c.section << "/" << c.key << ": " << c.why;

    TempDir t;
    t.write("a.ini", text);
    // ReadProfileString reads the file and applies the same rules as ProfileValue to its text.
    EXPECT_EQ(ReadProfileString(t.path() / "a.ini", "language", "chinese"), "频道");
    // A file that is not there gives nullopt, the same as a missing key, and no error.
    EXPECT_EQ(ReadProfileString(t.path() / "missing.ini", "language", "comPort"), std::nullopt);
}

// Writing changes only the target key's line or adds the lines it needs. The result is compared
// byte for byte, so comments, order, line endings and the byte-order mark are all checked.
TEST(PrivateProfile, WritingAKeyKeepsEveryOtherLine) {
    struct Case {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    };
    // A file that uses LF keeps LF for the lines it gains. A new file gets CRLF.
    const Case cases[] = {
        {"; keep\r\n[language]\r\nIsFirstRun=1\r\ncomPort=7\r\nSkin=blue\r\n", "language",
         "comPort", "3", "; keep\r\n[language]\r\nIsFirstRun=1\r\ncomPort=3\r\nSkin=blue\r\n"},
        // A key missing from its section is added at the section's end.
        {"[language]\nIsFirstRun=0\n\n[other]\nx=1\n", "language", "comPort", "4",
         "[language]\nIsFirstRun=0\ncomPort=4\n\n[other]\nx=1\n"},
        // A missing section is added at the end, with the file's line ends.
        {"[other]\nx=1\n", "language", "comPort", "5", "[other]\nx=1\n[language]\ncomPort=5\n"},
        // The same key in another section is left alone.
        {"[other]\r\ncomPort=9\r\n[language]\r\ncomPort=1\r\n", "language", "comPort", "2",
         "[other]\r\ncomPort=9\r\n[language]\r\ncomPort=2\r\n"},
        // A byte-order mark stays, and the section behind it is still found.
        {"\xEF\xBB\xBF[language]\r\ncomPort=1\r\n", "language", "comPort", "2",
         "\xEF\xBB\xBF[language]\r\ncomPort=2\r\n"},
        // UTF-8 lines around the key stay byte for byte.
        {"[language]\r\nname=频道\r\ncomPort=1\r\n", "language", "comPort", "3",
         "[language]\r\nname=频道\r\ncomPort=3\r\n"},
        // A new file.
        {nullptr, "language", "comPort", "6", "[language]\r\ncomPort=6\r\n"},
    };
    // Each case gets a fresh folder, so no file is left over from the case before it.
    for (const Case& c : cases) {
        TempDir t;
        // A null before leaves no file at all, which tests creating one.
        if (c.before) t.write("a.ini", c.before);
        ASSERT_TRUE(WriteProfileString(t.path() / "a.ini", c.section, c.key, c.value));
        EXPECT_EQ(t.read("a.ini"), c.after) << (c.before ? c.before : "(new file)");
    }
}

// The writer does not create missing parent folders. It returns false and explains why in the
// optional string.
TEST(PrivateProfile, AFolderThatDoesNotExistFailsWithAReason) {
    TempDir t;
    std::string why;
    EXPECT_FALSE(WriteProfileString(t.path() / "no" / "a.ini", "language", "comPort", "1", &why));
    // Only a phrase of the reason is checked, so the rest of its wording can change.
    EXPECT_NE(why.find("does not exist"), std::string::npos) << why;
}
