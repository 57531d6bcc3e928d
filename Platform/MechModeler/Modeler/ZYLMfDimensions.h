// Dimensions of the features, recorded and never drawn.
//
// A dimension provider (ZYLIDimProvider, implemented by ZYLDimLiteProvider,
// the light provider the builds make on a feature container) is opened for
// a feature (Open answers a handle, 1 and up), given dimensions under that
// handle (AddDimension; RemoveDimension by index), and closed. Each
// dimension records its parameter's name, its kind (ZYLDimKind) and its
// value. A feature's dimension extension derives from
// ZYLDimVisualizationAdapter and registers its dimensions with a provider
// (Register), which by default records nothing.
// Handles not opened, or already closed, are refused with 0 (no change).
#ifndef ZYLMfDimensions_h
#define ZYLMfDimensions_h

#include <map>
#include <string>
#include <vector>

enum ZYLDimKind : int { ZYLDimLength = 1, ZYLDimAngle = 2, ZYLDimRadius = 3, ZYLDimDiameter = 4 };

struct ZYLDimSolution {
  std::string parameter;
  int kind = ZYLDimLength;
  double value = 0;
};

class ZYLIDimProvider {
 public:
  virtual ~ZYLIDimProvider() = default;
  virtual int Open(const std::string& iFeature) = 0;
  virtual int AddDimension(int iHandle, const ZYLDimSolution& iDimension) = 0;
  virtual int RemoveDimension(int iHandle, int iIndex) = 0;
  virtual int Close(int iHandle) = 0;
};

class ZYLDimLiteProvider : public ZYLIDimProvider {
 public:
  int Open(const std::string& iFeature) override;
  int AddDimension(int iHandle, const ZYLDimSolution& iDimension) override;
  int RemoveDimension(int iHandle, int iIndex) override;
  int Close(int iHandle) override;
  // What was recorded for a feature (empty when nothing).
  std::vector<ZYLDimSolution> GetDimensions(const std::string& iFeature) const;
  int IsOpen(int iHandle) const;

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
};

#endif
