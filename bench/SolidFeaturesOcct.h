// The Open CASCADE side of the solid features' benchmark, kept out of the
// units that include the system's headers (both define GUID).
#ifndef SolidFeaturesOcct_h
#define SolidFeaturesOcct_h

#include <vector>

// A tree of n pads in the application framework: a label per pad, children
// for its two limits (with their lengths), its profile and its axis (its
// origin), TDataStd values; answers the number of pads.
int OcafPadTree(int n);

struct OcctBox {
  double x, y, z, dx, dy, dz;
};
// The plate [0, dx] x [0, dy] x [0, dz] cut by each box in turn
// (BRepAlgoAPI_Cut); answers the number of faces of the result.
int OcctCutPlate(double dx, double dy, double dz, const std::vector<OcctBox>& boxes);

#endif
