// Text helpers shared by the host's file readers and the runner.
#include "files/text.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace hostsim::files {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string trim(const std::string &s) {
    size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool equalsNoCase(const std::string &a, const std::string &b) {
    return a.size() == b.size() && startsWithNoCase(a, b);
}

bool startsWithNoCase(const std::string &s, const std::string &prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != lower(prefix[i])) return false;
    return true;
}

namespace {

std::optional<double> parseTrimmedNumber(const std::string &t) {
    // strtod alone would take "inf", "nan" and hexadecimal forms.
    if (t.empty()) return std::nullopt;
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' && c != 'e' &&
            c != 'E')
            return std::nullopt;
    char *end = nullptr;
    errno = 0;
    const double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> parseNumber(const std::string &s) {
    // A word of a split line has no blanks to trim: read as it is, without a copy.
    if (!s.empty() && !isBlank(s.front()) && !isBlank(s.back())) return parseTrimmedNumber(s);
    return parseTrimmedNumber(trim(s));
}

std::optional<int> parseInteger(const std::string &s) {
    const std::string t = trim(s);
    size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i == t.size()) return std::nullopt;
    for (size_t k = i; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) return std::nullopt;
    errno = 0;
    const long v = std::strtol(t.c_str(), nullptr, 10);
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

std::vector<std::string> splitWords(const std::string &s, size_t maxWords) {
    std::vector<std::string> words;
    words.reserve(8);  // a host line's words, without growing the list word by word
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isBlank(s[i])) ++i;
        if (i == s.size()) break;
        if (maxWords > 0 && words.size() + 1 == maxWords) {
            words.push_back(trim(s.substr(i)));
            break;
        }
        size_t e = i;
        while (e < s.size() && !isBlank(s[e])) ++e;
        words.push_back(s.substr(i, e - i));
        i = e;
    }
    return words;
}

std::string excerpt(const std::string &s, size_t maxLen) {
    // Control characters and bytes outside ASCII (a byte-order mark, say) are shown as \xNN, never invisibly.
    std::string out;
    for (size_t i = 0; i < s.size() && i < maxLen; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += s[i];
        } else {
            static const char digits[] = "0123456789ABCDEF";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return s.size() > maxLen ? out + "..." : out;
}

}  // namespace hostsim::files
