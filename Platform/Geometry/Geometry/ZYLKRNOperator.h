// Base of the modeler's operators: the geometric factory the operator
// works in (not owned), and its run. Derived operators implement Run
// (0 when it succeeded) and hand out their results.
#ifndef ZYLKRNOperator_h
#define ZYLKRNOperator_h

class ZYLGeoFactory;

class ZYLKRNOperator {
 public:
  explicit ZYLKRNOperator(ZYLGeoFactory* factory) : _factory(factory) {}
  virtual ~ZYLKRNOperator() = default;
  ZYLKRNOperator(const ZYLKRNOperator&) = delete;
  ZYLKRNOperator& operator=(const ZYLKRNOperator&) = delete;

  virtual int Run() = 0;
  ZYLGeoFactory* GetFactory() const { return _factory; }

 private:
  ZYLGeoFactory* _factory;
};

#endif
