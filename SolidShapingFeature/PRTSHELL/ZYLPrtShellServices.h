// What the shell and the thickness share: their face lists, the faces an
// element stands for, their parameters' stored values, their contextual
// build and the replace of a face of their list.
//   ZYLPrtFaceElements: a new list (the caller deletes it) of the set
//     elements of the feature's face list, in order.
//   ZYLPrtAppendFace: appends a set face to the list, then makes it a
//     descendant of the feature. ZYLPrtWithdrawFace: removes every entry
//     equal to it and drops it from the descendants (null: nothing).
//   ZYLPrtFacesOf: the "ZYLFace" implementation values of an element (none
//     for an element without them).
//   ZYLPrtStoredValue, ZYLPrtSetStoredValue: the stored value of the
//     parameter an attribute holds (0 when there is none; setting without
//     one changes nothing).
//   ZYLPrtShellBuild: the contextual build: clears the update error, opens
//     the report (operand: the first face element, key "None"), hands the
//     factory, input solid and the report's journal to the operator step
//     and stores its body. A platform error drops the report and becomes
//     the feature's update error, raised (CatchPrtError).
//   ZYLPrtFeaturizeOn: the reference as a B-rep feature relative to the
//     feature (null when it names nothing there, a cell no report made
//     included).
//   ZYLPrtReplaceFace: the new element, a reference surface, is made a
//     B-rep feature relative to the feature's incoming feature and tested;
//     only when it names a face there are the old entries withdrawn and the
//     new one added (S_OK, ioNew the new feature); otherwise nothing changes
//     (E_FAIL).
// No state; the caller's thread.
#ifndef ZYLPrtShellServices_h
#define ZYLPrtShellServices_h

#include <functional>

#include "ZYLIShellFeatures.h"
#include "ZYLLists.h"
#include "ZYLMfBRep.h"

class ZYLBody;
class ZYLFace;
class ZYLGeoFactory;
class ZYLISpecAttrAccess;
class ZYLISpecAttrKey;
class ZYLKRNJournalList;
class ZYLSpecObject;
ZYLDeclareListPtr(ZYLFace);

using ZYLPrtShellOperatorStep = std::function<ZYLBody*(ZYLGeoFactory*, ZYLBody*, ZYLKRNJournalList*)>;
using ZYLPrtKeyOf = ZYLISpecAttrKey* (*)(ZYLISpecAttrAccess*);

ZYLSpecObject* ZYLPrtFeatureOf(const ZYLBaseUnknown* iImplementation);
ZYLPrtFaceFeatures* ZYLPrtFaceElements(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey);
void ZYLPrtAppendFace(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey, const ZYLISpecObject_var& iFace);
void ZYLPrtWithdrawFace(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey, const ZYLISpecObject_var& iFace);
ZYLListPtrZYLFace ZYLPrtFacesOf(const ZYLISpecObject_var& iElement);
double ZYLPrtStoredValue(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey);
void ZYLPrtSetStoredValue(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey, double iValue);
int ZYLPrtShellBuild(ZYLSpecObject* iFeature, ZYLPrtKeyOf iKey, const char* iErrorTrace,
                     const ZYLPrtShellOperatorStep& iOperator);
ZYLISpecObject_var ZYLPrtFeaturizeOn(const ZYLIFeaturize_var& iReference, const ZYLISpecObject_var& iFeature);
HRESULT ZYLPrtReplaceFace(ZYLSpecObject* iFeature, ZYLBaseUnknown*& ioNew, ZYLBaseUnknown* iOld,
                          const std::function<ZYLPrtFaceFeatures*()>& iEntries,
                          const std::function<void(const ZYLISpecObject_var&)>& iWithdraw,
                          const std::function<void(const ZYLISpecObject_var&)>& iAdd, const char* iClass);

#endif
