/*
 * The overloads reduce their argument to a modeler object and pass it to one helper, which runs a
 * labelled reporter over it.
 */
#include "ZYLCXLog.h"

#include "ZYLBody.h"
#include "ZYLCXCell.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNOutput.h"
#include "ZYLSubdOccurence.h"

namespace {

int CheckAndPrint(ZYLKRNObject* object, const char* label) {
  if (!object) return 0;
  ZYLCX_CHECKUP reporter(label);
  reporter.Generate(object);
  // Printed whatever the count, so an answer of 0 does not mean that the reporter had nothing to
  // say.
  ZYLKRNOutput::GetDebugOutput() << reporter;
  return reporter.NumberOfRepressiveErrors();
}

}  // namespace

int ZYLCXLog::check(ZYLKRNObject* object) { return CheckAndPrint(object, "ZYLCXLog::check"); }

int ZYLCXLog::check(ZYLBody* body) {
  return body ? CheckAndPrint(ZYLKRNObject::FromInterface(body), "ZYLCXLog::check Body") : 0;
}

int ZYLCXLog::check(ZYLSubdOccurence* occurrence) {
  ZYLCXCell* cell = occurrence ? occurrence->GetClass() : nullptr;
  return CheckAndPrint(cell, "ZYLCXLog::check Occurence");
}
