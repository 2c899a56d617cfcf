#pragma once

// OpenGL 3.3 core entry points, declared by Mesa's core-profile header and
// resolved by linking libGL (no loader library needed).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
