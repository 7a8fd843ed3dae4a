// Where the running program and its content lie.
#pragma once

#include "platform/io/files.h"

namespace platform {

// The folder of the program's file: bin/ of the build.
inline FilePath ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

inline FilePath ProgramContentFolder() { return ProgramFolder().parent_path() / "content"; }

}  // namespace platform
