// Input reading: the one place where an input is opened, each read whole
// into memory, and the run-wide memo that hands a file read before its
// first bytes again, so that every input is opened and read once per run.
#pragma once

#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace graphmat {

// An input that cannot be used: a device named as an input file, or a read
// that failed before the end of a file (an I/O error). The run ends with
// status 1 and the message, which names the file.
class InputError : public std::runtime_error {
public:
    // "Cannot read PATH: REASON", the path's control bytes shown.
    InputError(const std::string& path, const std::string& reason, bool device = false);
    std::string reason;   // why, without the words that name the file
    bool device = false;  // the path names a character or block device
};

// What a terminal makes of a character, the one rule of every text a
// message shows and every name a command quotes:
// - CONTROL: a control byte below 0x20, 0x7F, a C1 control U+0080 to U+009F
//   (its two UTF-8 bytes), or a byte 0x80 to 0x9F of no valid UTF-8
//   character, which a terminal may take for a C1 control: each can colour
//   the terminal, move its cursor or hide what precedes it;
// - NO_CHARACTER: a byte from 0xA0 on of no valid UTF-8 character: harmless,
//   but shown as a replacement mark (or a letter of another encoding), so it
//   cannot be copied back from the terminal;
// - AS_IS: printable ASCII and every other valid UTF-8 character.
enum class TerminalShows { AS_IS, CONTROL, NO_CHARACTER };
struct TerminalCharacter {
    std::size_t length;  // in bytes: 1 for a byte of no character
    TerminalShows shows;
};
// The character that starts at byte `at` of `text` (at < text.size()).
TerminalCharacter terminalCharacter(std::string_view text, std::size_t at);

// The text as a message shows it: each byte of a CONTROL character written
// as \xHH ("\x1B", "\xC2\x9B", a lone "\x9B"), so that a carriage return or
// an escape in a path or a line cannot move the cursor or hide what precedes
// it. Every other byte as it is: printable UTF-8 ("é", "中") stays readable.
std::string withControlsShown(std::string_view text);
// The length of the valid UTF-8 character that starts at `at` (a byte from
// 0x80 on): 2 to 4, or 0 when no valid character starts there (a stray
// continuation byte, an overlong form, a surrogate, a cut sequence).
std::size_t utf8Length(std::string_view text, std::size_t at);
// The same, each byte outside printable ASCII (a byte-order mark's bytes
// too) written as \xHH: what an editor does not show.
std::string withNonAsciiShown(std::string_view text);
// A path (or a line) as a message names it: between double quotes, so that
// a blank at its end shows, with its control bytes shown as \xHH.
inline std::string quotedPath(const std::string& path) { return "\"" + withControlsShown(path) + "\""; }

// Reads one line, dropping the line feed and one trailing carriage return;
// false at the end of the input.
bool readLine(std::istream& in, std::string& line);

// The line ends of the lists the programs write and read back (a match
// result file, the raw lists, a series list): every carriage return before
// a line feed is no part of the line (a file converted to CRLF twice ends
// its lines in "\r\r\n"). dropLineEndReturns takes them off one line;
// forEachTextLine calls take(line, whole) for each line of a text in
// order, `whole` false for a last line without its line feed.
inline void dropLineEndReturns(std::string& line) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
}
template <typename Take>
void forEachTextLine(std::string_view text, Take&& take) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t feed = text.find('\n', at);
        const bool whole = feed != std::string_view::npos;
        std::string line(text.substr(at, whole ? feed - at : std::string_view::npos));
        dropLineEndReturns(line);
        at = whole ? feed + 1 : text.size();
        take(std::move(line), whole);
    }
}
// Reads `count` bytes of a binary input; false at its end.
bool readBytes(std::istream& in, char* bytes, std::streamsize count);

// The bytes of one input, read whole when it is opened. Copies share them.
class InputText {
public:
    const std::string& path() const { return path_; }
    bool opened() const { return bytes_ != nullptr; }
    // Why the input did not open, as the system says it ("No such file or
    // directory", "Permission denied", "Is a directory"); empty once opened.
    const std::string& failure() const { return failure_; }
    // The content: for a text input, after its UTF-8 byte-order mark.
    const char* begin() const { return opened() ? bytes_->data() + start_ : nullptr; }
    const char* end() const { return opened() ? bytes_->data() + bytes_->size() : nullptr; }
    std::size_t size() const { return opened() ? bytes_->size() - start_ : 0; }

private:
    friend InputText readInput(const std::string& path, bool binary);
    std::string path_;
    std::string failure_;
    std::shared_ptr<const std::string> bytes_;
    std::size_t start_ = 0;
};

// The one place where an input is opened: the file at `path` read whole.
// A file that does not open (missing, unreadable, a folder) gives a text
// that is not opened() and says why. A character or block device
// (/dev/zero, a terminal) is no input file: it throws InputError naming the
// path. A pipe reads to its end, like a file. A read that fails throws
// InputError naming the file; an input larger than memory std::bad_alloc.
// A text input (not `binary`) starts after its UTF-8 byte-order mark. While
// an InputsReadOnce lives, a file read before (the same file, however it is
// named) is not opened again: its bytes of the first reading come back.
InputText readInput(const std::string& path, bool binary = false);

// While one lives (a program's run), every input is opened and read once:
// readInput hands a file read before its first bytes again, so that a named
// pipe fed once can be read by every step that needs it. A file the run
// opens for writing is forgotten (forgetInput).
class InputsReadOnce {
public:
    InputsReadOnce();
    ~InputsReadOnce();
    InputsReadOnce(const InputsReadOnce&) = delete;
    InputsReadOnce& operator=(const InputsReadOnce&) = delete;
};

// Forgets the run's reading of the file at `path`, which the run now
// writes: what it reads of that file from then on is what it wrote.
void forgetInput(const std::string& path);

// A stream over the bytes of an input, for the readers: it reads lines and
// words from memory, and rewinds (seekg) for a second pass.
class InputFile : public std::istream {
public:
    InputFile();
    // Reads over `text` from its start (a second reading of the same bytes).
    explicit InputFile(const InputText& text);
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() override;

    // Reads the input at `path` (readInput); false when it does not open.
    bool open(const std::string& path, bool binary = false);
    bool is_open() const { return text_.opened(); }
    const std::string& path() const { return text_.path(); }
    const InputText& text() const { return text_; }

private:
    class Buffer : public std::streambuf {
    public:
        void show(const char* begin, const char* end);

    protected:
        pos_type seekoff(off_type offset, std::ios::seekdir way, std::ios::openmode which) override;
        pos_type seekpos(pos_type position, std::ios::openmode which) override;
    };
    void attach(const InputText& text);
    InputText text_;
    Buffer buffer_;
};

// Names on standard error an input that did not open, with why.
void reportMissingInput(const std::string& path, const std::string& failure);
inline void reportMissingInput(const InputText& input) { reportMissingInput(input.path(), input.failure()); }

}  // namespace graphmat
