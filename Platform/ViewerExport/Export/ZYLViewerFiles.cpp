/*
 * Loads a regular file into a string with one read, and changes the caller's string only when
 * everything has succeeded.
 */
#include "ZYLViewerFiles.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

int ZYLReadWholeFile(const char* iPath, size_t iMaxBytes, std::string& oBytes) {
  if (!iPath) return -1;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(iPath, "rb"), std::fclose);
  struct stat st;
  // The size comes from the open handle, not from the path, so it belongs to the very file that is
  // read.
  if (!file || fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
      static_cast<unsigned long long>(st.st_size) > iMaxBytes)
    return -1;
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return -1;
  // A file that grew while it was read is refused rather than cut.
  if (std::fgetc(file.get()) != EOF) return -1;
  oBytes = std::move(bytes);
  return 0;
}
