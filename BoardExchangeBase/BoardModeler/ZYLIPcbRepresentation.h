// The shapes of board objects.
//
// ZYLIPcbRepresentation (on a product that is a board object): the pad that
// gives a board, component or zone its shape, made in the part of the
// product's "Default" shape representation from a closed outline, and found
// again through the behaviour's relation "_ElecRepresentation"; on a board,
// its cut-outs (pockets through the pad from its top face), its holes and
// the features of the pad's top and bottom faces.
//
// Outline point lists (ZYLRawColldouble, positions from 1): triples x, y,
// angle in the sketch plane's coordinates; the segment from point i to
// point i + 1 is a line, or the arc whose middle lies at the sagitta
// (c / 2) |tan(angle / 4)| from the chord's midpoint, on the right of the
// travel for a positive angle, on the left for a negative one. No segment
// closes the outline: a closed outline repeats its first point.
//
// Failures: the errors raised are ZYLPCBInternalErrors of the catalog
// ZYLPCBErrorCatalog: "NoPart" (the "Default" representation is no part),
// "PadAlreadyExists", "BadDirection", "BadThickness" (AddRepresentation,
// in that order, before anything is made), "ComportmentAlreadyExists" (a
// second pad linked), "NoPad" and "BadDiameter" (AddPocket, AddHole);
// a pad, pocket or hole the part cannot make gives E_FAIL and links nothing.
//
// ZYLIPcbHole (on a pocket or hole feature): CreateExtension gives the
// feature its behaviour ("ElecPocket" or "ElecHole"); a new hole's plating
// "ElecSubType" (allowed "PTH", "NPTH") starts "NPTH" and its part
// "ElecCompName" "BOARD".
#ifndef ZYLIPcbRepresentation_h
#define ZYLIPcbRepresentation_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLIProduct.h"
#include "ZYLISpecObject.h"
#include "ZYLListOfDouble.h"
#include "ZYLMOMechanical.h"
#include "ZYLMOSketchBasedShapes.h"
#include "ZYLMathPlane.h"
#include "ZYLPathElement.h"
#include "ZYLUnicodeString.h"

class ZYLIPcbRepresentation : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPcbRepresentation);

 public:
  virtual HRESULT AddRepresentation(ZYLRawColldouble* iOutline, ZYLMathPlane iPlane, ZYLMathDirection iDirection,
                                    double* iThickness) = 0;
  virtual HRESULT AddPocket(ZYLRawColldouble* iOutline) = 0;
  virtual HRESULT AddHole(ZYLMathPoint iCentre, double iDiameter) = 0;
  virtual HRESULT GetPad(ZYLMOPart_var& oPart, ZYLMOPad_var& oPad) = 0;
  virtual HRESULT AddRepresentationCmp(ZYLMOPad_var iPad) = 0;
  virtual HRESULT MakeZoneRepresentation() = 0;
  virtual HRESULT AddZoneRepresentation(ZYLUnicodeString iSide, ZYLIProduct_var iRoot, ZYLRawColldouble* iOutline,
                                        double iStartOffset, double iHeight) = 0;
  virtual HRESULT AddBoardRepresentation(ZYLPathElement* iPlanePath, ZYLPathElement* iBoardPath,
                                         ZYLRawColldouble* iOutline, double* iThickness) = 0;
  virtual HRESULT GetFsur(ZYLUnicodeString iSide, ZYLISpecObject_var& oFace) = 0;
};
ZYLDeclareHandler(ZYLIPcbRepresentation);

template <class T>
class TIEZYLIPcbRepresentation : public ZYLTie<ZYLIPcbRepresentation, T> {
 public:
  using ZYLTie<ZYLIPcbRepresentation, T>::ZYLTie;
  HRESULT AddRepresentation(ZYLRawColldouble* o, ZYLMathPlane p, ZYLMathDirection d, double* t) override {
    return this->Target()->AddRepresentation(o, p, d, t);
  }
  HRESULT AddPocket(ZYLRawColldouble* o) override { return this->Target()->AddPocket(o); }
  HRESULT AddHole(ZYLMathPoint c, double d) override { return this->Target()->AddHole(c, d); }
  HRESULT GetPad(ZYLMOPart_var& p, ZYLMOPad_var& d) override { return this->Target()->GetPad(p, d); }
  HRESULT AddRepresentationCmp(ZYLMOPad_var p) override { return this->Target()->AddRepresentationCmp(p); }
  HRESULT MakeZoneRepresentation() override { return this->Target()->MakeZoneRepresentation(); }
  HRESULT AddZoneRepresentation(ZYLUnicodeString s, ZYLIProduct_var r, ZYLRawColldouble* o, double a,
                                double h) override {
    return this->Target()->AddZoneRepresentation(s, r, o, a, h);
  }
  HRESULT AddBoardRepresentation(ZYLPathElement* p, ZYLPathElement* b, ZYLRawColldouble* o, double* t) override {
    return this->Target()->AddBoardRepresentation(p, b, o, t);
  }
  HRESULT GetFsur(ZYLUnicodeString s, ZYLISpecObject_var& f) override { return this->Target()->GetFsur(s, f); }
};

class ZYLIPcbHole : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPcbHole);

 public:
  virtual HRESULT CreateExtension() = 0;
};
ZYLDeclareHandler(ZYLIPcbHole);

template <class T>
class TIEZYLIPcbHole : public ZYLTie<ZYLIPcbHole, T> {
 public:
  using ZYLTie<ZYLIPcbHole, T>::ZYLTie;
  HRESULT CreateExtension() override { return this->Target()->CreateExtension(); }
};

#endif
