/*
 * Keeps the server's state as one JSON document in memory that is written to state.json, with
 * seed.json as the copy that Reset restores. Stored files live in the files folder under names
 * from NewStoredName, which counts up through settings.nextStored. The document refers to these
 * files through the keys stored, dataFile, partFile and templateFile, and Reset deletes any file
 * in the folder that no such key names. The Find methods return pointers into the document, so
 * callers are expected to hold Lock() while they look up and use them.
 */
#include "server_state.h"

#include "base/files.h"
#include "base/guid.h"
#include "base/text.h"

#include <set>

namespace vorax {

namespace {

const char* const kStateFile = "state.json";
const char* const kSeedFile = "seed.json";

nlohmann::json ReadJson(const fs::path& file) {
    return nlohmann::json::parse(ReadFileBytes(file));
}

void CollectStoredNames(const nlohmann::json& doc, std::set<std::string>& names) {
    if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // A string under one of these keys names a stored file at any depth; every other value
            // is searched recursively.
            if (it.value().is_string() && (it.key() == "stored" || it.key() == "dataFile" || it.key() == "partFile" ||
                                           it.key() == "templateFile"))
                names.insert(it.value().get<std::string>());
            else
                CollectStoredNames(it.value(), names);
        }
    } else if (doc.is_array()) {
        for (const auto& item : doc)
            CollectStoredNames(item, names);
    }
}

nlohmann::json* FindBy(nlohmann::json& list, const char* key, const std::string& value) {
    // An empty value matches nothing, so a project with an empty askNo is never found by ask
    // number.
    if (value.empty() || !list.is_array())
        return nullptr;
    for (auto& item : list)
        if (SameText(item.value(key, ""), value))
            return &item;
    return nullptr;
}

} // namespace

nlohmann::json DefaultSettings() {
    return {{"pdfDelayMs", 5000}, {"pdfIntervalMs", 60000}, {"maxPdfPages", 50}, {"nextStored", 1}};
}

TServerState::TServerState(fs::path dataFolder) : FDataFolder(std::move(dataFolder)) {
    FDoc = {{"settings", DefaultSettings()},
            {"tasks", nlohmann::json::array()},
            {"projects", nlohmann::json::array()},
            {"files", nlohmann::json::object()}};
}

void TServerState::Load() {
    FDoc = ReadJson(FDataFolder / kStateFile);
}

void TServerState::Save() {
    fs::create_directories(FDataFolder);
    // Invalid UTF-8 inside strings is replaced instead of making dump throw, so stray GBK bytes
    // cannot stop a save.
    WriteFileAtomic(FDataFolder / kStateFile, FDoc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void TServerState::SaveAsSeed() {
    Save();
    // state.json is written first, then the same text goes to seed.json.
    WriteFileAtomic(FDataFolder / kSeedFile, FDoc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void TServerState::Reset() {
    nlohmann::json seed = ReadJson(FDataFolder / kSeedFile);
    // The counter keeps running so that names handed out before the reset are never reused.
    std::int64_t next = FDoc["settings"].value("nextStored", 1);
    FDoc = std::move(seed);
    // The higher of the two counters wins; for example, if the seed holds 5 and the running
    // counter is 9, the next name is f9.
    FDoc["settings"]["nextStored"] = std::max<std::int64_t>(next, FDoc["settings"].value("nextStored", 1));
    std::set<std::string> keep;
    CollectStoredNames(FDoc, keep);
    std::error_code ec;
    // Any file that the restored seed does not name is removed. An error from the iterator or from
    // a removal ends the walk without throwing.
    for (fs::directory_iterator it(FilesFolder(), ec), end; !ec && it != end; it.increment(ec))
        if (!keep.count(it->path().filename().string()))
            fs::remove(it->path(), ec);
    // Saving here makes state.json match the restored seed.
    Save();
}

nlohmann::json* TServerState::FindTask(const std::string& rwguid) {
    return FindBy(FDoc["tasks"], "rwguid", rwguid);
}

nlohmann::json* TServerState::FindProject(const std::string& xmguid) {
    return FindBy(FDoc["projects"], "xmguid", xmguid);
}

nlohmann::json* TServerState::FindProjectByAskNo(const std::string& askNo) {
    return FindBy(FDoc["projects"], "askNo", askNo);
}

std::string TServerState::NewStoredName(const std::string& extension) {
    // A missing counter starts at 1, so the first ".MB" name is "f1.MB" and the next name uses 2.
    std::int64_t n = FDoc["settings"].value("nextStored", 1);
    FDoc["settings"]["nextStored"] = n + 1;
    return "f" + std::to_string(n) + extension;
}

fs::path TServerState::StoredPath(const std::string& storedName) const {
    return FilesFolder() / storedName;
}

void TServerState::RemoveStored(const std::string& storedName) {
    if (storedName.empty())
        return;
    std::error_code ec;
    // A missing file is ignored through the error code.
    fs::remove(StoredPath(storedName), ec);
}

std::string TServerState::NewFileKey() {
    std::string key;
    // Only the hexadecimal digits of the GUID text are kept, which drops its braces and dashes.
    for (char c : NewGuidText())
        if (std::isxdigit(static_cast<unsigned char>(c)))
            key += c;
    return key;
}

} // namespace vorax
