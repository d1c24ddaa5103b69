// A dialog that reaches up twice and once by a path: the include graph's own
// test expects all three named.
#pragma once

#include "Session.h"
#include "Window.h"
#include "../app/Window.h"
#include "Missing.h"
