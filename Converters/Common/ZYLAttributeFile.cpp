/*
 * Writes a line-oriented text file in which each line goes through one private step that adds the
 * newline and checks for errors. A failed write sets a flag that lasts until the next open, so a
 * caller may skip the result of single writes and rely on the one from closing.
 */
#include "ZYLAttributeFile.h"

#include "ZYLConverterNumbers.h"
#include "ZYLConverterUtilities.h"

namespace {
constexpr int kAxisNumbers = 12;
}

ZYLAttributeFile::~ZYLAttributeFile() = default;

std::string ZYLAttributeFile::AttributePath(const std::string& iVRPPath) {
  size_t separator = iVRPPath.find_last_of("/\\");
  size_t dot = iVRPPath.rfind('.');
  // A dot left of the last separator belongs to a folder: "a.b/part" gives "a.b/part.cmis", not
  // "a.cmis".
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return iVRPPath + ".cmis";
  return iVRPPath.substr(0, dot + 1) + "cmis";
}

int ZYLAttributeFile::OpenAttributeFile(const std::string& iVRPPath) {
  CloseAttributeFile();
  _Failed = false;
  _Path = AttributePath(iVRPPath);
  SwapDirDelimiters(_Path);
  if (_Path.size() > ZYLConvMaxPathLength) return -1;
  _File.reset(fopen(_Path.c_str(), "w"));
  if (!_File) return -1;
  return Put("Version 1");
}

int ZYLAttributeFile::Put(const std::string& iLine) {
  if (!_File) return -1;
  if (fputs(iLine.c_str(), _File.get()) < 0 || fputc('\n', _File.get()) == EOF) _Failed = true;
  return _Failed ? -1 : 0;
}

int ZYLAttributeFile::WriteAttributeAxis(const double iNumbers[12], const char* iKey, const std::string& iName) {
  if (!_File) return -1;
  Put("**axis");
  for (int i = 0; i < kAxisNumbers; ++i) Put(ZYLConvFormatGeneral(iNumbers[i]));
  if (iKey) Put(std::string(iKey) + "\t" + iName);
  return Put("**endaxis");
}

int ZYLAttributeFile::BeginAttributes() { return Put("**attributes"); }

int ZYLAttributeFile::WriteAttribute(const std::string& iName, const std::string& iValue) {
  std::string line = "`";
  for (char c : iName) {
    line += c;
    if (c == '`') line += '`';
  }
  line += "`\t";
  line += iValue;
  return Put(line);
}

int ZYLAttributeFile::EndAttributes() { return Put("**endattributes"); }

int ZYLAttributeFile::CloseAttributeFile() {
  if (!_File) return _Failed ? -1 : 0;
  // release() gives up the pointer before the close, so the deleter cannot close it again. The
  // result of fclose matters because buffered text may fail only when it is flushed here.
  bool closed = fclose(_File.release()) == 0;
  return closed && !_Failed ? 0 : -1;
}
