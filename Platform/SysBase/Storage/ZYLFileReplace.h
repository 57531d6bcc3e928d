// How a compound file open for writing is guarded and replaced on disk.
//
// Role: the file-system side of a writer: where the file really lives (a
// symbolic link is followed to its target, so that a commit replaces the
// target and the link stays a link), the advisory lock a writer holds for as
// long as the file is open (flock on the open file, so two writers in one
// process exclude each other too; readers take no lock), the temporary file a
// commit writes and renames over the target, and the removal of temporaries
// left by writers that were killed.
//
// Layout of a temporary name: "." + file name (at most 200 bytes) + "." +
// decimal process id of the writer + "." + 16 hex digits + ".zyltmp", in the
// target's folder.
//
// Hard links: a commit puts a new file in place of the name it was opened
// with (after links are followed); other hard links of the old file keep the
// old content (see the README).
//
// Failures: statuses of ZYLStorageStatusOfErrno; STG_E_LOCKVIOLATION when
// another writer holds the file.
#ifndef ZYLFileReplace_h
#define ZYLFileReplace_h

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "ZYLTypes.h"

// Folder and name of `path` ("." for a bare name).
void ZYLSplitFilePath(const std::string& path, std::string& dir, std::string& base);

// `path` with its symbolic links followed, as far as they lead (at most 40);
// a link to a file not created yet gives the path of that file.
std::string ZYLFollowLinks(const std::string& path);

// Takes the writer's lock on the open file `fd` without waiting.
HRESULT ZYLLockForWriting(int fd);

// Creates a new temporary file for `base` in `dir`, read-write and private
// to its owner (mode 0600) until a commit gives it the target's mode.
int ZYLMakeTempFile(const std::string& dir, const std::string& base, std::string& name, HRESULT& hr);

// Removes the temporaries of `base` in `dir` whose writer process no longer
// exists. Returns how many were removed.
int ZYLRemoveStaleTemps(const std::string& dir, const std::string& base);

// Gives the complete temporary `tempFd` the mode, owner and group of the
// file at `target` (owner and group when permitted), renames it over
// `target` and makes the rename durable (fsync of the folder). A writer
// that had no file there (`mayReplace` false), or finds none, creates it: the
// temporary gets the mode of a new file of this process and takes the name
// only while it is free, in one step, so that a file another writer put
// there meanwhile is never replaced (STG_E_LOCKVIOLATION). A temporary that
// stays is private again.
HRESULT ZYLReplaceWithTemp(int tempFd, const std::string& temp, const std::string& target, bool mayReplace);

// Whether a file of this process may take the place of `file` (its status)
// in the folder `dir`: in a folder with the sticky bit, only for the owner of
// the file or of the folder, or a process that may act as any owner.
bool ZYLMayReplaceIn(const std::string& dir, const struct stat& file);

// Identity of a file on disk.
struct ZYLFileId {
  dev_t dev = 0;
  ino_t ino = 0;
  bool known = false;
  bool operator==(const ZYLFileId& o) const { return known == o.known && (!known || (dev == o.dev && ino == o.ino)); }
};
ZYLFileId ZYLFileIdOf(int fd);
// The file now at `path`; not known when there is none.
ZYLFileId ZYLFileIdAt(const std::string& path);
// True when both paths name one existing file (links followed).
bool ZYLIsSameFile(const std::string& a, const std::string& b);

#endif
