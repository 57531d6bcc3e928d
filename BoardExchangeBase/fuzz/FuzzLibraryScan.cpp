// Feeds arbitrary bytes to the component library scan as a library file,
// asking for the first header's package and part number and for a fixed
// pair. A refused scan answers no shape and says why; a found one gives
// whole triples; the stream is always back at its start.
#include "ZYLPcbComponentShape.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Scan(const std::string& iBytes, const char* iPackage, const char* iPart) {
  std::istringstream in(iBytes);
  ZYLPcbLibraryShape shape;
  std::string error;
  const ZYLPcbLibraryScan scan = ZYLPcbReadLibraryShape(in, iPackage, iPart, shape, error);
  if (scan == ZYLPcbLibraryScan::Refused && (error.empty() || shape.points.Size() != 0)) std::abort();
  if (scan != ZYLPcbLibraryScan::Refused && !error.empty()) std::abort();
  if (shape.points.Size() % 3 != 0) std::abort();
  if (scan == ZYLPcbLibraryScan::Found && !(shape.height > 0 || shape.height < 0 || std::isnan(shape.height)))
    std::abort();
  if (!iBytes.empty() && in.get() != static_cast<unsigned char>(iBytes[0])) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  const std::string bytes(reinterpret_cast<const char*>(iData), iSize);
  Scan(bytes, "RES0805", "R-10K");
  // The fields of the line after the first ".ELECTRICAL", as a match.
  const size_t at = bytes.find(".ELECTRICAL\n");
  if (at != std::string::npos) {
    const size_t from = at + 12, end = bytes.find('\n', from);
    std::istringstream header(bytes.substr(from, end == std::string::npos ? std::string::npos : end - from));
    std::string package, part;
    header >> package >> part;
    Scan(bytes, package.c_str(), part.c_str());
  }
  return 0;
}
