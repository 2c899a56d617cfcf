/*
 * Checks the network backend against the loopback server, both by what the caller gets and by what
 * was sent. A test makes calls through References, waits for each Future, and then looks at the
 * Result, the recorded requests or the server's tree. Faults are queued on the server just before
 * the call that should meet them. Several tests also make sure that the access token shows up in
 * neither errors nor the log.
 */
#include "OnlineFixture.h"

#include "online/RestBackend.h"

#include <gmock/gmock.h>

using namespace online;
using online::test::Backing;
using online::test::LoopbackServer;
using online::test::OnlineFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The test framework builds a new object for each test, so every test has its own engine, server,
// empty tree and request record.
class RestBackendTest : public ::testing::Test {
protected:
    OnlineFixture fixture_{Backing::Rest};
    LoopbackServer& server() { return *fixture_.server; }
    Reference root() { return fixture_.database()->root(); }
    static Result await(const Future& future) { return OnlineFixture::await(future); }

    // Keys are listed in the order in which children() gives them, which is what the ordering
    // tests compare.
    static std::vector<std::string> keys(const Snapshot& snapshot)
    {
        std::vector<std::string> list;
        for (const Snapshot& child : snapshot.children())
            list.push_back(child.key());
        return list;
    }

    void expectNoTokenInLog()
    {
        for (const auto& entry : fixture_.log->entries()) {
            // The token contains "+" and "/", which are percent-encoded in a URL. The first check
            // matches the start of either form, the second the encoded end if only that part was
            // logged.
            EXPECT_THAT(entry.text, Not(HasSubstr("secret")));
            EXPECT_THAT(entry.text, Not(HasSubstr("token%2F1")));
        }
    }
};

TEST_F(RestBackendTest, RequestsOnTheWire)
{
    Reference board = root().child("Leaders").child("2026").child("1").child("5").child("Gold");
    ASSERT_TRUE(await(board.child("000000000042")
                          .setRawJson(R"({"id":"000000000042","nickname":"Ann \"A\"","icon":3,"count_of_need":12})"))
                    .ok);
    ASSERT_TRUE(await(board.orderByChild("count_of_need").limitToLast(100).get()).ok);
    ASSERT_TRUE(await(root().child("PromoCodes").child("PublicPromoNames").orderByKey().limitToFirst(5).get()).ok);
    ASSERT_TRUE(await(root().child("PromoCodes").child("Promocodes").child("Україна 1").remove()).ok);
    ASSERT_TRUE(await(root().get()).ok);

    auto requests = server().requests();
    // Five calls must make exactly five requests, so a hidden retry or an extra read would fail
    // here.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].method, "PUT");
    // In the query "+" becomes %2B and "/" becomes %2F; a bare "+" could be decoded as a space and
    // change the token.
    EXPECT_EQ(requests[0].target, "/Leaders/2026/1/5/Gold/000000000042.json?auth=secret%2Btoken%2F1");
    EXPECT_EQ(requests[0].body, R"({"id":"000000000042","nickname":"Ann \"A\"","icon":3,"count_of_need":12})")
        << "members in written order, strings escaped";
    EXPECT_EQ(requests[1].method, "GET");
    // The child name is sent as a JSON string, so its quotes appear as %22.
    EXPECT_EQ(requests[1].target,
              "/Leaders/2026/1/5/Gold.json?orderBy=%22count_of_need%22&limitToLast=100&auth=secret%2Btoken%2F1");
    EXPECT_EQ(requests[2].target,
              "/PromoCodes/PublicPromoNames.json?orderBy=%22%24key%22&limitToFirst=5&auth=secret%2Btoken%2F1");
    EXPECT_EQ(requests[3].method, "DELETE");
    // Each Cyrillic letter is two bytes in UTF-8 and so two escapes, the first being %D0%A3. The
    // space is written as %20.
    EXPECT_EQ(requests[3].target,
              "/PromoCodes/Promocodes/%D0%A3%D0%BA%D1%80%D0%B0%D1%97%D0%BD%D0%B0%201.json?auth=secret%2Btoken%2F1");
    EXPECT_EQ(requests[4].target, "/.json?auth=secret%2Btoken%2F1");
}

TEST_F(RestBackendTest, AnswersInAnyOrderAreOrderedAndLimitedAgain)
{
    // Keys that are numbers come first and compare as numbers, so "9" precedes "10"; compared as
    // text they would be the other way round.
    server().answerNext({200, R"({"b":{"v":1},"a":{"v":1},"10":{"v":3},"9":{"v":0}})", {}});
    EXPECT_THAT(keys(await(root().child("n").get()).snapshot), ElementsAre("9", "10", "a", "b"));
    // The canned answer ignores the limit and sends all four children. By v the order is 9 (0), a
    // and b (both 1, settled by key), then 10 (3), and the last three leave out 9.
    server().answerNext({200, R"({"b":{"v":1},"a":{"v":1},"10":{"v":3},"9":{"v":0}})", {}});
    EXPECT_THAT(keys(await(root().child("n").orderByChild("v").limitToLast(3).get()).snapshot),
                ElementsAre("a", "b", "10"));
    // A null answer means that nothing is stored there, which is a successful read and not an
    // error.
    server().answerNext({200, "null", {}});
    Result empty = await(root().child("n").get());
    EXPECT_TRUE(empty.ok);
    EXPECT_FALSE(empty.snapshot.exists());
}

TEST_F(RestBackendTest, BadAnswersFailTheCallWithoutTheToken)
{
    // 65 nested arrays go one level past the limit of 64 that the error names.
    std::string deep;
    for (int i = 0; i < 65; ++i)
        deep += "[";
    deep += "1";
    for (int i = 0; i < 65; ++i)
        deep += "]";
    struct Case {
        const char* name;
        LoopbackServer::Canned answer;
        const char* error;
    };
    // The oversized answer is a string of kMaxBody characters plus its two quotes, so it exceeds
    // the limit by two bytes.
    const std::vector<Case> cases = {
        {"server error", {500, R"({"error":"boom"})", {}}, "status 500"},
        {"refused token", {401, R"({"error":"Permission denied"})", {}}, "status 401"},
        {"malformed body", {200, R"({"a": )", {}}, "answer is not JSON"},
        {"too deep", {200, deep, {}}, "nested deeper than 64"},
        {"too large", {200, "\"" + std::string(RestBackend::kMaxBody, 'x') + "\"", {}}, "larger than"},
        {"bad member name", {200, R"({"a.b":1})", {}}, "answer refused"},
    };
    for (const Case& c : cases) {
        // Only one bad answer is queued per read. A silent second try would reach the empty tree,
        // succeed with null, and fail the check below.
        server().answerNext(c.answer);
        Result read = await(root().child("Leaders").get());
        EXPECT_FALSE(read.ok) << c.name;
        EXPECT_THAT(read.error, HasSubstr(c.error)) << c.name;
        EXPECT_THAT(read.error, Not(HasSubstr("secret"))) << c.name;
    }
    // A failed write is logged by the caller with the error: no token there either.
    server().failWrites(1);
    Result write = await(root().child("a").set(Json(1)));
    EXPECT_FALSE(write.ok);
    // The masked parameter must be present, which proves that the error does quote the request and
    // that the token was replaced in it.
    EXPECT_THAT(write.error, HasSubstr("auth=***"));
    engine::Log::error(write.error);
    expectNoTokenInLog();
}

TEST_F(RestBackendTest, UnreachableServerFailsWithoutTheToken)
{
    // The URL is copied first because server() has nothing to refer to once the server is
    // destroyed.
    std::string address = server().url();
    fixture_.server.reset();
    Result read = await(Database::instance(address)->root().child("x").get());
    EXPECT_FALSE(read.ok);
    EXPECT_THAT(read.error, Not(HasSubstr("secret")));
    engine::Log::error(read.error);
    expectNoTokenInLog();
    // Only the value of auth is replaced, up to the next "&", so the parameters after it stay
    // readable.
    EXPECT_EQ(RestBackend::redacted("GET http://h/x.json?orderBy=1&auth=abc&limitToLast=2"),
              "GET http://h/x.json?orderBy=1&auth=***&limitToLast=2");
}

TEST_F(RestBackendTest, TransactionsWriteWithTheTagAndRetryConflicts)
{
    Reference counter = root().child("NewStats").child("OddsDecreased");
    server().put("NewStats/OddsDecreased", StoredJson(4));
    auto increment = [](const Json& current) -> std::optional<Json> {
        // A missing counter counts as zero, so the first increment stores 1.
        return Json(current.is_null() ? 1 : current.get<int64_t>() + 1);
    };
    server().clearRequests();
    // Both refusals return the unchanged value 4, so each try computes 5 again and only the third
    // is stored. The single GET below shows that retries start from the refusal's value instead of
    // reading again.
    server().conflictNext(2);
    Result retried = await(counter.runTransaction(increment));
    ASSERT_TRUE(retried.committed) << retried.error;
    EXPECT_EQ(server().node("NewStats/OddsDecreased"), StoredJson(5));
    auto requests = server().requests();
    ASSERT_EQ(requests.size(), 4u) << "read, two refused writes, one accepted";
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].headers.count(LoopbackServer::kEtagHeader), 1u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(requests[i].method, "PUT");
        EXPECT_EQ(requests[i].headers.count("If-Match"), 1u);
        EXPECT_EQ(requests[i].body, "5");
    }

    // As many conflicts are queued as there are tries, so the transaction uses them all up and
    // none is left for the next one.
    server().conflictNext(RestBackend::kMaxTries);
    Result gaveUp = await(counter.runTransaction(increment));
    EXPECT_FALSE(gaveUp.ok);
    EXPECT_THAT(gaveUp.error, HasSubstr("gave up after 10 conflicts"));
    EXPECT_EQ(server().node("NewStats/OddsDecreased"), StoredJson(5));

    // A lost connection is not treated as a conflict. Only one drop is queued, so another try
    // would have succeeded and left 6 in the tree.
    server().dropBeforeWrite(1);
    EXPECT_FALSE(await(counter.runTransaction(increment)).ok);
    EXPECT_EQ(server().node("NewStats/OddsDecreased"), StoredJson(5));
}

} // namespace
