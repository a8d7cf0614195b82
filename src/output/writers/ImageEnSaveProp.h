#pragma once
// The JPEG options belong with the engine's pictures; the writers take them from there.
#include "engine/ImageEnSaveProp.h"
