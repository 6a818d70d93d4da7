// Host configuration files of "KEY = value" items.
#include "files/item_file.h"

#include "files/text.h"

namespace hostsim::files {

namespace {

// Line breaks inside a written key or value would split the item in two when read back.
std::string oneLine(const std::string &s) {
    // A break becomes a space before trimming, so "a\nb" is kept as "a b" and a trailing break
    // disappears.
    std::string out = s;
    for (char &c : out)
        if (c == '\n' || c == '\r') c = ' ';
    return trim(out);
}

}  // namespace

// Keeps items in file order, duplicates included. Comments and lines without a key are dropped, so
// text() does not give them back.
ItemFile ItemFile::parse(const std::string &text) {
    ItemFile file;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        const size_t comment = line.find(';');
        // Cut before looking for '=', so an item inside a comment is not read.
        if (comment != std::string::npos) line.erase(comment);
        // Only the first '=' splits: "A = b = c" gives key "A" and value "b = c".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;  // blank lines and stray text carry no item
        std::string key = trim(line.substr(0, eq));
        if (key.empty()) continue;
        file.items_.emplace_back(std::move(key), trim(line.substr(eq + 1)));
    }
    return file;
}

// The first of several items with the same key wins, the same one that set() changes.
std::optional<std::string> ItemFile::value(const std::string &key) const {
    for (const auto &item : items_)
        if (equalsNoCase(item.first, key)) return item.second;
    return std::nullopt;
}

// Empty both for a missing key and for a value that does not parse; a caller that must tell them
// apart asks value() as well, as readClassMakeUp does for EnableFocus.
std::optional<double> ItemFile::readFloat(const std::string &key) const {
    const auto v = value(key);
    return v ? parseNumber(*v) : std::nullopt;
}

std::optional<int> ItemFile::readInt(const std::string &key) const {
    const auto v = value(key);
    return v ? parseInteger(*v) : std::nullopt;
}

std::optional<bool> ItemFile::readBool(const std::string &key) const {
    const auto v = value(key);
    if (!v) return std::nullopt;
    if (equalsNoCase(*v, "TRUE")) return true;
    if (equalsNoCase(*v, "FALSE")) return false;
    return std::nullopt;
}

std::optional<VECTOR3> ItemFile::readVec(const std::string &key) const {
    const auto v = value(key);
    if (!v) return std::nullopt;
    const std::vector<std::string> words = splitWords(*v);
    // Exactly three numbers or nothing; a partly read vector is never returned.
    if (words.size() != 3) return std::nullopt;
    VECTOR3 out{};
    for (int i = 0; i < 3; ++i) {
        const auto x = parseNumber(words[i]);
        if (!x) return std::nullopt;
        out.data[i] = *x;
    }
    return out;
}

// Replaces the value in place, keeping the item's position and the key's existing spelling; a new
// key goes to the end.
void ItemFile::set(const std::string &key, const std::string &value) {
    const std::string k = oneLine(key), v = oneLine(value);
    for (auto &item : items_)
        if (equalsNoCase(item.first, k)) {
            item.second = v;
            return;
        }
    items_.emplace_back(k, v);
}

std::string ItemFile::text() const {
    std::string out;
    for (const auto &item : items_) out += item.first + " = " + item.second + "\n";
    return out;
}

}  // namespace hostsim::files
