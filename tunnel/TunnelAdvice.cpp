// The command that matches a step again, and the cost parameters of a
// match result file name.
#include "tunnel/TunnelAdvice.h"

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "graph/CommandLine.h"
#include "graph/InputFiles.h"
#include "matching/CostSwitches.h"
#include "reports/RunName.h"
#include "tunnel/TunnelNumbers.h"

namespace graphmat {

namespace {

// A path as a word that no command takes for a switch: a relative path
// that begins with "-" gets "./" before it.
std::string pathWord(const std::string& path) { return shellWord(!path.empty() && path[0] == '-' ? "./" + path : path); }

// Whether two paths, read from the current folder, name one file.
bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    if (fs::path(a).lexically_normal() == fs::path(b).lexically_normal()) return true;
    std::error_code failedA, failedB;
    const fs::path realA = fs::weakly_canonical(a, failedA), realB = fs::weakly_canonical(b, failedB);
    return !failedA && !failedB && realA == realB;
}

// "-s", "-d and -s", "-d, -g and -s".
std::string listed(const std::vector<std::string>& words) {
    std::string list;
    for (std::size_t k = 0; k < words.size(); ++k)
        list += (k == 0 ? "" : k + 1 == words.size() ? " and " : ", ") + words[k];
    return list;
}

}  // namespace

std::string shellWord(const std::string& text) {
    // A byte that a terminal would not show as it is (a control, a byte of
    // no character) could not be copied back: the word spells it out.
    bool escaped = false;
    for (std::size_t k = 0; k < text.size() && !escaped;) {
        const TerminalCharacter character = terminalCharacter(text, k);
        escaped = character.shows != TerminalShows::AS_IS;
        k += character.length;
    }
    if (!escaped) {
        std::string word = "'";
        for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return word + "'";
    }
    // A quote inside $'...' is written \x27, not \': the quotes of the word
    // are then its two ends alone, as history expansion reads them.
    static const char* const HEX = "0123456789ABCDEF";
    std::string word = "$'";
    for (std::size_t k = 0; k < text.size();) {
        const TerminalCharacter character = terminalCharacter(text, k);
        for (const std::size_t end = k + character.length; k < end; ++k) {
            const auto byte = static_cast<unsigned char>(text[k]);
            if (character.shows != TerminalShows::AS_IS || byte == '\'')
                word += std::string("\\x") + HEX[byte >> 4] + HEX[byte & 0xF];
            else if (byte == '\\')
                word += "\\\\";
            else
                word += text[k];
        }
    }
    return word + "'";
}

std::string graphmatBeside(const std::string& tunnelPath) {
    const std::size_t slash = tunnelPath.rfind('/');
    if (slash == std::string::npos) return "graphmat";
    const std::string beside = tunnelPath.substr(0, slash + 1) + "graphmat";
    std::error_code failed;
    if (!std::filesystem::is_regular_file(beside, failed) || access(beside.c_str(), X_OK) != 0) return "graphmat";
    return shellWord(beside);
}

MatchCommand matchCommand(const std::string& graphmat, const std::string& parameters, const StepVersion& older,
                          const StepVersion& newer, const std::string& target) {
    static const char LETTERS[] = {'d', 'g', 'e', 'y', 'c', 's'};
    static const char* const NAMES[] = {"-d", "-g", "-e", "-y", "-c", "-s"};
    std::vector<std::string> pieces;
    if (auto split = splitString(parameters, "__")) pieces = *split;
    // The last parameter ends at the extension: a last "." followed by
    // anything but digits (".csv", a typo such as ".cvs").
    if (!pieces.empty()) {
        std::string& last = pieces.back();
        const std::size_t dot = last.rfind('.');
        const bool extension = dot != std::string::npos && (dot + 1 == last.size() ||
                                                             last.find_first_not_of("0123456789", dot + 1) != std::string::npos);
        if (extension) last.erase(dot);
    }
    // A value is given when it is a decimal number, signs, digits, a point
    // and an exponent alone (no blank, which graphmat would skip), and
    // graphmat reads it as its switch's (the seed a whole number, an
    // asymmetry other than -1); the value of each switch decides the name
    // of graphmat's file as in graphmat.
    CostWeights weights;
    int seed = 1;  // graphmat's default
    std::string switches;
    std::vector<std::string> defaults;
    for (std::size_t k = 0; k < 6; ++k) {
        const std::string text = k < pieces.size() ? pieces[k] : "";
        double number = 0;
        bool given = text.find_first_not_of("0123456789+-.eE") == std::string::npos && readWholeNumber(text, number);
        if (given && LETTERS[k] == 's') {
            given = parseSwitchValue(text, seed);
        } else if (given) {
            CostWeights tried = weights;
            given = parseSwitchValue(text, *tried.forSwitch(LETTERS[k])) && tried.refusal().empty();
            if (given) weights = tried;
        }
        if (given)
            switches += std::string(" ") + NAMES[k] + " " + text;
        else
            defaults.push_back(NAMES[k]);
    }
    Cost costs;
    weights.install(costs);
    MatchCommand command;
    command.defaults = listed(defaults);
    command.written = "results/" + runName(*older.graph, *newer.graph, costs, seed) + ".csv";
    // A name that lacks a value is not made again: the file keeps
    // graphmat's name, in the same folder.
    command.target = target;
    if (!defaults.empty() && !target.empty() && target.back() != '/') command.target = besideOf(target);
    command.renamed = !command.target.empty() && command.target.back() == '/';
    if (command.renamed) command.target += std::filesystem::path(command.written).filename().string();
    const std::string folder = std::filesystem::path(command.target).parent_path().string();
    command.line = "mkdir -p results";
    if (!folder.empty() && !sameFile(folder, ".") && !sameFile(folder, "results")) command.line += " " + pathWord(folder);
    command.line += " && " + graphmat + " -h 4" + switches + " -o " + pathWord(older.path) + " -n " +
                    pathWord(newer.path);
    command.copies = !sameFile(command.target, command.written);
    if (command.copies) command.line += " && cp " + shellWord(command.written) + " " + pathWord(command.target);
    return command;
}

std::string besideOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "./" : folder + "/";
}

std::string pasteable(const std::string& what, const MatchCommand& command, const std::string& listLine) {
    std::string text = what + " and puts its match result file " +
                       (command.renamed ? "at " + quotedPath(command.target) : std::string("where the list names it")) +
                       " (run in the folder tunnel was run in";
    if (!command.defaults.empty())
        text += "; the file's name gives no value of " + command.defaults + ", which the command leaves at graphmat's " +
                (command.defaults.find(' ') == std::string::npos ? "default" : "defaults");
    text += ")";
    if (command.renamed) text += "; then change the path on " + listLine + " to " + quotedPath(command.target);
    return text + ":\n" + command.line;
}

bool readCostParameters(const std::string& parameters, double (&value)[5]) {
    auto pieces = splitString(parameters, "__");
    if (!pieces || pieces->size() < 5) return false;
    for (int k = 0; k < 5; ++k)
        if (!readWholeNumber((*pieces)[k], value[k])) return false;
    return value[3] != -1;
}

}  // namespace graphmat
