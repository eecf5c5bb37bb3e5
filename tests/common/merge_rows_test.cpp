/*
 * Checks a merge of freshly added rows into stored ones. A stored row is dropped when its key
 * occurs among the added rows, then all remaining rows are put in the caller's order. Rows with
 * equal keys keep their relative order. The first test runs a table of cases with the newest key
 * first; the others vary the comparison and the way a key is obtained.
 */
#include "vexome/common/merge_rows.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vexo {
namespace {

// Equality covers both fields, so an expected list also tells which of several rows with one key
// survived.
struct Snapshot {
    std::string key;
    std::string value;
    bool operator==(const Snapshot&) const = default;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// Snapshot. Failures then show rows such as 30=new.
void PrintTo(const Snapshot& row, std::ostream* out) { *out << row.key << "=" << row.value; }

using Rows = std::vector<Snapshot>;

struct MergeCase {
    const char* name;
    Rows added;
    Rows stored;
    Rows expected;
};

TEST(MergeRows, NewRowsReplaceTheirKeysNewestFirst) {
    const std::vector<MergeCase> cases{
        {"a fresh capture of the newest row", {{"30", "new"}}, {{"30", "old"}, {"20", "b"}, {"10", "c"}},
         {{"30", "new"}, {"20", "b"}, {"10", "c"}}},
        {"a newer row goes on top", {{"40", "new"}}, {{"30", "a"}, {"20", "b"}},
         {{"40", "new"}, {"30", "a"}, {"20", "b"}}},
        {"a row replaced in the middle", {{"20", "new"}}, {{"30", "a"}, {"20", "old"}, {"10", "c"}},
         {{"30", "a"}, {"20", "new"}, {"10", "c"}}},
        {"every stored row of the key goes", {{"20", "new"}}, {{"20", "x"}, {"30", "a"}, {"20", "y"}},
         {{"30", "a"}, {"20", "new"}}},
        {"new rows of one key are all kept, in order", {{"20", "n1"}, {"20", "n2"}}, {{"20", "old"}, {"10", "c"}},
         {{"20", "n1"}, {"20", "n2"}, {"10", "c"}}},
        {"two replaced on top but one new row", {{"30", "new"}}, {{"30", "x"}, {"30", "y"}, {"10", "c"}},
         {{"30", "new"}, {"10", "c"}}},
        {"an unsorted stored table is sorted, equal keys keep their order",
         {{"20", "new"}},
         {{"10", "a"}, {"30", "b"}, {"10", "c"}},
         {{"30", "b"}, {"20", "new"}, {"10", "a"}, {"10", "c"}}},
        {"nothing stored", {{"20", "b"}, {"30", "a"}}, {}, {{"30", "a"}, {"20", "b"}}},
        {"nothing new", {}, {{"30", "a"}, {"20", "b"}}, {{"30", "a"}, {"20", "b"}}},
    };
    // Take the unsorted case: the added 20 matches no stored key, so nothing is dropped, and
    // sorting 10=a, 30=b, 10=c with it gives 30, 20, then 10=a before 10=c.
    for (const MergeCase& example : cases) {
        SCOPED_TRACE(example.name);
        // The merge gets a temporary copy of the stored rows, which leaves the const table as it
        // is.
        EXPECT_EQ(mergeReplacingKeys(example.added, Rows(example.stored), &Snapshot::key, std::greater<>()),
                  example.expected);
    }
}

TEST(MergeRows, TheOrderIsTheCallersChoice) {
    const Rows added{{"20240103", "new"}};
    const Rows stored{{"20240101", "a"}, {"20240103", "old"}, {"20240102", "b"}};
    EXPECT_EQ(mergeReplacingKeys(added, Rows(stored), &Snapshot::key, std::less<>()),
              (Rows{{"20240101", "a"}, {"20240102", "b"}, {"20240103", "new"}}));
    // Here the value is the key, so the added 9=b replaces the stored 2=b although their key
    // fields differ.
    const auto keyOf = [](const Snapshot& row) -> const std::string& { return row.value; };
    EXPECT_EQ(mergeReplacingKeys(Rows{{"9", "b"}}, Rows{{"1", "a"}, {"2", "b"}}, keyOf, std::less<>()),
              (Rows{{"1", "a"}, {"9", "b"}}));
}

// A key made by the projection on each call (here two fields joined, longer than any text kept
// inside the string itself) must be compared as it was made, not through a view of a temporary.
TEST(MergeRows, AKeyJoinedOnEachCallIsKeptWhileItIsCompared) {
    // The added row joins to "20240103-captured-at-093000", 27 characters, and replaces only the
    // stored row with the same joined text. The one captured at 100000 has another key, stays, and
    // sorts first in descending order.
    const auto joined = [](const Snapshot& row) { return row.key + "-captured-at-" + row.value; };
    const Rows added{{"20240103", "093000"}};
    const Rows stored{{"20240102", "153000"}, {"20240103", "093000"}, {"20240103", "100000"}};
    EXPECT_EQ(mergeReplacingKeys(added, Rows(stored), joined, std::greater<>()),
              (Rows{{"20240103", "100000"}, {"20240103", "093000"}, {"20240102", "153000"}}));
}

} // namespace
} // namespace vexo
