#pragma once

#include "support/local_http_server.h"
#include "support/test_env.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <string>

namespace vorax::test {

// An update server on loopback: files published under /voraxclient/ and the list voraxclient.htm,
// which a handler serves so tests can make a later fetch fail.
class TUpdateSite {
public:
    TUpdateSite();

    // Publishes a file and its list section with the file's MD5 (unless keys give another).
    void Publish(const std::string& name, const std::string& bytes, std::map<std::string, std::string> keys = {});
    // Lists a file that the server does not hold.
    void ListOnly(const std::string& name, std::map<std::string, std::string> keys);
    // Fetches of the list from this one on (counting from 1) answer 500.
    void FailListFrom(int request) { FFailFrom = request; }
    // Serves this file without a Content-Length.
    void PublishChunked(const std::string& name, const std::string& bytes);

    std::string BaseUrl() const { return FServer.Url("/voraxclient/"); }
    int ListRequests() const { return FListRequests; }
    std::string& ListText() { return FList; }

private:
    TTempFolder FFolder;
    TLocalHttpServer FServer;
    std::string FList;
    std::map<std::string, std::string> FChunked;
    std::atomic<int> FListRequests{0};
    std::atomic<int> FFailFrom{0};
};

// A stand-in for the client: a script that appends a line to client-started.log in its folder.
void WriteClientScript(const std::filesystem::path& file);
// Waits up to five seconds for a file that a started program writes.
bool WaitForFile(const std::filesystem::path& file, int milliseconds = 5000);

} // namespace vorax::test
