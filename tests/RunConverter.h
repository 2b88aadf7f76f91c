#pragma once

// The converter run as a process through the POSIX shell.

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

struct ProcessRun
{
    int status; // the exit status; -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Runs the converter with arguments as the shell reads them (quote file names), standard input
// from a file, and collects what it wrote. Standard output goes to stdoutPath when one is given
// (run.out is then empty).
inline ProcessRun RunConverter(const std::string &arguments,
                               const std::string &stdinPath = "/dev/null",
                               const std::string &stdoutPath = "")
{
    // CTest runs the cases as parallel processes: each has files of its own.
    const std::string prefix = testing::TempDir() + "converter-" + std::to_string(getpid());
    const std::string out = stdoutPath.empty() ? prefix + ".out" : stdoutPath;
    const std::string err = prefix + ".err";
    const std::string command = std::string("'") + TABLEAU_CONVERTER + "' " + arguments + " < '" +
            stdinPath + "' > '" + out + "' 2> '" + err + "'";
    const int status = std::system(command.c_str());
    ProcessRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                   stdoutPath.empty() ? ReadFile(out) : "", ReadFile(err)};
    if (stdoutPath.empty())
        std::remove(out.c_str());
    std::remove(err.c_str());
    return run;
}
