// Fuzz target: the host's item-file reader and its typed reads on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/item_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    auto items = hostsim::files::ItemFile::parse(text);
    for (const char *key : {"EXTPWRSRC_MODE", "EXTOXYSRC_MODE", "O2TIME-ZUK7", "SOLAR_PANEL_STATUS", "COM_ABOARD"}) {
        (void)items.readInt(key);
        (void)items.readFloat(key);
        (void)items.readBool(key);
        (void)items.readVec(key);
    }
    // Whatever was read back is written and read again the same.
    auto again = hostsim::files::ItemFile::parse(items.text());
    if (again.items().size() != items.items().size()) __builtin_trap();
    return 0;
}
