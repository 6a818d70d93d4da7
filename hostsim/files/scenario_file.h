// Scenario files in the host's block layout: BEGIN_ENVIRONMENT (Date MJD ...), BEGIN_FOCUS (Ship NAME),
// BEGIN_SHIPS with "NAME:CLASS" (or "NAME" alone: the class of that name), the vessel's lines and END per
// vessel, END_SHIPS; the runner's BEGIN_INPUT block of timed inputs; every other block is kept as it stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "files/vessel_lines.h"

namespace hostsim::files {

struct ScenarioLine {
    int lineNo = 0;  // 1-based line in the file
    std::string text;  // trimmed of leading and trailing blanks
    std::string raw;   // as it stands, without the line break
    VesselLine read;   // a vessel's line as readVesselLine read it (the scenario's ships only)
};

struct ScenarioVessel {
    int lineNo = 0;
    std::string name;
    std::string className;
    bool classFromName = false;  // "NAME" alone: the class of that name
    std::vector<ScenarioLine> lines;  // between "NAME:CLASS" and END, blank lines dropped
};

struct ScenarioBlock {
    std::string name;  // "DESC" for BEGIN_DESC ... END_DESC
    std::string args;  // the rest of the BEGIN line ("Left" for BEGIN_MFD Left)
    std::vector<std::string> lines;  // raw, as they stand
    std::string end;  // the closing line as it stands ("END_MFD"; "END" closes an ExtMFD block too)
};

// A piece of the file's top level, in the order they stood: a block, or a line between blocks (a blank line,
// a comment) as it stood.
struct TopPiece {
    enum Kind { Line, Environment, Focus, Ships, Block, Inputs } kind = Line;
    size_t block = 0;  // Block: the index in otherBlocks
    // Line: the line; Inputs: the input block's lines, each ended, with the blank lines before it.
    std::string raw;
};

struct Scenario {
    std::optional<double> mjd;  // "Date MJD x" of the environment block
    std::vector<std::string> environment;  // the environment block's other lines, raw
    // Where the date line stood among them (its index there); none: written after them.
    std::optional<size_t> dateAt;
    std::string focus;  // "Ship NAME" of the focus block
    std::vector<ScenarioVessel> vessels;
    std::vector<ScenarioLine> inputs;  // lines of BEGIN_INPUT ... END_INPUT
    std::vector<ScenarioBlock> otherBlocks;  // kept and written back
    std::vector<TopPiece> top;  // empty for a scenario not read from a file
    // What the reader kept as read without understanding it ("line 3: date \"Date MJD ;\" ...").
    std::vector<std::string> notUnderstood;
};

// Parses a whole file; a UTF-8 byte-order mark before it is skipped. A date line without a number the host
// reads is kept as it stood and noted in notUnderstood. A malformed file (unterminated block, no
// SHIPS block, a date out of range, a host vessel line whose numbers are not finite or out of range, a line longer
// than 4095 characters, a vessel or class name longer than 255 characters, text outside any block, two
// vessels of one name, a second ENVIRONMENT, FOCUS, SHIPS or INPUT block) gives false and an error naming
// the line ("line 12: ..."). Lines starting with ';' between blocks are comments.
bool parseScenario(const std::string &text, Scenario *out, std::string *error);

// Writes the parts the host owns around the vessels: environment, focus and kept blocks, each where it stood
// with the lines between them (the input block and the blank lines before it only withInputBlock, as they
// stood); vesselText is the already formatted BEGIN_SHIPS content (the host asks each vessel for its lines).
// An environment or focus block the file did not have goes before the vessels.
std::string formatScenario(const Scenario &scn, const std::string &vesselText, bool withInputBlock = false);

// A vessel's first line: "NAME:CLASS", or "NAME" alone as it was read.
std::string vesselHeader(const std::string &name, const std::string &className, bool classFromName);

// The BEGIN_SHIPS content for vessels given as lines: "NAME:CLASS", the indented lines, END.
std::string formatVessels(const std::vector<ScenarioVessel> &vessels);

}  // namespace hostsim::files
