// Host configuration files of "KEY = value" items. Keys match over their whole length, ignoring case;
// the first item of a key wins.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Orbitersdk.h"

namespace hostsim::files {

class ItemFile {
public:
    static ItemFile parse(const std::string &text);
    std::optional<std::string> value(const std::string &key) const;

    // Typed reads; nullopt when the key is absent or its value does not parse.
    std::optional<double> readFloat(const std::string &key) const;
    std::optional<int> readInt(const std::string &key) const;
    std::optional<bool> readBool(const std::string &key) const;  // "TRUE"/"FALSE", ignoring case
    std::optional<VECTOR3> readVec(const std::string &key) const;

    // Writing: appends or replaces an item, keeping the order of first appearance.
    void set(const std::string &key, const std::string &value);
    std::string text() const;

    const std::vector<std::pair<std::string, std::string>> &items() const { return items_; }

private:
    std::vector<std::pair<std::string, std::string>> items_;
};

}  // namespace hostsim::files
