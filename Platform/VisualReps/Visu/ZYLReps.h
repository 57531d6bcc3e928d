// Representations kept as inspectable trees. Nothing is drawn: a rep keeps
// what it is given (children, matrix, colour, modes, bounding element,
// graphic primitives and their attribute words) and tests read it back.
//
// Lifetime: reps and graphic primitives are counted objects; a bag holds a
// reference on each child and a custom rep on each primitive. Colours are
// RGBA components 0..255. A bag's bounding sphere is the one set on it, else
// the smallest sphere around its children's spheres (centre of their
// centres, radius to reach each), moved by its matrix.
#ifndef ZYLReps_h
#define ZYLReps_h

#include "ZYL4x4Matrix.h"
#include "ZYLBaseUnknown.h"
#include "ZYLMathVector.h"
#include "ZYLPixelImage.h"

#include <string>
#include <cstddef>
#include <cstdint>
#include <vector>

struct ZYL3DBoundingSphere {
  ZYLMathPointf _center;
  float _radius = -1.0f;  // negative: empty
  int _flag = 0;
  ZYL3DBoundingSphere() = default;
  ZYL3DBoundingSphere(const ZYLMathPointf& iCenter, float iRadius, int iFlag = 0)
      : _center(iCenter), _radius(iRadius), _flag(iFlag) {}
  bool IsEmpty() const { return _radius < 0.0f; }
};

// A point of a 2D layer, in its model units.
struct ZYL2DPoint {
  float _x = 0.0f;
  float _y = 0.0f;
};

struct ZYLRepColor {
  int _red = 255, _green = 255, _blue = 255, _alpha = 255;
  bool operator==(const ZYLRepColor&) const = default;
};

class ZYLRep : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLRep();
  ~ZYLRep() override;
  void SetColorRGBA(int iRed, int iGreen, int iBlue, int iAlpha);
  const ZYLRepColor& GetColor() const { return _color; }
  void SetInheritanceMode(int iMode) { _inheritance |= iMode; }
  int GetInheritanceMode() const { return _inheritance; }
  void SetLineType(int iType) { _lineType = iType; }
  int GetLineType() const { return _lineType; }
  // A colour of the viewer's palette by index (-1, the default: none; the
  // RGBA colour holds).
  void SetColor(int iIndex) { _colorIndex = iIndex; }
  int GetColorIndex() const { return _colorIndex; }
  void SetThickness(int iThickness) { _thickness = iThickness; }
  int GetThickness() const { return _thickness; }
  // Whether the rep can be picked (stored; 1 pickable).
  void SetPickMode(int iMode) { _pick = iMode; }
  int GetPickMode() const { return _pick; }
  void SetShowMode(int iShow) { _show = iShow; }
  // The show mode of this rep and, when iToChildren is not 0, of every rep
  // below it (a bag passes it down its whole tree).
  void SetShowMode(int iShow, int iToChildren) {
    _show = iShow;
    if (iToChildren != 0) SetChildrenShowMode(iShow);
  }
  int GetShowMode() const { return _show; }
  void SetHighlightMode(int iMode, int iValue = 0) { _highlight = {iMode, iValue}; }
  std::pair<int, int> GetHighlightMode() const { return _highlight; }
  void SetBoundingElement(const ZYL3DBoundingSphere& iSphere) { _sphere = iSphere; }
  virtual ZYL3DBoundingSphere GetBoundingElement() const { return _sphere; }
  // The object this rep shows, when a visualisation made it (not counted).
  void SetOwner(ZYLBaseUnknown* iOwner) { _owner = iOwner; }
  ZYLBaseUnknown* GetOwner() const { return _owner; }

 protected:
  ZYL3DBoundingSphere _sphere;
  // Passes a show mode down to the reps below this one (none here).
  virtual void SetChildrenShowMode(int /*iShow*/) {}

 private:
  ZYLRepColor _color;
  int _inheritance = 0;
  int _lineType = 0;
  int _thickness = 0;
  int _colorIndex = -1;
  int _show = 1;
  int _pick = 0;
  std::pair<int, int> _highlight{0, 0};
  ZYLBaseUnknown* _owner = nullptr;
};

class ZYL3DRep : public ZYLRep {
  ZYLDeclareClass;

 public:
  using ZYLRep::ZYLRep;
};

class ZYL3DBagRep : public ZYL3DRep {
  ZYLDeclareClass;

 public:
  ZYL3DBagRep();
  ~ZYL3DBagRep() override;
  // Adds a child once (a reference is held); 0 for null or present.
  int AddChild(ZYLRep* iChild);
  int RemoveChild(ZYLRep* iChild);
  int GetChildCount() const { return static_cast<int>(_children.size()); }
  // 0-based.
  ZYLRep* GetChild(int iIndex) const;
  void SetMatrix(const ZYL4x4Matrix& iMatrix) { _matrix = iMatrix; }
  const ZYL4x4Matrix& GetMatrix() const { return _matrix; }
  ZYL3DBoundingSphere GetBoundingElement() const override;

 protected:
  void SetChildrenShowMode(int iShow) override;

 private:
  // The children by open addressing in 32-bit slots, so that adding checks
  // presence in constant time without a node per child and the table stays
  // small enough for the processor's cache: in a table of 2^k slots a slot
  // holds the child's position plus 1 in its low k bits (0 free) and further
  // bits of its spread address above them. A removal renumbers the
  // children after it, as it moves them in the list anyway.
  bool IsChild(const ZYLRep* iChild) const;
  // Places the child at iPosition of the list.
  void Enter(size_t iPosition);
  // Takes out of the table the child that was at iPosition, the list
  // already closed over it.
  void Leave(size_t iPosition);
  // Places every child again in a table with room for iMinimumCount.
  // Throws std::length_error past the largest table.
  void Rehash(size_t iMinimumCount);
  std::vector<ZYLHandler<ZYLRep>> _children;
  std::vector<uint32_t> _present;
  uint32_t _positionMask = 0;  // the table's size less 1
  ZYL4x4Matrix _matrix;
};

class ZYL3DPointRep : public ZYL3DRep {
  ZYLDeclareClass;

 public:
  explicit ZYL3DPointRep(const ZYLMathPointf& iPoint = {}, int iSymbol = 0);
  const ZYLMathPointf& GetPoint() const { return _point; }
  int GetSymbol() const { return _symbol; }
  ZYL3DBoundingSphere GetBoundingElement() const override;

 private:
  ZYLMathPointf _point;
  int _symbol;
};

class ZYL3DLineRep : public ZYL3DRep {
  ZYLDeclareClass;

 public:
  explicit ZYL3DLineRep(const std::vector<ZYLMathPointf>& iPoints = {});
  const std::vector<ZYLMathPointf>& GetPoints() const { return _points; }
  ZYL3DBoundingSphere GetBoundingElement() const override;

 private:
  std::vector<ZYLMathPointf> _points;
};

class ZYL3DArcCircleRep : public ZYL3DRep {
  ZYLDeclareClass;

 public:
  // Angles in radians.
  ZYL3DArcCircleRep(const ZYLMathPointf& iCenter = {}, const ZYLMathVectorf& iNormal = {}, float iRadius = 0.0f,
                    const ZYLMathVectorf& iAxis = {}, float iStart = 0.0f, float iEnd = 0.0f);
  const ZYLMathPointf& GetCenter() const { return _center; }
  float GetRadius() const { return _radius; }
  float GetStartAngle() const { return _start; }
  float GetEndAngle() const { return _end; }
  ZYL3DBoundingSphere GetBoundingElement() const override;

 private:
  ZYLMathPointf _center;
  ZYLMathVectorf _normal;
  float _radius;
  ZYLMathVectorf _axis;
  float _start, _end;
};

class ZYL2DImagePixelRep : public ZYLRep {
  ZYLDeclareClass;

 public:
  ZYL2DImagePixelRep(int iWidth = 0, int iHeight = 0) : _width(iWidth), _height(iHeight) {}
  // An image (held) placed at an anchor of a 2D layer, with four flags kept
  // as given; the size is the image's.
  ZYL2DImagePixelRep(const ZYL2DPoint& iAnchor, ZYLPixelImage* iImage, int iFlag1, int iFlag2, int iFlag3,
                     int iFlag4);
  ~ZYL2DImagePixelRep() override;
  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  const ZYL2DPoint& GetAnchor() const { return _anchor; }
  // The image shown (not counted), or null.
  ZYLPixelImage* GetImage() const { return _image.Get(); }
  int GetFlag(int iIndex) const { return iIndex >= 0 && iIndex < 4 ? _flags[iIndex] : 0; }

 private:
  int _width, _height;
  ZYL2DPoint _anchor;
  ZYLHandler<ZYLPixelImage> _image;
  int _flags[4] = {0, 0, 0, 0};
};

// Graphic primitives of custom reps.
class ZYLGraphicPrimitive : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLGraphicPrimitive();
  ~ZYLGraphicPrimitive() override;
};

class ZYL3DFixedArrowGP : public ZYLGraphicPrimitive {
  ZYLDeclareClass;

 public:
  ZYL3DFixedArrowGP(const ZYLMathPointf& iOrigin, const ZYLMathVectorf& iDirection, int iLength, int iHeadSize,
                    int iMode);
  const ZYLMathPointf& GetOrigin() const { return _origin; }
  const ZYLMathVectorf& GetDirection() const { return _direction; }
  int GetLength() const { return _length; }
  int GetHeadSize() const { return _head; }
  int GetMode() const { return _mode; }
  // A text shown at the arrow's head (none until given).
  void AssociateText(const std::string& iText) { _text = iText; }
  const std::string& GetAssociatedText() const { return _text; }

 private:
  ZYLMathPointf _origin;
  ZYLMathVectorf _direction;
  int _length, _head, _mode;
  std::string _text;
};

class ZYL3DAnnotationTextGP : public ZYLGraphicPrimitive {
  ZYLDeclareClass;

 public:
  ZYL3DAnnotationTextGP(const ZYLMathPointf& iPosition, const std::string& iText, int iAnchor = 0,
                        float iHeight = 0.0f, int iMode = 0);
  const ZYLMathPointf& GetPosition() const { return _position; }
  const std::string& GetText() const { return _text; }
  int GetAnchor() const { return _anchor; }
  float GetHeight() const { return _height; }
  int GetMode() const { return _mode; }

 private:
  ZYLMathPointf _position;
  std::string _text;
  int _anchor;
  float _height;
  int _mode;
};

class ZYL3DMarkerGP : public ZYLGraphicPrimitive {
  ZYLDeclareClass;

 public:
  ZYL3DMarkerGP(const std::vector<ZYLMathPointf>& iPoints, int iSymbol);
  const std::vector<ZYLMathPointf>& GetPoints() const { return _points; }
  int GetSymbol() const { return _symbol; }

 private:
  std::vector<ZYLMathPointf> _points;
  int _symbol;
};

// A circle or arc: centre, radius, the plane's normal, the direction of
// angle 0, and the angles (radians) it runs between.
class ZYL3DArcCircleGP : public ZYLGraphicPrimitive {
  ZYLDeclareClass;

 public:
  ZYL3DArcCircleGP(const ZYLMathPointf& iCenter, const ZYLMathVectorf& iNormal, float iRadius,
                   const ZYLMathVectorf& iStartDirection, float iStartAngle, float iEndAngle);
  const ZYLMathPointf& GetCenter() const { return _center; }
  const ZYLMathVectorf& GetNormal() const { return _normal; }
  float GetRadius() const { return _radius; }
  const ZYLMathVectorf& GetStartDirection() const { return _start; }
  float GetStartAngle() const { return _startAngle; }
  float GetEndAngle() const { return _endAngle; }

 private:
  ZYLMathPointf _center;
  ZYLMathVectorf _normal;
  float _radius;
  ZYLMathVectorf _start;
  float _startAngle, _endAngle;
};

// Line segments: consecutive pairs of points (iCount points), with the
// primitive's two modes.
class ZYL3DLineGP : public ZYLGraphicPrimitive {
  ZYLDeclareClass;

 public:
  ZYL3DLineGP(const std::vector<ZYLMathPointf>& iPoints, int iCount, int iFirstMode, int iSecondMode);
  const std::vector<ZYLMathPointf>& GetPoints() const { return _points; }
  int GetCount() const { return _count; }
  int GetFirstMode() const { return _first; }
  int GetSecondMode() const { return _second; }

 private:
  std::vector<ZYLMathPointf> _points;
  int _count, _first, _second;
};

class ZYL3DCustomRep : public ZYL3DRep {
  ZYLDeclareClass;

 public:
  ZYL3DCustomRep();
  ~ZYL3DCustomRep() override;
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

#endif
