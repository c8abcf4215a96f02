#pragma once

#include <string>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

// Starts `argv[0]` with the arguments after it, its standard error going to `errorFile`. A
// positive `fileSizeLimit` caps every file the process writes at that many bytes; a write
// past it fails as on a full disk.
pid_t SpawnProcess(const std::vector<std::string>& argv, const std::string& errorFile,
                   rlim_t fileSizeLimit = 0);

// Waits for the process; its exit code, or 128 + the signal that ended it.
int WaitProcess(pid_t pid);
