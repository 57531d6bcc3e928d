// The shape helper of pads and pockets (ZYLPrtPrism): each feature owns
// one, made with the feature (its ZYLIShape implementation object). The
// helper keeps no data: everything lives in the feature's attributes
// ("Sketch", "Profile", "Direction" axis, "EndLimit" first limit,
// "StartLimit" second limit, "Sym", "Side") and their sub-features.
//
// Initialize makes the sub-features of a new feature (nothing when it has
// its axis already): two limits of length 0 whose parameters are named
// "Length" (a pad) or "Depth", a profile, an axis along the profile's
// normal (reversed for a pocket). The Set/Get operations read and write
// the inputs silently; the Modify operations apply a user's change with its
// rules (symmetry ends when a limit goes up to an element, turning it on
// makes the second limit a length equal to the first, turning it off sets
// the second length to 0) and send the change's notification.
//
// BuildShape makes the prism with the topology prism operator from the
// profile, the direction and the two limits, stores it in the feature's
// report (normal build) or in its build state (preview or no report), and
// in both mode leaves the operator's boolean with the input body in the
// build state. Build is the contour shape's (shape step, then the boolean).
//
// Failures: BuildShape raises the feature library's input and internal
// errors (direction null or in the sketch plane, lengths cancelling, bad
// profile, open profile without solid); in a normal build they become the
// feature's update error (with the unresolved references sick) raised in
// their place; operator errors become update errors too. Whatever way the
// build ends, the bodies it made for itself (the profile's face, moved
// copies) are removed from the part's geometry and a report begun is
// dropped; the sketch's own wire stays.
// Lifetime: lives with its feature; holds the feature, not counted.
#ifndef ZYLPrtPrism_h
#define ZYLPrtPrism_h

#include "ZYLIPrtLimit.h"
#include "ZYLISpecObject.h"
#include "ZYLMathVector.h"
#include "ZYLPrtContourShape.h"

class ZYLSpecObject;
class ZYLPrtModifyNotification;

class ZYLPrtPrism : public ZYLPrtContourShape {
 public:
  ZYLPrtPrism();
  explicit ZYLPrtPrism(ZYLBaseUnknown* iFeature);
  ZYLPrtPrism(const ZYLPrtPrism& iOther);
  ZYLPrtPrism& operator=(const ZYLPrtPrism&) = delete;
  ~ZYLPrtPrism() override;

  int Build(int iBooleanType) override;
  int BuildShape(int iBooleanType, int iPreview) override;

  void Initialize(const ZYLUnicodeString& iType);

  void ModifySym(int iOn);
  void ModifyInnerSide(int iSide);
  void ModifyDirection(const ZYLMathVector& iDirection);
  void ModifyDirection(ZYLISpecObject_var iReference);
  void ReverseDirection();
  void ModifyEndType(int iType);
  void ModifyEndOffset(double iLength);
  void ModifyEndInit(ZYLISpecObject_var iElement);
  void ModifyEndOffsetFromSurface(double iLength);
  void ModifyStartType(int iType);
  void ModifyStartOffset(double iLength);
  void ModifyStartInit(ZYLISpecObject_var iElement);
  void ModifyStartOffsetFromSurface(double iLength);

  ZYLISpecObject_var GetSketch();
  ZYLISpecObject_var GetProfile();
  void SetSym(int iOn);
  int GetSym();
  void SetInnerSide(int iSide);
  int GetInnerSide();
  ZYLISpecObject_var GetAxis();
  ZYLMathVector GetDirection();
  ZYLISpecObject_var GetReferenceDir();
  int IsDirectionReversed();

  ZYLISpecObject_var GetEndLimit();
  void SetEndType(int iType);
  int GetEndType();
  void SetEndOffset(double iLength);
  double GetEndOffset();
  void SetEndInit(ZYLISpecObject_var iElement);
  ZYLISpecObject_var GetEndInit();
  void SetEndOffsetFromSurface(double iLength);
  double GetEndOffsetFromSurface();

  ZYLISpecObject_var GetStartLimit();
  void SetStartType(int iType);
  int GetStartType();
  void SetStartOffset(double iLength);
  double GetStartOffset();
  void SetStartInit(ZYLISpecObject_var iElement);
  ZYLISpecObject_var GetStartInit();
  void SetStartOffsetFromSurface(double iLength);
  double GetStartOffsetFromSurface();

 private:
  ZYLSpecObject* Spec() const;
  ZYLBaseUnknown* Object() const;
  // The feature-valued attribute of that name (empty without value).
  ZYLISpecObject_var Attribute(const char* iName) const;
  ZYLIPrtLimit_var Limit(const char* iName) const;
  // The limit's length unless a relation drives it (the symmetry's second).
  void SetLength(const char* iLimit, double iLength) const;
  void Notify(ZYLPrtModifyNotification& iNotification);
};

#endif
