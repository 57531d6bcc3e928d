"""The files of the source tree, for the checks of tools/: those git
tracks, and those it neither tracks nor ignores (so that a file not added
yet counts), as paths relative to the top; outside a git checkout, every
file below the top but in hidden folders and build folders (a folder that
holds a CMakeCache.txt)."""
import os
import subprocess


def tree_files(top):
    try:
        listed = subprocess.run(["git", "-C", top, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                check=True, capture_output=True).stdout.decode("utf-8", "replace")
        files = sorted({f for f in listed.split("\0") if f})
        return [f for f in files if os.path.isfile(os.path.join(top, f))]
    except (OSError, subprocess.CalledProcessError):
        pass
    files = []
    for folder, dirs, names in os.walk(top):
        if "CMakeCache.txt" in names:
            dirs[:] = []
            continue
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        files.extend(os.path.relpath(os.path.join(folder, n), top) for n in sorted(names))
    return files
