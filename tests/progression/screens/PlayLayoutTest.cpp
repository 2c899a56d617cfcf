/*
 * Drives two pickers of the play screen and checks them against the preferences they share with
 * the rest of the game. The side picker stores "side" on a tap and otherwise redraws from it when
 * a static flag asks for it. The map cards store "selectedMap" and dim the cards not chosen. The
 * tests wire the component handles by hand, step frames so the components come up, and then invoke
 * the click events directly.
 */
#include "support/ScreensTest.h"

#include "handover/SideSelector.h"
#include "progression/screens/MapsSelector.h"
#include "progression/screens/ProgressionScreens.h"
#include "progression/screens/SideSelector.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/services/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Preferences;

namespace {

class PlayLayoutTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        ProgressionScreens::registerComponents(engine::ComponentRegistry::instance());
    }
};

} // namespace

TEST_F(PlayLayoutTest, TheSidePickerSwitchesSidesAndRedrawsOnRefresh)
{
    engine::GameObject* root = element("sides");
    auto* picker = root->addComponent<SideSelector>();
    engine::GameObject* buttonObject = element("button", root);
    buttonObject->addComponent<engine::Image>();
    auto* button = buttonObject->addComponent<engine::Button>();
    auto* text = element("text", root)->addComponent<engine::Text>();
    auto* s = element("s", root)->addComponent<engine::Text>();
    auto* t = element("t", root)->addComponent<engine::Text>();
    s->text = "Defenders";
    t->text = "Attackers";
    picker->mainButton = engine::Handle<engine::Button>(button);
    picker->sideText = engine::Handle<engine::Text>(text);
    picker->s = engine::Handle<engine::Text>(s);
    picker->t = engine::Handle<engine::Text>(t);
    // Two classes share this name: the unqualified one is the component under test, while the
    // handover one holds the static flag that requests a redraw. The picker lowers the flag once
    // it has redrawn.
    handover::SideSelector::refresh = true;
    step(2);
    EXPECT_FALSE(handover::SideSelector::refresh);
    EXPECT_EQ(text->text, "Defenders") << "side s when none was picked";
    EXPECT_FLOAT_EQ(text->color.r, 105 / 255.0f);

    button->onClick.invoke("tap");
    EXPECT_EQ(Preferences::instance().getString("side"), "t");
    EXPECT_EQ(text->text, "Attackers");
    EXPECT_FLOAT_EQ(text->color.r, 219 / 255.0f);
    button->onClick.invoke("tap");
    EXPECT_EQ(Preferences::instance().getString("side"), "s");

    // Written behind the picker's back: the label still reads "Defenders" from the last tap, so a
    // redraw on an ordinary frame would show at once.
    Preferences::instance().setString("side", "t");
    step();
    EXPECT_EQ(text->text, "Defenders") << "no redraw without the flag";
    handover::SideSelector::refresh = true;
    step();
    EXPECT_EQ(text->text, "Attackers");
}

TEST_F(PlayLayoutTest, MapCardsDimAllButTheSelectedOne)
{
    std::vector<engine::GameObject*> cards;
    std::vector<engine::ObjectHandle> handles;
    engine::GameObject* root = element("maps");
    // The cards come first and the selectors in a second loop, because each selector is given the
    // handles of all three cards, its own included.
    for (int i = 0; i < 3; ++i) {
        cards.push_back(element("map" + std::to_string(i), root));
        element("Blacker", cards.back());
        handles.push_back(cards.back()->handle());
    }
    for (int i = 0; i < 3; ++i) {
        auto* selector = cards[size_t(i)]->addComponent<MapsSelector>();
        cards[size_t(i)]->addComponent<engine::Button>();
        selector->maps = handles;
        selector->position = i;
    }
    step(2);
    // No map has been tapped yet, so position 0 counts as the selected one.
    EXPECT_FALSE(cards[0]->find("Blacker")->activeSelf());
    EXPECT_TRUE(cards[1]->find("Blacker")->activeSelf());

    cards[2]->getComponent<engine::Button>()->onClick.invoke("tap");
    EXPECT_EQ(Preferences::instance().getInt("selectedMap"), 2);
    EXPECT_EQ(Preferences::instance().getInt("NormalActions"), 1);
    // No frame is stepped after the tap: the click itself must redraw the other cards as well as
    // its own.
    EXPECT_TRUE(cards[0]->find("Blacker")->activeSelf());
    EXPECT_FALSE(cards[2]->find("Blacker")->activeSelf());
}
