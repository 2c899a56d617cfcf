/*
 * Feeds stored JSON text to SaveJson::decode and compares the compact dump of the result, covering
 * the removal of $id members and $values wrappers, a round trip through SaveJson::encode, and the
 * exception for malformed text.
 */
#include "store/SaveJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orlindel::Tallybook::SaveJson;

namespace {

struct StoredCase {
    std::string stored;
    std::string decoded; // compact JSON; member order matters
};

} // namespace

TEST(SaveJsonDecode, DropsIdsAndUnwrapsArraysAtEveryDepthKeepingMemberOrder)
{
    // A $values member replaces its object when nothing but $id stands beside it; one more member,
    // such as "n":3, keeps $values as a plain member. Each byte of a non-ASCII character is
    // expected as one question mark, in names as in strings, so the two bytes C3 A9 give two.
    const std::vector<StoredCase> cases = {
        {R"({"$id":"1","a":1,"b":"x"})", R"({"a":1,"b":"x"})"},
        {R"({"$id":"1","inner":{"$id":"2","k":true,"deeper":{"$id":"3","z":null}}})",
         R"({"inner":{"k":true,"deeper":{"z":null}}})"},
        {R"({"$id":"1","list":{"$id":"2","$values":[1,{"$id":"3","x":null},{"$id":"4","$values":[]}]}})",
         R"({"list":[1,{"x":null},[]]})"},
        {R"({"$id":"1","$values":[{"$id":"2","$values":["a"]}]})", R"([["a"]])"},
        {R"({"$values":[1]})", R"([1])"},
        {R"({"$id":"1","$values":{"$id":"2","$values":[5]}})", R"([5])"},
        {R"({"$values":[1],"other":{"$id":"2","q":2}})", R"({"$values":[1],"other":{"q":2}})"},
        {R"({"$id":"1","$values":[1],"n":3})", R"({"$values":[1],"n":3})"},
        {R"({"b":1,"$id":"7","a":2,"c":{"y":1,"$id":"8","x":2}})", R"({"b":1,"a":2,"c":{"y":1,"x":2}})"},
        {R"([{"$id":"1","a":1},[{"$id":"2"}]])", R"([{"a":1},[{}]])"},
        {R"({"$id":"1"})", R"({})"},
        {"42", "42"},
        {"null", "null"},
        {"\"t\xC3\xA9\"", R"("t??")"},
        {"{\"$id\":\"1\",\"n\xC3\xA4me\":\"\xF0\x9F\x98\x80\"}", R"({"n??me":"????"})"},
    };
    for (const StoredCase& c : cases)
        EXPECT_EQ(SaveJson::decode(c.stored).dump(), c.decoded) << c.stored;
}

TEST(SaveJsonDecode, ReadsBackWhatItStores)
{
    // Nested arrays, an empty array, null and a negative fraction must survive both directions;
    // comparing dumps also catches reordered members.
    const nlohmann::ordered_json value = nlohmann::ordered_json::parse(
        R"({"name":"a","items":[{"k":1},[2,3],{"deep":[{"e":[]}]}],"none":null,"n":-1.5})");
    EXPECT_EQ(SaveJson::decode(SaveJson::encode(value)).dump(), value.dump());
}

TEST(SaveJsonDecode, ThrowsForTextThatIsNotJson)
{
    for (const std::string& bad : {std::string(""), std::string("{"), std::string("\xFF"),
                                   std::string("{\"a\":\xC3\xA9}"), std::string("[1,]")})
        EXPECT_THROW(SaveJson::decode(bad), nlohmann::json::exception) << bad;
}
