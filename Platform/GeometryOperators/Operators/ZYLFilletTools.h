// The section tools a ribbon homotopy sweeps along an edge: a constant
// fillet (a circle of one radius rolling between the two faces) and a
// chamfer (two values and a type: two lengths, or a length and an angle in
// radians, as the caller's type says; the tool records them).
//
// Lifetime: plain values, owned by their caller.
// Failures: a radius that is not above 0 (a missing radius comes as -1),
// or a value that is not a finite number, raises ZYLGeoOpInError
// "InvalidInput"; a chamfer's first value must be above 0 too.
#ifndef ZYLFilletTools_h
#define ZYLFilletTools_h

class ZYLGeoFactory;

class ZYLConstantFilletTool {
 public:
  ZYLConstantFilletTool(ZYLGeoFactory* iFactory, double iRadius);
  double GetRadius() const { return _radius; }
  ZYLGeoFactory* GetFactory() const { return _factory; }

 private:
  ZYLGeoFactory* _factory;
  double _radius;
};

class ZYLChamferTool {
 public:
  ZYLChamferTool(double iFirst, double iSecond, int iType);
  double GetFirst() const { return _first; }
  double GetSecond() const { return _second; }
  int GetType() const { return _type; }

 private:
  double _first, _second;
  int _type;
};

#endif
