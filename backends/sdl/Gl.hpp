#pragma once
// The OpenGL entry points, declared straight from the core-profile header. The desktop GL library
// exports every core function, so nothing is looked up at run time.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>

namespace pobbin {

// Logs each pending OpenGL error with where it was seen; true when there was none.
bool GlCheck(const char* where);
// Errors seen by GlCheck since the start of the run (tests read it).
int GlErrorCount();
void GlResetErrorCount();

}  // namespace pobbin
