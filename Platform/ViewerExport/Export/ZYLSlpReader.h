// Reader of the faceted text file (".slp") that the outside modeler writes and
// SLPToBagRep turns into a graphic representation.
//
// Layout: 8-bit text, one statement a line, fields separated by blanks or
// tabs; blank lines and lines starting with '#' are skipped.
//   slp 1               first statement: the format and its version
//   color R G B         optional, at most once, before the first facet;
//                       integers 0..255
//   facet NX NY NZ      a triangle with its normal, followed by exactly
//   vertex X Y Z        three vertex lines (lengths in the model's unit)
// Numbers are C-locale decimals; every number must be finite.
//
// Limits: lines of at most MaxLineBytes, files of at most MaxFileBytes.
// Failures: -1 with "line N: reason" in oError (if given) and oModel
// untouched: unknown statement, missing or extra field, bad number, a facet
// without its three vertices, a missing or wrong header, truncated input.
#ifndef ZYLSlpReader_h
#define ZYLSlpReader_h

#include <cstddef>
#include <string>
#include <vector>

struct ZYLSlpFacet {
  double _Normal[3] = {0, 0, 0};
  double _Vertices[3][3] = {};
};

struct ZYLSlpModel {
  bool _HasColor = false;
  int _Color[3] = {255, 255, 255};
  std::vector<ZYLSlpFacet> _Facets;
};

class ZYLSlpReader {
 public:
  static constexpr size_t MaxLineBytes = 4096;
  static constexpr size_t MaxFileBytes = size_t(1) << 30;
  static int Read(const char* iPath, ZYLSlpModel& oModel, std::string* oError = nullptr);
  static int ReadBuffer(const char* iData, size_t iSize, ZYLSlpModel& oModel, std::string* oError = nullptr);
};

#endif
