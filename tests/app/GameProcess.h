#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"

extern char** environ;

namespace support {

struct Finished {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` (the built game unless told) with `args`, `input` on its standard input and
// `extraEnv` ("NAME=value") ahead of this process's environment, so that its values win; no shell
// is involved. The game's data, state and cache folders are below `folder` unless `extraEnv`
// names others, so a test never writes into the real home and parallel tests share nothing.
// Standard output and standard error are collected in `folder`; the error text is also passed
// on to this process's, where a sanitizer's report stays visible.
inline Finished runGame(const std::filesystem::path& folder, std::vector<std::string> args,
                        const std::string& input, std::vector<std::string> extraEnv = {},
                        const std::filesystem::path& program = DUNMERE_BINARY) {
    const std::filesystem::path in = folder / "stdin.txt";
    const std::filesystem::path out = folder / "stdout.txt";
    const std::filesystem::path err = folder / "stderr.txt";
    std::ofstream(in) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), program.string());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    for (const char* kind : {"DATA", "STATE", "CACHE"}) {
        const std::string name = std::string("XDG_") + kind + "_HOME";
        extraEnv.push_back(name + "=" + (folder / ("xdg-" + name)).string());
    }
    std::vector<char*> env;
    for (std::string& entry : extraEnv) env.push_back(entry.data());
    for (char** entry = environ; *entry; ++entry) env.push_back(*entry);
    env.push_back(nullptr);
    pid_t child = 0;
    Finished finished;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        finished.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    finished.out = engine::files::readAllText(out).value_or("");
    finished.err = engine::files::readAllText(err).value_or("");
    std::cerr << finished.err;
    return finished;
}

}  // namespace support
