/*
 * Runs a loopback HTTP server over a temporary folder that plays the update site. The list and
 * chunked files go through handlers registered before the mount point, and published files are
 * written under voraxclient and served from the mount. Publish writes a file and appends its
 * section to the list text, and ListOnly appends only the section. The list handler counts every
 * request, so a test can make fetches answer 500 from a chosen count on. The two free helpers
 * write a shell-script client and poll for the files it leaves.
 */
#include "update_site.h"

#include "base/crypto.h"
#include "base/files.h"

#include <chrono>
#include <thread>

namespace vorax::test {

namespace fs = std::filesystem;

TUpdateSite::TUpdateSite() {
    fs::create_directories(FFolder / "voraxclient");
    auto& routes = FServer.Routes();
    routes.Get("/voraxclient/voraxclient.htm", [this](const httplib::Request&, httplib::Response& res) {
        // Each request gets its own number from the atomic increment, starting at 1, which is the
        // count FailListFrom compares against.
        int request = ++FListRequests;
        if (FFailFrom > 0 && request >= FFailFrom) {
            res.status = 500;
            return;
        }
        res.set_content(FList, "text/html");
    });
    routes.Get(R"(/voraxclient/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
        auto found = FChunked.find(req.matches[1]);
        if (found == FChunked.end()) {
            res.status = 404;
            return;
        }
        std::string bytes = found->second;
        // The provider captures its own copy of the bytes and sends them as chunked output, so the
        // answer carries no Content-Length.
        res.set_chunked_content_provider("application/octet-stream", [bytes](std::size_t, httplib::DataSink& sink) {
            sink.write(bytes.data(), bytes.size());
            sink.done();
            return true;
        });
    });
    routes.set_mount_point("/voraxclient", FFolder.Path() / "voraxclient");
    FServer.Start();
}

void TUpdateSite::ListOnly(const std::string& name, std::map<std::string, std::string> keys) {
    FList += "[" + name + "]\r\n";
    for (const auto& [key, value] : keys)
        FList += key + "=" + value + "\r\n";
}

void TUpdateSite::Publish(const std::string& name, const std::string& bytes, std::map<std::string, std::string> keys) {
    fs::path file = FFolder / "voraxclient" / name;
    fs::create_directories(file.parent_path());
    WriteFileAtomic(file, bytes);
    // try_emplace keeps a FileMD5 the caller passed, even an empty or wrong one, so tests can list
    // digests that do not match.
    keys.try_emplace("FileMD5", Md5Hex(bytes));
    keys.try_emplace("datetime", "2024-05-01 10:00:00");
    ListOnly(name, std::move(keys));
}

void TUpdateSite::PublishChunked(const std::string& name, const std::string& bytes) {
    FChunked[name] = bytes;
}

void WriteClientScript(const fs::path& file) {
    WriteFileAtomic(file, "#!/bin/sh\necho started >> \"$(dirname \"$0\")/client-started.log\"\n");
    fs::permissions(file, fs::perms::owner_all, fs::perm_options::add);
}

bool WaitForFile(const fs::path& file, int milliseconds) {
    // Polls every 10 ms, so a file already present returns at once and the wait can overrun the
    // limit by at most one sleep and check.
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (fs::exists(file))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace vorax::test
