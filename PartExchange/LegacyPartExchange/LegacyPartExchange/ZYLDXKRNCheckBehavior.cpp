/*
 * Answers 0 to each cancel request, whatever the category or object.
 */
#include "ZYLDXKRNCheckBehavior.h"

unsigned char ZYLDXKRNCheckBehavior::CancelError(int32_t, const ZYLKRNObject*) const { return 0; }
