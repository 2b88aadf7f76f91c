#pragma once

#include <fstream>
#include <sstream>
#include <string>

// A file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

// A file of the source tree, by its path from the tree's root.
inline std::string ReadSourceFile(const std::string &relativePath)
{
    return ReadFile(std::string(TABLEAU_SOURCE_DIR) + "/" + relativePath);
}

inline void WriteFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}
