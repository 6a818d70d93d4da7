// Text helpers shared by the host's file readers and the runner: trimming, case-blind compares,
// strict number parsing and splitting into blank-separated words.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace hostsim::files {

// Without leading and trailing blanks (space, tab, CR, LF).
std::string trim(const std::string &s);
bool equalsNoCase(const std::string &a, const std::string &b);
bool startsWithNoCase(const std::string &s, const std::string &prefix);

// The whole text (blanks around allowed) as a finite decimal number; nullopt for anything else
// ("1.5x", "inf", "0x10", "").
std::optional<double> parseNumber(const std::string &s);
// The whole text as a decimal integer within int range.
std::optional<int> parseInteger(const std::string &s);

// Blank-separated words; with maxWords > 0 the last word takes the rest of the text, trimmed.
std::vector<std::string> splitWords(const std::string &s, size_t maxWords = 0);

// At most maxLen characters of s, with "..." when cut, and bytes that would not show as \xNN; for quoting
// input in messages.
std::string excerpt(const std::string &s, size_t maxLen = 40);

}  // namespace hostsim::files
