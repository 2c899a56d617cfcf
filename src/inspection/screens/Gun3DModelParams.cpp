/*
 * Turns one table row into a placement; a pz of -7, for example, is stored as z = 20.
 */
#include "inspection/screens/Gun3DModelParams.h"

#include "engine/core/Maths.h"

Gun3DModelParams::Gun3DModelParams(float px, float py, float pz, float rx, float ry, float rz, float scale)
    : Position(px, py, pz + 27.0f), Scale(scale, scale, scale), Rotation(engine::Maths::fromEuler({rx, ry, rz}))
{
}
