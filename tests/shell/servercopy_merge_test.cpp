// Merging the changes a device made while away into the server's values at the next data load:
// counts add the device's difference, values that only grow keep the greater, the others take
// the device's change; a value the device did not change is the server's.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shell/UserSnapshot.h"

namespace {

// Gives the lists their sizes, because a case that reads zhuangshiTime[1] or baoxiangState[1] out
// of an empty vector would be undefined behaviour. The chest states match the two chest ids in
// number. Every test here starts its values from this one shape, so they differ only in what the
// test sets.
UploadValues shaped() {
    UploadValues v;
    v.zhuangshiTime.assign(3, 0);
    v.zhuangshiState.assign(3, 0);
    v.baoxiangId = {1, 2};
    v.baoxiangState.assign(2, 0);
    return v;
}

// One merge of a single int. The accessor returns a reference, so the same function writes the
// three inputs and reads the result, and a row can't compare two different values by mistake.
struct Case {
    const char* what;
    std::function<int&(UploadValues&)> value;
    int server;
    int device;
    int snapshot;
    int expected;
};

TEST(ServerCopyMerge, EachGroupMergesByItsKind) {
    // A count becomes server + (device - snapshot), so the first row gives 7 + (5 - 2) = 10, and
    // the second would give 1 - 4 = -3 and stops at 0. Equal server and device values are left
    // alone: adding the 80 coins of the lost answer again would give 1160 instead of 1080. The
    // last group shows that the comparison with the snapshot comes first: a frontier of 6 that the
    // device did not move yields to the server's 2.
    const std::vector<Case> cases = {
        // Counts, stock, coins and diamonds: the server's value plus the device's difference.
        {"item", [](UploadValues& v) -> int& { return v.daoju[3]; }, 7, 5, 2, 10},
        {"item spent below what the server has", [](UploadValues& v) -> int& { return v.daoju[3]; }, 1, 0, 4, 0},
        {"ingredient after a theft", [](UploadValues& v) -> int& { return v.cailiao[5]; }, 16, 18, 20, 14},
        {"coins of two devices", [](UploadValues& v) -> int& { return v.jinbiStored; }, 1200, 1050, 1000, 1250},
        {"diamonds spent", [](UploadValues& v) -> int& { return v.zuanshiStored; }, 40, 10, 30, 20},
        {"coins the server already holds (a lost answer)", [](UploadValues& v) -> int& { return v.jinbiStored; }, 1080, 1080, 1000, 1080},
        // Values that only grow: the greater.
        {"frontier behind the server's", [](UploadValues& v) -> int& { return v.level; }, 5, 3, 2, 5},
        {"frontier ahead of the server's", [](UploadValues& v) -> int& { return v.level; }, 5, 7, 2, 7},
        {"stars", [](UploadValues& v) -> int& { return v.guankaXing[4]; }, 3, 2, 0, 3},
        {"kitchenware level", [](UploadValues& v) -> int& { return v.chuju[2]; }, 4, 6, 3, 6},
        {"VIP level", [](UploadValues& v) -> int& { return v.vip; }, 2, 1, 0, 2},
        {"chest state", [](UploadValues& v) -> int& { return v.baoxiangState[1]; }, 2, 1, 0, 2},
        // The others: the device's change.
        {"avatar", [](UploadValues& v) -> int& { return v.touxiang; }, 3, 7, 1, 7},
        {"equipped decoration", [](UploadValues& v) -> int& { return v.zhuangbei[2]; }, 2003, 0, 2001, 0},
        {"decoration time", [](UploadValues& v) -> int& { return v.zhuangshiTime[1]; }, 500, 200, 900, 200},
        // Unchanged on the device: the server's value, whatever the kind.
        {"unchanged count", [](UploadValues& v) -> int& { return v.cailiao[5]; }, 9, 20, 20, 9},
        {"unchanged frontier", [](UploadValues& v) -> int& { return v.level; }, 2, 6, 6, 2},
        {"unchanged avatar", [](UploadValues& v) -> int& { return v.touxiang; }, 3, 5, 5, 3},
    };
    for (const Case& c : cases) {
        // Fresh values for each row, so that a number set by an earlier row can't take part in
        // this merge.
        UploadValues server = shaped();
        UploadValues device = shaped();
        UploadValues snapshot = shaped();
        c.value(server) = c.server;
        c.value(device) = c.device;
        c.value(snapshot) = c.snapshot;
        UploadValues merged = mergePending(server, device, snapshot);
        EXPECT_EQ(c.value(merged), c.expected) << c.what;
    }
}

TEST(ServerCopyMerge, TheNameTakesTheDevicesChangeAndStaminaStaysTheServers) {
    UploadValues server = shaped();
    UploadValues device = shaped();
    UploadValues snapshot = shaped();
    server.name = "server";
    snapshot.name = "old";
    device.name = "renamed";
    server.tili = 12;
    // The device's greater stamina must not win: 12 is expected although stamina could look like a
    // count or a growing value.
    device.tili = 30;
    const UploadValues merged = mergePending(server, device, snapshot);
    EXPECT_EQ(merged.name, "renamed");
    EXPECT_EQ(merged.tili, 12);
    // The device's name now equals the snapshot's, which means no change on the device, so the
    // server's name has to win.
    device.name = "old";
    EXPECT_EQ(mergePending(server, device, snapshot).name, "server");
}

}  // namespace

namespace {

TEST(ServerCopySentUploads, RoundTripThroughTheStoreAndRefuseWhatIsNotAWholeList) {
    UploadValues first = shaped();
    first.jinbiStored = 1080;
    first.name = "厨师";
    UploadValues second = first;
    // The second upload differs from the first in one item, so a decoder that gave both entries
    // the same values would fail below.
    second.daoju[2] = 4;
    const std::vector<SentUpload> sent = {{3, first}, {4, second}};
    const std::vector<SentUpload> back = decodeSentUploads(encodeSentUploads(sent));
    // Fatal on a wrong size, because the lines after it index both entries.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].number, 3);
    EXPECT_EQ(back[1].number, 4);
    // Values are compared through their encoded text, which covers all that a snapshot stores
    // without naming each field.
    EXPECT_EQ(encodeSnapshot(back[0].values), encodeSnapshot(first));
    EXPECT_EQ(encodeSnapshot(back[1].values), encodeSnapshot(second));
    const std::string whole = encodeSnapshot(first);
    // In order: empty text, an object instead of a list, an entry without values, a number given
    // as text, a good entry followed by a bad one, and a list that is never closed. The fifth
    // shows that one bad entry discards the good one too; the result is empty, never a part of the
    // list.
    for (const std::string& text : {std::string(), std::string("{}"), std::string("[{\"number\":3}]"),
                                    "[{\"number\":\"3\",\"values\":" + whole + "}]",
                                    "[{\"number\":3,\"values\":" + whole + "},{\"number\":4,\"values\":{}}]",
                                    "[{\"number\":3,\"values\":" + whole}) {
        EXPECT_TRUE(decodeSentUploads(text).empty()) << text;
    }
}

TEST(ServerCopySentUploads, AServerChangeMovesTheValueItNames) {
    // A row that expects a refusal has no accessor: value is called only when taken is true, so
    // null is allowed there.
    struct ChangeCase {
        const char* group;
        const char* key;
        std::function<int(const UploadValues&)> value;
        bool taken;
    };
    // The rows sit on the edges of each range: decoration 2 is the last of the three in shaped(),
    // item 7 is taken and 8 refused, ingredient 12 is taken and 0 refused. The group alone is not
    // enough, since gamedata takes jinbi and zuanshi but refuses level.
    const std::vector<ChangeCase> cases = {
        {"daoju", "7", [](const UploadValues& v) { return v.daoju[7]; }, true},
        {"cailiao", "12", [](const UploadValues& v) { return v.cailiao[12]; }, true},
        {"gamedata", "jinbi", [](const UploadValues& v) { return v.jinbiStored + v.jinbi; }, true},
        {"gamedata", "zuanshi", [](const UploadValues& v) { return v.zuanshiStored; }, true},
        {"zhuangshi", "2", [](const UploadValues& v) { return v.zhuangshiTime[2]; }, true},
        {"zhuangshi", "3", nullptr, false},
        {"daoju", "8", nullptr, false},
        {"cailiao", "0", nullptr, false},
        {"gamedata", "level", nullptr, false},
        {"chuju", "1", nullptr, false},
    };
    for (const ChangeCase& c : cases) {
        UploadValues v = shaped();
        const std::string before = encodeSnapshot(v);
        EXPECT_EQ(addServerChange(v, c.group, c.key, 5), c.taken) << c.group << "." << c.key;
        if (c.taken) {
            // The coin row reads jinbiStored + jinbi, and a change of 5 has to move both, which
            // makes 10. The std::string conversions are needed because == on two const char* would
            // compare addresses.
            EXPECT_EQ(c.value(v), c.group == std::string("gamedata") && c.key == std::string("jinbi") ? 10 : 5) << c.key;
        } else {
            // A refused change must leave every encoded value as it was, not just return false.
            EXPECT_EQ(encodeSnapshot(v), before) << c.group << "." << c.key;
        }
    }
}

}  // namespace
