/*
 * Exercises the promo code search button against a pinned clock, the preferences and the nodes of
 * a test server. The fixture builds the button with its texts and input field, then each test
 * clicks it or calls it directly, lets frames run, and reads back labels, stored values and nodes.
 * The lock is kept in the preference LastButtonClickTime, so a test can plant a tap before the
 * button exists and see how a newly opened screen treats it. Wall time stands still unless wait()
 * moves it, which is why exact countdown texts can be expected.
 */
#include "OnlineScreensTest.h"

#include "progression/screens/PublicPromocodeSearcher.h"

#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using online::Json;

namespace {

constexpr int64_t kStart = 1'767'225'600'000; // 2026-01-01 00:00 UTC, in ms

class PromocodeSearchTest : public OnlineScreensTest {
protected:
    void SetUp() override
    {
        OnlineScreensTest::SetUp();
        engine::Clock::pinUnixMillis(kStart);
    }
    void TearDown() override
    {
        // Passing nullopt releases the pin. The clock is process-wide, so a pin left behind would
        // freeze time for the tests that run later.
        engine::Clock::pinUnixMillis(std::nullopt);
        OnlineScreensTest::TearDown();
    }

    PublicPromocodeSearcher* makeSearcher()
    {
        engine::GameObject* button = element("search");
        // The object stays inactive until its texts and input field are assigned, so the component
        // does not come alive with empty handles. Activation and one step then let it start up
        // before a test looks at it.
        button->setActive(false);
        button->addComponent<engine::Image>();
        button->addComponent<engine::Button>();
        element("label", button)->addComponent<engine::Text>();
        auto* searcher = button->addComponent<PublicPromocodeSearcher>();
        searcher->countDownText = engine::Handle<engine::Text>(element("countDown")->addComponent<engine::Text>());
        searcher->error = engine::Handle<engine::Text>(element("error")->addComponent<engine::Text>());
        searcher->promocodeInputField =
            engine::Handle<engine::InputField>(element("input")->addComponent<engine::InputField>());
        button->setActive(true);
        step();
        return searcher;
    }
    // Moves the clock and the game time on together.
    void wait(double seconds)
    {
        engine::Clock::advanceMillis(static_cast<int64_t>(seconds * 1000));
        // A frame counts for a tenth of a second, so 59 s gives 591 steps. The extra one leaves a
        // frame in which the countdown can react to the clock already moved above.
        step(static_cast<int>(seconds * 10) + 1);
    }
    static std::string storedTap(double secondsAgo)
    {
        // The tap is stored as a decimal count of UTC ticks. A negative age lands in the future:
        // -60 stores a tap one minute ahead.
        return std::to_string(engine::Clock::utcTicks() -
                              static_cast<int64_t>(secondsAgo * engine::Clock::kTicksPerSecond));
    }
    static bool interactable(PublicPromocodeSearcher* searcher)
    {
        return searcher->gameObject().getComponent<engine::Button>()->interactable;
    }
};

TEST_F(PromocodeSearchTest, ATapLocksTheButtonFor120Seconds)
{
    PublicPromocodeSearcher* searcher = makeSearcher();
    ASSERT_TRUE(interactable(searcher));
    searcher->gameObject().getComponent<engine::Button>()->click();
    EXPECT_FALSE(interactable(searcher));
    EXPECT_EQ(engine::Preferences::instance().getString("LastButtonClickTime"), std::to_string(engine::Clock::utcTicks()));
    wait(59);
    // 120 s of lock less the 59 s gone leaves 61 s, written as 1m 1s. The next wait of 61 s
    // reaches exactly 120 s, where the lock has to be over and its stored key gone.
    EXPECT_EQ(searcher->countDownText.get()->text, "Available in: 1m 1s");
    EXPECT_FALSE(interactable(searcher));
    wait(61);
    EXPECT_TRUE(interactable(searcher));
    EXPECT_EQ(searcher->countDownText.get()->text, "");
    EXPECT_FALSE(engine::Preferences::instance().hasKey("LastButtonClickTime"));
}

TEST_F(PromocodeSearchTest, TheStoredTapDecidesTheLockAtEveryOpening)
{
    struct Case {
        const char* name;
        std::string stored;
        bool locked;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"restart 30 s after a tap", storedTap(30), true, "Available in: 1m 30s"},
        {"a tap in the future", storedTap(-60), true, "Available in: 3m 0s"},
        {"long ago", storedTap(500), false, ""},
        {"not a number", "1/1/2026 10:00:00 AM", false, ""},
    };
    for (const Case& c : cases) {
        engine::Preferences::instance().setString("LastButtonClickTime", c.stored);
        PublicPromocodeSearcher* searcher = makeSearcher();
        step(2);
        EXPECT_EQ(!interactable(searcher), c.locked) << c.name;
        EXPECT_EQ(searcher->countDownText.get()->text, c.text) << c.name;
        if (c.name == std::string("not a number")) {
            EXPECT_FALSE(engine::Preferences::instance().hasKey("LastButtonClickTime")) << c.name;
        }
        // The old button goes before its key is deleted and before the next case builds another
        // set of elements, so no case sees a leftover of the one before.
        engine::Object::destroy(&searcher->gameObject());
        engine::Preferences::instance().deleteKey("LastButtonClickTime");
        step();
    }
}

TEST_F(PromocodeSearchTest, NamesComeFromThePublicPoolThenTheMakersPool)
{
    putNode("PromoCodes/PublicPromoNames", Json::parse(R"({"SHARED":1})"));
    putNode("PromoCodes/DeveloperPromocodes", Json::parse(R"({"MAKERS":1})"));
    PublicPromocodeSearcher* searcher = makeSearcher();
    searcher->loadRandomPublicPromoName();
    ASSERT_TRUE(stepUntil([&] { return !searcher->loadedPromocodeName.empty(); }));
    EXPECT_EQ(searcher->promocodeInputField.get()->text(), "SHARED");
    step(2);
    EXPECT_TRUE(node("PromoCodes/PublicPromoNames").is_null()) << "a public name is taken out of the pool";

    searcher->loadRandomPublicPromoName();
    // The name field still holds SHARED from the first load, so waiting for any non-empty name
    // would end at once; the wait has to be for the new name itself.
    ASSERT_TRUE(stepUntil([&] { return searcher->loadedPromocodeName == "MAKERS"; }));
    step(2);
    EXPECT_EQ(node("PromoCodes/DeveloperPromocodes"), Json::parse(R"({"MAKERS":1})")) << "the makers' pool stays";

    // A null value empties the makers' pool. The public pool was used up by the first load, so now
    // neither has a name and the search must end in the error text.
    putNode("PromoCodes/DeveloperPromocodes", Json());
    searcher->loadRandomPublicPromoName();
    ASSERT_TRUE(stepUntil([&] { return !searcher->error.get()->text.empty(); }));
    EXPECT_EQ(searcher->error.get()->text, "Sorry, there are no public promo codes available at the moment");
}

} // namespace
