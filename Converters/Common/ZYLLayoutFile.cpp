/*
 * Every writer here ends in WriteLine, which remembers the first failed write in _Failed and
 * refuses all later ones, so callers may ignore the single results and look at Close alone. Open
 * has to come first, since without a file each write answers -1. Close or Discard ends the file,
 * and a file that failed or was given up is deleted by its _Path.
 */
#include "ZYLLayoutFile.h"

#include "ZYLConverterNumbers.h"
#include "ZYLViewerExport.h"

namespace {
constexpr int kMatrixNumbers = 12;
const char* const kUgIdentity[kMatrixNumbers] = {"1.0", "0.0", "0.0", "0.0", "1.0", "0.0",
                                                 "0.0", "0.0", "1.0", "0.0", "0.0", "0.0"};
}  // namespace

ZYLLayoutFile::~ZYLLayoutFile() { Discard(); }

int ZYLLayoutFile::Open(const std::string& iPath) {
  // Runs before _Path changes, so an unfinished earlier file is deleted under its own name.
  Discard();
  _Failed = false;
  _Path = iPath;
  _File.reset(fopen(iPath.c_str(), "w+"));
  return _File ? 0 : -1;
}

int ZYLLayoutFile::WriteLine(const std::string& iLine) {
  if (!_File || _Failed) return -1;
  if (fputs(iLine.c_str(), _File.get()) < 0 || fputc('\n', _File.get()) == EOF) _Failed = true;
  return _Failed ? -1 : 0;
}

int ZYLLayoutFile::WriteHeader() {
  WriteLine("Version 1");
  return WriteLine("BeginProductStructure");
}

int ZYLLayoutFile::WriteRecordStart(const char* iKind, const std::string& iName, const std::string& iParent,
                                    const std::string& iFile) {
  WriteLine(iKind);
  WriteLine("**Name");
  WriteLine(iName);
  WriteLine("**Parent");
  WriteLine(iParent);
  WriteLine("**Filename");
  return WriteLine(iFile);
}

int ZYLLayoutFile::WriteProEMatrix(const double iNumbers[12]) {
  WriteLine("**XforMatrix");
  for (int i = 0; i < kMatrixNumbers; ++i) WriteLine(ZYLConvFormatFixed(iNumbers[i]));
  return _Failed ? -1 : 0;
}

int ZYLLayoutFile::WriteUgMatrix(const double iNumbers[12]) {
  WriteLine("**XforMatrix");
  for (int i = 0; i < kMatrixNumbers; ++i) WriteLine(ZYLConvFormatGeneral(iNumbers[i]));
  return _Failed ? -1 : 0;
}

int ZYLLayoutFile::WriteUgIdentity() {
  WriteLine("**XforMatrix");
  for (const char* number : kUgIdentity) WriteLine(number);
  return _Failed ? -1 : 0;
}

int ZYLLayoutFile::WriteAttribs(const std::string* iGeometry) {
  WriteLine("**attribs");
  if (iGeometry) {
    WriteLine("**Geometry");
    WriteLine(*iGeometry);
  }
  return WriteLine("**endattribs");
}

int ZYLLayoutFile::WriteEndAssembly(const std::string& iClosing) {
  WriteLine("**ENDASM");
  return WriteLine(iClosing);
}

int ZYLLayoutFile::Close() {
  if (!_File) return -1;
  WriteLine("EndOfProductStructure");
  // The last buffered bytes may fail to reach the disk only here, hence the check of fclose.
  // release() also empties _File, so the destructor's Discard finds nothing and leaves a finished
  // file in place.
  bool closed = fclose(_File.release()) == 0;
  if (closed && !_Failed) return 0;
  ZYLDeleteFileWrapper(_Path.c_str());
  return -1;
}

void ZYLLayoutFile::Discard() {
  if (!_File) return;
  _File.reset();
  ZYLDeleteFileWrapper(_Path.c_str());
}
