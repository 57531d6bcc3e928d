/*
 * The default test answers S_OK, so CheckAndRecord deletes such a rule unrecorded.
 */
#include "ZYLCheckRule.h"

HRESULT ZYLCheckRule::CheckObject(ZYLBaseUnknown*, ZYLBaseUnknown*) { return S_OK; }
