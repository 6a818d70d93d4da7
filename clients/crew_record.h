// The 104-byte record through which the crew client hands a crew member to the crew add-on (EVA) or to a
// receiving vessel (transfer): its fields, its fixed little-endian byte layout and its two files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace clients {

constexpr std::size_t evaRecordSize = 104;
constexpr std::size_t evaRecordTextSize = 40;  // each text field, terminator included
constexpr int evaRecordTextMax = 38;           // characters the client writes into a text field
constexpr int32_t evaRecordValue = 100;        // the value the record carries at offset 88

// The add-on reads this file when its EVA vessel starts.
constexpr const char *evaRecordFile = "config\\UMmutmp.cfg";
// The receiving vessel's airlock scan reads and deletes this one.
constexpr const char *transferRecordFile = "config\\UMmutmpT.cfg";

struct EvaVesselRecord {
    char name[evaRecordTextSize] = {};  // offset 0: "UMmu_" + member text
    char mesh[evaRecordTextSize] = {};  // offset 40: the EVA mesh; kept as it was by a transfer
    int32_t age = 0;                    // offset 80
    int32_t secondAttribute = 0;        // offset 84
    int32_t recordValue = 0;            // offset 88
    int32_t weight = 0;                 // offset 92, kg
    int32_t reserved1 = 0;              // offset 96
    int32_t reserved2 = 0;              // offset 100
};

void encodeEvaRecord(const EvaVesselRecord &record, unsigned char (&bytes)[evaRecordSize]);
void decodeEvaRecord(const unsigned char (&bytes)[evaRecordSize], EvaVesselRecord &record);

// Writes the record in one piece ("wb"); false when the file cannot be opened or written.
bool writeEvaRecordFile(const char *fileName, const EvaVesselRecord &record);
// Reads one whole record; false (record untouched) when the file is missing or shorter than a record.
bool readEvaRecordFile(const char *fileName, EvaVesselRecord &record);

}  // namespace clients
