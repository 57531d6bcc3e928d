/*
 * Implements the merge panel: the header argument is turned into an operation code once, at
 * construction, and the names to show are stored as they are given.
 */
#include "ZYLPrtMergFeat.h"

#include <cstring>

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLPrtMergFeat, ZYLDlgDialog, ZYLImplementation, "ZYLNull", "MechModelerUI");

namespace {

constexpr int kShown = 2;

struct ArgumentCode {
  const char* _argument;
  int _code;
};
// The table pairs each argument with its named constant, so its order need not follow the codes.
constexpr ArgumentCode kCodes[] = {{"ASSEMBLE", ZYLPrtMergAssemble},
                                   {"ADD", ZYLPrtMergAdd},
                                   {"REMOVE", ZYLPrtMergRemove},
                                   {"INTERSECT", ZYLPrtMergIntersect}};

}  // namespace

// Matches the whole text, case included: "ADD" gives 4, while "add" and null give 0.
int ZYLPrtMergFeat::OperationOf(const char* iArgument) {
  if (!iArgument) return 0;
  for (const ArgumentCode& entry : kCodes)
    if (std::strcmp(entry._argument, iArgument) == 0) return entry._code;
  return 0;
}

ZYLPrtMergFeat::ZYLPrtMergFeat(ZYLCommand* iFather, const ZYLString* iArgument)
    : ZYLDlgDialog(iFather, "ZYLPrtMergFeat"),
      _operation(iArgument ? OperationOf(iArgument->CastToCharPtr()) : 0) {}

ZYLPrtMergFeat::~ZYLPrtMergFeat() = default;

// Stores the name and mode before making the panel visible, so it never appears with the previous
// ones. SetLoc only stores its name and does not show the panel.
void ZYLPrtMergFeat::InitPanel(const ZYLUnicodeString& iOperated, int iMode) {
  _operated = iOperated;
  _mode = iMode;
  SetVisibility(kShown);
}

void ZYLPrtMergFeat::SetLoc(const ZYLUnicodeString& iLocation) { _location = iLocation; }
