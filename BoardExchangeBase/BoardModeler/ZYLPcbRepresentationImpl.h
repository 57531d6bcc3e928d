// The shape extension of products (ZYLIPcbRepresentation, see
// ZYLIPcbRepresentation.h) and the hole extension of pockets and holes
// (ZYLIPcbHole).
//
// Data of the shape extension: the features of the pad's top and bottom
// faces and the part's feature container, made by the first pocket, hole
// or face request on a board with a pad and kept while the extension
// lives; and the board path a board made from a board file remembers (the
// path less its part and the board's instance), owned.
//
// CreatePadSketch: a sketch of the outline on the plane, in the part of
// the product's "Default" shape representation (ZYLPcbShapeAccess.h); one
// reference for the caller; raises "NoPart" without part.
#ifndef ZYLPcbRepresentationImpl_h
#define ZYLPcbRepresentationImpl_h

#include "ZYLIPcbRepresentation.h"
#include "ZYLSketchFeature.h"

#include <memory>

class ZYLPcbRepresentationImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPcbRepresentationImpl();
  ~ZYLPcbRepresentationImpl() override;
  ZYLPcbRepresentationImpl(const ZYLPcbRepresentationImpl&) = delete;
  ZYLPcbRepresentationImpl& operator=(const ZYLPcbRepresentationImpl&) = delete;

  HRESULT AddRepresentation(ZYLRawColldouble* iOutline, ZYLMathPlane iPlane, ZYLMathDirection iDirection,
                            double* iThickness);
  HRESULT AddPocket(ZYLRawColldouble* iOutline);
  HRESULT AddHole(ZYLMathPoint iCentre, double iDiameter);
  HRESULT GetPad(ZYLMOPart_var& oPart, ZYLMOPad_var& oPad);
  HRESULT AddRepresentationCmp(ZYLMOPad_var iPad);
  HRESULT MakeZoneRepresentation();
  HRESULT AddZoneRepresentation(ZYLUnicodeString iSide, ZYLIProduct_var iRoot, ZYLRawColldouble* iOutline,
                                double iStartOffset, double iHeight);
  HRESULT AddBoardRepresentation(ZYLPathElement* iPlanePath, ZYLPathElement* iBoardPath,
                                 ZYLRawColldouble* iOutline, double* iThickness);
  HRESULT GetFsur(ZYLUnicodeString iSide, ZYLISpecObject_var& oFace);

  HRESULT CreatePathElements(ZYLUnicodeString iSide, ZYLIProduct_var iRoot, ZYLPathElement*& oZonePath,
                             ZYLPathElement*& oBoardPath);
  HRESULT CreateSketch(ZYLPathElement* iBoardPath, ZYLPathElement* iZonePath, ZYLISketch_var& oSketch);

 private:
  // Fills the face cache when a member is missing and the board has a pad.
  void FillFaceCache(const ZYLMOPart_var& iPart, const ZYLMOPad_var& iPad);
  // The pad made from the sketch in the part, its start offset set; E_FAIL
  // (nothing linked) when the part makes none.
  HRESULT MakePad(const ZYLMOPart_var& iPart, const ZYLISpecObject_var& iSketch, double iHeight,
                  ZYLMOPad_var& oPad);

  ZYLISpecObject_var _TopFace;
  ZYLISpecObject_var _BottomFace;
  ZYLBaseUnknown_var _PartFactory;
  std::unique_ptr<ZYLPathElement, void (*)(ZYLPathElement*)> _BoardPath;
};

class ZYLPcbHoleImpl : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT CreateExtension();
};

ZYLMOSketch* CreatePadSketch(ZYLIProduct* iProduct, ZYLMathPlane iPlane, ZYLRawColldouble* iOutline);

#endif
