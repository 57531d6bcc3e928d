/*
 * Defines the zero-filled commons with default visibility, so other libraries can bind to them.
 */
#include "ZYLLegacyCommons.h"

extern "C" {
__attribute__((visibility("default"))) uint8_t ensor[ZYLEnsorBytes] = {};
__attribute__((visibility("default"))) int32_t decalv[ZYLDecalvCount] = {};
__attribute__((visibility("default"))) uint8_t gmacer[ZYLGmacerBytes] = {};
}
