/*
 * Answers type questions from the metaclass chosen at construction; the fallback for null lets IsA
 * and IsAKindOf use the pointer without a test.
 */
#include "ZYLNavigAdaptor.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLNavigAdaptor, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "ObjectModelerBase");

ZYLNavigAdaptor::ZYLNavigAdaptor(ZYLMetaClass* iMetaClass) : _MetaClass(iMetaClass ? iMetaClass : MetaObject()) {}

ZYLNavigAdaptor::~ZYLNavigAdaptor() { _Data = nullptr; }

ZYLMetaClass* ZYLNavigAdaptor::GetMetaObject() const { return _MetaClass; }

const char* ZYLNavigAdaptor::IsA() const { return _MetaClass->IsA(); }

int ZYLNavigAdaptor::IsAKindOf(const char* iClassName) const { return _MetaClass->IsAKindOf(iClassName); }
