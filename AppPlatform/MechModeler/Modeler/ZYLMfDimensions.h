// Dimensions of the features, recorded and never drawn.
//
// A dimension provider (ZYLIDimProvider, implemented by ZYLDimLiteProvider,
// the light provider the builds make on a feature container) is opened for
// a feature (Open answers a handle, 1 and up), given dimensions under that
// handle (AddDimension; RemoveDimension by index), and closed. Each
// dimension records its parameter's name, its kind (ZYLDimKind) and its
// value. A feature's dimension extension derives from
// ZYLDimVisualizationAdapter and registers its dimensions with a provider
// (Register), which by default records nothing; it answers
// ZYLIDimVisualization, through which the builds reach it.
// A dimension's geometry (ZYLDimMath) holds what an extension fills for one
// dimension: up to three points and three directions in slots 1 to 3, a
// default offset, a type code and its elements (the dimension's constraint
// and up to three B-rep elements). A temporary constraint (ZYLDimTempCst)
// holds a constraint type, its parameter, two flags, whether it is locked,
// an attached second parameter and a one-byte switch the extensions set
// directly. Both are
// plain values the caller owns; nothing is drawn from them.
// A solution (ZYLDimSolution) is either a dimension a provider records
// (parameter, kind, value) or what a display asks of a feature's
// dimension extension (GetDimSolutions): the one constraint to place (null:
// all of the feature's), its flags (M_ELEMENTS: the constraints' elements
// wanted, M_DIMMATH: placed in each support plane of its context) and
// the geometries placed, in the order added.
// A dimension constraint (ZYLIDimCst) is a feature, a descendant of the
// feature or sketch it dimensions: its type code (which may raise when it
// cannot be read), its geometry and up to three constrained elements.
// Handles not opened, or already closed, are refused with 0 (no change);
// so are slots outside 1 to 3 (no change, 0 answered).
#ifndef ZYLMfDimensions_h
#define ZYLMfDimensions_h

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZYLBaseUnknown.h"
#include "ZYLICkeParm.h"
#include "ZYLMathPlane.h"
#include "ZYLMathVector.h"

enum ZYLDimKind : int { ZYLDimLength = 1, ZYLDimAngle = 2, ZYLDimRadius = 3, ZYLDimDiameter = 4 };

struct ZYLDimSolution;
class ZYLCkeParm;

class ZYLIDimProvider {
 public:
  virtual ~ZYLIDimProvider() = default;
  virtual int Open(const std::string& iFeature) = 0;
  virtual int AddDimension(int iHandle, const ZYLDimSolution& iDimension) = 0;
  virtual int RemoveDimension(int iHandle, int iIndex) = 0;
  virtual int Close(int iHandle) = 0;
  // A parameter declared as a dimension under an open handle (its name,
  // that kind and its stored value): AddDimension's answer.
  virtual int CreateParameter(int iHandle, ZYLCkeParm* iParameter, int iKind = ZYLDimAngle);
  // The dimensions of that parameter withdrawn from what was declared for
  // the feature: how many went (none by default).
  virtual int RemoveParameter(const std::string& iFeature, const std::string& iParameter);
};

class ZYLDimLiteProvider : public ZYLIDimProvider {
 public:
  int Open(const std::string& iFeature) override;
  int AddDimension(int iHandle, const ZYLDimSolution& iDimension) override;
  int RemoveDimension(int iHandle, int iIndex) override;
  int Close(int iHandle) override;
  int RemoveParameter(const std::string& iFeature, const std::string& iParameter) override;
  // What was recorded for a feature (empty when nothing).
  std::vector<ZYLDimSolution> GetDimensions(const std::string& iFeature) const;
  int IsOpen(int iHandle) const;
  // The handles still open.
  int OpenCount() const;

 private:
  struct Entry {
    std::string feature;
    std::vector<ZYLDimSolution> dimensions;
    bool open = true;
  };
  std::map<int, Entry> _entries;
  int _next = 1;
};

class ZYLDimVisualizationAdapter {
 public:
  virtual ~ZYLDimVisualizationAdapter() = default;
  virtual void Register(ZYLIDimProvider* iProvider) { (void)iProvider; }
  // Places nothing by default.
  virtual void GetDimSolutions(ZYLDimSolution& ioSolution) { (void)ioSolution; }
};

// A feature's dimensions, as the interface its dimension extension answers
// (ZYLIDimVisualization): the builds hand it a light provider made on the
// feature's container after each build; the feature may keep the provider
// as long as it likes.
class ZYLDimMath;
class ZYLDimTempCst;

class ZYLIDimVisualization : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDimVisualization);

 public:
  virtual void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) = 0;
  // Adds to the solution the geometries of the dimensions to show.
  virtual void GetDimSolutions(ZYLDimSolution& ioSolution) = 0;
  // The elements a parameter's dimension rests on (none by default).
  virtual void GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond,
                           ZYLBaseUnknown_var& oThird) = 0;
  // The temporary constraint and geometry of a parameter's dimension, as
  // the flags ask (left as given by default).
  virtual void GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                     ZYLDimMath& ioGeometry, int iFlags) = 0;
};
ZYLDeclareHandler(ZYLIDimVisualization);

template <class T>
class TIEZYLIDimVisualization : public ZYLTie<ZYLIDimVisualization, T> {
 public:
  using ZYLTie<ZYLIDimVisualization, T>::ZYLTie;
  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) override { this->Target()->Register(iProvider); }
  // An implementation without its own places nothing.
  void GetDimSolutions(ZYLDimSolution& ioSolution) override {
    if constexpr (requires(T& t) { t.GetDimSolutions(ioSolution); }) this->Target()->GetDimSolutions(ioSolution);
  }
  void GetElements(const ZYLICkeParm_var& iParm, ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond,
                   ZYLBaseUnknown_var& oThird) override {
    if constexpr (requires(T& t) { t.GetElements(iParm, oFirst, oSecond, oThird); })
      this->Target()->GetElements(iParm, oFirst, oSecond, oThird);
    else
      oFirst = oSecond = oThird = ZYLBaseUnknown_var();
  }
  void GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint, ZYLDimMath& ioGeometry,
                             int iFlags) override;
};

class ZYLDimMath {
 public:
  static constexpr int MaxSlots = 3;
  static constexpr int MaxElements = 3;

  // 1 when set, 0 for a slot outside 1..MaxSlots.
  int SetPoint(int iSlot, const ZYLMathPoint& iPoint);
  int SetDirection(int iSlot, const ZYLMathVector& iDirection);
  // 1 and the value when the slot was set, else 0 (oValue unchanged).
  int GetPoint(int iSlot, ZYLMathPoint& oPoint) const;
  int GetDirection(int iSlot, ZYLMathVector& oDirection) const;
  void SetDefaultOffset(double iOffset) { _offset = iOffset; }
  double GetDefaultOffset() const { return _offset; }
  // The centre and the axis direction of an angle dimension; the getters
  // answer 1 and the value when set, else 0 (oValue unchanged).
  void SetCenter(const ZYLMathPoint& iCenter) {
    _center = iCenter;
    _hasCenter = true;
  }
  int GetCenter(ZYLMathPoint& oCenter) const {
    if (_hasCenter) oCenter = _center;
    return _hasCenter ? 1 : 0;
  }
  void SetAxisDirection(const ZYLMathVector& iDirection) {
    _axisDirection = iDirection;
    _hasAxisDirection = true;
  }
  int GetAxisDirection(ZYLMathVector& oDirection) const {
    if (_hasAxisDirection) oDirection = _axisDirection;
    return _hasAxisDirection ? 1 : 0;
  }
  // The dimension's type code (0 until set).
  void SetType(int iType) { _type = iType; }
  int GetType() const { return _type; }
  // The constraint and up to MaxElements B-rep elements (null: none); each
  // call replaces all of them.
  void SetElements(const ZYLBaseUnknown_var& iConstraint, const ZYLBaseUnknown_var& iFirst,
                   const ZYLBaseUnknown_var& iSecond, const ZYLBaseUnknown_var& iThird);
  ZYLBaseUnknown_var GetConstraint() const { return _constraint; }
  // Element 1..MaxElements (null outside or unset).
  ZYLBaseUnknown_var GetElement(int iIndex) const;

 private:
  std::array<ZYLMathPoint, MaxSlots> _points{};
  std::array<ZYLMathVector, MaxSlots> _directions{};
  std::array<bool, MaxSlots> _hasPoint{}, _hasDirection{};
  ZYLMathPoint _center{};
  ZYLMathVector _axisDirection{};
  bool _hasCenter = false, _hasAxisDirection = false;
  double _offset = 0;
  int _type = 0;
  ZYLBaseUnknown_var _constraint;
  std::array<ZYLBaseUnknown_var, MaxElements> _elements;
};

class ZYLDimTempCst {
 public:
  ZYLDimTempCst() = default;
  ZYLDimTempCst(int iType, const ZYLICkeParm_var& iParameter, int iFirstFlag, int iSecondFlag)
      : _type(iType), _parameter(iParameter), _firstFlag(iFirstFlag), _secondFlag(iSecondFlag) {}

  int GetType() const { return _type; }
  ZYLICkeParm_var GetParameter() const { return _parameter; }
  int GetFirstFlag() const { return _firstFlag; }
  int GetSecondFlag() const { return _secondFlag; }
  // A second parameter the constraint carries (null when none).
  void SetParameterHandle(const ZYLICkeParm_var& iParameter) { _parameterHandle = iParameter; }
  ZYLICkeParm_var GetParameterHandle() const { return _parameterHandle; }

  // Locked: the display offers the value but does not let it be dragged.
  void SetLocked(int iLocked) { _locked = iLocked ? 1 : 0; }
  int IsLocked() const { return _locked; }

  // Set directly by the extensions that ask for a quick constraint.
  std::uint8_t quick = 0;
  // Shown as a preview while its feature is edited (0 until set).
  void SetPreview(int iPreview) { _preview = iPreview ? 1 : 0; }
  int IsPreview() const { return _preview; }

 private:
  int _type = 0;
  ZYLICkeParm_var _parameter;
  int _firstFlag = 0, _secondFlag = 0;
  int _locked = 0;
  int _preview = 0;
  ZYLICkeParm_var _parameterHandle;
};

constexpr int M_ELEMENTS = 1;
constexpr int M_DIMMATH = 2;

struct ZYLDimSolution {
  std::string parameter;
  int kind = ZYLDimLength;
  double value = 0;
  // Asked of a dimension extension.
  ZYLBaseUnknown_var constraint{};
  int flags = 0;
  std::vector<ZYLMathPlane> supports{};
  std::vector<ZYLDimMath> placed{};
  int TestFlag(int iFlag) const { return (flags & iFlag) ? 1 : 0; }
  void Add(const ZYLDimMath& iGeometry) { placed.push_back(iGeometry); }
};

class ZYLIDimCst : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIDimCst);

 public:
  virtual int GetCstType() = 0;
  virtual void GetDimMath(ZYLDimMath& oGeometry) = 0;
  virtual void GetElements(ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) = 0;
  // The parameter the constraint shows (null when it shows none).
  virtual ZYLICkeParm_var GetParameter() { return ZYLICkeParm_var(); }
};
ZYLDeclareHandler(ZYLIDimCst);

class ZYLSpecObject;
// The dimension constraint of a feature's parameter: the first of the
// feature's ZYLIDimCst descendants that shows that parameter; null when
// none does (or no feature or parameter).
ZYLIDimCst_var ZYLMfDimConstraintOf(ZYLSpecObject* iFeature, const ZYLICkeParm_var& iParameter);

template <class T>
class TIEZYLIDimCst : public ZYLTie<ZYLIDimCst, T> {
 public:
  using ZYLTie<ZYLIDimCst, T>::ZYLTie;
  int GetCstType() override { return this->Target()->GetCstType(); }
  void GetDimMath(ZYLDimMath& oGeometry) override { this->Target()->GetDimMath(oGeometry); }
  void GetElements(ZYLBaseUnknown_var& oFirst, ZYLBaseUnknown_var& oSecond, ZYLBaseUnknown_var& oThird) override {
    this->Target()->GetElements(oFirst, oSecond, oThird);
  }
  ZYLICkeParm_var GetParameter() override {
    if constexpr (requires(T& t) { t.GetParameter(); })
      return this->Target()->GetParameter();
    else
      return ZYLICkeParm_var();
  }
};

template <class T>
void TIEZYLIDimVisualization<T>::GetQuickTempDimension(const ZYLICkeParm_var& iParm, ZYLDimTempCst& ioConstraint,
                                                       ZYLDimMath& ioGeometry, int iFlags) {
  if constexpr (requires(T& t) { t.GetQuickTempDimension(iParm, ioConstraint, ioGeometry, iFlags); })
    this->Target()->GetQuickTempDimension(iParm, ioConstraint, ioGeometry, iFlags);
}

#endif
