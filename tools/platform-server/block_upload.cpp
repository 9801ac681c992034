/*
 * Accepts a package upload sent as a series of blocks, each appended to a part file kept in the
 * server state, and accepts the upload only once the whole file's MD5, header and payload all
 * check out. BlockUpload takes the state lock and turns any exception into "-1". Receive checks
 * the parameters, the credentials and whether the project is editable. It then either starts a
 * fresh upload record when position is 0 or requires the block to continue exactly where the
 * stored "received" count ends. Each block is appended and "0" answered until received reaches
 * size, when Finish verifies the file and either marks the record complete or discards it.
 */
#include "block_upload.h"

#include "package_codec.h"
#include "project_access.h"
#include "server_context.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/text.h"

#include <cctype>
#include <fstream>

namespace vorax {

// The route is stored without its leading slash; RegisterBlockUpload adds the "/".
const char* const kBlockUploadPath = "xmdatareg/tamor/web/tempupload.php";

namespace {

// Only 1 to 15 ASCII digits pass, so stoull can neither throw nor overflow, and every count stays
// below 10^15, so position + block cannot wrap. "", "-5" and "1e3" all fail.
bool ReadCount(const httplib::Request& req, const char* key, std::uint64_t& value) {
    std::string text = Param(req, key);
    if (text.empty() || text.size() > 15)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    value = std::stoull(text);
    return true;
}

// Deletes the stored part file only when the record is an object, then nulls the record and saves.
// It is used both for a fresh start and for every failed final check.
void Discard(TServerContext& context, nlohmann::json& project) {
    if (project.contains("blockUpload") && project["blockUpload"].is_object())
        context.State.RemoveStored(project["blockUpload"].value("partFile", ""));
    project["blockUpload"] = nullptr;
    context.State.Save();
}

// "1" when the data package after the header opens and holds a project file.
bool PayloadOpens(const TPackageCodec& codec, std::string_view payload) {
    // The work folder is deleted on both the success and the exception path, and any unpack
    // failure counts as the payload not opening.
    fs::path work = CreateRandomWorkFolder();
    bool ok = false;
    try {
        WriteFileAtomic(work / "upload.dat", payload);
        codec.Unpack(work / "upload.dat", work / "content");
        ok = FindIgnoringCase(work / "content", "工程文件.xml").has_value();
    } catch (const std::exception&) {
        ok = false;
    }
    DeleteFolderTree(work);
    return ok;
}

// Checks the whole file once its last block is in; the upload is kept only when it passes.
std::string Finish(TServerContext& context, nlohmann::json& project, const std::string& md5code) {
    nlohmann::json& upload = project["blockUpload"];
    std::string whole = ReadFileBytes(context.State.StoredPath(upload.value("partFile", "")));
    // The hashes are compared case-insensitively; an absent md5code also gives -4 and throws away
    // every block received.
    if (md5code.empty() || !SameText(Md5Hex(whole), md5code)) {
        Discard(context, project);
        return "-4";
    }
    TPackageCodec codec;
    std::vector<std::string> header;
    std::size_t payload = 0;
    // ReadUploadHeader returns the header lines and sets payload to the offset where the data
    // package begins. A throw leaves the header empty, which fails the size check below with -5.
    try {
        header = codec.ReadUploadHeader(whole, payload);
    } catch (const std::exception&) {
        header.clear();
    }
    // The header must have exactly six lines, and its first must equal the project's askNo.
    if (header.size() != 6 || header[0] != project.value("askNo", "")) {
        Discard(context, project);
        return "-5";
    }
    if (!PayloadOpens(codec, std::string_view(whole).substr(payload))) {
        Discard(context, project);
        return "-6";
    }
    nlohmann::json lines = nlohmann::json::array();
    for (const std::string& line : header)
        lines.push_back(Utf8(line));
    upload["complete"] = true;
    upload["header"] = lines;
    upload["completedAt"] = NowText();
    context.State.Save();
    return "1";
}

std::string Receive(TServerContext& context, const httplib::Request& req) {
    std::uint64_t block = 0, size = 0, position = 0;
    // Any missing or non-numeric count, a zero block, or a missing xmaskno or xmpass gives -1.
    if (!ReadCount(req, "block", block) || !ReadCount(req, "size", size) || !ReadCount(req, "position", position) ||
        block == 0 || Param(req, "xmaskno").empty() || Param(req, "xmpass").empty())
        return "-1";
    nlohmann::json* project = context.State.FindProjectByAskNo(Param(req, "xmaskno"));
    // -2 covers both an unknown ask number and a wrong check code.
    if (!project || project->value("checkCode", "") != Param(req, "xmpass"))
        return "-2";
    if (!IsEditable(*project))
        return "-7";
    // There must be exactly one file part, and its byte length must equal the declared block.
    if (req.files.size() != 1 || req.files.begin()->second.content.size() != block)
        return "-1";
    // This is a copy of the record; it is written back into the project only after the append
    // succeeds.
    nlohmann::json upload = project->value("blockUpload", nlohmann::json());
    if (position == 0) {
        // A fresh start replaces whatever an earlier attempt left.
        Discard(context, *project);
        upload = {{"size", size},
                  {"received", 0},
                  {"partFile", context.State.NewStoredName(".part")},
                  {"filename", Param(req, "filename")},
                  {"xmversion", Param(req, "xmversion")},
                  {"complete", false}};
    } else if (!upload.is_object() || upload.value("complete", false) || upload.value("size", 0ULL) != size ||
               upload.value("received", 0ULL) != position) {
        // A continuation needs an incomplete record with the same total size whose received count
        // equals position. For example, with 3000 received, a block claiming position 2000 is
        // refused.
        return "-3";
    }
    // For example, size 5000, position 4000 and block 1500 give 5500, which exceeds the size and
    // is refused.
    if (position + block > size)
        return "-3";
    fs::path part = context.State.StoredPath(upload.value("partFile", ""));
    // The file is opened for appending, so each block lands right after the bytes already held,
    // which the position check has matched to "received".
    std::ofstream out(part, std::ios::binary | std::ios::app);
    const std::string& content = req.files.begin()->second.content;
    if (!out.write(content.data(), static_cast<std::streamsize>(content.size())).flush())
        return "-1";
    out.close();
    upload["received"] = position + block;
    (*project)["blockUpload"] = upload;
    // "0" tells the client to send more. The last block goes to Finish, which saves or discards
    // the upload itself.
    if (position + block < size) {
        context.State.Save();
        return "0";
    }
    return Finish(context, *project, Param(req, "md5code"));
}

void BlockUpload(TServerContext& context, const httplib::Request& req, httplib::Response& res) {
    // The state lock is held across the whole receive, so blocks for a project are appended and
    // counted one at a time.
    auto lock = context.State.Lock();
    try {
        Answer(res, Receive(context, req));
    } catch (const std::exception&) {
        Answer(res, "-1");
    }
}

} // namespace

void RegisterBlockUpload(httplib::Server& server, TServerContext& context) {
    server.Post(std::string("/") + kBlockUploadPath, Bind(context, BlockUpload));
}

} // namespace vorax
