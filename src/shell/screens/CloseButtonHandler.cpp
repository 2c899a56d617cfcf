/*
 * Acts on the press, not the release; the handle makes a press after the target is gone harmless.
 */
#include "shell/screens/CloseButtonHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

void CloseButtonHandler::Initialize(const engine::ObjectHandle& canvas)
{
    canvasToDestroy = canvas;
}

void CloseButtonHandler::onPointerDown(const engine::PointerEventData& /*event*/)
{
    if (engine::GameObject* target = canvasToDestroy.get())
        engine::Object::destroy(target);
}
