// Manipulators of parameters: the range, steps and values an editor offers
// for a parameter, and the test of a value against them.
//
// ZYLIParmManipulator's operations, in slot order: SetAccurateRange,
// AccurateRange, SetRange, Range, SetNbSteps, NbSteps, SetNbValues,
// NbValues, Step, SetStep, Steps, SetValue, Values, SetEnumerateValues,
// GetEnumerateValues, TestValue, HasMultipleValues, SuppressEnumerateValues.
// ZYLCkeParmManipulator answers them all; a derived manipulator may
// override TestValue (every caller reaches the derived one: the
// parameter's own test goes through the virtual slot).
//
// Bounds: each end of the range has a kind, ZYLCkeBoundNone 0 (no bound,
// its value ignored), ZYLCkeBoundInclusive 1 (the bound value itself is
// accepted) or ZYLCkeBoundExclusive 2 (it is not). SetRange's flags are
// inclusive bounds when set, none when not. Values are in the parameter's
// stored unit (mm, degrees).
//
// TestValue codes: ZYLCkeValueValid 0; ZYLCkeValueBelow 1 (below the lower
// bound, or on an exclusive one); ZYLCkeValueAbove 2 (likewise above);
// ZYLCkeValueRefused 4 (not a finite number, or not one of the enumerated
// values when there are some). Steps and values are appended by
// SetStep/SetValue in call order; Step is the first step (0 when none).
//
// The parameters given a ZYLCkeParmManipulator keep its state on their
// literals after each change (ZYLCkeParmRecords.h); a copy keeps nothing
// for them.
#ifndef ZYLCkeParmManipulator_h
#define ZYLCkeParmManipulator_h

#include <string>
#include <vector>

class ZYLCkeParm;
class ZYLICkeMagnitude;

enum ZYLCkeBoundKind : int { ZYLCkeBoundNone = 0, ZYLCkeBoundInclusive = 1, ZYLCkeBoundExclusive = 2 };
enum ZYLCkeValueTest : int {
  ZYLCkeValueValid = 0,
  ZYLCkeValueBelow = 1,
  ZYLCkeValueAbove = 2,
  ZYLCkeValueRefused = 4
};

class ZYLIParmManipulator {
 public:
  virtual ~ZYLIParmManipulator() = default;
  virtual void SetAccurateRange(double iLow, int iLowKind, double iHigh, int iHighKind) = 0;
  virtual void AccurateRange(double& oLow, int& oLowKind, double& oHigh, int& oHighKind) const = 0;
  virtual void SetRange(double iLow, bool iHasLow, double iHigh, bool iHasHigh) = 0;
  virtual void Range(double& oLow, bool& oHasLow, double& oHigh, bool& oHasHigh) const = 0;
  virtual void SetNbSteps(int iCount) = 0;
  virtual int NbSteps() const = 0;
  virtual void SetNbValues(int iCount) = 0;
  virtual int NbValues() const = 0;
  virtual double Step() const = 0;
  virtual void SetStep(double iStep) = 0;
  virtual const std::vector<double>& Steps() const = 0;
  virtual void SetValue(double iValue) = 0;
  virtual const std::vector<double>& Values() const = 0;
  virtual void SetEnumerateValues(const std::vector<double>& iValues) = 0;
  virtual const std::vector<double>& GetEnumerateValues() const = 0;
  virtual int TestValue(double iValue, const ZYLICkeMagnitude* iMagnitude = nullptr) const = 0;
  virtual int HasMultipleValues() const = 0;
  virtual void SuppressEnumerateValues() = 0;
};

class ZYLCkeParmManipulator : public ZYLIParmManipulator {
 public:
  ZYLCkeParmManipulator() = default;
  void SetAccurateRange(double iLow, int iLowKind, double iHigh, int iHighKind) override;
  void AccurateRange(double& oLow, int& oLowKind, double& oHigh, int& oHighKind) const override;
  void SetRange(double iLow, bool iHasLow, double iHigh, bool iHasHigh) override;
  void Range(double& oLow, bool& oHasLow, double& oHigh, bool& oHasHigh) const override;
  void SetNbSteps(int iCount) override;
  int NbSteps() const override { return _nbSteps; }
  void SetNbValues(int iCount) override;
  int NbValues() const override { return _nbValues; }
  double Step() const override { return _steps.empty() ? 0.0 : _steps.front(); }
  void SetStep(double iStep) override;
  const std::vector<double>& Steps() const override { return _steps; }
  void SetValue(double iValue) override;
  const std::vector<double>& Values() const override { return _values; }
  void SetEnumerateValues(const std::vector<double>& iValues) override;
  const std::vector<double>& GetEnumerateValues() const override { return _enumerated; }
  int TestValue(double iValue, const ZYLICkeMagnitude* iMagnitude = nullptr) const override;
  int HasMultipleValues() const override { return _values.size() > 1 || !_enumerated.empty() ? 1 : 0; }
  void SuppressEnumerateValues() override;
  // The texts a string parameter's editor offers, in order (kept on the
  // literals as the rest of the manipulator).
  void SetAuthorizedValues(const std::vector<std::string>& iValues);
  const std::vector<std::string>& GetAuthorizedValues() const { return _texts; }

 private:
  friend class ZYLCkeParm;
  friend class ZYLCkeParmFactory;
  // The parameters keeping this manipulator's state (not copied).
  struct Keepers {
    Keepers() = default;
    Keepers(const Keepers&) {}
    Keepers& operator=(const Keepers&) { return *this; }
    std::vector<const ZYLCkeParm*> _parms;
  };
  void Changed() const;

  double _low = 0, _high = 0;
  int _lowKind = ZYLCkeBoundNone, _highKind = ZYLCkeBoundNone;
  int _nbSteps = 0, _nbValues = 0;
  std::vector<double> _steps, _values, _enumerated;
  std::vector<std::string> _texts;
  Keepers _keepers;
};

#endif
