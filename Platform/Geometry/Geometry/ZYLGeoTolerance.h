// The tolerance policy of the geometric modeler, written down once.
//
// - One 3D tolerance: the factory's resolution (ZYLGeoResolution, 0.001 mm
//   unless a factory is given another). Points closer than the resolution
//   are confused; edge curves carry a tolerance of at least the resolution.
// - Only the multiples that callers state are used (2x, 10x, resolution^2).
// - Parameter-space tolerance at a parameter is the resolution divided by
//   the local speed of the parametrisation (ZYLComputeUVTolerance): the
//   norm of the first derivative for a curve, of the larger of the two
//   first partial derivatives for a surface. A zero speed gives the
//   resolution itself.
// - ZYLEpsg is the zero of squared norms; exact-zero tests stay exact.
// - Analytic evaluations are exact; nothing changes a tolerance silently.
#ifndef ZYLGeoTolerance_h
#define ZYLGeoTolerance_h

constexpr double ZYLGeoResolution = 0.001;   // mm
constexpr double ZYLGeoInfinite = 1.0e7;     // the modeler's infinite value, mm
// The model size M of a factory unless it is given another: the model
// lies in the box [-M, M] along each axis.
constexpr double ZYLGeoModelSize = 10000.0;  // mm

// Parameter tolerance for a parametrisation of the given speed.
inline double ZYLComputeUVTolerance(double resolution, double speed) {
  return speed > 0.0 ? resolution / speed : resolution;
}

#endif
