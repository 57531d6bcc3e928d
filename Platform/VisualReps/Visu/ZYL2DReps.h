// Representations of the 2D layer laid over a viewer (kept as inspectable
// trees like the 3D ones, ZYLReps.h): a bag of 2D reps, a custom rep of 2D
// graphic primitives with their attribute words, and an annotation text
// (a pixel image placed at an anchor is ZYL2DImagePixelRep, ZYLReps.h). ZYLI2DGeoVisu is how a model object gives
// its 2D representation: the slots of ZYLI3DGeoVisu, answered by the same
// adapter (ZYLExtIVisu).
//
// Lifetime: counted objects; a bag holds a reference on each child, a
// custom rep on each primitive.
#ifndef ZYL2DReps_h
#define ZYL2DReps_h

#include "ZYLIVisu.h"
#include "ZYLReps.h"

#include <string>
#include <vector>

class ZYL2DBagRep : public ZYLRep {
  ZYLDeclareClass;

 public:
  ZYL2DBagRep();
  ~ZYL2DBagRep() override;
  // Adds a child once (a reference is held); 0 for null or present.
  int AddChild(ZYLRep* iChild);
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  // 0-based; null out of range.
  ZYLRep* GetChild(int iIndex) const;

 private:
  std::vector<ZYLHandler<ZYLRep>> _children;
};

class ZYL2DAnnotationTextGP : public ZYLGraphicPrimitive {
  ZYLDeclareClass;

 public:
  ZYL2DAnnotationTextGP(const ZYL2DPoint& iPosition, const std::string& iText, int iAnchor = 0,
                        float iHeight = 0.0f, int iMode = 0);
  const ZYL2DPoint& GetPosition() const { return _position; }
  const std::string& GetText() const { return _text; }
  int GetAnchor() const { return _anchor; }
  float GetHeight() const { return _height; }
  int GetMode() const { return _mode; }

 private:
  ZYL2DPoint _position;
  std::string _text;
  int _anchor;
  float _height;
  int _mode;
};

class ZYL2DCustomRep : public ZYLRep {
  ZYLDeclareClass;

 public:
  ZYL2DCustomRep();
  ~ZYL2DCustomRep() override;
  struct Entry {
    ZYLHandler<ZYLGraphicPrimitive> _gp;
    uint32_t _attribute1;
    uint32_t _attribute2;
  };
  // The primitive with its two attribute words (a reference is held).
  void AddGP(ZYLGraphicPrimitive* iPrimitive, uint32_t iAttribute1 = 0, uint32_t iAttribute2 = 0);
  const std::vector<Entry>& GetGPs() const { return _gps; }

 private:
  std::vector<Entry> _gps;
};

// The operations below, in this order, are the interface's slots (those of
// ZYLI3DGeoVisu).
class ZYLI2DGeoVisu : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLI2DGeoVisu);

 public:
  virtual ZYLRep* GiveRep() = 0;
  virtual ZYLRep* GetRep() = 0;
  virtual ZYLRep* BuildRep() = 0;
  virtual HRESULT ModifyRep() = 0;
  virtual void UnreferenceRep() = 0;
  virtual HRESULT BuildRepPath(const ZYLPathElement& iPath, std::vector<ZYLRep*>& oRepPath) = 0;
  virtual HRESULT BuildHighlightLook(int iMode, int iValue) = 0;
  virtual int DecodeGraphic(const ZYLPickPath& iPick, ZYLPathElement& ioPath) = 0;
};
ZYLDeclareHandler(ZYLI2DGeoVisu);
template <class T>
using TIEZYLI2DGeoVisu = ZYLGeoVisuTie<ZYLI2DGeoVisu, T>;

#endif
