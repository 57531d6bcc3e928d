/*
 * Registers the class with the metaclass system and zeroes its one field.
 */
#include "WQXDocPathServices.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(WQXDocPathServices, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "ObjectModelerBase");

WQXDocPathServices::WQXDocPathServices() : _value(0) {}

WQXDocPathServices::~WQXDocPathServices() = default;
