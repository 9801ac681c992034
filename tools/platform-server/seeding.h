#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace vorax {

struct TSeedOptions {
    std::filesystem::path DataFolder;
    std::filesystem::path Template; // a template folder or a template package
    int Projects = 3;
    // Optional: a project data file (GBK, as a client saves it) stored as the first project's data.
    std::filesystem::path ProjectData;
};

// Makes a fresh data folder: one task with the template package, its version and MD5, and demo
// projects with ask numbers and check codes. Returns what a client needs to reach them.
nlohmann::json Seed(const TSeedOptions& options);

} // namespace vorax
