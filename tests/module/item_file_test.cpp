// Hand-over files: what one vessel writes with the item writer, the next reads back with the item reader.
#include <gtest/gtest.h>

#include "core/common/item_file.h"
#include "host_fixture.h"

namespace {

class ItemFile : public kestrin_test::HostTest {};

TEST_F(ItemFile, WhatTheWriterWritesTheReaderReadsBack) {
    writeFile("Handover.cfg", "STALE = 7\n");
    {
        core::ItemFileWriter out("Handover.cfg");
        ASSERT_TRUE(out.isOpen());
        out.writeFloat("BATTERYCHARGE", 87.25);
        out.writeInt("STONOFF", -3);
        out.writeBool("SOLAR_PANEL_STATUS", true);
        out.writeBool("DEPLOYED", false);
        out.writeText("O2TIME", "1234.5679");
    }

    core::ItemFileReader in("Handover.cfg");
    double charge = 0, time = 0;
    int sunTrack = 0, stale = 0;
    bool panels = false, deployed = true;
    EXPECT_TRUE(in.readFloat("BATTERYCHARGE", charge));
    EXPECT_EQ(charge, 87.25);
    EXPECT_TRUE(in.readInt("STONOFF", sunTrack));
    EXPECT_EQ(sunTrack, -3);
    EXPECT_TRUE(in.readBool("SOLAR_PANEL_STATUS", panels));
    EXPECT_TRUE(panels);
    EXPECT_TRUE(in.readBool("DEPLOYED", deployed));
    EXPECT_FALSE(deployed);
    EXPECT_TRUE(in.readFloat("O2TIME", time));
    EXPECT_EQ(time, 1234.5679);
    EXPECT_FALSE(in.readInt("STALE", stale)) << "the older file is replaced whole";
    EXPECT_EQ(stale, 0);
}

// A writer without a name opens nothing and writes nothing; a reader without a file leaves every value.
TEST_F(ItemFile, NoFileReadsNothing) {
    core::ItemFileWriter none(nullptr);
    EXPECT_FALSE(none.isOpen());
    none.writeInt("X", 1);
    core::ItemFileReader missing("Missing.cfg");
    int x = 5;
    EXPECT_FALSE(missing.readInt("X", x));
    EXPECT_EQ(x, 5);
}

}  // namespace
