// The renderer names the desktop core-profile header; in the browser the same calls are
// OpenGL ES 3.0 on WebGL 2. Only the web build puts this folder on the include path.
#pragma once
#include <GLES3/gl3.h>
