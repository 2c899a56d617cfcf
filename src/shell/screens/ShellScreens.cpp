/*
 * Connects the shell's screens to the rest of the program in two ways. Registration gives the
 * component registry a type and a name for each screen component, with the settings and decoration
 * group in a second function called from the first. Filling the handover slots lets code that
 * knows only the handover interface switch menus, by forwarding each call to whichever shell menu
 * controller is current at that moment.
 */
#include "shell/screens/ShellScreens.h"

#include "engine/core/ComponentRegistry.h"
#include "handover/MenuController.h"
#include "shell/screens/AdLoadingPanelController.h"
#include "shell/screens/AdvCounterDisabler.h"
#include "shell/screens/AdvertController.h"
#include "shell/screens/ADVshover.h"
#include "shell/screens/AllItemCounter.h"
#include "shell/screens/BGSoundScript.h"
#include "shell/screens/BlurImageMaterial.h"
#include "shell/screens/BlurSprite.h"
#include "shell/screens/ChangeMaterialColor.h"
#include "shell/screens/CheckAnimationStatus.h"
#include "shell/screens/Click.h"
#include "shell/screens/CloseButtonHandler.h"
#include "shell/screens/DotsLoader.h"
#include "shell/screens/FastClickingBlocking.h"
#include "shell/screens/GetSomethingSweet.h"
#include "shell/screens/GoldForJob.h"
#include "shell/screens/IconSelector.h"
#include "shell/screens/ImageMovibgBack.h"
#include "shell/screens/InAppReview.h"
#include "shell/screens/LanguageSelector.h"
#include "shell/screens/LanguageSelector1.h"
#include "shell/screens/LoadAdInfo.h"
#include "shell/screens/LoadScene.h"
#include "shell/screens/LoadSceneWithBannerOff.h"
#include "shell/screens/MainMenuButtonsController.h"
#include "shell/screens/MainMenuIcon.h"
#include "shell/screens/MainMenuOptimizer.h"
#include "shell/screens/Media.h"
#include "shell/screens/MenuController.h"
#include "shell/screens/MorePromocodes.h"
#include "shell/screens/RandomBack.h"
#include "shell/screens/RateApp.h"
#include "shell/screens/Rater.h"
#include "shell/screens/RecyclerView.h"
#include "shell/screens/ResourcesCheck.h"
#include "shell/screens/RewardADV.h"
#include "shell/screens/ReviewRequestManager.h"
#include "shell/screens/SettingsButtonController.h"
#include "shell/screens/ShowAdd.h"
#include "shell/screens/UnloadAdditiveScene.h"
#include "shell/screens/VelmoraAd.h"
#include "shell/screens/VelmoraRewardedTry.h"
#include "shell/screens/VelmoraTry.h"
#include "shell/screens/VeskoAdvert.h"
#include "shell/screens/WidgetActiveListener.h"

void ShellScreens::registerComponents(engine::ComponentRegistry& registry)
{
    // The start-up choice reads the hand-back flags before the inventory tab
    // bar, whose start clears them, even when both start in the same frame.
    registry.add<MainMenuButtonsController>("MainMenuButtonsController", MainMenuButtonsController::kExecutionOrder);
    // This is the shell's own controller, not handover::MenuController, whose header is also
    // included; the namespace is all that tells the two apart.
    registry.add<MenuController>("MenuController");
    registry.add<MainMenuOptimizer>("MainMenuOptimizer");
    registry.add<CloseButtonHandler>("CloseButtonHandler");
    registry.add<LoadScene>("LoadScene");
    registry.add<UnloadAdditiveScene>("UnloadAdditiveScene");
    registry.add<LoadSceneWithBannerOff>("LoadSceneWithBannerOff");
    // A separate type from LanguageSelector, which is registered with the settings group; the
    // names differ by one character and must not be swapped.
    registry.add<LanguageSelector1>("LanguageSelector1");
    registry.add<InAppReview>("InAppReview");
    // One type serves several balances: the preference key comes from the field each instance is
    // given, so a new currency needs no new entry here.
    registry.add<ResourcesCheck>("ResourcesCheck");
    registry.add<AllItemCounter>("AllItemCounter");
    registry.add<AdvertController>("AdvertController");
    // Only the type is registered here. That a single instance stays alive is enforced by the
    // component itself in awake, not by this entry.
    registry.add<ReviewRequestManager>("ReviewRequestManager");
    registry.add<Rater>("Rater");
    registry.add<AdLoadingPanelController>("AdLoadingPanelController");
    // The concrete offer is registered, not its base: RewardedOffer has pure virtual methods and
    // cannot be created. The base's fields and methods reach this type through describeOffer.
    registry.add<RewardADV>("RewardADV");
    registry.add<GetSomethingSweet>("GetSomethingSweet");
    registry.add<Media>("Media");
    registry.add<MorePromocodes>("MorePromocodes");
    registry.add<GoldForJob>("GoldForJob");
    registry.add<RateApp>("RateApp");
    registry.add<AdvCounterDisabler>("AdvCounterDisabler");
    registry.add<FastClickingBlocking>("FastClickingBlocking");
    registry.add<ShowAdd>("ShowAdd");
    registry.add<VelmoraTry>("VelmoraTry");
    registry.add<LoadAdInfo>("LoadAdInfo");
    registry.add<VelmoraRewardedTry>("VelmoraRewardedTry");
    registry.add<VelmoraAd>("VelmoraAd");
    registry.add<ADVshover>("ADVshover");
    registry.add<VeskoAdvert>("VeskoAdvert");
    // Chained here, so a caller of registerComponents gets the settings group as well; calling
    // registerSettingsComponents on the same registry afterwards would add those types a second
    // time.
    registerSettingsComponents(registry);
}

// Holds the components of the settings layout together with visual and list helpers. None of them
// is given an execution order, so nothing here should count on starting before another.
void ShellScreens::registerSettingsComponents(engine::ComponentRegistry& registry)
{
    // Each toggle of the layout is an instance of this one type, told apart by its field key.
    registry.add<SettingsButtonController>("SettingsButtonController");
    registry.add<LanguageSelector>("LanguageSelector");
    registry.add<BGSoundScript>("BGSoundScript");
    registry.add<IconSelector>("IconSelector");
    registry.add<MainMenuIcon>("MainMenuIcon");
    registry.add<ChangeMaterialColor>("ChangeMaterialColor");
    // The spelling is the same in the class and in the string. Correcting only one of them would
    // leave the registered name different from the type's.
    registry.add<ImageMovibgBack>("ImageMovibgBack");
    registry.add<BlurSprite>("BlurSprite");
    registry.add<BlurImageMaterial>("BlurImageMaterial");
    registry.add<CheckAnimationStatus>("CheckAnimationStatus");
    registry.add<Click>("Click");
    registry.add<DotsLoader>("DotsLoader");
    registry.add<WidgetActiveListener>("WidgetActiveListener");
    registry.add<RandomBack>("RandomBack");
    // The last entry, a list component with no tie to the settings themselves; it takes its rows
    // from itemList and its row object from itemPrefab.
    registry.add<RecyclerView>("RecyclerView");
}

void ShellScreens::fillHandoverSlots()
{
    // The slot is filled with a lambda that captures nothing and looks the controller up on every
    // call. It can therefore be filled before a menu controller exists and keeps working when
    // another one becomes current.
    handover::MenuController::SwitchToMenu.fill(
        [](engine::ObjectHandle oldLayout, engine::ObjectHandle newLayout, float duration) {
            // Without a live controller the request is dropped with a warning and not kept for
            // later, so a caller has to switch again once a menu is there.
            if (MenuController* menu = MenuController::current.get())
                menu->SwitchToMenu(oldLayout, newLayout, duration);
            else
                MenuController::warnNoController();
        });
    // The instant variant needs only the new layout: it receives neither the old layout nor a
    // duration, and it handles a missing controller in the same way.
    handover::MenuController::SwitchToMenuInstant.fill([](engine::ObjectHandle newLayout) {
        if (MenuController* menu = MenuController::current.get())
            menu->SwitchToMenuInstant(newLayout);
        else
            MenuController::warnNoController();
    });
}
