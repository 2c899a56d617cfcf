/*
 * Runs one set of database tests against two backings, local and REST, so that both must give the
 * same results. Each test gets a new fixture, builds references from the root and waits for the
 * futures they return. Covered are the rules for path segments, the ordering of children, the
 * types of stored values, transactions and the threads on which continuations run. Where a call
 * must be refused before it leaves the client, the server's request count is compared before and
 * after.
 */
#include "OnlineFixture.h"

#include "online/Path.h"

#include "engine/core/GameObject.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace online;
using online::test::Backing;
using online::test::OnlineFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class DatabaseTest : public ::testing::TestWithParam<Backing> {
protected:
    void SetUp() override { fixture_ = std::make_unique<OnlineFixture>(GetParam()); }
    void TearDown() override { fixture_.reset(); }

    Reference root() { return fixture_->database()->root(); }
    static Result await(const Future& future) { return OnlineFixture::await(future); }
    // Without a server in the fixture this is always 0, so the comparisons around refused calls
    // then hold by themselves and only the REST runs give them weight.
    size_t requestsSent() const { return fixture_->server ? fixture_->server->requests().size() : 0; }

    // Keeps the order in which the snapshot lists its children, which is what the ordering tests
    // compare.
    static std::vector<std::string> keys(const Snapshot& snapshot)
    {
        std::vector<std::string> list;
        for (const Snapshot& child : snapshot.children())
            list.push_back(child.key());
        return list;
    }

    std::unique_ptr<OnlineFixture> fixture_;
};

TEST_P(DatabaseTest, RefusedSegmentsFailTheCallAndSendNothing)
{
    struct Case {
        std::string segment;
        bool allowed;
    };
    // 768 characters are the longest segment accepted and 769 are refused. Non-ASCII text is fine
    // as long as it is valid UTF-8. Strings with control bytes are built with an explicit length,
    // because "a\0b" would otherwise end at the zero byte and turn into the allowed "a".
    const std::vector<Case> cases = {
        {"GIFT_2025", true},
        {"Україна", true},
        {std::string(768, 'a'), true},
        {"", false},
        {"a.b", false},
        {"a$", false},
        {"a#b", false},
        {"a[0]", false},
        {"A/B", false},
        {"..", false},
        {std::string("a\x01", 2), false},
        {"a\x7f", false},
        {std::string("a\0b", 3), false},
        {"\xC3", false},             // cut UTF-8 sequence
        {"\xC0\xAF", false},         // overlong "/"
        {"\xED\xA0\x80", false},     // surrogate
        {std::string(769, 'a'), false},
    };
    for (const Case& c : cases) {
        // Building a bad reference does not throw. It yields an invalid reference, and the later
        // write reports the failure in its result.
        Reference ref = root().child("PromoCodes").child(c.segment);
        EXPECT_EQ(ref.valid(), c.allowed) << Path::quoted(c.segment);
        // Counted for every case anew, since the accepted writes before it have sent requests of
        // their own.
        size_t before = requestsSent();
        Result written = await(ref.set(Json(1)));
        EXPECT_EQ(written.ok, c.allowed) << Path::quoted(c.segment) << " " << written.error;
        if (!c.allowed) {
            EXPECT_EQ(requestsSent(), before) << "nothing sent for " << Path::quoted(c.segment);
            EXPECT_TRUE(fixture_->log->hasFragment(engine::LogLevel::Warning, "refused path segment"));
            // A refused reference stays refused further down.
            EXPECT_FALSE(ref.child("x").valid());
        }
    }
    // The root has depth 0, so after kMaxDepth children the path is exactly at the limit and one
    // more must be refused.
    Reference deep = root();
    for (size_t i = 0; i < Path::kMaxDepth; ++i)
        deep = deep.child("d");
    EXPECT_TRUE(deep.valid());
    EXPECT_FALSE(deep.child("d").valid()) << "depth beyond 32";
    // childPath() splits its text at slashes, whereas child() takes a single segment and refused
    // "A/B" above. An empty text stays at the starting node, but an empty piece between two
    // slashes is an error.
    EXPECT_EQ(root().childPath("Leaders/2026/1/5").path(), "Leaders/2026/1/5");
    EXPECT_EQ(root().childPath("").path(), "");
    EXPECT_FALSE(root().childPath("Leaders//Gold").valid()) << "an empty segment";
    EXPECT_FALSE(root().childPath("Leaders/../Gold").valid());
    // Only the three accepted segments may be stored. They come back in byte order: "G" is 0x47,
    // "a" is 0x61, and the Cyrillic name starts with 0xD0.
    Result all = await(root().child("PromoCodes").get());
    EXPECT_THAT(keys(all.snapshot), ElementsAre("GIFT_2025", std::string(768, 'a'), "Україна"));
}

TEST_P(DatabaseTest, OneOrderForMixedValuesAndKeys)
{
    // The keys mix integers, a number with leading zeros and letters of both cases. The value 2
    // occurs twice to force a tie, and "007" has no "v" at all.
    Json node = Json::parse(R"({
        "b": {"v": "abc"}, "10": {"v": 2}, "9": {"v": 2}, "a": {"v": true},
        "-3": {"v": false}, "007": {"w": 1}, "Z": {"v": {"x": 1}}, "c": {"v": 2.5},
        "2": {"v": -7}, "B": {"v": "Abc"}, "11": {"v": 10}
    })");
    ASSERT_TRUE(await(root().child("board").set(node)).ok);
    struct Case {
        const char* name;
        Reference ref;
        std::vector<std::string> expected;
    };
    Reference board = root().child("board");
    // "007" is not treated as an integer because of its zeros, so it follows 11 and sorts as text.
    // By child, -7 puts "2" first among the numbers, and "9" and "10" tie at 2 and fall back to
    // numeric key order. Then come 2.5 and 10, and "Abc" precedes "abc" by bytes. A limit cuts the
    // sorted list from one end but keeps it ascending, so the last three read B, b, Z.
    const std::vector<Case> cases = {
        {"plain read: integer keys numerically, then bytes", board,
         {"-3", "2", "9", "10", "11", "007", "B", "Z", "a", "b", "c"}},
        {"by key", board.orderByKey(), {"-3", "2", "9", "10", "11", "007", "B", "Z", "a", "b", "c"}},
        {"by child: missing, false, true, numbers, strings, objects; ties by key", board.orderByChild("v"),
         {"007", "-3", "a", "2", "9", "10", "c", "11", "B", "b", "Z"}},
        {"last 3 by child", board.orderByChild("v").limitToLast(3), {"B", "b", "Z"}},
        {"first 2 by child", board.orderByChild("v").limitToFirst(2), {"007", "-3"}},
        {"first 3 by key", board.orderByKey().limitToFirst(3), {"-3", "2", "9"}},
        {"limit larger than the node", board.orderByKey().limitToLast(50),
         {"-3", "2", "9", "10", "11", "007", "B", "Z", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        Result read = await(c.ref.get());
        ASSERT_TRUE(read.ok) << c.name << ": " << read.error;
        EXPECT_EQ(keys(read.snapshot), c.expected) << c.name;
    }
    // Reading a node that is not there succeeds with an empty snapshot, so callers must check
    // exists() and not rely on ok alone.
    Result missing = await(root().child("nothing").orderByChild("v").limitToLast(100).get());
    ASSERT_TRUE(missing.ok);
    EXPECT_FALSE(missing.snapshot.exists());
    EXPECT_TRUE(missing.snapshot.children().empty());
}

TEST_P(DatabaseTest, ValuesKeepTheirTypesAndEmptyNodesDisappear)
{
    Reference record = root().child("PromoCodes").child("Promocodes").child("GIFT");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold. It would come back ending in 2 if
    // the number passed through floating point anywhere on the way.
    Json value = Json::parse(R"({"countOfActivations": 9007199254740993, "promocodename": "GIFT \"q\" \\ é",
                                 "ratio": 0.1, "items": [{"gun_name": "AK"}, {"isitbox": true, "collection": "x"}],
                                 "gone": null, "empty": {}})");
    ASSERT_TRUE(await(record.set(value)).ok);
    Result read = await(record.get());
    ASSERT_TRUE(read.ok) << read.error;
    const Json& back = read.snapshot.value();
    EXPECT_EQ(back["countOfActivations"].get<int64_t>(), 9007199254740993) << "integers exact";
    EXPECT_EQ(back["promocodename"], "GIFT \"q\" \\ é");
    ASSERT_TRUE(back["items"].is_array()) << read.snapshot.rawJson();
    EXPECT_EQ(back["items"][1]["collection"], "x");
    EXPECT_FALSE(back.contains("gone"));
    EXPECT_FALSE(back.contains("empty"));
    // Array elements are reached by their index as a path segment.
    EXPECT_EQ(read.snapshot.child("items/0/gun_name").valueText(), "AK");

    struct TextCase {
        Json value;
        std::string text;
    };
    // The text form writes booleans with a capital letter, and decimals come out short, so 0.1
    // does not turn into a long row of digits.
    for (const TextCase& c : std::vector<TextCase>{{Json(12), "12"},
                                                    {Json(-5), "-5"},
                                                    {Json(12.5), "12.5"},
                                                    {Json(0.1), "0.1"},
                                                    {Json(true), "True"},
                                                    {Json(false), "False"},
                                                    {Json("x y"), "x y"}}) {
        ASSERT_TRUE(await(root().child("t").set(c.value)).ok);
        EXPECT_EQ(await(root().child("t").get()).snapshot.valueText(), c.text) << c.value.dump();
    }

    // Null and an empty object remove the node and the parents left empty.
    ASSERT_TRUE(await(record.set(Json::object())).ok);
    // The record was the only thing below PromoCodes, so clearing it must also remove Promocodes
    // and then PromoCodes itself.
    EXPECT_FALSE(await(root().child("PromoCodes").get()).snapshot.exists());
    // The opposite case: "c" remains next to the removed "b", so the parent has to stay.
    ASSERT_TRUE(await(root().child("a").child("b").set(Json(1))).ok);
    ASSERT_TRUE(await(root().child("a").child("c").set(Json(2))).ok);
    ASSERT_TRUE(await(root().child("a").child("b").remove()).ok);
    EXPECT_EQ(await(root().child("a").get()).snapshot.rawJson(), R"({"c":2})");

    // A member name that is not a segment refuses the whole value.
    size_t before = requestsSent();
    Result refused = await(root().child("x").setRawJson(R"({"a.b": 1})"));
    EXPECT_FALSE(refused.ok);
    // Text that does not parse is refused in the same way, and the count below covers both calls.
    EXPECT_FALSE(await(root().child("x").setRawJson("{not json")).ok);
    EXPECT_EQ(requestsSent(), before);
}

TEST_P(DatabaseTest, TransactionsCommitAbortAndFail)
{
    Reference counter = root().child("NewStats").child("OddsIncreased");
    // Returns the new value, or nullopt to give up. A missing node arrives as null and starts at
    // 1. The function depends on nothing but its argument, so it stays correct if it is run again
    // on a newer value.
    auto increment = [](const Json& current) -> std::optional<Json> {
        if (current.is_null())
            return Json(1);
        if (!current.is_number_integer())
            return std::nullopt;
        return Json(current.get<int64_t>() + 1);
    };
    std::vector<Future> calls;
    // All twenty are started before the first is awaited, so they can compete for the same node. A
    // total of 20 shows that no increment was lost.
    for (int i = 0; i < 20; ++i)
        calls.push_back(counter.runTransaction(increment));
    for (const Future& call : calls)
        EXPECT_TRUE(await(call).committed);
    EXPECT_EQ(await(counter.get()).snapshot.value(), Json(20));

    ASSERT_TRUE(await(counter.set(Json("many"))).ok);
    // The text is not an integer, so the function gives up. That is no failure: ok stays true,
    // committed is false, and the snapshot carries the value that was left in place.
    Result aborted = await(counter.runTransaction(increment));
    EXPECT_TRUE(aborted.ok);
    EXPECT_FALSE(aborted.committed);
    EXPECT_EQ(aborted.snapshot.valueText(), "many");

    // An exception in the function must not escape to the caller. It becomes a failed result with
    // the exception's message, and the stored value stays as it was.
    Result thrown = await(counter.runTransaction([](const Json&) -> std::optional<Json> {
        throw std::runtime_error("catalog missing");
    }));
    EXPECT_FALSE(thrown.ok);
    EXPECT_THAT(thrown.error, HasSubstr("catalog missing"));
    EXPECT_EQ(await(counter.get()).snapshot.valueText(), "many");

    // Returning a null value differs from returning nullopt: it commits, and it removes the node
    // together with the parent left empty.
    Result removed = await(counter.runTransaction([](const Json&) -> std::optional<Json> { return Json(); }));
    EXPECT_TRUE(removed.committed);
    EXPECT_FALSE(await(root().child("NewStats").get()).snapshot.exists());
}

TEST_P(DatabaseTest, ContinuationsRunOnTheMainThreadOnlyForLiveOwners)
{
    engine::GameObject* alive = engine::GameObject::create("alive");
    engine::GameObject* doomed = engine::GameObject::create("doomed");
    // This list is a plain vector because only continuations on the main thread append to it. What
    // the worker writes is atomic.
    std::vector<std::string> seen;
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> workerOffMain{false};
    std::atomic<int> workerCalls{0};

    Future write = root().child("n").set(Json(5));
    // Issued without waiting for the write, yet it must see 5, so calls from one client take
    // effect in the order they were made.
    Future read = root().child("n").get();
    read.then(*alive, [&](const Result& result) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        seen.push_back("alive " + result.snapshot.valueText());
    });
    read.then(*doomed, [&](const Result&) { seen.push_back("doomed"); });
    read.thenOnWorker([&](const Result&) {
        // The thread is recorded before the counter goes up, so a counter of 1 seen from the main
        // thread means that the flag is already set.
        workerOffMain = std::this_thread::get_id() != mainThread;
        ++workerCalls;
    });
    // Destroyed after its continuation was attached but before a frame could deliver it, so
    // "doomed" must never show up in the list.
    engine::Object::destroy(doomed);
    OnlineFixture::await(read);
    fixture_->step(2);
    EXPECT_THAT(seen, ElementsAre("alive 5"));
    // The worker continuation runs on the client's thread just after the
    // outcome is published, so it may still be on its way here.
    for (int i = 0; i < 500 && workerCalls.load() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above ends after 500 times 10 ms, about 5 s, so a lost continuation fails here
    // instead of hanging the run. It also keeps the captured locals alive until the worker has
    // used them.
    EXPECT_EQ(workerCalls.load(), 1);
    EXPECT_TRUE(workerOffMain.load());

    // Attached after the outcome: still delivered in a later frame.
    read.then(*alive, [&](const Result&) { seen.push_back("late"); });
    // Nothing is added yet, although the result is already known: then() does not call back from
    // inside itself but leaves it to the next frame.
    EXPECT_THAT(seen, ElementsAre("alive 5"));
    fixture_->step();
    EXPECT_THAT(seen, ElementsAre("alive 5", "late"));
    EXPECT_TRUE(OnlineFixture::await(write).ok);
}

// The name function ends each test's name in Local or Rest instead of an index, so a failure tells
// which backing it belongs to.
INSTANTIATE_TEST_SUITE_P(Backings, DatabaseTest, ::testing::Values(Backing::Local, Backing::Rest),
                         [](const auto& info) { return info.param == Backing::Local ? "Local" : "Rest"; });

} // namespace
