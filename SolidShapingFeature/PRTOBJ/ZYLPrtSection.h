// What the sketches used as sections, the profile kinds and the centre
// curves share: the geometry of a section (its wire bodies, wires, box,
// isolated points, the face its closed wires bound) and the validity tests
// of each feature kind, read from the section's isolated points and its
// contours listed once per test.
// Validity tests answer 1, or 0 with the identifier of the sketch input
// error (ZYLPrtSketchInputError: 0x20001 no usable contour, 0x20002 open
// where a closed one is needed or no axis, 0x20003 closed where an open one
// is needed or an end off the axis, 0x20004 several contours or an open one
// among several, 0x20006 an isolated point, 0x20007 not exactly one
// contour or wire); they never raise.
// Lifetime: lists of bodies and wires hold counted references, given back
// when the holder (ZYLPrtCountedList) goes. MakeFace leaves nothing in the
// factory when it fails.
#ifndef ZYLPrtSection_h
#define ZYLPrtSection_h

#include <vector>

#include "ZYLBody.h"
#include "ZYLDomain.h"
#include "ZYLIPrtProfile.h"

ZYLDeclareListPtr(ZYLBody);
ZYLDeclareListPtr(ZYLDomain);
class ZYLGeoFactory;
class ZYLSpecObject;
class ZYLSurface;

// Releases the counted pointers of a list when it goes.
template <class T>
struct ZYLPrtCountedList {
  ZYLListPtr<T> items;
  ZYLPrtCountedList() = default;
  ZYLPrtCountedList(const ZYLPrtCountedList&) = delete;
  ZYLPrtCountedList& operator=(const ZYLPrtCountedList&) = delete;
  ~ZYLPrtCountedList() {
    for (int i = 1; i <= items.Size(); ++i) items[i]->Release();
  }
};

namespace ZYLPrtSection {

constexpr int NoContour = 0x20001;
constexpr int OpenContour = 0x20002;
constexpr int ClosedOrOffAxis = 0x20003;
constexpr int SeveralContours = 0x20004;
constexpr int IsolatedPoint = 0x20006;
constexpr int NotOneContour = 0x20007;

// The first body of the feature's implementation values, with a reference
// added for the caller (null when it gives none).
ZYLBody* FirstBodyOf(const ZYLISpecObject_var& iFeature);
// The wires of the bodies, in order, each with a reference added.
void WiresOf(const ZYLListPtrZYLBody& iBodies, ZYLListPtrZYLDomain& oWires);
// The union of the bodies' boxes (a body without a box of its own: its
// edges'); its middle, the origin for an empty box.
ZYLMathBox BoxOf(const ZYLListPtrZYLBody& iBodies);
ZYLMathPoint MiddleOf(const ZYLMathBox& iBox);
// The number of isolated points (vertices in volume) of the bodies.
int IsolatedPointsOf(const ZYLListPtrZYLBody& iBodies);
// The contours of the wires, each holding the section as its profile.
std::vector<ZYLIPrtContour_var> ContoursOf(const ZYLIPrtProfile_var& iSection, const ZYLListPtrZYLDomain& iWires);
// The part's geometric factory of the feature (null outside a part).
ZYLGeoFactory* PartFactoryOf(ZYLSpecObject* iFeature);
// The face the closed wires of iWireBody bound on iSupport, made in
// iFactory. Raises ZYLPrtSketchInputError 0x20001 ("PrtSketchInp1") when it
// cannot be made or crosses itself, after tracing "ERROR in " iOperation
// " CreateShellFromClosedWire" for a caught error.
ZYLBody* MakeFace(ZYLGeoFactory* iFactory, ZYLBody* iWireBody, ZYLSurface* iSupport, const char* iOperation);

// The tests, by kind. iFirst: the feature is the first of its body.
int TestGeneric(int iIsolated, const std::vector<ZYLIPrtContour_var>& iContours, int& oError);
int TestPrism(int iIsolated, const std::vector<ZYLIPrtContour_var>& iContours, int iFirst, int& oError);
// The shaft's common steps: one contour with edges; oOpen tells it is open
// while iFirst is set.
int TestRevolContour(int iIsolated, const std::vector<ZYLIPrtContour_var>& iContours, int iFirst, bool& oOpen,
                     int& oError);
// Both ends of the contour within iTolerance of the axis line.
int TestEndsOnAxis(const ZYLIPrtContour_var& iContour, const ZYLMathLine& iAxis, double iTolerance, int& oError);
int TestStiffener(int iIsolated, const std::vector<ZYLIPrtContour_var>& iContours, int& oError);
// iCountError: the identifier of a count other than 1.
int TestSweep(int iIsolated, const std::vector<ZYLIPrtContour_var>& iContours, int iFirst, int iCountError,
              int& oError);
// The spine: the body's isolated points, then exactly one wire with edges;
// iWireCountError for no wire or several.
int TestCenterCurve(ZYLBody* iBody, int iWireCountError, int& oError);

}  // namespace ZYLPrtSection

#endif
