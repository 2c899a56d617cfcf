/*
 * Prepares the inspection scene for tests and wraps the CPU compositor so that its results can be
 * tracked. SetUp adds the 3D parts, the item controllers and the recording compositor to the base
 * fixture's engine. A test then usually boots the assets, spawns a weapon and settles the workers
 * before it looks at the spawner, the rotation or the pivot. The weapon travels through static
 * hand-over fields, which TearDown clears so that one test's item doesn't reach the next.
 */
#include "inspection/screens/InspectionTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/RenderToolkit.h"
#include "engine/render/CpuCompositor.h"
#include "engine/render/Texture.h"
#include "engine/services/Application.h"
#include "handover/GridList.h"
#include "handover/Review.h"
#include "handover/Spawn3Dmodel.h"
#include "inspection/screens/Spawn3Dmodel.h"
#include "inspection/screens/WeaponRotationController.h"
#include "items/InventoryItemsController.h"
#include "items/PatternController.h"
#include "items/StickersController.h"
#include "items/ui/GlobalAssetDeliveryManager.h"

namespace {
// One CPU compositor, built on first use, serves all the recorders in the process.
engine::CpuCompositor& cpu()
{
    static engine::CpuCompositor compositor;
    return compositor;
}
} // namespace

// Wraps the caller's callback: the call is counted when the work is requested, but the texture is
// noted only when the callback runs. Until then calls can be ahead of the size of results.
engine::Compositor::Result RecordingCompositor::record(Result then)
{
    ++calls;
    // The callback keeps a plain pointer to this recorder, so the recorder must outlive its
    // pending work.
    return [this, then = std::move(then)](std::shared_ptr<engine::Texture> texture) {
        // The weak reference is taken before the move, which would leave the pointer empty. It
        // doesn't keep the texture alive, so alive() can tell when the last owner lets go.
        results.push_back(texture);
        then(std::move(texture));
    };
}

int RecordingCompositor::alive() const
{
    int count = 0;
    // A null result counts as expired, so a delivery without a texture doesn't raise the number.
    for (const auto& result : results)
        count += result.expired() ? 0 : 1;
    return count;
}

void RecordingCompositor::combinePattern(const engine::Object& owner, const std::string& channel,
                                         const std::shared_ptr<engine::Texture>& base,
                                         const std::shared_ptr<engine::Texture>& mask,
                                         const std::shared_ptr<engine::Texture>& pattern, float uOffset, float vOffset,
                                         Result then)
{
    cpu().combinePattern(owner, channel, base, mask, pattern, uOffset, vOffset, record(std::move(then)));
}

void RecordingCompositor::stampStickers(const engine::Object& owner, const std::string& channel,
                                        const std::shared_ptr<engine::Texture>& weapon,
                                        const std::vector<engine::StickerPlacement>& placements,
                                        const std::array<std::shared_ptr<engine::Texture>, 4>& pictures, Result then)
{
    cpu().stampStickers(owner, channel, weapon, placements, pictures, record(std::move(then)));
}

void RecordingCompositor::blur(const engine::Object& owner, const std::string& channel,
                               const std::shared_ptr<engine::Texture>& source, float blurSize, Result then)
{
    cpu().blur(owner, channel, source, blurSize, record(std::move(then)));
}

void InspectionTest::SetUp()
{
    // The base comes first because the installs below need its engine.
    ScreensTest::SetUp();
    auto& registry = engine::ComponentRegistry::instance();
    engine::RenderToolkit::registerComponents(registry);
    engine::Physics3D::registerComponents(registry);
    engine::Physics3D::install(*engine_);
    engine::Input::install(*engine_);
    InventoryItemsController::startUp().LoadInventory();
    PatternController::startUp();
    StickersController::startUp();
    compositor_ = std::make_shared<RecordingCompositor>();
    engine::Compositor::install(compositor_);
}

void InspectionTest::TearDown()
{
    // These settings are static and outlive the fixture, so they are put back by hand before the
    // base tears down the rest.
    engine::Compositor::install(nullptr);
    engine::Input::setGyroscopeSource(nullptr);
    handover::Review::weaponItem.reset();
    handover::Review::itemForStickers.reset();
    handover::Review::stickerItem.reset();
    handover::Review::isOpenedForChangingStickers = false;
    handover::Review::openfromcase = false;
    handover::Review::openedFromInspectButton = false;
    handover::Review::openfromInventory = false;
    handover::Spawn3Dmodel::weaponItem.reset();
    handover::Spawn3Dmodel::stickerWereApplied = false;
    handover::GridList::isItStickerpack = false;
    ScreensTest::TearDown();
}

WeaponItem InspectionTest::weapon(const std::string& gun, const std::string& skin, const std::string& rarity,
                                  int pattern, bool st)
{
    WeaponItem item(gun, skin, skin, rarity, pattern);
    item.st = st;
    return item;
}

InventoryItem InspectionTest::owned(const std::string& gun, const std::string& skin, std::vector<std::string> stickers)
{
    // A short list is filled up with empty names and a long one is cut, so the four indexes below
    // are valid: one sticker becomes that name and three empty slots.
    stickers.resize(4);
    return InventoryItem(true, false, false, false, false, std::string("origin"), 33, std::string("a"), gun, skin, 5,
                         6, false, 0, stickers[0], stickers[1], stickers[2], stickers[3]);
}

void InspectionTest::bootAssets()
{
    engine::GameObject* services = engine::GameObject::create("Services");
    services->addComponent<GlobalAssetDeliveryManager>();
    // The pack comes up over several frames, so this steps until a known skin can be read and
    // gives up after 200 frames.
    for (int i = 0; i < 200 && !GlobalAssetDeliveryManager::gunSpriteOrNull("akr", "genesis"); ++i)
        step();
    // A failed ASSERT leaves only this helper; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(GlobalAssetDeliveryManager::gunSpriteOrNull("akr", "genesis")) << "the asset pack did not come up";
}

engine::GameObject* InspectionTest::spawn(WeaponItem item, const std::string& collection, bool withRotation)
{
    item.collection = collection;
    // The item must be in the hand-over field before the spawner is activated, since that is how
    // it receives its weapon.
    handover::Review::weaponItem = item;
    spawnerObject_ = engine::GameObject::create("Spawner");
    // Kept inactive until the components are added, so the spawner and the rotation controller
    // start in the same frame.
    spawnerObject_->setActive(false);
    spawnerObject_->addComponent<Spawn3Dmodel>();
    if (withRotation)
        spawnerObject_->addComponent<WeaponRotationController>();
    spawnerObject_->setActive(true);
    step();
    return spawnerObject_;
}

void InspectionTest::settle()
{
    // A result delivered in one frame can start further work, such as stickers after a pattern, so
    // waiting and stepping are repeated three times.
    for (int i = 0; i < 3; ++i) {
        engine_->workers().waitIdle();
        step();
    }
}

// Valid only after spawn(), which sets the object; before that the pointer is null.
Spawn3Dmodel& InspectionTest::spawner()
{
    return *spawnerObject_->getComponent<Spawn3Dmodel>();
}

// Needs a spawn with rotation; without it there is no controller to refer to.
WeaponRotationController& InspectionTest::rotation()
{
    return *spawnerObject_->getComponent<WeaponRotationController>();
}

engine::GameObject* InspectionTest::pivot()
{
    return spawnerObject_->find("PivotContainer");
}
