// "KEY = value" item files in the host's root folder, such as the hand-over files one vessel writes for the
// next: a reader and a writer. Each opens its file on construction and closes it on destruction, so it is
// always closed when the reads or writes are done.
#pragma once

#include "Orbitersdk.h"

namespace core {

// A missing file or item leaves the target variable unchanged.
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

// An older file of the name is removed first, so a write that fails leaves no stale file for the reader;
// the file is whole once the writer is gone.
class ItemFileWriter {
public:
    explicit ItemFileWriter(const char *fileName);
    ~ItemFileWriter();
    ItemFileWriter(const ItemFileWriter &) = delete;
    ItemFileWriter &operator=(const ItemFileWriter &) = delete;

    // False when the file could not be opened; the writes then do nothing.
    bool isOpen() const { return file != nullptr; }
    void writeFloat(const char *key, double value);
    void writeInt(const char *key, int value);
    void writeBool(const char *key, bool value);
    // A value already formatted, such as a number with a fixed count of decimals.
    void writeText(const char *key, const char *text);

private:
    FILEHANDLE file = nullptr;
};

}  // namespace core
