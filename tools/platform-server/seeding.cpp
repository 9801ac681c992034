/*
 * Builds a fresh data folder for the test server. It reads the template's facts from its project
 * file, stores the template package under a name from TServerState, and writes one task and a
 * number of demo projects into the state document. Seed holds the data folder lock throughout and
 * clears the stored files folder first. It ends with SaveAsSeed so that a later Reset returns to
 * exactly this state. The returned JSON lists what a client needs: the data folder, the block
 * upload path, the template's path and MD5, and each project's ask number and check code.
 */
#include "seeding.h"

#include "data_folder_lock.h"

#include "block_upload.h"
#include "package_codec.h"
#include "server_state.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/guid.h"
#include "base/text.h"

#include <pugixml.hpp>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace vorax {

namespace {

// Version must be present; AwardCode, Year and Name may be empty.
struct TTemplateFacts {
    std::string Version, AwardCode, Year, Name;
};

// The project file's values, read byte for byte (GBK) and returned as UTF-8.
TTemplateFacts ReadFacts(const fs::path& folder) {
    std::optional<fs::path> file = FindIgnoringCase(folder, "工程文件.xml");
    if (!file)
        throw std::runtime_error("no project file in " + folder.string());
    std::string bytes = ReadFileBytes(*file);
    pugi::xml_document doc;
    // The bytes are parsed as UTF-8 without conversion, so GBK bytes pass through unchanged; only
    // Name is converted with Utf8 below, and the other values are kept as raw bytes.
    if (!doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8))
        throw std::runtime_error("unreadable project file " + file->string());
    pugi::xml_node root = doc.document_element();
    pugi::xml_node project = root.child("Project");
    TTemplateFacts facts;
    facts.Version = Trim(project.child_value("TemplateVersion"));
    facts.AwardCode = Trim(project.child_value("UseAward"));
    // When UseAward is empty, the template element's FilePath is used as the award code.
    if (facts.AwardCode.empty())
        facts.AwardCode = Trim(root.child("template").child_value("FilePath"));
    facts.Year = Trim(project.child_value("UseYear"));
    facts.Name = Utf8(Trim(project.child_value("ProjectName")));
    if (facts.Version.empty())
        throw std::runtime_error("the project file names no template version");
    return facts;
}

bool AllDigits(const std::string& text) {
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    // Empty text does not count as all digits, so an empty year or award code takes the fallback
    // in AskNumber.
    return !text.empty();
}

std::string CurrentYear() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_year + 1900);
}

// Year (4), unit (4), award code (2), serial (4).
std::string AskNumber(const TTemplateFacts& facts, int serial) {
    std::string year = facts.Year.size() == 4 && AllDigits(facts.Year) ? facts.Year : CurrentYear();
    std::string award = AllDigits(facts.AwardCode) ? facts.AwardCode : "0";
    // Left-pads to at least two digits, and the substr below keeps the last two, so '3' gives '03'
    // and '123' gives '23'.
    award = std::string(award.size() < 2 ? 2 - award.size() : 0, '0') + award;
    char tail[8];
    // The serial is reduced modulo 10000, so 12 gives '0012' and 10001 gives '0001'; award '3'
    // with serial 12 ends the number in '1001' '03' '0012'.
    std::snprintf(tail, sizeof tail, "%04d", serial % 10000);
    return year + "1001" + award.substr(award.size() - 2) + tail;
}

std::string CheckCode() {
    const char* alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code;
    for (int i = 0; i < 6; ++i)
        code += alphabet[RandomInRange(0, 32)];
    return code;
}

std::string SafeName(const std::string& text) {
    std::string out;
    for (char c : text)
        out += std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ? c : '_';
    return out;
}

// What a client posts for a data file: the text after its declaration, converted to UTF-8.
std::string PostedForm(const fs::path& file) {
    // Line endings become CRLF, then everything up to the first '>' (the XML declaration) is
    // dropped before the GBK text is converted to UTF-8.
    std::string text = JoinLinesCrLf(SplitLines(ReadFileBytes(file)));
    std::size_t close = text.find('>');
    if (close != std::string::npos)
        text.erase(0, close + 1);
    return Utf8(text);
}

} // namespace

nlohmann::json Seed(const TSeedOptions& options) {
    // The lock is held for the whole seeding.
    TDataFolderLock lock(options.DataFolder, TDataFolderLock::Seeding);
    TServerState state(options.DataFolder);
    fs::create_directories(options.DataFolder);
    // Stored files from an earlier seed are deleted, because the new TServerState's counter starts
    // again at 1 and would hand out the same names.
    DeleteFolderTree(state.FilesFolder());
    fs::create_directories(state.FilesFolder());
    fs::create_directories(state.StaticFolder());
    TPackageCodec codec;
    std::string templateFile = state.NewStoredName(".MB");
    TTemplateFacts facts;
    // A template folder is packed into a package. A package file is unpacked into a work folder
    // only to read its facts, and is then copied unchanged.
    if (fs::is_directory(options.Template)) {
        facts = ReadFacts(options.Template);
        codec.PackFolder(options.Template, state.StoredPath(templateFile));
    } else {
        fs::path work = CreateRandomWorkFolder();
        // The work folder is removed on failure as well, and the exception is passed on.
        try {
            codec.Unpack(options.Template, work);
            facts = ReadFacts(work);
        } catch (...) {
            DeleteFolderTree(work);
            throw;
        }
        DeleteFolderTree(work);
        CopyFileReplacing(options.Template, state.StoredPath(templateFile));
    }
    nlohmann::json task = {
        {"rwguid", NewGuidText()},
        {"awardCode", facts.AwardCode},
        {"year", facts.Year},
        {"templateVersion", facts.Version},
        {"templateFile", templateFile},
        {"templateName", "award" + SafeName(facts.AwardCode) + "_" + SafeName(facts.Version) + ".MB"},
        {"templateMd5", FileMd5Hex(state.StoredPath(templateFile))},
        {"templateTitle", facts.Name}};
    state.Doc()["tasks"].push_back(task);
    nlohmann::json printed = {{"data", fs::absolute(options.DataFolder).string()},
                              {"blockUploadPath", kBlockUploadPath},
                              {"task",
                               {{"rwguid", task["rwguid"]},
                                {"awardCode", facts.AwardCode},
                                {"templateVersion", facts.Version},
                                {"templatePath", "xmdata/template/" + task["templateName"].get<std::string>()},
                                {"templateMd5", task["templateMd5"]}}},
                              {"projects", nlohmann::json::array()}};
    for (int i = 1; i <= options.Projects; ++i) {
        nlohmann::json project = {{"xmguid", NewGuidText()},
                                  {"rwguid", task["rwguid"]},
                                  {"askNo", AskNumber(facts, i)},
                                  {"checkCode", CheckCode()},
                                  {"name", "演示项目" + std::to_string(i)},
                                  {"status", nlohmann::json::object()},
                                  {"tjCommitText", ""},
                                  {"tjCommitDate", ""},
                                  {"dataFile", ""},
                                  {"attachments", nlohmann::json::array()},
                                  {"pdfs", nlohmann::json::array()}};
        // Every status flag starts as "N".
        for (const char* name :
             {"xmiscommit", "tjcommit", "comtrol", "sbrecommit", "sbnotuploadsize", "sbnotcommittime"})
            project["status"][name] = "N";
        // Only the first project gets the optional data file, and only when one was given.
        if (i == 1 && !options.ProjectData.empty()) {
            project["dataFile"] = state.NewStoredName(".xml");
            WriteFileAtomic(state.StoredPath(project["dataFile"]), PostedForm(options.ProjectData));
        }
        state.Doc()["projects"].push_back(project);
        printed["projects"].push_back({{"xmguid", project["xmguid"]},
                                       {"askNo", project["askNo"]},
                                       {"checkCode", project["checkCode"]},
                                       {"name", project["name"]}});
    }
    // SaveAsSeed writes both state.json and seed.json, so Reset can later return to this state.
    state.SaveAsSeed();
    return printed;
}

} // namespace vorax
