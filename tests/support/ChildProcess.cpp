/*
 * Runs a program with fork and exec and reports how it ended. The pid that SpawnProcess returns
 * goes to WaitProcess, which blocks until that child ends and reaps it.
 */
#include "support/ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

pid_t SpawnProcess(const std::vector<std::string>& argv, const std::string& errorFile,
                   rlim_t fileSizeLimit)
{
    // execv takes non-const char pointers, so they point into these copies, which must not change
    // while `pointers` is in use.
    std::vector<std::string> copies(argv);
    std::vector<char*> pointers;
    for (std::string& arg : copies)
        pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0)
    {
        const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0)
            dup2(err, 2);
        if (fileSizeLimit > 0)
        {
            // The default action of SIGXFSZ would kill the process at the limit. An ignored signal
            // stays ignored across execv, so the write fails with an error instead.
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(pointers[0], pointers.data());
        // Reached when execv fails. _exit skips the exit handlers and stdio buffers inherited from
        // the parent.
        _exit(127);
    }
    return pid;
}

int WaitProcess(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
