/*
 * Parses a line-based text model of facets with an optional colour, from a file or from memory.
 * Reading a file only loads the bytes, within a size limit, and passes them to the buffer parser.
 * That parser splits each line into fields and tracks whether the header was seen and how many
 * vertices the last facet still lacks. The first error stops it with -1 and a line number, and the
 * caller's model is replaced only on full success.
 */
#include "ZYLSlpReader.h"

#include "ZYLViewerFiles.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// The fields are views into the line, so they are valid only as long as the input buffer. Carriage
// return counts as a separator, so CRLF files parse the same way.
std::vector<std::string_view> Fields(std::string_view iLine) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < iLine.size()) {
    while (i < iLine.size() && (iLine[i] == ' ' || iLine[i] == '\t' || iLine[i] == '\r')) ++i;
    size_t start = i;
    while (i < iLine.size() && iLine[i] != ' ' && iLine[i] != '\t' && iLine[i] != '\r') ++i;
    if (i > start) fields.push_back(iLine.substr(start, i - start));
  }
  return fields;
}

// The whole field must be used up, so "1.5x" fails. The finite check is needed because from_chars
// accepts "inf" and "nan".
bool ToDouble(std::string_view iText, double& oValue) {
  const char* end = iText.data() + iText.size();
  auto [p, ec] = std::from_chars(iText.data(), end, oValue);
  return ec == std::errc() && p == end && std::isfinite(oValue);
}

bool ToInt(std::string_view iText, int& oValue) {
  const char* end = iText.data() + iText.size();
  auto [p, ec] = std::from_chars(iText.data(), end, oValue);
  return ec == std::errc() && p == end;
}

// Reads the three numbers after the keyword.
bool Triple(const std::vector<std::string_view>& iFields, double oValues[3]) {
  if (iFields.size() != 4) return false;
  for (int k = 0; k < 3; ++k)
    if (!ToDouble(iFields[size_t(k) + 1], oValues[k])) return false;
  return true;
}

}  // namespace

int ZYLSlpReader::Read(const char* iPath, ZYLSlpModel& oModel, std::string* oError) {
  std::string bytes;
  if (!iPath || ZYLReadWholeFile(iPath, MaxFileBytes, bytes) != 0) {
    if (oError) *oError = std::string("cannot read ") + (iPath ? iPath : "(null)");
    return -1;
  }
  return ReadBuffer(bytes.data(), bytes.size(), oModel, oError);
}

int ZYLSlpReader::ReadBuffer(const char* iData, size_t iSize, ZYLSlpModel& oModel, std::string* oError) {
  ZYLSlpModel model;
  std::string_view text(iData ? iData : "", iData ? iSize : 0);
  size_t lineNo = 0;
  bool header = false;
  int pendingVertices = 0;  // vertices still owed by the last facet
  auto fail = [&](const char* iReason) {
    if (oError) *oError = "line " + std::to_string(lineNo) + ": " + iReason;
    return -1;
  };
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (line.size() > MaxLineBytes) return fail("line too long");
    if (line.find('\0') != std::string_view::npos) return fail("binary data");
    std::vector<std::string_view> f = Fields(line);
    // Skipped before any state is checked, so blank and comment lines may stand before the header
    // or between the vertices of a facet.
    if (f.empty() || f[0][0] == '#') continue;
    if (!header) {
      int version = 0;
      if (f[0] != "slp" || f.size() != 2 || !ToInt(f[1], version) || version != 1)
        return fail("expected \"slp 1\"");
      header = true;
      continue;
    }
    if (f[0] == "vertex") {
      if (pendingVertices == 0) return fail("vertex outside a facet");
      ZYLSlpFacet& facet = model._Facets.back();
      // Pending counts down 3, 2, 1, which gives vertex index 0, 1, 2.
      if (!Triple(f, facet._Vertices[3 - pendingVertices])) return fail("vertex needs three numbers");
      --pendingVertices;
      continue;
    }
    // Anything but a vertex here would leave the last facet incomplete.
    if (pendingVertices != 0) return fail("facet needs three vertices");
    if (f[0] == "facet") {
      ZYLSlpFacet facet;
      if (!Triple(f, facet._Normal)) return fail("facet needs three numbers");
      model._Facets.push_back(facet);
      pendingVertices = 3;
    } else if (f[0] == "color") {
      if (model._HasColor || !model._Facets.empty()) return fail("color must come once, before the facets");
      if (f.size() != 4) return fail("color needs three integers");
      for (int k = 0; k < 3; ++k)
        if (!ToInt(f[size_t(k) + 1], model._Color[k]) || model._Color[k] < 0 || model._Color[k] > 255)
          return fail("color needs three integers from 0 to 255");
      model._HasColor = true;
    } else {
      return fail("unknown statement");
    }
  }
  if (!header) return fail("expected \"slp 1\"");
  if (pendingVertices != 0) return fail("facet needs three vertices");
  oModel = std::move(model);
  return 0;
}
