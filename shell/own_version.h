// The main program's own file name and version: the routine both programs
// share (shell/shared).
#pragma once

#include "shell/shared/own_version.h"
