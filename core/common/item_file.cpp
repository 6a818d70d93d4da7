// Item reads and writes through the host's file API with bounded key and text copies.
#include "core/common/item_file.h"

#include <cstdio>

namespace core {

namespace {

// The host's item calls take writable key text.
struct KeyText {
    // A null key becomes an empty one, and a key longer than 63 characters is cut. The copy lives
    // in the calling method, so it lasts through the host call.
    explicit KeyText(const char *key) { std::snprintf(text, sizeof text, "%s", key != nullptr ? key : ""); }
    char text[64];
};

}  // namespace

ItemFileReader::ItemFileReader(const char *fileName) {
    // With a null name the handle stays null, and every read then returns false.
    if (fileName != nullptr) file = oapiOpenFile(fileName, FILE_IN, ROOT);
}

ItemFileReader::~ItemFileReader() {
    if (file != nullptr) oapiCloseFile(file, FILE_IN);
}

bool ItemFileReader::readFloat(const char *key, double &value) {
    if (file == nullptr) return false;
    KeyText k(key);
    // The host reads into a local, so the caller's variable keeps its value whatever a failed read
    // leaves behind.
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

ItemFileWriter::ItemFileWriter(const char *fileName) {
    // Without a name nothing is removed or opened; isOpen then gives false and the writes return
    // at once.
    if (fileName == nullptr) return;
    std::remove(fileName);
    file = oapiOpenFile(fileName, FILE_OUT, ROOT);
}

ItemFileWriter::~ItemFileWriter() {
    // The handle is null when opening failed, and there is nothing to close then.
    if (file != nullptr) oapiCloseFile(file, FILE_OUT);
}

void ItemFileWriter::writeFloat(const char *key, double value) {
    if (file == nullptr) return;
    KeyText k(key);
    oapiWriteItem_float(file, k.text, value);
}

void ItemFileWriter::writeInt(const char *key, int value) {
    if (file == nullptr) return;
    KeyText k(key);
    oapiWriteItem_int(file, k.text, value);
}

void ItemFileWriter::writeBool(const char *key, bool value) {
    if (file == nullptr) return;
    KeyText k(key);
    oapiWriteItem_bool(file, k.text, value);
}

void ItemFileWriter::writeText(const char *key, const char *text) {
    if (file == nullptr) return;
    KeyText k(key);
    // The value is copied like the key and cut to 255 characters; a null text is written as an
    // empty one.
    char value[256];
    std::snprintf(value, sizeof value, "%s", text != nullptr ? text : "");
    oapiWriteItem_string(file, k.text, value);
}

}  // namespace core
