// ZYLPartExportedCloudOfPoints: a cloud of points as an exchange polyline
// (ZYLIExchangePolyLine): its number of points, flags and direction 0, and
// its points in order. GetPolyLineData writes at most the smaller of the
// caller's count and the cloud's.
#ifndef ZYLPartExportedCloudOfPoints_h
#define ZYLPartExportedCloudOfPoints_h

#include "ZYLExtensionAdapter.h"
#include "ZYLTypes.h"

class ZYLPartExportedCloudOfPoints : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  ZYLPartExportedCloudOfPoints();
  HRESULT GetPolyLineInfo(int& oCount, short& oFirst, short& oSecond, double oDirection[3]);
  HRESULT GetPolyLineData(int iCount, double* oPoints);
};

#endif
