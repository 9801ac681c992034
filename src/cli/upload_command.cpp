#include "cli/cli_command.h"

#include "base/text.h"
#include "base/user_interface.h"
#include "model/template_info.h"
#include "server/up_and_load.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>

namespace vorax::cli {

namespace {

const char* const kUsage =
    "usage: vorax upload-blocks PACKAGE --url URL --xmaskno N --xmpass P --xmversion V\n"
    "                           [--resume-from OFFSET (--continue | --cancel)]\n\n"
    "Uploads PACKAGE in resumable blocks of 20480 bytes. Progress and messages go to stderr;\n"
    "stdout gets {\"result\": \"Y\"|\"N\", \"resumeFrom\": OFFSET}, the point a later run resumes from.\n"
    "A resume point above 0 asks whether to continue or cancel the earlier upload: answer with\n"
    "--continue or --cancel (cancelling only forgets the resume point).\n";

// The user-interaction port on a terminal: messages and progress on stderr, the one question
// answered from the command line; anything else it cannot answer.
class TTerminalUi : public TUserInterface {
public:
    explicit TTerminalUi(std::optional<TUploadChoice> choice) : FChoice(choice) {}

    TMsgResult MessageBox(const TMessage& message) override {
        std::cerr << Utf8(message.Caption) << " " << Utf8(message.Text) << "\n";
        if (message.Buttons == TMsgButtons::Ok)
            return TMsgResult::Ok;
        // The only question of the upload is the confirmation of --cancel.
        if (message.Buttons == TMsgButtons::YesNo && FChoice == TUploadChoice::Cancel)
            return TMsgResult::Yes;
        throw std::runtime_error("the upload asked a question no option answers");
    }
    std::unique_ptr<TWaitDialog> ShowWait(const std::string& text, TOwner) override {
        std::cerr << Utf8(text) << "\n";
        return std::make_unique<TSilentWait>();
    }
    std::unique_ptr<TUploadProgress> ShowUploadProgress() override { return std::make_unique<TProgress>(); }
    TUploadChoice AskUploadChoice() override {
        if (!FChoice)
            throw std::runtime_error("an earlier upload can be resumed: give --continue or --cancel");
        return *FChoice;
    }
    bool AskProxy(TProxyFields&) override { return false; }
    bool EditProjectInfo(TProjectInfoFields&) override { return false; }
    void ShowTip(const std::string& text) override { std::cerr << Utf8(text) << "\n"; }
    std::optional<std::filesystem::path> ChooseOpenFile(const TFileChoice&) override { return std::nullopt; }
    std::optional<std::filesystem::path> ChooseSaveFile(const TFileChoice&) override { return std::nullopt; }
    bool OpenWithDefaultProgram(const std::string&) override { return false; }
    void ProcessEvents() override {}

private:
    struct TSilentWait : TWaitDialog {
        void SetMessage(const std::string&) override {}
        void Repaint() override {}
        void ProgressBegin(long long) override {}
        void Progress(long long) override {}
    };
    struct TProgress : TUploadProgress {
        void SetProgress(long long current, long long total) override {
            std::fprintf(stderr, "block at %lld of %lld bytes\n", current, total);
        }
        bool Continue() const override { return true; }
    };

    std::optional<TUploadChoice> FChoice;
};

int ParseOffset(const std::string& text) {
    std::size_t used = 0;
    const long long value = std::stoll(text, &used);
    if (used != text.size() || value < 0 || value > std::numeric_limits<int>::max())
        throw std::invalid_argument("--resume-from takes a byte offset");
    return static_cast<int>(value);
}

} // namespace

int RunUploadBlocksCommand(const std::vector<std::string>& args) {
    if (WantsHelp(args)) {
        std::printf("%s", kUsage);
        return 0;
    }
    std::string package, url, askNo, pass, version;
    int resumeFrom = 0;
    std::optional<TUploadChoice> choice;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--continue" || a == "--cancel") {
            if (choice)
                return Fail("give only one of --continue and --cancel", 64);
            choice = a == "--continue" ? TUploadChoice::Resume : TUploadChoice::Cancel;
        } else if ((a == "--url" || a == "--xmaskno" || a == "--xmpass" || a == "--xmversion" ||
                    a == "--resume-from") && hasValue) {
            const std::string& v = args[++i];
            if (a == "--url")
                url = v;
            else if (a == "--xmaskno")
                askNo = v;
            else if (a == "--xmpass")
                pass = v;
            else if (a == "--xmversion")
                version = v;
            else
                resumeFrom = ParseOffset(v);
        } else if (a.rfind("--", 0) != 0 && package.empty()) {
            package = a;
        } else {
            return Fail("unexpected argument '" + a + "' (see 'vorax upload-blocks --help')", 64);
        }
    }
    if (package.empty() || url.empty() || askNo.empty() || pass.empty() || version.empty())
        return Fail("PACKAGE, --url, --xmaskno, --xmpass and --xmversion are required", 64);
    if (resumeFrom > 0 && !choice)
        return Fail("--resume-from above 0 needs --continue or --cancel", 64);
    if (!std::filesystem::is_regular_file(package))
        return Fail("no such package: " + package);

    TTerminalUi ui(choice);
    SetUi(&ui);
    TTemplateInfo info;
    info.BreakPointNum = resumeFrom;
    info.XMVersion = Gbk(version);
    TUpAndLoad loader;
    std::string result;
    try {
        result = loader.StartBlockUpload(url, package, Gbk(pass), Gbk(askNo), info);
    } catch (...) {
        SetUi(nullptr);
        throw;
    }
    SetUi(nullptr);
    std::cout << nlohmann::json{{"result", result}, {"resumeFrom", info.BreakPointNum}}.dump() << std::endl;
    return result == "Y" ? 0 : 1;
}

} // namespace vorax::cli
