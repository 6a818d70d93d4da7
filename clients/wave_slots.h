// A vessel's wave slots as a table: each slot with its file and load mode, loaded in the table's order,
// and the stock sound every Kestrin build replaces.
#pragma once

#include "core/common/table_view.h"

namespace clients {

struct WaveSlot {
    int slot;
    const char *file;  // passed to the sound add-on as written
    int mode = 1;      // the add-on's load mode
};

// A missing wave file is the add-on's concern, so the results are not looked at.
void loadWaveSlots(int soundId, core::TableView<WaveSlot> slots);

// The add-on's stock sound that the Kestrin builds replace, and its replacement.
constexpr int replacedStockSound = 14;
extern const char *const stockSoundReplacement;

}  // namespace clients
