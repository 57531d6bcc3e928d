/*
 * Hands the text it is given to ZYLObject as the object's type and stores the container's address
 * uncounted.
 */
#include "ZYLLateNaming.h"

#include "ZYLDictionary.h"
#include "ZYLMOPlug.h"

ZYLImplementClassNoCreate(ZYLLateNaming, ZYLObject, ZYLImplementation, "ZYLLateNaming", ZYLMOFramework);

ZYLLateNaming::ZYLLateNaming(const char* iType, ZYLBaseUnknown* iContainer)
    : ZYLObject(iType, nullptr), _container(iContainer) {}

ZYLLateNaming::~ZYLLateNaming() = default;
