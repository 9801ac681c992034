#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <string>

namespace vorax {

// The server's whole state: one JSON document in the data folder, plus stored files whose names
// this class makes up itself. Handlers hold Lock() while they read or change it.
class TServerState {
public:
    explicit TServerState(std::filesystem::path dataFolder);

    // Reads state.json; throws when the folder was never seeded.
    void Load();
    // Writes state.json atomically; throws TFileError on failure.
    void Save();
    // Restores the seeded state and removes stored files the seed does not know.
    void Reset();
    // Writes the current document as the seed as well (used by the seed command).
    void SaveAsSeed();

    std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(FMutex); }
    nlohmann::json& Doc() { return FDoc; }

    nlohmann::json* FindTask(const std::string& rwguid);
    nlohmann::json* FindProject(const std::string& xmguid);
    nlohmann::json* FindProjectByAskNo(const std::string& askNo);

    // A fresh name for a stored file, "f" + counter + extension; never derived from a request.
    std::string NewStoredName(const std::string& extension);
    std::filesystem::path StoredPath(const std::string& storedName) const;
    void RemoveStored(const std::string& storedName);
    // A key under which a stored file is downloaded: 32 upper-case hexadecimal digits.
    static std::string NewFileKey();

    const std::filesystem::path& DataFolder() const { return FDataFolder; }
    std::filesystem::path FilesFolder() const { return FDataFolder / "files"; }
    std::filesystem::path StaticFolder() const { return FDataFolder / "static"; }

private:
    std::filesystem::path FDataFolder;
    std::mutex FMutex;
    nlohmann::json FDoc;
};

// Setting defaults of a fresh state.
nlohmann::json DefaultSettings();

} // namespace vorax
