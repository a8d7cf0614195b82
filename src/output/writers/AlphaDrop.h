#pragma once
// Dropping alpha is shared with the engine's own picture saving; the writers take it from there.
#include "engine/image/AlphaDrop.h"
