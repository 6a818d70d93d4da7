// Scenario files in the host's block layout: reading into a Scenario and writing one back.
#include "files/scenario_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <set>
#include <string_view>
#include <unordered_set>

#include "files/text.h"
#include "files/vessel_lines.h"

namespace hostsim::files {

namespace {

const size_t MAX_LINE = 4095;
const size_t MAX_NAME = 255;

// Splitting into at most two words leaves the rest of the line in one piece; a blank line gives an
// empty string.
std::string firstWord(const std::string &s) {
    const std::vector<std::string> words = splitWords(s, 2);
    return words.empty() ? std::string() : words[0];
}

// Whether the first word of a trimmed line (up to a space, tab, CR or LF) is the given word, ignoring case,
// as firstWord would find it, without copying the line.
bool firstWordIs(const std::string &trimmed, std::string_view word) {
    size_t end = 0;
    while (end < trimmed.size() && trimmed[end] != ' ' && trimmed[end] != '\t' && trimmed[end] != '\r' &&
           trimmed[end] != '\n')
        ++end;
    // Comparing the lengths first keeps word[i] within bounds below, and makes "END_SHIPSX" differ
    // from "END_SHIPS".
    if (end != word.size()) return false;
    for (size_t i = 0; i < end; ++i)
        if (std::tolower(static_cast<unsigned char>(trimmed[i])) != std::tolower(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

struct RawLine {
    int no = 0;
    std::string raw;  // without the line break
};

// Reads the text in one pass. run() takes lines from next() and hands each BEGIN_ line to a block
// reader, which consumes lines through the same position up to the closing one. The text is held
// by reference and must outlive the parser. Once error_ is set, next() gives no more lines, so
// every loop over it ends.
class Parser {
public:
    Parser(const std::string &text, Scenario *out) : text_(text), out_(out) {}

    bool run(std::string *error);

private:
    // Returns false so that callers can return the result directly. It overwrites an earlier
    // message, so a reader whose loop ended must check error_ before reporting a missing end.
    bool fail(int lineNo, const std::string &message) {
        error_ = "line " + std::to_string(lineNo) + ": " + message;
        return false;
    }
    bool next(RawLine *line);
    // Reads the block's lines up to its END_<name> line (or END for an ExtMFD block, as the host writes
    // those), kept in *end (trimmed) and *endRaw (as it stands); false when the file ends first.
    bool blockLines(const RawLine &begin, const std::string &name, std::vector<RawLine> *lines,
                    std::string *end = nullptr, std::string *endRaw = nullptr);
    bool environment(const RawLine &begin);
    bool focus(const RawLine &begin);
    bool ships(const RawLine &begin);
    // The runner's timed inputs; the block as it stood, with its lines, is added to *asRead.
    bool inputs(const RawLine &begin, std::string *asRead);
    bool once(const RawLine &begin, const std::string &name);

    const std::string &text_;
    Scenario *out_;
    size_t pos_ = 0;
    int lineNo_ = 0;
    std::string error_;
    std::set<std::string> seenBlocks_;
    std::vector<ScenarioLine> vesselLines_;  // a vessel's lines as they are read, its storage kept for the next
};

// Gives the next line without its break. False means either the end of the text or an error, which
// callers tell apart by error_.
bool Parser::next(RawLine *line) {
    if (!error_.empty() || pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    line->no = ++lineNo_;
    line->raw = text_.substr(pos_, end - pos_);
    // Steps over the break. For "a\n" the position becomes 2, the size of the text, so no empty
    // line follows; without a final break it goes one past the size, which the >= test above also
    // ends.
    pos_ = end + 1;
    // Dropped before the length check, so a CR LF ending does not count towards the 4095
    // characters.
    if (!line->raw.empty() && line->raw.back() == '\r') line->raw.pop_back();
    if (line->raw.size() > MAX_LINE) return fail(line->no, "line longer than 4095 characters");
    if (line->raw.find('\0') != std::string::npos) return fail(line->no, "NUL character in the line");
    return true;
}

bool Parser::blockLines(const RawLine &begin, const std::string &name, std::vector<RawLine> *lines,
                        std::string *end, std::string *endRaw) {
    // Built from the name as the BEGIN line spells it and compared ignoring case, so "BEGIN_Mfd"
    // may be closed by "END_MFD".
    const std::string endWord = "END_" + name;
    const bool plainEnd = equalsNoCase(name, "ExtMFD");
    RawLine line;
    while (next(&line)) {
        const std::string word = firstWord(line.raw);
        // END_<name> needs only to be the first word, while a plain END must be the whole trimmed
        // line, so an ExtMFD line such as "END 5" stays content.
        if (equalsNoCase(word, endWord) || (plainEnd && equalsNoCase(trim(line.raw), "END"))) {
            if (end != nullptr) *end = trim(line.raw);
            if (endRaw != nullptr) *endRaw = line.raw;
            return true;
        }
        lines->push_back(line);
    }
    // A refused line also ends the loop above; its message is more exact and must not be replaced.
    // The line named here is the BEGIN line, not the end of the file.
    if (error_.empty()) fail(begin.no, "BEGIN_" + excerpt(name) + " has no " + excerpt(endWord));
    return false;
}

// Callers pass the fixed upper-case name, not the file's spelling, since the set compares case:
// "begin_focus" after "BEGIN_FOCUS" is still a second block.
bool Parser::once(const RawLine &begin, const std::string &name) {
    if (!seenBlocks_.insert(name).second) return fail(begin.no, "second BEGIN_" + name + " block");
    return true;
}

// Sorts the block's lines: one understood date goes to mjd, blank lines are dropped, and the
// others are kept raw in their order.
bool Parser::environment(const RawLine &begin) {
    std::vector<RawLine> lines;
    if (!once(begin, "ENVIRONMENT") || !blockLines(begin, "ENVIRONMENT", &lines)) return false;
    for (const RawLine &line : lines) {
        const std::vector<std::string> words = splitWords(line.raw);
        if (words.empty()) continue;
        if (!equalsNoCase(words[0], "Date")) {
            out_->environment.push_back(line.raw);
            continue;
        }
        std::optional<double> mjd;
        // Exactly three words are needed, so "Date MJD 51544.5 x" leaves mjd empty and is handled
        // like any other date that is not understood.
        if (words.size() == 3 && equalsNoCase(words[1], "MJD")) mjd = parseNumber(words[2]);
        // Dates far outside the calendar the modules draw are refused, not carried along.
        if (mjd && (*mjd < -1e6 || *mjd > 1e7)) return fail(line.no, "date out of range (MJD -1000000 to 10000000)");
        if (!mjd) {
            // As the real host reads it: the default date, the line kept as it stood.
            out_->notUnderstood.push_back("line " + std::to_string(line.no) + ": date \"" + excerpt(trim(line.raw)) +
                                          "\" is not \"Date MJD <days>\"; the default date is taken");
            out_->environment.push_back(line.raw);
            continue;
        }
        if (out_->mjd) return fail(line.no, "second date in the environment block");
        out_->mjd = mjd;
        // The date itself is not stored among the lines, so the current count is its place: after
        // one kept line it is 1, and appendEnvironment writes the date before the line of index 1.
        out_->dateAt = out_->environment.size();
    }
    return true;
}

bool Parser::focus(const RawLine &begin) {
    std::vector<RawLine> lines;
    if (!once(begin, "FOCUS") || !blockLines(begin, "FOCUS", &lines)) return false;
    for (const RawLine &line : lines) {
        // The second word takes the rest of the line, so a name with blanks inside stays whole.
        // With several Ship lines the last one wins.
        const std::vector<std::string> words = splitWords(line.raw, 2);
        if (words.empty()) continue;
        if (words.size() != 2 || !equalsNoCase(words[0], "Ship"))
            return fail(line.no, "expected \"Ship NAME\" in the focus block");
        if (words[1].size() > MAX_NAME) return fail(line.no, "focus vessel name longer than 255 characters");
        out_->focus = words[1];
    }
    return true;
}

// Reads in two levels: the outer loop takes vessel headers until END_SHIPS, the inner one the
// lines of one vessel until its END. Both draw on next(), so a header is never read as a vessel's
// line.
bool Parser::ships(const RawLine &begin) {
    if (!once(begin, "SHIPS")) return false;
    std::unordered_set<std::string> names;  // by hash: a file of n vessels checks its names in n steps
    RawLine line;
    while (next(&line)) {
        const std::string t = trim(line.raw);
        if (t.empty()) continue;
        if (firstWordIs(t, "END_SHIPS")) return true;
        // A vessel line without a class names a vessel of the class of that name.
        const size_t colon = t.find(':');
        ScenarioVessel v;
        v.lineNo = line.no;
        // Without a colon the position is npos and substr takes the whole text. With several, the
        // first divides: "A:B:C" is vessel "A" of class "B:C".
        v.name = trim(t.substr(0, colon));
        v.classFromName = colon == std::string::npos;
        v.className = v.classFromName ? v.name : trim(t.substr(colon + 1));
        // Only a line without a colon is refused for blanks inside, as it is more likely stray
        // text than a name; "My ship:Probe" is accepted.
        if (colon == std::string::npos && v.name.find_first_of(" \t") != std::string::npos)
            return fail(line.no, "expected \"NAME:CLASS\" or END_SHIPS, found \"" + excerpt(t) + "\"");
        if (v.name.empty() || v.className.empty()) return fail(line.no, "vessel without a name or a class");
        if (v.name.size() > MAX_NAME || v.className.size() > MAX_NAME)
            return fail(line.no, "vessel or class name longer than 255 characters");
        // Names are compared with their case, so "Probe" and "PROBE" are two vessels.
        if (!names.insert(v.name).second) return fail(line.no, "second vessel named \"" + excerpt(v.name) + "\"");
        bool ended = false;
        vesselLines_.clear();
        while (!ended && next(&line)) {
            std::string text = trim(line.raw);
            if (equalsNoCase(text, "END")) {
                ended = true;
            } else if (firstWordIs(text, "END_SHIPS")) {
                // Leaves ended false, so a vessel still open at END_SHIPS is reported below with
                // the line of its own header.
                break;
            } else if (!text.empty()) {
                std::string why;
                VesselLine read;
                if (!readVesselLine(text, &read, &why)) return fail(line.no, why);
                // The line's texts are moved: the next line read replaces them.
                vesselLines_.push_back({line.no, std::move(text), std::move(line.raw), std::move(read)});
            }
        }
        // Must come before the END check: a line refused by next() also leaves ended false, and
        // its own message has to stand.
        if (!error_.empty()) return false;
        if (!ended) return fail(v.lineNo, "vessel \"" + excerpt(v.name) + "\" has no END");
        // Its lines in storage of their own number, made once.
        v.lines.assign(std::make_move_iterator(vesselLines_.begin()), std::make_move_iterator(vesselLines_.end()));
        out_->vessels.push_back(std::move(v));
    }
    if (error_.empty()) fail(begin.no, "BEGIN_SHIPS has no END_SHIPS");
    return false;
}

// Keeps the block twice: the non-blank lines with their numbers in inputs for use, and the whole
// text, blank lines included, in *asRead for writing it back unchanged.
bool Parser::inputs(const RawLine &begin, std::string *asRead) {
    std::vector<RawLine> lines;
    std::string end;
    if (!once(begin, "INPUT") || !blockLines(begin, "INPUT", &lines, nullptr, &end)) return false;
    *asRead += begin.raw + "\n";
    for (const RawLine &line : lines) {
        const std::string t = trim(line.raw);
        if (!t.empty()) out_->inputs.push_back({line.no, t, line.raw, {}});
        *asRead += line.raw + "\n";
    }
    *asRead += end + "\n";
    return true;
}

// Takes the top level of the file: lines between blocks are gathered, and each BEGIN_ line is sent
// to the reader of its block. Every piece is recorded in top in file order, which formatAsRead
// later replays.
bool Parser::run(std::string *error) {
    RawLine line;
    std::vector<TopPiece> between;  // the lines since the last block
    while (next(&line)) {
        const std::vector<std::string> words = splitWords(line.raw, 2);
        // The empty test comes first, as words[0] does not exist for a blank line.
        if (words.empty() || words[0][0] == ';') {
            between.push_back({TopPiece::Line, 0, line.raw});
            continue;
        }
        // Six characters is "BEGIN_" with no name after it, which is refused as well.
        if (!startsWithNoCase(words[0], "BEGIN_") || words[0].size() == 6) {
            fail(line.no, "text outside any block: \"" + excerpt(trim(line.raw)) + "\"");
            break;
        }
        // For "BEGIN_MFD Left" the name is "MFD", and words[1], "Left", becomes the block's args.
        const std::string name = words[0].substr(6);
        // The input block is written back only when asked, and so are the blank lines that part it from the
        // block before.
        const bool input = equalsNoCase(name, "INPUT");
        TopPiece inputBlock{TopPiece::Inputs, 0, ""};
        for (TopPiece &piece : between) {
            if (input && trim(piece.raw).empty())
                inputBlock.raw += piece.raw + "\n";
            else
                out_->top.push_back(std::move(piece));
        }
        between.clear();
        bool ok;
        if (equalsNoCase(name, "ENVIRONMENT")) {
            ok = environment(line);
            out_->top.push_back({TopPiece::Environment, 0, ""});
        } else if (equalsNoCase(name, "FOCUS")) {
            ok = focus(line);
            out_->top.push_back({TopPiece::Focus, 0, ""});
        } else if (equalsNoCase(name, "SHIPS")) {
            ok = ships(line);
            out_->top.push_back({TopPiece::Ships, 0, ""});
        } else if (input) {
            ok = inputs(line, &inputBlock.raw);
            out_->top.push_back(std::move(inputBlock));
        } else {
            ScenarioBlock block;
            block.name = name;
            block.args = words.size() > 1 ? words[1] : "";
            std::vector<RawLine> lines;
            ok = blockLines(line, name, &lines, &block.end);
            for (const RawLine &l : lines) block.lines.push_back(l.raw);
            if (ok) {
                // The index is taken before the push below, so it is the place the block is about
                // to get. Swapping the two lines would make each piece point one block too far.
                out_->top.push_back({TopPiece::Block, out_->otherBlocks.size(), ""});
                out_->otherBlocks.push_back(std::move(block));
            }
        }
        if (!ok) break;
    }
    // Lines after the last block have no following block to file them, so they are added here.
    for (TopPiece &piece : between) out_->top.push_back(std::move(piece));
    // A file without vessels is no scenario: an empty file, or one cut before its SHIPS block.
    if (error_.empty() && seenBlocks_.count("SHIPS") == 0) fail(lineNo_ + 1, "no BEGIN_SHIPS block (the file ends here)");
    if (!error_.empty()) {
        if (error) *error = error_;
        return false;
    }
    return true;
}

void appendBlock(std::string &out, const ScenarioBlock &block) {
    out += "BEGIN_" + block.name;
    if (!block.args.empty()) out += " " + block.args;
    out += "\n";
    for (const std::string &line : block.lines) out += line + "\n";
    // A block built without a closing line gets the standard one; a block read from a file keeps
    // its own, such as the plain END of an ExtMFD.
    out += (block.end.empty() ? "END_" + block.name : block.end) + "\n";
}

void appendEnvironment(std::string &out, const Scenario &scn) {
    out += "BEGIN_ENVIRONMENT\n";
    char date[512];  // room for any double in %f
    if (scn.mjd) std::snprintf(date, sizeof date, "  Date MJD %.10f\n", *scn.mjd);
    // Runs one step past the last line so that a date can also stand at the end. With lines A and
    // B and dateAt 1 the output is A, date, B; with no dateAt it is A, B, date.
    for (size_t i = 0; i <= scn.environment.size(); ++i) {
        // Limited to the current size, since lines may have been removed after reading and the
        // date would otherwise not be written.
        if (scn.mjd && i == std::min(scn.dateAt.value_or(scn.environment.size()), scn.environment.size()))
            out += date;
        if (i < scn.environment.size()) out += scn.environment[i] + "\n";
    }
    out += "END_ENVIRONMENT\n";
}

void appendFocus(std::string &out, const Scenario &scn) {
    out += "BEGIN_FOCUS\n  Ship " + scn.focus + "\nEND_FOCUS\n";
}

void appendShips(std::string &out, const std::string &vesselText) {
    out += "BEGIN_SHIPS\n";
    out += vesselText;
    // Guarantees that END_SHIPS starts on its own line even if the caller's text lacks a final
    // break.
    if (!vesselText.empty() && vesselText.back() != '\n') out += "\n";
    out += "END_SHIPS\n";
}

// A file's pieces where they stood.
std::string formatAsRead(const Scenario &scn, const std::string &vesselText, bool withInputBlock) {
    auto has = [&scn](TopPiece::Kind kind) {
        return std::any_of(scn.top.begin(), scn.top.end(), [kind](const TopPiece &p) { return p.kind == kind; });
    };
    const bool hasEnvironment = has(TopPiece::Environment), hasFocus = has(TopPiece::Focus);
    std::string out;
    for (const TopPiece &piece : scn.top) {
        switch (piece.kind) {
        case TopPiece::Line:
            out += piece.raw + "\n";
            break;
        case TopPiece::Environment:
            appendEnvironment(out, scn);
            break;
        case TopPiece::Focus:
            // A focus cleared after reading drops the whole block, as the reader refuses a Ship
            // line without a name.
            if (!scn.focus.empty()) appendFocus(out, scn);
            break;
        case TopPiece::Block:
            if (piece.block < scn.otherBlocks.size()) appendBlock(out, scn.otherBlocks[piece.block]);
            break;
        case TopPiece::Inputs:
            if (withInputBlock) out += piece.raw;
            break;
        case TopPiece::Ships:
            // The file had no such block, so a date or focus set later has no recorded place and
            // goes just ahead of the ships.
            if (!hasEnvironment && scn.mjd) appendEnvironment(out, scn), out += "\n";
            if (!hasFocus && !scn.focus.empty()) appendFocus(out, scn), out += "\n";
            appendShips(out, vesselText);
            break;
        }
    }
    return out;
}

}  // namespace

// Fills a local scenario and moves it out only on success, so a failed read leaves *out as it was.
bool parseScenario(const std::string &text, Scenario *out, std::string *error) {
    Scenario scn;
    // Editors on some systems lead a UTF-8 file with a byte-order mark.
    const std::string bom = "\xEF\xBB\xBF";
    const std::string body = text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : std::string();
    // An empty body stands for a text without the mark, which is then read in place without a
    // copy. The parser only refers to the string, so body has to live until run() returns.
    Parser parser(body.empty() ? text : body, &scn);
    if (!parser.run(error)) return false;
    if (out) *out = std::move(scn);
    return true;
}

std::string formatScenario(const Scenario &scn, const std::string &vesselText, bool withInputBlock) {
    // Only a scenario read from a file has a Ships piece; one put together in memory takes the
    // fixed order below.
    if (std::any_of(scn.top.begin(), scn.top.end(), [](const TopPiece &p) { return p.kind == TopPiece::Ships; }))
        return formatAsRead(scn, vesselText, withInputBlock);
    std::string out;
    // The description leads, as a reader of the file expects it.
    for (const ScenarioBlock &block : scn.otherBlocks)
        if (equalsNoCase(block.name, "DESC")) appendBlock(out, block), out += "\n";
    if (scn.mjd || !scn.environment.empty()) appendEnvironment(out, scn), out += "\n";
    if (!scn.focus.empty()) appendFocus(out, scn), out += "\n";
    for (const ScenarioBlock &block : scn.otherBlocks)
        if (!equalsNoCase(block.name, "DESC")) appendBlock(out, block), out += "\n";
    appendShips(out, vesselText);
    return out;
}

// The short form is used only while name and class still agree: "Probe" read alone but now of
// class "Tug" becomes "Probe:Tug", or the class would be lost on the next read.
std::string vesselHeader(const std::string &name, const std::string &className, bool classFromName) {
    return classFromName && className == name ? name : name + ":" + className;
}

std::string formatVessels(const std::vector<ScenarioVessel> &vessels) {
    std::string out;
    for (const ScenarioVessel &v : vessels) {
        out += vesselHeader(v.name, v.className, v.classFromName) + "\n";
        // Writes the trimmed text, not the raw line, so the indent is two blanks whatever the file
        // had.
        for (const ScenarioLine &line : v.lines) out += "  " + line.text + "\n";
        out += "END\n";
    }
    return out;
}

}  // namespace hostsim::files
