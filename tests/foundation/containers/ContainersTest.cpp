/*
 * Pins the edge behaviour of the keyed containers and list helpers: repeated keys, key and value
 * lists of unequal length, counts that reach zero, insert positions and the number of random
 * draws. Both dictionary types are driven through their serialization hooks, because the lookup
 * side and the stored lists are separate and meet in those hooks. The shuffle tests share the
 * global random generator, so they seed it and compare it with a private one started from the same
 * seed.
 */
#include "foundation/containers/CommonCollection.h"
#include "foundation/containers/FakeMap.h"
#include "foundation/containers/IndexedTuple.h"
#include "foundation/containers/NonNullTuple.h"
#include "foundation/containers/SerializedDictionary.h"

#include "platform/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace palomir {
namespace {

FakeMap<int, std::string> Loaded(std::initializer_list<std::pair<int, std::string>> entries)
{
    // Entries go straight into the stored list, so the hook has to run afterwards; lookups such as
    // map[1] answer from what it builds, not from the list.
    FakeMap<int, std::string> map;
    for (const auto& [key, value] : entries) {
        map.Data().emplace_back(key, value);
    }
    map.OnAfterDeserialize();
    return map;
}

TEST(FakeMaps, TheLastEntryOfAKeyWins)
{
    // Three entries collapse to two keys, and "c" replaces "a" because it comes later in the list.
    const auto map = Loaded({{1, "a"}, {2, "b"}, {1, "c"}});
    EXPECT_EQ(map[1], "c");
    EXPECT_EQ(map.Count(), 2);
    EXPECT_THROW(map[3], std::out_of_range);
}

TEST(FakeMaps, AddEditsTheListUntilTheNextRebuild)
{
    auto map = Loaded({{1, "a"}});
    // Add touches the stored list alone. ContainsKey reads the built lookup and misses 5 until the
    // hook runs again, while ContainsKeyEditTime already finds it.
    map.Add(5, "e");
    EXPECT_FALSE(map.ContainsKey(5));
    EXPECT_TRUE(map.ContainsKeyEditTime(5));
    map.OnAfterDeserialize();
    EXPECT_TRUE(map.ContainsKey(5));
}

TEST(FakeMaps, AWrittenValueIsLostOnReload)
{
    auto map = Loaded({{1, "a"}});
    // Set changes the lookup and leaves the stored list at "a", so rebuilding from the list brings
    // "a" back.
    map.Set(1, "written");
    std::string value;
    ASSERT_TRUE(map.TryGetValue(1, &value));
    EXPECT_EQ(value, "written");
    EXPECT_EQ(map.Data().front().Value, "a");
    map.OnAfterDeserialize();
    EXPECT_EQ(map[1], "a");
}

TEST(SerializedDictionaries, SaveAndLoadEveryPairAndIgnoreUnmatchedKeys)
{
    SerializedDictionary<std::string, int> saved;
    saved["x"] = 1;
    saved["y"] = 2;
    saved.OnBeforeSerialize();
    SerializedDictionary<std::string, int> loaded;
    loaded.keyData = saved.keyData;
    loaded.valueData = saved.valueData;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded, saved);

    // The third key has no value and is dropped. A size of 2 also shows that loading replaces the
    // earlier "x" and "y" instead of adding to them.
    loaded.keyData = {"a", "b", "c"};
    loaded.valueData = {1, 2};
    loaded.OnAfterDeserialize();
    EXPECT_EQ(loaded.size(), 2u);
}

TEST(Counts, AddReduceAndRemove)
{
    std::map<std::string, int> counts{{"k", 3}};
    // 3 - 2 leaves 1, so the key stays; further down 3 - 3 leaves nothing and the key itself goes.
    // A missing key returns false and is not created by the call.
    EXPECT_TRUE(CommonCollection::ReduceOrRemove(counts, std::string("k"), 2));
    EXPECT_EQ(counts["k"], 1);
    counts["k"] = 3;
    EXPECT_TRUE(CommonCollection::ReduceOrRemove(counts, std::string("k"), 3));
    EXPECT_FALSE(counts.contains("k"));
    EXPECT_FALSE(CommonCollection::ReduceOrRemove(counts, std::string("gone"), 1));
    EXPECT_TRUE(counts.empty());
    // The first call finds no key and stores -2 as it is, the second adds to it: -2 + 5 = 3.
    CommonCollection::AddOrInit(counts, std::string("n"), -2);
    CommonCollection::AddOrInit(counts, std::string("n"), 5);
    EXPECT_EQ(counts["n"], 3);
    EXPECT_EQ(CommonCollection::GetOrDefault(counts, std::string("none"), 9), 9);
    const std::map<std::string, int> other{{"n", 1}, {"m", 1}};
    // The shared "n" counts once beside "m". The result would be 3 if the lookup of "none" above
    // had inserted that key.
    EXPECT_EQ(CommonCollection::CountAllUniqueKeys(counts, other), 2);
}

TEST(OrderedInsert, KeepsTheListSortedAndReplacesEquals)
{
    const auto compare = [](const IndexedTuple<char>& a, const IndexedTuple<char>& b) {
        return IndexedTupleComparer<char>().Compare(a, b);
    };
    std::vector<IndexedTuple<char>> list{{1, 'a'}, {3, 'b'}, {7, 'c'}};
    CommonCollection::OrderedInsert(list, IndexedTuple<char>(5, 'd'), compare);
    // Index 3 is already taken, so 'e' replaces 'b' and four inserts into three entries give six,
    // not seven. Indexes 0 and 9 cover the front and the back.
    CommonCollection::OrderedInsert(list, IndexedTuple<char>(3, 'e'), compare);
    CommonCollection::OrderedInsert(list, IndexedTuple<char>(0, 'f'), compare);
    CommonCollection::OrderedInsert(list, IndexedTuple<char>(9, 'g'), compare);
    std::string values;
    std::vector<int> indexes;
    for (const auto& t : list) {
        values += t.Value;
        indexes.push_back(t.Index());
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 3, 5, 7, 9}));
    EXPECT_EQ(values, "faedcg");
}

TEST(IndexedTuples, AreEqualByIndexAlone)
{
    const IndexedTuple<char> a(2, 'a');
    const IndexedTuple<char> b(2, 'b');
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.CompareTo(b), 0);
    // 'z' sorts before 'a' here because index 1 is below 2; the value plays no part in the order.
    EXPECT_LT(IndexedTuple<char>(1, 'z'), a);
}

TEST(Shuffles, DrawOnceForEachElementButTheFirst)
{
    // With fewer than two elements there is nothing to swap. Two generators with equal seeds stay
    // in step only if the shuffle took no number.
    for (size_t n : {0u, 1u}) {
        std::vector<int> list(n, 7);
        Random::Global().Seed(3);
        Random reference(3);
        CommonCollection::Shuffle(list);
        EXPECT_EQ(Random::Global().NextUInt(), reference.NextUInt()) << "no draw for " << n;
    }
    Random::Global().Seed(11);
    Random reference(11);
    std::vector<int> list{1, 2, 3, 4, 5};
    std::vector<int> expected = list;
    // Replays the expected draws from the back: five elements take Range(0, 5) down to Range(0,
    // 2), four draws in all. The upper bound has to be exclusive, since index a lies past the end
    // on the first pass.
    for (size_t a = expected.size(); a >= 2; --a) {
        std::swap(expected[static_cast<size_t>(reference.Range(0, static_cast<int>(a)))],
                  expected[a - 1]);
    }
    CommonCollection::Shuffle(list);
    EXPECT_EQ(list, expected);
    // Catches a surplus draw that would leave the list right but shift later random results.
    EXPECT_EQ(Random::Global().NextUInt(), reference.NextUInt());
}

TEST(Lists, InsertAndFind)
{
    std::vector<int> list{1, 2};
    // An index equal to the size appends. Index 9 is past that, so the call below throws and the
    // list keeps its four elements.
    CommonCollection::Insert(list, 2, 3);
    CommonCollection::Insert(list, 0, 0);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_THROW(CommonCollection::Insert(list, 9, 4), std::out_of_range);
    EXPECT_EQ(list.size(), 4u);

    int calls = 0;
    const auto getter = [&](int v) {
        ++calls;
        return v * 10;
    };
    EXPECT_EQ(CommonCollection::FindWithDefaultValue(
                  std::vector<int>{}, [](int) { return true; }, getter, -1),
              -1);
    EXPECT_EQ(calls, 0);
    // 2 is the first element above 1, so the getter turns it into 20; without a match, as above,
    // the getter is not run at all.
    EXPECT_EQ(
        CommonCollection::FindWithDefaultValue(list, [](int v) { return v > 1; }, getter, -1), 20);
    const NonNullTuple<std::string, int> reward("coin", 5);
    EXPECT_EQ(reward.Key(), "coin");
    EXPECT_EQ(reward.Value(), 5);
}

} // namespace
} // namespace palomir
