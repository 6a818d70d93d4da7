// Item reads through the host's file API with bounded key copies.
#include "core/common/item_file.h"

#include <cstdio>

namespace core {

namespace {

// The host's item calls take writable key text.
struct KeyText {
    explicit KeyText(const char *key) { std::snprintf(text, sizeof text, "%s", key != nullptr ? key : ""); }
    char text[64];
};

}  // namespace

ItemFileReader::ItemFileReader(const char *fileName) {
    if (fileName != nullptr) file = oapiOpenFile(fileName, FILE_IN, ROOT);
}

ItemFileReader::~ItemFileReader() {
    if (file != nullptr) oapiCloseFile(file, FILE_IN);
}

bool ItemFileReader::readFloat(const char *key, double &value) {
    if (file == nullptr) return false;
    KeyText k(key);
    double v = 0.0;
    if (!oapiReadItem_float(file, k.text, v)) return false;
    value = v;
    return true;
}

bool ItemFileReader::readInt(const char *key, int &value) {
    if (file == nullptr) return false;
    KeyText k(key);
    int v = 0;
    if (!oapiReadItem_int(file, k.text, v)) return false;
    value = v;
    return true;
}

bool ItemFileReader::readBool(const char *key, bool &value) {
    if (file == nullptr) return false;
    KeyText k(key);
    bool v = false;
    if (!oapiReadItem_bool(file, k.text, v)) return false;
    value = v;
    return true;
}

}  // namespace core
