/*
 * Reads "key = value" text files into records supplied by the caller and reports trouble on a
 * stream. Both readers cut lines with the same helper but treat faults differently. The ProE
 * reader passes over a faulty line, goes on to the end and then resets deviations that are out of
 * range. The Ug reader stops at the first fault with a negative code, which PrintUgConfigMessage
 * turns into text. Settings that no line changes keep the value the caller put in, apart from that
 * range check.
 */
#include "ZYLConverterConfig.h"

#include "ZYLConverterNumbers.h"
#include "ZYLConverterUtilities.h"

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kProEPieceSize = 80;   // 79 characters and the 0
constexpr int kUgLineSize = 128;     // 127 characters and the 0
constexpr int kSettingRead = 0;
constexpr int kBadValue = -60;
constexpr int kUnknownKey = -65;
const char* const kProEFileName = "ProeConverterConfigs.txt";
const char* const kUgFileName = "UgConverterConfigs.txt";
const char* const kUsingDefault = "Using default config parameters";

struct FileCloser {
  // unique_ptr does not call its deleter on null, so a failed fopen needs no special case, and the
  // early returns of both readers still close the file.
  void operator()(FILE* iFile) const { fclose(iFile); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void WarnBadValue(const std::string& iKey, std::ostream& oMessages) {
  oMessages << "WARNING: Error in reading value for " << iKey << " \n" << "\t using default value.\n";
}

// Cuts iLine at its last "=" into the key (trailing blanks removed) and the
// value; false when there is no "=".
bool SplitSetting(const std::string& iLine, std::string& oKey, std::string& oValue) {
  // The last "=" decides: "A=B=3" gives the key "A=B" and the value "3", so the line counts as an
  // unknown key and does not set A.
  size_t equal = iLine.rfind('=');
  if (equal == std::string::npos) return false;
  oKey = iLine.substr(0, equal);
  TrimTrailingSpaces(oKey);
  oValue = iLine.substr(equal + 1);
  return true;
}

}  // namespace

int ParseProEConfigLine(const std::string& iLine, ZYLProESettings& ioSettings, std::ostream& oMessages) {
  // An empty line answers like a setting that was read, so it does not cause the unknown-parameter
  // warning.
  if (iLine == "\n") return kSettingRead;
  std::string line = iLine;
  TrimLeadingSpaces(line);
  TrimTrailingSpaces(line);
  std::string key, value;
  if (!SplitSetting(line, key, value)) return kUnknownKey;
  TrimLeadingSpaces(value);
  // fgets keeps the line end, and the number parser refuses text with anything left over, so
  // "0.5\n" must become "0.5" before it is parsed or compared with TRUE and FALSE.
  if (!value.empty() && value.back() == '\n') value.pop_back();
  if (key == "CHORDDEVIATION" || key == "ANGULARDEVIATION") {
    double number = 0.0;
    // The number goes into a local first, so a bad value leaves the setting as it was.
    if (!ZYLConvParseWholeDouble(value, number)) {
      WarnBadValue(key, oMessages);
      return kBadValue;
    }
    (key == "CHORDDEVIATION" ? ioSettings._ChordDeviation : ioSettings._AngularDeviation) = number;
    return kSettingRead;
  }
  if (key == "QUILTREADING") {
    if (value == "TRUE" || value == "FALSE") {
      ioSettings._QuiltReading = value == "TRUE";
      return kSettingRead;
    }
    WarnBadValue(key, oMessages);
    oMessages << "\n";
    return kBadValue;
  }
  return kUnknownKey;
}

namespace {

void ReadProEFile(const char* iPath, ZYLProESettings& ioSettings, std::ostream& oMessages) {
  std::string path;
  if (iPath) {
    path = iPath;
  } else {
    const char* home = getenv("HOME");
    if (!home) {
      oMessages << "HOME environment not set for locating " << kProEFileName << " config file\n" << kUsingDefault
                << "\n";
      return;
    }
    path = home;
    SwapDirDelimiters(path);
    // The separator is added again below, so "/home/u" and "/home/u/" give the same path, and a
    // HOME of "/" still leads to the root folder.
    if (!path.empty() && path.back() == '/') path.pop_back();
    path = path + "/" + kProEFileName;
  }
  // A path over the limit is handled like a file that cannot be opened: the pointer is null and
  // the same warning follows.
  FilePtr file(path.size() <= ZYLConvMaxPathLength ? fopen(path.c_str(), "r") : nullptr);
  if (!file) {
    oMessages << "Unable to access config file:\n" << "*** " << path << " ***\n" << kUsingDefault << "\n\n";
    return;
  }
  char piece[kProEPieceSize];
  // The first piece is read ahead of the loop so that an empty file gets its own warning, distinct
  // from a file without usable settings.
  if (!fgets(piece, sizeof piece, file.get())) {
    oMessages << "WARNING: Empty configuration file " << path << "\n" << kUsingDefault;
    return;
  }
  bool anyRead = false, anyUnknown = false;
  std::string text = piece;
  TrimLeadingSpaces(text);
  do {
    if (text.empty() || text[0] != '#') {
      int rc = ParseProEConfigLine(text, ioSettings, oMessages);
      anyRead = anyRead || rc == kSettingRead;
      // A bad value sets neither flag, because ParseProEConfigLine has already warned about it. If
      // no other line was read, the general warning below is printed as well.
      anyUnknown = anyUnknown || rc == kUnknownKey;
    }
    if (!fgets(piece, sizeof piece, file.get())) break;
    text = piece;
  } while (true);
  if (!anyRead)
    oMessages << "WARNING: Could not read tessellation parameters from configuration file \n"
                 "Using default config parameters.\n\n";
  else if (anyUnknown)
    oMessages << "WARNING: Unknown parameters ignored.\n\n";
}

}  // namespace

void ReadProEConfiguration(const char* iPath, ZYLProESettings& ioSettings, std::ostream& oMessages) {
  ReadProEFile(iPath, ioSettings, oMessages);
  // The negated comparison also catches NaN, which the number parser accepts as text and which
  // fails every ordering test; a plain "< 0.0" would let it through. The check also runs when no
  // file was read, so it covers the values the caller passed in.
  if (!(ioSettings._ChordDeviation >= 0.0)) {
    oMessages << "WARNING: CHORDDEVIATION value is out of range, using default.\n";
    ioSettings._ChordDeviation = 0.0;
  }
  if (!(ioSettings._AngularDeviation >= 0.0) || ioSettings._AngularDeviation > 1.0) {
    oMessages << "WARNING: ANGULARDEVIATION value is out of range, using default.\n";
    ioSettings._AngularDeviation = 0.0;
  }
}

// Repeated keys overwrite, so the last one counts. _Given becomes 1 only after both keys had
// acceptable values; on a fault it is left alone while a distance already stored stays, so the
// caller must go by the return code and not by the numbers.
int ReadUgConfiguration(const char* iPath, ZYLUgTolerances& ioRecord, std::ostream& oMessages) {
  std::string path;
  if (iPath) {
    path = iPath;
  } else {
    const char* home = getenv("HOME");
    if (!home) return -10;
    path = home;
    SwapDirDelimiters(path);
    if (path.empty() || path.back() != '/') path += "/";
    path += kUgFileName;
  }
  if (path.size() > ZYLConvMaxPathLength) return -14;
  // Asking first separates a missing file (-14) from one that cannot be read (-15), which a null
  // from fopen would not show.
  int access = ValidateInputFile(path);
  if (access == ZYLConvMissing) return -14;
  if (access != ZYLConvOK) return -15;
  FilePtr file(fopen(path.c_str(), "r"));
  if (!file) return -15;
  bool distanceSeen = false, angularSeen = false, unidentified = false;
  char buffer[kUgLineSize];
  while (fgets(buffer, sizeof buffer, file.get())) {
    std::string line = buffer;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // The line end had to go first, since the trimming stops at anything but a blank or tab: "KEY
    // = 1 \r\n" becomes "KEY = 1".
    TrimLeadingSpaces(line);
    TrimTrailingSpaces(line);
    if (line.empty()) continue;
    std::string key, value;
    bool hasValue = SplitSetting(line, key, value);
    if (!hasValue) {
      // Without "=" the whole line serves as the key, so a known key standing alone is reported as
      // lacking its value (-11 or -17) and not as unidentified.
      key = line;
      TrimTrailingSpaces(key);
    }
    if (key == "SURFACEDISTANCETOLERANCE") {
      if (!hasValue || value.empty()) return -11;
      double number = ZYLConvParseLeadingDouble(value);
      // Text without a leading number parses as 0 and is refused here, as are negative values and
      // NaN; "0.5mm" passes as 0.5.
      if (!(number > DBL_MIN)) return -16;
      ioRecord._SurfaceDistance = number;
      distanceSeen = true;
    } else if (key == "SURFACEANGULARTOLERANCE") {
      if (!hasValue || value.empty()) return -17;
      double number = ZYLConvParseLeadingDouble(value);
      // Unlike the distance, the angle may be exactly 0; negative, subnormal and NaN values are
      // refused.
      if (number != 0.0 && !(number >= DBL_MIN)) return -19;
      ioRecord._SurfaceAngular = number;
      angularSeen = true;
    } else {
      unidentified = true;
    }
  }
  if (!distanceSeen) return -13;
  if (!angularSeen) return -18;
  ioRecord._Given = 1;
  if (unidentified) oMessages << "WARNING: Ignoring unidentified parameter(s) in config " << "file\n\n";
  return 0;
}

void PrintUgConfigMessage(int iCode, std::ostream& oMessages) {
  static const char* const kDefaults = "Using the default tessellation parameters\n\n";
  switch (iCode) {
    case -10: oMessages << "WARNING: HOME environment variable not defined\n" << kDefaults; break;
    case -11:
      oMessages << "WARNING: Value of SURFACEDISTANCETOLERANCE not " << "specified\nUsing the default tessellation "
                << "parameters\n\n";
      break;
    case -13:
      oMessages << "WARNING: Config file is incomplete (" << "SURFACEDISTANCETOLERANCE not found)\nUsing the "
                << "default tessellation parameters\n\n";
      break;
    case -14: oMessages << "WARNING: Config file does not exist\nUsing the " << "default tessellation parameters\n\n"; break;
    case -15: oMessages << "WARNING: Config file does not have read permission\n" << kDefaults; break;
    case -16:
      oMessages << "WARNING: Value of SURFACEDISTANCETOLERANCE is " << "not acceptable\nUsing the default tessellation "
                << "parameters\n\n";
      break;
    case -17:
      oMessages << "WARNING: Value of SURFACEANGULARTOLERANCE not " << "specified\nUsing the default tessellation "
                << "parameters\n\n";
      break;
    case -18:
      oMessages << "WARNING: Config file is incomplete (" << "SURFACEANGULARTOLERANCE not found)\nUsing the "
                << "default tessellation parameters\n\n";
      break;
    case -19:
      oMessages << "WARNING: Value of SURFACEANGULARTOLERANCE is " << "not acceptable\nUsing the default tessellation "
                << "parameters\n\n";
      break;
    default: break;
  }
}
