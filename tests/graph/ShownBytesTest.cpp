// How a message shows the bytes of a path or a line: every byte a terminal
// may take for a control written as \xHH, printable text (UTF-8 included)
// as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graph/InputFiles.h"
#include "support/TestSupport.h"

namespace graphmat {
namespace {

struct ShownCase {
    std::string what;
    std::string text;
    std::string controlsShown;  // withControlsShown
    std::string nonAsciiShown;  // withNonAsciiShown
};

const std::vector<ShownCase> kCases = {
    {"plain ASCII", "a b~.txt", "a b~.txt", "a b~.txt"},
    {"an escape sequence and a carriage return", "x\x1B[31mred\r.txt", "x\\x1B[31mred\\x0D.txt",
     "x\\x1B[31mred\\x0D.txt"},
    {"a tab and a line feed", "a\tb\n", "a\\x09b\\x0A", "a\\x09b\\x0A"},
    {"DEL", "a\x7F" "b", "a\\x7Fb", "a\\x7Fb"},
    {"the first and last C1 controls in UTF-8", "a\xC2\x80" "b\xC2\x9F", "a\\xC2\\x80b\\xC2\\x9F",
     "a\\xC2\\x80b\\xC2\\x9F"},
    {"CSI, U+009B, in UTF-8", "\xC2\x9B" "31m", "\\xC2\\x9B31m", "\\xC2\\x9B31m"},
    {"a lone byte 0x9B", "a\x9B" "31m", "a\\x9B31m", "a\\x9B31m"},
    {"lone bytes 0x80 and 0x9F", "\x80\x9F", "\\x80\\x9F", "\\x80\\x9F"},
    {"U+00A0, the first character after the C1 controls", "a\xC2\xA0" "b", "a\xC2\xA0" "b", "a\\xC2\\xA0b"},
    {"printable UTF-8 of two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
     "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", "\\xC3\\xA9\\xE4\\xB8\\xAD\\xF0\\x9F\\x98\\x80"},
    // A continuation byte 0x80 to 0x9F of a valid character is no control.
    {"a character whose second byte is 0x9B", "\xE2\x9B\x84", "\xE2\x9B\x84", "\\xE2\\x9B\\x84"},
    {"a cut three-byte character: its lone 0x9B shown", "\xE2\x9B" "a", "\xE2\\x9Ba", "\\xE2\\x9Ba"},
    {"an overlong form of ESC", "\xC0\x9B", "\xC0\\x9B", "\\xC0\\x9B"},
    {"an encoded surrogate", "\xED\xA0\x80", "\xED\xA0\\x80", "\\xED\\xA0\\x80"},
    {"a lone byte above 0x9F stays", "a\xE9" "b", "a\xE9" "b", "a\\xE9b"},
    {"C1 control at the very end, cut", "a\xC2", "a\xC2", "a\\xC2"},
    {"a byte-order mark", "\xEF\xBB\xBFg", "\xEF\xBB\xBFg", "\\xEF\\xBB\\xBFg"},
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.what; }

class ShownBytesTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownBytesTest, ShowsEveryControlByteAsHex) {
    const ShownCase& c = GetParam();
    EXPECT_EQ(withControlsShown(c.text), c.controlsShown);
    EXPECT_EQ(withNonAsciiShown(c.text), c.nonAsciiShown);
    EXPECT_EQ(quotedPath(c.text), "\"" + c.controlsShown + "\"");
    // A text shown once is shown as it is: a message that passes through
    // the routine whole (a usage fault) does not show its \xHH twice.
    EXPECT_EQ(withControlsShown(c.controlsShown), c.controlsShown);
}

INSTANTIATE_TEST_SUITE_P(Texts, ShownBytesTest, ::testing::ValuesIn(kCases), test::CaseName());

}  // namespace
}  // namespace graphmat
