// Reading "KEY = value" items from a file in the host's root folder. The file is opened on construction
// and closed on destruction, so it is always closed when the reads are done; a missing file or item
// leaves the target variable unchanged.
#pragma once

#include "Orbitersdk.h"

namespace core {

class ItemFileReader {
public:
    explicit ItemFileReader(const char *fileName);
    ~ItemFileReader();
    ItemFileReader(const ItemFileReader &) = delete;
    ItemFileReader &operator=(const ItemFileReader &) = delete;

    // True when the item was found; the value is written only then.
    bool readFloat(const char *key, double &value);
    bool readInt(const char *key, int &value);
    bool readBool(const char *key, bool &value);

private:
    FILEHANDLE file = nullptr;
};

}  // namespace core
