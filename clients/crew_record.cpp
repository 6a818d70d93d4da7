// Byte layout of the crew hand-over record and its file reads and writes (the C runtime's streams, as the
// add-on uses them).
#include "clients/crew_record.h"

#include <cstdio>
#include <cstring>

namespace clients {

namespace {

// Converts the crew hand-over record to a fixed block of bytes and back, and moves that block to
// and from disk. Encoding and decoding share these offsets, so the layout does not depend on how
// the compiler pads the struct. A change to an offset also changes which existing files can be
// read.
constexpr std::size_t nameOffset = 0;
constexpr std::size_t meshOffset = 40;
// The two texts have 40 bytes each; six 4-byte integers follow from byte 80, the last ending at
// byte 104.
constexpr std::size_t ageOffset = 80;
constexpr std::size_t secondAttributeOffset = 84;
constexpr std::size_t recordValueOffset = 88;
constexpr std::size_t weightOffset = 92;
constexpr std::size_t reserved1Offset = 96;
constexpr std::size_t reserved2Offset = 100;

// Stores the lowest byte first whatever the host's byte order: 300 becomes 2C 01 00 00. The
// unsigned copy keeps the shifts well defined for negative values, so -1 becomes four FF bytes.
void putInt32(unsigned char *at, int32_t value) {
    const uint32_t u = static_cast<uint32_t>(value);
    at[0] = static_cast<unsigned char>(u & 0xFFu);
    at[1] = static_cast<unsigned char>((u >> 8) & 0xFFu);
    at[2] = static_cast<unsigned char>((u >> 16) & 0xFFu);
    at[3] = static_cast<unsigned char>((u >> 24) & 0xFFu);
}

int32_t getInt32(const unsigned char *at) {
    const uint32_t u = static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) |
                       (static_cast<uint32_t>(at[2]) << 16) | (static_cast<uint32_t>(at[3]) << 24);
    int32_t value;
    // Copying the bits brings negative values back without a narrowing conversion: four FF bytes
    // give -1 again.
    std::memcpy(&value, &u, sizeof value);
    return value;
}

}  // namespace

void encodeEvaRecord(const EvaVesselRecord &record, unsigned char (&bytes)[evaRecordSize]) {
    // The full field is copied, not just the text up to its terminator, so bytes left behind the
    // terminator reach the file too.
    std::memcpy(bytes + nameOffset, record.name, evaRecordTextSize);
    std::memcpy(bytes + meshOffset, record.mesh, evaRecordTextSize);
    putInt32(bytes + ageOffset, record.age);
    putInt32(bytes + secondAttributeOffset, record.secondAttribute);
    putInt32(bytes + recordValueOffset, record.recordValue);
    putInt32(bytes + weightOffset, record.weight);
    putInt32(bytes + reserved1Offset, record.reserved1);
    putInt32(bytes + reserved2Offset, record.reserved2);
}

void decodeEvaRecord(const unsigned char (&bytes)[evaRecordSize], EvaVesselRecord &record) {
    std::memcpy(record.name, bytes + nameOffset, evaRecordTextSize);
    std::memcpy(record.mesh, bytes + meshOffset, evaRecordTextSize);
    record.age = getInt32(bytes + ageOffset);
    record.secondAttribute = getInt32(bytes + secondAttributeOffset);
    record.recordValue = getInt32(bytes + recordValueOffset);
    record.weight = getInt32(bytes + weightOffset);
    record.reserved1 = getInt32(bytes + reserved1Offset);
    record.reserved2 = getInt32(bytes + reserved2Offset);
}

bool writeEvaRecordFile(const char *fileName, const EvaVesselRecord &record) {
    // Opening for writing empties an existing file, so a failure after this point has already lost
    // the old record.
    FILE *file = std::fopen(fileName, "wb");
    if (file == nullptr) return false;
    unsigned char bytes[evaRecordSize];
    encodeEvaRecord(record, bytes);
    const bool written = std::fwrite(bytes, 1, evaRecordSize, file) == evaRecordSize;
    // Closing flushes the stream and can itself fail, so it counts towards the result. It stands
    // first in the condition so that the file is closed even after a short write.
    return std::fclose(file) == 0 && written;
}

bool readEvaRecordFile(const char *fileName, EvaVesselRecord &record) {
    FILE *file = std::fopen(fileName, "rb");
    if (file == nullptr) return false;
    unsigned char bytes[evaRecordSize];
    const bool whole = std::fread(bytes, 1, evaRecordSize, file) == evaRecordSize;
    std::fclose(file);
    // A short file returns false and leaves the caller's record untouched; bytes beyond the
    // record's size are not looked at.
    if (whole) decodeEvaRecord(bytes, record);
    return whole;
}

}  // namespace clients
