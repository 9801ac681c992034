/*
 * Shared helpers for the script tests. ReadText returns a file's raw bytes. TScriptFixture turns
 * UTF-8 test source into GBK before compiling and turns each WriteLn line back into UTF-8 in
 * Output. RunCommand runs a shell command and captures its stdout and exit code.
 */
#include "script_test_util.h"

#include "base/files.h"
#include "base/text.h"
#include "script/standard_library.h"

#include <cstdio>
#include <sys/wait.h>

namespace vorax::test {

std::filesystem::path ScriptTestDir() {
    return VORAX_SCRIPT_TEST_DIR;
}

// Returns the bytes with no decoding, so GBK and UTF-8 files come back unchanged.
std::string ReadText(const std::filesystem::path& file) {
    return ReadFileBytes(file);
}

TScriptFixture::TScriptFixture() {
    RegisterWriteLn(Program, [this](const std::string& line) { Output.push_back(Utf8(line)); });
}

bool TScriptFixture::Compile(const std::string& utf8Source) {
    Program.SetSource(Gbk(utf8Source));
    return Program.Compile();
}

bool TScriptFixture::Run(const std::string& utf8Source) {
    return Compile(utf8Source) && Program.Run();
}

// Formatted as "line:column message", with the message converted to UTF-8.
std::string TScriptFixture::Error() const {
    return Program.Error().Position() + " " + Utf8(Program.Error().Message);
}

// Returns -1 if popen fails or the child did not exit normally. Stderr is captured only when the
// command redirects it.
int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace vorax::test
